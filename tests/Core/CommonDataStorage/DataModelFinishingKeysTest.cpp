/*
 * Exercises the finishing keywords of the data model: a text value is written under a key, read
 * back as text, and in the later tests compared with the fields of the typed item behind it. Each
 * test runs once per entry of kModelFamilies on the shared fixture. The table covers single keys,
 * while the separate tests cover what text alone can't show: two items changed by one key, two
 * keys sharing one item, and stored states that have no keyword.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FamilyModelFixture.h"

namespace
{
// The flag is the expected result of the write and the last text is what the key reads afterwards.
// An unknown keyword still counts as a successful write; only a SaddlePressStrength that isn't a
// whole 32-bit number returns false, such as -2147483649, one below the smallest. Keywords match
// by exact case, and the fallback differs by key: Binding, First page inside, TrimmingMethod and
// SeparatorSheet keep the stored value, while Punchhole goes to "As in document", Folding to
// "None" and OffsetStacked to "No".
const KeyCase kKeyCases[] = {
    // clang-format off
    {"one staple", {}, "Binding", L"StapleOne", true, L"StapleOne"},
    {"saddle press", {}, "Binding", L"StapleSaddlePress", true, L"StapleSaddlePress"},
    {"dual right", {}, "Binding", L"StapleDualRight", true, L"StapleDualRight"},
    {"perfect binding left", {{"Binding", L"StapleTopLeft"}}, "Binding", L"PerfectBindLocationLeft", true,
     L"PerfectBindLocationLeft"},
    {"staple after perfect binding", {{"Binding", L"PerfectBindLocationTop"}}, "Binding", L"StapleDualTop", true,
     L"StapleDualTop"},
    {"unknown binding keeps the staples", {{"Binding", L"StapleSaddle"}}, "Binding", L"stapleoff", true,
     L"StapleSaddle"},
    {"unknown binding keeps perfect binding", {{"Binding", L"PerfectBindLocationRight"}}, "Binding", L"Glue", true,
     L"PerfectBindLocationRight"},

    {"press strength", {}, "SaddlePressStrength", L"5", true, L"5"},
    {"lighter press strength", {}, "SaddlePressStrength", L"-2", true, L"-2"},
    {"press strength followed by a word", {{"SaddlePressStrength", L"3"}}, "SaddlePressStrength", L"5 units", false,
     L"3"},
    {"press strength of letters", {{"SaddlePressStrength", L"3"}}, "SaddlePressStrength", L"strong", false, L"3"},
    {"press strength beyond 32 bits", {{"SaddlePressStrength", L"3"}}, "SaddlePressStrength", L"-2147483649", false,
     L"3"},

    {"two holes left", {}, "Punchhole", L"2 left", true, L"2 left"},
    {"four holes bottom", {}, "Punchhole", L"4 bottom", true, L"4 bottom"},
    {"standard holes top", {}, "Punchhole", L"n top", true, L"n top"},
    {"no punching", {{"Punchhole", L"3 right"}}, "Punchhole", L"None", true, L"None"},
    {"unknown punching is as in document", {{"Punchhole", L"None"}}, "Punchhole", L"2 Left", true,
     L"As in document"},

    {"z-fold for large sheets", {}, "Folding", L"Z-fold large sheets only", true, L"Z-fold large sheets only"},
    {"z-fold after large sheets only", {{"Folding", L"Z-fold large sheets only"}}, "Folding", L"Z-fold", true,
     L"Z-fold"},
    {"simple gate fold", {}, "Folding", L"Simple Gate Fold", true, L"Simple Gate Fold"},
    {"fold as in document", {}, "Folding", L"as in document", true, L"as in document"},
    {"unknown fold is none", {{"Folding", L"Half-fold"}}, "Folding", L"half-fold", true, L"None"},

    {"first page inside", {}, "First page inside", L"On", true, L"On"},
    {"first page not inside", {{"First page inside", L"On"}}, "First page inside", L"Off", true, L"Off"},
    {"unknown first page inside changes nothing", {{"First page inside", L"On"}}, "First page inside", L"off", true,
     L"On"},

    {"trim size", {}, "TrimmingMethod", L"TrimSize", true, L"TrimSize"},
    {"finished size", {}, "TrimmingMethod", L"FinishedSize", true, L"FinishedSize"},
    {"no trimming", {{"TrimmingMethod", L"TrimSize"}}, "TrimmingMethod", L"None", true, L"None"},
    {"unknown trimming keeps it", {{"TrimmingMethod", L"FinishedSize"}}, "TrimmingMethod", L"Trim", true,
     L"FinishedSize"},

    {"offset stacking on", {{"OffsetStacked", L"No"}}, "OffsetStacked", L"Yes", true, L"Yes"},
    {"lower-case offset stacking is off", {{"OffsetStacked", L"Yes"}}, "OffsetStacked", L"yes", true, L"No"},
    {"separator sheets", {}, "SeparatorSheet", L"Yes", true, L"Yes"},
    {"unknown separator sheets keep them", {{"SeparatorSheet", L"Yes"}}, "SeparatorSheet", L"no", true, L"Yes"},
    // clang-format on
};
}  // namespace

using FinishingKeysTest = FamilyModelTest;
// The suite name is an alias of the shared fixture. gtest builds test names from that name, so
// tests called the same in another suite on this fixture don't clash.
INSTANTIATE_TEST_SUITE_P(Families, FinishingKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);

TEST_P(FinishingKeysTest, KeywordsWriteAndReadBack)
{
    ExpectKeyCases(kKeyCases);
}

// Staples and perfect binding are two items behind the one key "Binding", so choosing either has
// to reset the other. Both directions are checked on the items themselves.
TEST_P(FinishingKeysTest, PerfectBindingTurnsTheStaplesOff)
{
    // A staple is stored first so that the perfect binding has something to turn off.
    ASSERT_TRUE(Set("Binding", L"StapleTopLeft"));
    ASSERT_TRUE(Set("Binding", L"PerfectBindLocationLeft"));
    // Starts from a code other than the expected one, so a getter that leaves its argument alone
    // fails the check.
    CDataTypeStaple::EStaple staple = CDataTypeStaple::STAPLE_SADDLE_PRESS;
    Item<CDataTypeStaple>(DT_STAPLE).GetCurrentValue(staple);
    EXPECT_EQ(staple, CDataTypeStaple::STAPLE_OFF);
    const CDataTypePerfectBinding binding = Item<CDataTypePerfectBinding>(DT_PERFECT_BINDING);
    EXPECT_EQ(binding.m_ePerfectBind, CDataTypePerfectBinding::PERFECTBIND_ON);
    EXPECT_EQ(binding.m_eLocation, CDataTypePerfectBinding::PERFECTBINDLOCATION_LEFT);

    // The way back: a staple keyword clears the location as well as the on flag, so no old edge
    // stays in the item.
    ASSERT_TRUE(Set("Binding", L"StapleDualTop"));
    const CDataTypePerfectBinding off = Item<CDataTypePerfectBinding>(DT_PERFECT_BINDING);
    EXPECT_EQ(off.m_ePerfectBind, CDataTypePerfectBinding::PERFECTBIND_OFF);
    EXPECT_EQ(off.m_eLocation, CDataTypePerfectBinding::PERFECTBINDLOCATION_NONE);
}

// One keyword that touches two items must reach the constraint handler as a single resolve, not as
// one per item.
TEST_P(FinishingKeysTest, BindingWritesBothItemsInOneChangeSet)
{
    ASSERT_TRUE(Set("Binding", L"StapleOne"));
    ScriptableConstraintHandler* handler = ScriptableConstraintHandler::Current();
    // Counted after the preparing write, so that only calls caused by the next write make a
    // difference.
    const std::size_t resolves = handler->calls.size();
    ASSERT_TRUE(Set("Binding", L"PerfectBindLocationTop"));
    ASSERT_EQ(handler->calls.size(), resolves + 1);
    const ResolveCall& call = handler->calls.back();
    // The call carries the type written last, and its log holds both types in order: the staple
    // first, then the perfect binding.
    EXPECT_EQ(call.eDataType, DT_PERFECT_BINDING);
    EXPECT_EQ(call.log, (std::vector<DATATYPE>{DT_STAPLE, DT_PERFECT_BINDING}));
}

// An unknown binding keyword normally keeps a stored perfect binding, as the table shows for
// PerfectBindLocationRight. This covers the exception, a binding that is on but whose location has
// no keyword.
TEST_P(FinishingKeysTest, UnknownBindingTurnsAPerfectBindingWithoutLocationOff)
{
    CDataTypePerfectBinding binding;
    binding.m_ePerfectBind = CDataTypePerfectBinding::PERFECTBIND_ON;
    // The cast makes a location that no keyword can write, which is why the item goes in through
    // Put.
    binding.m_eLocation = static_cast<CDataTypePerfectBinding::EPerfectBindLocation>(9);
    Put(DT_PERFECT_BINDING, binding);
    ASSERT_TRUE(Set("Binding", L"StapleSaddle"));
    // The staple write has just turned the perfect binding off, so the item is put back. Now a
    // staple and a perfect binding are stored together, a state that the keywords tested above
    // don't leave behind.
    Put(DT_PERFECT_BINDING, binding);
    // Perfect binding takes precedence when reading: the read fails on the location rather than
    // falling back to the stored staple.
    EXPECT_EQ(Get("Binding"), kReadFails);

    // The unknown keyword resets only the perfect binding. The staple beneath it is untouched and
    // shows through again in the last check.
    ASSERT_TRUE(Set("Binding", L"unknown"));
    const CDataTypePerfectBinding off = Item<CDataTypePerfectBinding>(DT_PERFECT_BINDING);
    EXPECT_EQ(off.m_ePerfectBind, CDataTypePerfectBinding::PERFECTBIND_OFF);
    EXPECT_EQ(off.m_eLocation, CDataTypePerfectBinding::PERFECTBINDLOCATION_NONE);
    EXPECT_EQ(Get("Binding"), L"StapleSaddle");
}

// The strength is a field of the staple item, so writing it must carry the existing staple code
// over instead of starting from a fresh item.
TEST_P(FinishingKeysTest, PressStrengthLeavesTheStapleCode)
{
    ASSERT_TRUE(Set("Binding", L"StapleSaddlePress"));
    ASSERT_TRUE(Set("SaddlePressStrength", L"5"));
    const CDataTypeStaple staple = Item<CDataTypeStaple>(DT_STAPLE);
    // Seeded with STAPLE_OFF so that the check can't pass on an unwritten variable.
    CDataTypeStaple::EStaple code = CDataTypeStaple::STAPLE_OFF;
    staple.GetCurrentValue(code);
    EXPECT_EQ(code, CDataTypeStaple::STAPLE_SADDLE_PRESS);
    EXPECT_EQ(staple.m_iSaddlePressStrength, 5);
}

// Only the punch code is set here, so "left" comes from the location of a default-constructed
// item. The standard hole pattern reads as the letter n where other patterns show a digit.
TEST_P(FinishingKeysTest, StandardHolesReadAsNLeft)
{
    CDataTypePunchhole punch;
    punch.SetCurrentValue(CDataTypePunchhole::PUNCH_STANDARD);
    Put(DT_PUNCHHOLE, punch);
    EXPECT_EQ(Get("Punchhole"), L"n left");
}

// Both Z-fold keywords store the same fold type and differ only in m_bLargeSheetsOnly. The plain
// keyword therefore has to clear the flag, or a previous 1 would make it read back as the
// large-sheets variant.
TEST_P(FinishingKeysTest, ZFoldScopeFollowsTheKeyword)
{
    ASSERT_TRUE(Set("Folding", L"Z-fold large sheets only"));
    CDataTypeFolding folding = Item<CDataTypeFolding>(DT_FOLDING);
    EXPECT_EQ(folding.m_eFoldType, CDataTypeFolding::FOLD_Z_FOLD);
    EXPECT_EQ(folding.m_bLargeSheetsOnly, 1);
    ASSERT_TRUE(Set("Folding", L"Z-fold"));
    EXPECT_EQ(Item<CDataTypeFolding>(DT_FOLDING).m_bLargeSheetsOnly, 0);

    // The local copy dates from before the second write and still holds the Z-fold type. With a
    // flag of 2, neither 0 nor 1, no keyword fits and the key reads "None".
    folding.m_bLargeSheetsOnly = 2;
    Put(DT_FOLDING, folding);
    EXPECT_EQ(Get("Folding"), L"None");
}

// One keyword sets several fields that must agree: TrimSize gives method 2 with trimming allowed
// and trim amounts on, and None gives method 0 with no cut style.
TEST_P(FinishingKeysTest, TrimmingMethodDerivesTheTrimFields)
{
    ASSERT_TRUE(Set("TrimmingMethod", L"TrimSize"));
    CDataTypeTrimming trimming = Item<CDataTypeTrimming>(DT_TRIMMING);
    EXPECT_EQ(trimming.m_eMethod, 2);
    EXPECT_EQ(trimming.m_bNoTrimming, 0);
    EXPECT_EQ(trimming.m_bTrimAmounts, 1);
    ASSERT_TRUE(Set("TrimmingMethod", L"None"));
    // Fetched again because the local variable is a copy and doesn't follow later writes.
    trimming = Item<CDataTypeTrimming>(DT_TRIMMING);
    EXPECT_EQ(trimming.m_eMethod, 0);
    EXPECT_EQ(trimming.m_eCutStyle, CDataTypeTrimming::CUTSTYLE_NONE);
}

// Two keys write different fields of one item, so each must change its own field and keep the
// other.
TEST_P(FinishingKeysTest, OffsetStackingAndSeparatorSheetsShareAnItem)
{
    ASSERT_TRUE(Set("OffsetStacked", L"Yes"));
    ASSERT_TRUE(Set("SeparatorSheet", L"Yes"));
    // Comes last on purpose: a write that rebuilt the item from defaults would lose the separator
    // sheets set just before.
    ASSERT_TRUE(Set("OffsetStacked", L"No"));
    EXPECT_EQ(Get("SeparatorSheet"), L"Yes");
    const CDataTypeOffsetStack offsetStack = Item<CDataTypeOffsetStack>(DT_OFFSET_STACK);
    EXPECT_EQ(offsetStack.m_eJogging, CDataTypeOffsetStack::JOGGING_OFF);
    EXPECT_EQ(offsetStack.m_bSeparatorSheets, 1);
}

TEST_P(FinishingKeysTest, MalformedValuesNeitherThrowNorLeaveAChangeSetOpen)
{
    // These are the same eight keys as in the table. A new key has to be added to both lists.
    ExpectKeysSurviveMalformedValues(store, {"Binding", "SaddlePressStrength", "Punchhole", "Folding",
                                             "First page inside", "TrimmingMethod", "OffsetStacked", "SeparatorSheet"});
}
