/*
 * Exercises the image shift keys, which write numbers or a page range with four numbers as text
 * into one image shift item. The table test writes, reads back and checks that the change set is
 * closed after every row; the other tests look into the item to see which field or entry a key
 * reached. A refused write must leave the earlier value readable. Each test runs once per entry of
 * kModelFamilies.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FamilyModelFixture.h"

namespace
{
// Like KeyCase, but read back under another key.
struct ImageShiftCase
{
    const char* what;
    // Preparing writes that must succeed. Refusal rows use them to store a value that the refused
    // write could wrongly replace.
    Writes before;
    std::string key;
    std::wstring value;
    // Expected result of the write. The read is checked either way, so false also means that the
    // old value survives.
    bool want;
    // Differs from key where a distance is read through its "Cover and Body" name.
    std::string readKey;
    // Holds kReadFails where the key is expected to have no readable value.
    std::wstring read;
};

// Numbers in these keys count from 1, so this one reaches m_entries[1]. Using an entry other than
// the first makes an index that is off by one show up.
const char kRange2[] = "Image Shift Individual Pages page range 2";

// Distances read back with six significant digits, so 1234567 becomes 1.23457e+06 and 1e-1 becomes
// 0.1. Blanks on either side, hexadecimal, nan and values beyond a double such as 1e999 are
// refused. A page range is the range text and four numbers split by '#'; anything after the fifth
// part is ignored, but a missing, empty or non-numeric number refuses the whole write. An empty
// range is accepted and clears the entry, after which reading it fails.
const ImageShiftCase kImageShiftKeyCases[] = {
    // clang-format off
    {"cover and body mode", {}, "Image shift", L"Cover And Body", true, "Image shift", L"Cover And Body"},
    {"independent mode", {}, "Image shift", L"Independent", true, "Image shift", L"Independent"},
    {"mode in other case keeps it", {{"Image shift", L"Back Mirrors Front"}}, "Image shift", L"Cover and Body", true,
     "Image shift", L"Back Mirrors Front"},

    {"front horizontal", {}, "Front Horizontal Image Shift", L"2.5", true, "Front Horizontal Image Shift", L"2.5"},
    {"cover and body reads the same", {}, "Front Horizontal Image Shift", L"2.5", true,
     "Cover and Body Front Horizontal Image Shift", L"2.5"},
    {"front vertical negative", {}, "Front Vertical Image Shift", L"-3", true, "Front Vertical Image Shift", L"-3"},
    {"back horizontal with exponent", {}, "Back Horizontal Image Shift", L"1e-1", true,
     "Cover and Body Back Horizontal Image Shift", L"0.1"},
    {"back vertical, six digits", {}, "Back Vertical Image Shift", L"1234567", true, "Back Vertical Image Shift",
     L"1.23457e+06"},
    {"whole number without point", {}, "Front Horizontal Image Shift", L"10.", true, "Front Horizontal Image Shift",
     L"10"},
    {"blank before a shift", {{"Front Horizontal Image Shift", L"1"}}, "Front Horizontal Image Shift", L" 2.5",
     false, "Front Horizontal Image Shift", L"1"},
    {"blank after a shift", {{"Front Horizontal Image Shift", L"1"}}, "Front Horizontal Image Shift", L"2.5 ", false,
     "Front Horizontal Image Shift", L"1"},
    {"shift of letters", {{"Back Vertical Image Shift", L"1"}}, "Back Vertical Image Shift", L"two", false,
     "Back Vertical Image Shift", L"1"},
    {"shift without digits", {{"Back Vertical Image Shift", L"1"}}, "Back Vertical Image Shift", L"-.e5", false,
     "Back Vertical Image Shift", L"1"},
    {"shift beyond a double", {{"Back Vertical Image Shift", L"1"}}, "Back Vertical Image Shift", L"1e999", false,
     "Back Vertical Image Shift", L"1"},
    {"shift not a number", {{"Back Vertical Image Shift", L"1"}}, "Back Vertical Image Shift", L"nan", false,
     "Back Vertical Image Shift", L"1"},
    {"hexadecimal shift", {{"Back Vertical Image Shift", L"1"}}, "Back Vertical Image Shift", L"0x1p3", false,
     "Back Vertical Image Shift", L"1"},

    {"page range", {}, kRange2, L"3-5#1.5#0#-2#0", true, kRange2, L"3-5#1.5#0#-2#0"},
    {"page range, trailing separator", {}, kRange2, L"7#1#2#3#4#", true, kRange2, L"7#1#2#3#4"},
    {"page range, further parts ignored", {}, kRange2, L"7#1#2#3#4#x#y", true, kRange2, L"7#1#2#3#4"},
    {"page range with two numbers", {{kRange2, L"1-2#1#1#1#1"}}, kRange2, L"3-5#1#2", false, kRange2,
     L"1-2#1#1#1#1"},
    {"page range with a word for a number", {{kRange2, L"1-2#1#1#1#1"}}, kRange2, L"3-5#1#2#three#4", false,
     kRange2, L"1-2#1#1#1#1"},
    {"page range with an empty number", {{kRange2, L"1-2#1#1#1#1"}}, kRange2, L"3-5#1##3#4", false, kRange2,
     L"1-2#1#1#1#1"},
    {"empty page range clears the entry", {{kRange2, L"1-2#1#1#1#1"}}, kRange2, L"#1#2#3#4", true, kRange2,
     kReadFails},
    {"tenth entry", {}, "Image Shift Individual Pages page range 10", L"9#0#0#0#0", true,
     "Image Shift Individual Pages page range 10", L"9#0#0#0#0"},
    // clang-format on
};
}  // namespace

using ImageShiftKeysTest = FamilyModelTest;
INSTANTIATE_TEST_SUITE_P(Families, ImageShiftKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);

TEST_P(ImageShiftKeysTest, ValuesWriteAndReadBack)
{
    // Rows run in order against the same store, so a row without preparing writes starts from what
    // earlier rows left.
    for (const ImageShiftCase& c : kImageShiftKeyCases)
    {
        SCOPED_TRACE(c.what);
        // A failed preparing write ends the whole test, since the result of the row would mean
        // nothing without it.
        for (const auto& write : c.before)
            ASSERT_TRUE(Set(write.first, write.second)) << write.first;
        EXPECT_EQ(Set(c.key, c.value), c.want);
        EXPECT_EQ(Get(c.readKey), c.read);
        // Checked after refused writes too: a change set left open would take in the writes of the
        // next row.
        EXPECT_TRUE(store->m_transaction.IsCompleted());
    }
}

// Four different numbers are used, so two keys that swapped their fields would be noticed.
TEST_P(ImageShiftKeysTest, EachDistanceKeyWritesItsOwnField)
{
    ASSERT_TRUE(Set("Image shift", L"Independent"));
    ASSERT_TRUE(Set("Front Horizontal Image Shift", L"1"));
    ASSERT_TRUE(Set("Front Vertical Image Shift", L"2"));
    ASSERT_TRUE(Set("Back Horizontal Image Shift", L"3"));
    ASSERT_TRUE(Set("Back Vertical Image Shift", L"4"));
    const CDataTypeImageShift imageShift = Item<CDataTypeImageShift>(DT_IMAGE_SHIFT);
    // Writing distances must not change the mode chosen before them.
    EXPECT_EQ(imageShift.m_eImageShiftMode, CDataTypeImageShift::IMAGESHIFT_INDEPENDENT);
    // Exact comparison works here because these small whole numbers have exact double values.
    EXPECT_EQ(imageShift.m_dShift[0].m_dFrontHorizontal, 1.0);
    EXPECT_EQ(imageShift.m_dShift[0].m_dFrontVertical, 2.0);
    EXPECT_EQ(imageShift.m_dShift[0].m_dBackHorizontal, 3.0);
    EXPECT_EQ(imageShift.m_dShift[0].m_dBackVertical, 4.0);
    // The "Cover and Body" name reads the same stored distance, even in independent mode, but it
    // is read-only: the write after it is refused.
    EXPECT_EQ(Get("Cover and Body Back Vertical Image Shift"), L"4");
    EXPECT_EQ(Set("Cover and Body Back Vertical Image Shift", L"5"), false);
}

// The parts go into the entry by position: the first number is the front horizontal shift, the
// third and fourth are the back horizontal and back vertical shifts.
TEST_P(ImageShiftKeysTest, PageRangeFillsTheEntryOfItsNumber)
{
    ASSERT_TRUE(Set("Image shift", L"Individual Pages"));
    ASSERT_TRUE(Set(kRange2, L"3-5#1.5#0#-2#0.25"));
    const CDataTypeImageShift imageShift = Item<CDataTypeImageShift>(DT_IMAGE_SHIFT);
    EXPECT_EQ(GetFixedText(imageShift.m_entries[1].m_strPageRange), L"3-5");
    EXPECT_EQ(imageShift.m_entries[1].m_shift.m_dFrontHorizontal, 1.5);
    EXPECT_EQ(imageShift.m_entries[1].m_shift.m_dBackHorizontal, -2.0);
    EXPECT_EQ(imageShift.m_entries[1].m_shift.m_dBackVertical, 0.25);
    // The neighbouring entry stays empty, and an entry without a range fails to read, as the last
    // check shows.
    EXPECT_TRUE(GetFixedText(imageShift.m_entries[0].m_strPageRange).empty());
    EXPECT_EQ(imageShift.m_eImageShiftMode, CDataTypeImageShift::IMAGESHIFT_INDIVIDUAL_PAGES);
    EXPECT_EQ(Get("Image Shift Individual Pages page range 1"), kReadFails);
}

// A range that is too long is shortened, not refused. The cut applies to the range part alone,
// after the split, so the four numbers behind 150 characters still arrive.
TEST_P(ImageShiftKeysTest, LongPageRangeIsCutTo100Characters)
{
    const std::wstring range(150, L'7');
    ASSERT_TRUE(Set(kRange2, range + L"#0#0#0#0"));
    EXPECT_EQ(Get(kRange2), range.substr(0, 100) + L"#0#0#0#0");
}

TEST_P(ImageShiftKeysTest, MalformedValuesNeitherThrowNorLeaveAChangeSetOpen)
{
    std::vector<std::string> keys = {"Image shift", "Front Horizontal Image Shift", "Front Vertical Image Shift",
                                     "Back Horizontal Image Shift", "Back Vertical Image Shift"};
    // The numbered keys run from 1 to 10, matching the tenth entry in the table.
    for (int n = 1; n <= 10; ++n)
        keys.push_back("Image Shift Individual Pages page range " + std::to_string(n));
    ExpectKeysSurviveMalformedValues(store, keys);
}
