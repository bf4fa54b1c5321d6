/*
 * Checks the paper size, media size and trim size keys for each model family. Names are matched
 * against what the store offers, while trim sizes are parsed as numbers and their effect depends
 * on the trimming method set before them. Beyond the table, single tests look at the stored items
 * to check unit conversion, the link between trim input and trim amount, and the handling of media
 * size names.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FamilyModelFixture.h"

namespace
{
// Setup entries apply from left to right, and the trim rows choose TrimmingMethod first because
// the meaning of the number depends on it. An unknown paper size or policy is accepted and
// ignored, but a trim size that is not a plain non-negative number is reported as false. The
// number is read back in its short form, so "297.0" returns as "297". 1e400 is refused because the
// largest double is about 1.8e308. Any mediaSizeSelection other than MediaSizeExplicit becomes
// MediaSizeOther, so there an unknown text does change the value.
const KeyCase kPaperKeyCases[] = {
    // clang-format off
    {"offered paper size", {}, "Paper size", L"A3", true, L"A3"},
    {"paper size not offered changes nothing", {{"Paper size", L"A5"}}, "Paper size", L"Letter", true, L"A5"},
    {"paper size in other case changes nothing", {{"Paper size", L"A5"}}, "Paper size", L"a4", true, L"A5"},

    {"explicit media size", {}, "mediaSizeSelection", L"MediaSizeExplicit", true, L"MediaSizeExplicit"},
    {"any other selection", {{"mediaSizeSelection", L"MediaSizeExplicit"}}, "mediaSizeSelection", L"Explicit", true,
     L"MediaSizeOther"},

    {"policy as document", {}, "MediaSizePolicy", L"Media Size Policy As Document Size", true,
     L"Media Size Policy As Document Size"},
    {"policy explicit", {}, "MediaSizePolicy", L"Media Size Policy Explicit", true, L"Media Size Policy Explicit"},
    {"unknown policy keeps it", {{"MediaSizePolicy", L"Media Size Policy Explicit"}}, "MediaSizePolicy",
     L"Explicit", true, L"Media Size Policy Explicit"},

    {"trim amount short edge", {{"TrimmingMethod", L"TrimSize"}}, "TrimSizeShortEdge", L"12.5", true, L"12.5"},
    {"trim amount long edge", {{"TrimmingMethod", L"TrimSize"}}, "TrimSizeLongEdge", L"3", true, L"3"},
    {"no trim amount", {{"TrimmingMethod", L"TrimSize"}}, "TrimSizeShortEdge", L"0", true, L"0"},
    {"finished long edge", {{"TrimmingMethod", L"FinishedSize"}}, "TrimSizeLongEdge", L"297.0", true, L"297"},
    {"finished short edge", {{"TrimmingMethod", L"FinishedSize"}}, "TrimSizeShortEdge", L"148.25", true,
     L"148.25"},
    {"trim size with letters", {{"TrimmingMethod", L"TrimSize"}, {"TrimSizeLongEdge", L"4"}}, "TrimSizeLongEdge",
     L"4mm", false, L"4"},
    {"trim size with a blank", {{"TrimmingMethod", L"TrimSize"}, {"TrimSizeLongEdge", L"4"}}, "TrimSizeLongEdge",
     L" 5", false, L"4"},
    {"negative trim size", {{"TrimmingMethod", L"TrimSize"}, {"TrimSizeShortEdge", L"4"}}, "TrimSizeShortEdge",
     L"-5", false, L"4"},
    {"trim size beyond a double", {{"TrimmingMethod", L"TrimSize"}, {"TrimSizeShortEdge", L"4"}},
     "TrimSizeShortEdge", L"1e400", false, L"4"},
    {"empty trim size", {{"TrimmingMethod", L"TrimSize"}, {"TrimSizeShortEdge", L"4"}}, "TrimSizeShortEdge", L"",
     false, L"4"},
    // clang-format on
};
}  // namespace

using PaperKeysTest = FamilyModelTest;
INSTANTIATE_TEST_SUITE_P(Families, PaperKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);

TEST_P(PaperKeysTest, KeywordsWriteAndReadBack)
{
    ExpectKeyCases(kPaperKeyCases);
}

TEST_P(PaperKeysTest, PaperSizeTakesTheEntrysIdAndSizeInTenths)
{
    // The entry is added to the family's own collection and stored before the key is written,
    // because a name that is not on offer would be accepted without any effect.
    CDataTypePaperSizesCollection collection = Item<CDataTypePaperSizesCollection>(DT_PAPER_SIZES_COLLECTION);
    PaperSizeSpecification entry;
    entry.m_strName = L"Folio";
    entry.m_iId = 7;
    entry.m_dWidth = 210000.0;   // thousandths of a millimetre
    entry.m_dLength = 330050.0;  // a half tenth rounds up
    collection.m_offeredPaperSizes.push_back(entry);
    Put(DT_PAPER_SIZES_COLLECTION, collection);

    ASSERT_TRUE(Set("Paper size", L"Folio"));
    const CDataTypePaperSize paperSize = Item<CDataTypePaperSize>(DT_PAPER_SIZE);
    EXPECT_EQ(paperSize.m_iPaperSizeId, 7);
    // Dividing by 100 turns thousandths of a millimetre into tenths: 210000 gives 2100, and 330050
    // gives 3300.5, which rounds to 3301. Plain truncation would store 3300.
    EXPECT_EQ(paperSize.m_iWidth, 2100);
    EXPECT_EQ(paperSize.m_iLength, 3301);
    EXPECT_EQ(Get("Paper size"), L"Folio");
}

TEST_P(PaperKeysTest, TrimInputFollowsTheMethod)
{
    ASSERT_TRUE(Set("TrimmingMethod", L"TrimSize"));
    ASSERT_TRUE(Set("TrimSizeShortEdge", L"12.5"));
    CDataTypeTrimming trimming = Item<CDataTypeTrimming>(DT_TRIMMING);
    EXPECT_EQ(trimming.m_dShortEdgeInput, 12.5);
    // Under TrimSize the input is itself the amount to cut, so both fields hold 12.5.
    EXPECT_EQ(trimming.m_dTrimShortEdge, 12.5);
    EXPECT_EQ(trimming.m_eCutStyle, CDataTypeTrimming::CUTSTYLE_TWO);

    // Only the method changes here. The typed number survives as m_dShortEdgeInput, but the amount
    // derived from it falls back to 0, since 12.5 no longer says how much to cut.
    ASSERT_TRUE(Set("TrimmingMethod", L"FinishedSize"));
    EXPECT_EQ(Get("TrimSizeShortEdge"), L"12.5");  // the input is now the finished size
    EXPECT_EQ(Item<CDataTypeTrimming>(DT_TRIMMING).m_dTrimShortEdge, 0.0);
}

TEST_P(PaperKeysTest, OutputMediaSizeIsTheSameNameInEveryLocale)
{
    ASSERT_TRUE(Set("outputMediaSize", L"A3"));
    // Switching to the explicit selection after the name was written must not clear that name.
    ASSERT_TRUE(Set("mediaSizeSelection", L"MediaSizeExplicit"));
    EXPECT_EQ(GetFixedText(Item<CDataTypeMediaSize>(DT_MEDIA_SIZE).m_strMediaSize), L"A3");
    const std::wstring metric = Get("outputMediaSize");
    EXPECT_EQ(metric, L"A3");
    // The locale changes only after the first read, so a different answer now could come from
    // nothing but the locale.
    UseLocale("en_US.UTF-8");
    EXPECT_EQ(Get("outputMediaSize"), metric);
}

TEST_P(PaperKeysTest, MediaSizeNameIsCutTo32Characters)
{
    // An overlong name is shortened and not refused: the write reports success, and the first 32
    // of the 40 characters are stored.
    ASSERT_TRUE(Set("outputMediaSize", std::wstring(40, L'x')));
    EXPECT_EQ(GetFixedText(Item<CDataTypeMediaSize>(DT_MEDIA_SIZE).m_strMediaSize), std::wstring(32, L'x'));
}

TEST_P(PaperKeysTest, MalformedValuesNeitherThrowNorLeaveAChangeSetOpen)
{
    ExpectKeysSurviveMalformedValues(store, {"Paper size", "mediaSizeSelection", "outputMediaSize", "MediaSizePolicy",
                                             "TrimSizeShortEdge", "TrimSizeLongEdge"});
}
