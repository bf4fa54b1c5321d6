/*
 * Runs the keys for sheet order, feed edge, facing, rotation, mirroring, alignment and scaling
 * against each model family in kModelFamilies. A table covers what a write reports and what the
 * key then reads back. The other tests go below the key texts and look at the stored alignment and
 * scale items, to show which fields a write touches and which it must leave alone. The last test
 * feeds malformed values to the same keys and expects neither an exception nor an open change set.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FamilyModelFixture.h"
#include "StringServices.h"

namespace
{
// A row holds a title, the keys set beforehand, the key, the text written, the expected result of
// the write and the text read afterwards. For keyword keys a result of true does not mean that
// anything changed: "Reversed" is accepted and OrderReversed stays. ScaleFactor is stricter and
// reports false for text that is no positive 32-bit number, though blanks around the digits are
// allowed. 4294967396 is 2^32 + 100, so a conversion that merely wrapped around would store a
// plausible 100.
const KeyCase kOutputKeyCases[] = {
    // clang-format off
    {"sheet order reversed", {}, "Order", L"OrderReversed", true, L"OrderReversed"},
    {"sheet order normal", {}, "Order", L"OrderNormal", true, L"OrderNormal"},
    {"unknown sheet order keeps it", {{"Order", L"OrderReversed"}}, "Order", L"Reversed", true, L"OrderReversed"},
    {"short edge first", {}, "FeedEdge", L"FeedEdgeSef", true, L"FeedEdgeSef"},
    {"long edge first", {}, "FeedEdge", L"FeedEdgeLef", true, L"FeedEdgeLef"},
    {"face up", {}, "FaceUpDown", L"FaceUpDownUp", true, L"FaceUpDownUp"},
    {"face automatic", {{"FaceUpDown", L"FaceUpDownUp"}}, "FaceUpDown", L"FaceUpDownAuto", true, L"FaceUpDownAuto"},
    {"header down", {}, "HeaderUpDown", L"HeaderUpDownDown", true, L"HeaderUpDownDown"},
    {"rotation on", {}, "Rotate180", L"Rotate180On", true, L"Rotate180On"},
    {"rotation off", {{"Rotate180", L"Rotate180On"}}, "Rotate180", L"Rotate180Off", true, L"Rotate180Off"},
    {"mirrored", {}, "Mirrored", L"Yes", true, L"Yes"},
    {"not mirrored", {{"Mirrored", L"Yes"}}, "Mirrored", L"No", true, L"No"},
    {"unknown mirroring changes nothing", {{"Mirrored", L"Yes"}}, "Mirrored", L"yes", true, L"Yes"},
    {"spine alignment across", {}, "XImageAlignment", L"SpineAlignment", true, L"SpineAlignment"},
    {"left alignment", {}, "XImageAlignment", L"LeftAlignment", true, L"LeftAlignment"},
    {"vertical keyword across keeps it", {{"XImageAlignment", L"RightAlignment"}}, "XImageAlignment",
     L"TopAlignment", true, L"RightAlignment"},
    {"bottom alignment", {}, "YImageAlignment", L"BottomAlignment", true, L"BottomAlignment"},
    {"horizontal keyword down keeps it", {{"YImageAlignment", L"TopAlignment"}}, "YImageAlignment",
     L"LeftAlignment", true, L"TopAlignment"},

    {"manual scale", {}, "ScaleType", L"Manual", true, L"Manual"},
    {"fit to paper reads back", {{"ScaleType", L"Manual"}}, "ScaleType", L"Fit To Papersize", true,
     L"Fit To Papersize"},
    {"fit to paper from 100 %", {{"ScaleType", L"100%"}}, "ScaleType", L"Fit To Papersize", true,
     L"Fit To Papersize"},
    {"100 % after fit to paper", {{"ScaleType", L"Fit To Papersize"}}, "ScaleType", L"100%", true, L"100%"},
    {"manual after fit to paper", {{"ScaleType", L"Fit To Papersize"}}, "ScaleType", L"Manual", true, L"Manual"},
    {"100 % after manual", {{"ScaleType", L"Manual"}}, "ScaleType", L"100%", true, L"100%"},
    {"unknown scale type keeps it", {{"ScaleType", L"Fit To Papersize"}}, "ScaleType", L"Fit to papersize", true,
     L"Fit To Papersize"},

    {"scale factor", {}, "ScaleFactor", L"150", true, L"150"},
    {"scale factor with blanks", {}, "ScaleFactor", L" 75 ", true, L"75"},
    {"scale factor without digits", {{"ScaleFactor", L"80"}}, "ScaleFactor", L"percent", false, L"80"},
    {"scale factor followed by a sign", {{"ScaleFactor", L"80"}}, "ScaleFactor", L"150%", false, L"80"},
    {"zero scale factor", {{"ScaleFactor", L"80"}}, "ScaleFactor", L"0", false, L"80"},
    {"negative scale factor", {{"ScaleFactor", L"80"}}, "ScaleFactor", L"-50", false, L"80"},
    {"scale factor beyond 32 bits", {{"ScaleFactor", L"80"}}, "ScaleFactor", L"4294967396", false, L"80"},
    // clang-format on
};
}  // namespace

using OutputKeysTest = FamilyModelTest;
// Each test of the suite runs once per family, with ModelFamilyName supplying the suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Families, OutputKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);

TEST_P(OutputKeysTest, KeywordsWriteAndReadBack)
{
    ExpectKeyCases(kOutputKeyCases);
}

TEST_P(OutputKeysTest, ScaleTypeSetsBothFields)
{
    struct Case
    {
        const wchar_t* type;
        int32_t fitToPaper;
        int32_t scaleKind;
    };
    // The order carries the test. "Manual" sets both fields to 0, and the first "Fit To Papersize"
    // raises only the flag, so the kind stays 0. "100%" clears the flag and sets the kind to 1,
    // which the second "Fit To Papersize" then keeps.
    const Case kCases[] = {
        {L"Manual", 0, 0},
        {L"Fit To Papersize", 1, 0},  // the scale kind is kept
        {L"100%", 0, 1},
        {L"Fit To Papersize", 1, 1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.type));
        // A failed write ends the test here, because the rows after it depend on the state it
        // should have left.
        ASSERT_TRUE(Set("ScaleType", c.type));
        const CDataTypeScale scale = Item<CDataTypeScale>(DT_SCALE);
        EXPECT_EQ(scale.m_bFitToPaperSize, c.fitToPaper);
        EXPECT_EQ(scale.m_eScaleKind, c.scaleKind);
    }
}

TEST_P(OutputKeysTest, StoredCodesWithoutKeywordReadNothing)
{
    CDataTypeImageAlignment alignment;
    alignment.m_eHorizontalAlignment = 3;  // a vertical code
    alignment.m_eVerticalAlignment = 1;    // a horizontal code
    // The item is stored directly, since the keys cannot produce this state: a keyword of the
    // other axis leaves the field as it was. Reading must then fail and not fall back on some
    // default keyword.
    Put(DT_IMAGE_ALIGNMENT, alignment);
    EXPECT_EQ(Get("XImageAlignment"), kReadFails);
    EXPECT_EQ(Get("YImageAlignment"), kReadFails);
}

TEST_P(OutputKeysTest, AlignmentsChangeOnlyTheirOwnField)
{
    ASSERT_TRUE(Set("XImageAlignment", L"RightAlignment"));
    ASSERT_TRUE(Set("YImageAlignment", L"BottomAlignment"));
    // This write reports success but must change nothing, because TopAlignment belongs to the
    // vertical axis. The horizontal code stays 2 from RightAlignment, and the vertical code stays
    // 4 from BottomAlignment, so the keyword does not slip over into the other field either.
    ASSERT_TRUE(Set("XImageAlignment", L"TopAlignment"));
    const CDataTypeImageAlignment alignment = Item<CDataTypeImageAlignment>(DT_IMAGE_ALIGNMENT);
    EXPECT_EQ(alignment.m_eHorizontalAlignment, 2);
    EXPECT_EQ(alignment.m_eVerticalAlignment, 4);
}

TEST_P(OutputKeysTest, ScaleFactorLeavesTheScaleType)
{
    ASSERT_TRUE(Set("ScaleType", L"Fit To Papersize"));
    // The factor is stored even while fit to paper is active, and storing it does not switch the
    // type to manual.
    ASSERT_TRUE(Set("ScaleFactor", L"42"));
    EXPECT_EQ(Get("ScaleType"), L"Fit To Papersize");
    EXPECT_EQ(Item<CDataTypeScale>(DT_SCALE).m_iManualFactor, 42);
}

TEST_P(OutputKeysTest, MalformedValuesNeitherThrowNorLeaveAChangeSetOpen)
{
    // The keys are listed by hand, so a new output key has to be added here as well as to the
    // table.
    ExpectKeysSurviveMalformedValues(store, {"Order", "FeedEdge", "FaceUpDown", "HeaderUpDown", "Rotate180", "Mirrored",
                                             "ScaleType", "ScaleFactor", "XImageAlignment", "YImageAlignment"});
}
