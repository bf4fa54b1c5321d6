/*
 * Checks how the print quality keys of the data model turn keyword text into stored items and
 * back, with the whole suite run for each model family. Two tables hold texts to write and the
 * texts expected on reading. The other tests store an item directly with Put or read the device
 * default, then compare what Set, Get and Item report. The stored halftone mode decides how a
 * screen is read, so the halftone tests put a mode in place before they touch a screen key.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FamilyModelFixture.h"
#include "StringServices.h"

namespace
{
// An unknown text is not reported as a failure: writing "off" over a stored "Off" still expects
// true, and the key goes on reading "Off". Keywords are therefore case sensitive, and a caller
// cannot tell from the result alone whether the value changed.
const KeyCase kResolutionKeyCases[] = {
    // clang-format off
    {"300 dpi", {}, "Resolution", L"300 x 300", true, L"300 x 300"},
    {"600 by 2400 dpi", {}, "Resolution", L"600 x 2400", true, L"600 x 2400"},
    {"printer default", {{"Resolution", L"1200 x 1200"}}, "Resolution", L"Default", true, L"Default"},
    {"resolution without blanks keeps it", {{"Resolution", L"600 x 1200"}}, "Resolution", L"600x1200", true,
     L"600 x 1200"},
    {"fattening on", {}, "Fattening", L"On", true, L"On"},
    {"fattening off", {}, "Fattening", L"Off", true, L"Off"},
    {"unknown fattening keeps it", {{"Fattening", L"Off"}}, "Fattening", L"off", true, L"Off"},
    {"light lines", {}, "Minimum line width", L"Light", true, L"Light"},
    {"normal lines", {}, "Minimum line width", L"Normal", true, L"Normal"},
    {"line width default", {{"Minimum line width", L"Off"}}, "Minimum line width", L"Default", true, L"Default"},
    {"image smoothing on", {}, "Image smoothing", L"On", true, L"On"},
    {"unknown image smoothing keeps it", {{"Image smoothing", L"On"}}, "Image smoothing", L"Normal", true, L"On"},
    // clang-format on
};

// A halftone keyword written under a stored mode, and what the key reads then.
struct HalftoneCase
{
    int32_t mode;
    const char* key;
    const wchar_t* keyword;
    const wchar_t* read;
};

// Set accepts a keyword of another mode, but Get names the stored number by the current mode.
// Under mode 1, Halftone5MediumFine therefore reads as Halftone3Normal, and under mode 4,
// Halftone3Fine reads as Halftone125lpi.
const HalftoneCase kHalftoneCases[] = {
    {0, "Halftone", L"HalftonePro85lpi196values", L"HalftonePro85lpi196values"},
    {1, "Halftone", L"Halftone3Coarse", L"Halftone3Coarse"},
    {1, "Halftone", L"Halftone5MediumFine", L"Halftone3Normal"},  // the same number in another family
    {2, "Halftone", L"Halftone5MediumCoarse", L"Halftone5MediumCoarse"},
    {2, "Halftone", L"HalftonePrinterDefault", L"Halftone5Normal"},  // out of range: the mode's fallback
    {3, "Halftone", L"Halftone125lpiDots", L"Halftone125lpiDots"},
    {4, "Halftone", L"Halftone180lpi", L"Halftone180lpi"},
    {4, "Halftone", L"Halftone3Fine", L"Halftone125lpi"},
    {5, "Halftone text", L"HalftoneFine", L"HalftoneFine"},
    {5, "Halftone graphics", L"HalftoneVeryFine", L"HalftoneVeryFine"},
};
}  // namespace

using ResolutionKeysTest = FamilyModelTest;
// The name given here must be the one used in TEST_P, since GoogleTest joins tests and parameters
// by suite name.
INSTANTIATE_TEST_SUITE_P(Families, ResolutionKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);

TEST_P(ResolutionKeysTest, KeywordsWriteAndReadBack)
{
    ExpectKeyCases(kResolutionKeyCases);
}

TEST_P(ResolutionKeysTest, HalftoneKeywordsReadUnderTheStoredMode)
{
    for (const HalftoneCase& c : kHalftoneCases)
    {
        // Names the mode and keyword in a failure message, as the loop's expectations otherwise
        // look alike for each row.
        SCOPED_TRACE(std::to_string(c.mode) + " " + stringFromWString(c.keyword));
        TLQ550_CDataTypeHalftone halftone;
        halftone.m_eHalftoneMode = static_cast<TLQ550_CDataTypeHalftone::EHalftoneMode>(c.mode);
        // Storing a newly built item for each row keeps the screens written by the row before from
        // leaking into this one.
        Put(DT_HALFTONE, halftone);
        EXPECT_TRUE(Set(c.key, c.keyword));
        EXPECT_EQ(Get(c.key), c.read);
        // Writing a screen must not switch the mode to the one the keyword belongs to.
        EXPECT_EQ(Item<TLQ550_CDataTypeHalftone>(DT_HALFTONE).m_eHalftoneMode, c.mode);
    }
}

TEST_P(ResolutionKeysTest, TextAndGraphicsScreensCountOnlyInTheirMode)
{
    TLQ550_CDataTypeHalftone halftone;
    halftone.m_eHalftoneMode = TLQ550_CDataTypeHalftone::HALFTONEMODE_TEXT_GRAPHICS;
    // Both screens start as coarse, so a write that reached the graphics screen as well would show
    // up below.
    halftone.m_eHalftoneText = TLQ550_CDataTypeHalftone::HALFTONE_COARSE;
    halftone.m_eHalftoneGraphics = TLQ550_CDataTypeHalftone::HALFTONE_COARSE;
    Put(DT_HALFTONE, halftone);
    ASSERT_TRUE(Set("Halftone text", L"HalftoneFine"));
    TLQ550_CDataTypeHalftone stored = Item<TLQ550_CDataTypeHalftone>(DT_HALFTONE);
    EXPECT_EQ(stored.m_eHalftoneText, TLQ550_CDataTypeHalftone::HALFTONE_FINE);
    EXPECT_EQ(stored.m_eHalftoneGraphics, TLQ550_CDataTypeHalftone::HALFTONE_COARSE);

    halftone.m_eHalftoneMode = TLQ550_CDataTypeHalftone::HALFTONEMODE_3;
    Put(DT_HALFTONE, halftone);
    // The baseline is read back from the store, so the check covers only what the next Set does.
    // In this mode the write reports success but leaves the text screen alone.
    const int32_t textBefore = Item<TLQ550_CDataTypeHalftone>(DT_HALFTONE).m_eHalftoneText;
    ASSERT_TRUE(Set("Halftone text", L"HalftoneVeryFine"));
    EXPECT_EQ(Item<TLQ550_CDataTypeHalftone>(DT_HALFTONE).m_eHalftoneText, textBefore);
}

TEST_P(ResolutionKeysTest, ScreenOutsideTheModeReadsNothing)
{
    TLQ550_CDataTypeHalftone halftone;
    halftone.m_eHalftoneMode = TLQ550_CDataTypeHalftone::HALFTONEMODE_JDF_ZLINE;
    halftone.m_eHalftone = TLQ550_CDataTypeHalftone::HALFTONE_200LPI_LINES;
    Put(DT_HALFTONE, halftone);
    // Shows first that the mode and its page screen read well, so the failure on the next key
    // comes from the text screen only.
    EXPECT_EQ(Get("Halftone"), L"Halftone200lpiLines");
    EXPECT_EQ(Get("Halftone text"), kReadFails);  // 0 is no screen of this mode
}

TEST_P(ResolutionKeysTest, ResolutionDeviceDefault)
{
    CDataTypeResolution deviceDefault;
    ASSERT_TRUE(store->getDataItemDefault(DT_RESOLUTION, deviceDefault));
    // Picks a resolution that differs from the default whichever family runs: a default of 300 x
    // 300 gives 600 x 600, and any other gives 300 x 300. Without this the "false" expected below
    // could not be relied on.
    const wchar_t* other =
        deviceDefault.m_eResolution == CDataTypeResolution::RESOLUTION_300X300 ? L"600 x 600" : L"300 x 300";
    ASSERT_TRUE(Set("Resolution", other));
    EXPECT_EQ(Get("ResolutionDeviceDefault"), L"false");
    // Writing "false" succeeds but is no command to leave the default; the chosen resolution
    // stays.
    EXPECT_TRUE(Set("ResolutionDeviceDefault", L"false"));
    EXPECT_EQ(Get("Resolution"), other);
    EXPECT_TRUE(Set("ResolutionDeviceDefault", L"true"));
    EXPECT_EQ(Get("ResolutionDeviceDefault"), L"true");
    EXPECT_EQ(Item<CDataTypeResolution>(DT_RESOLUTION).m_eResolution, deviceDefault.m_eResolution);
}

TEST_P(ResolutionKeysTest, HalftoneDeviceDefaultRestoresTheMode)
{
    TLQ550_CDataTypeHalftone deviceDefault;
    ASSERT_TRUE(store->getDataItemDefault(DT_HALFTONE, deviceDefault));
    TLQ550_CDataTypeHalftone halftone;
    // Only a mode unlike the default makes the key read "false", so a default of HALFTONEMODE_PRO
    // is swapped for HALFTONEMODE_5 and any other default for HALFTONEMODE_PRO.
    halftone.m_eHalftoneMode = deviceDefault.m_eHalftoneMode == TLQ550_CDataTypeHalftone::HALFTONEMODE_PRO
                                   ? TLQ550_CDataTypeHalftone::HALFTONEMODE_5
                                   : TLQ550_CDataTypeHalftone::HALFTONEMODE_PRO;
    Put(DT_HALFTONE, halftone);
    EXPECT_EQ(Get("HalftoneDeviceDefault"), L"false");
    // Only "true" restores the default. Another text such as "yes" returns success and changes
    // nothing.
    EXPECT_TRUE(Set("HalftoneDeviceDefault", L"yes"));
    EXPECT_EQ(Get("HalftoneDeviceDefault"), L"false");
    EXPECT_TRUE(Set("HalftoneDeviceDefault", L"true"));
    EXPECT_EQ(Get("HalftoneDeviceDefault"), L"true");
    EXPECT_EQ(Item<TLQ550_CDataTypeHalftone>(DT_HALFTONE).m_eHalftoneMode, deviceDefault.m_eHalftoneMode);
}

TEST_P(ResolutionKeysTest, MalformedValuesNeitherThrowNorLeaveAChangeSetOpen)
{
    // These are the keys used by the tests above; a new key needs an entry here to be covered for
    // malformed input too.
    ExpectKeysSurviveMalformedValues(
        store, {"Resolution", "ResolutionDeviceDefault", "Halftone", "Halftone text", "Halftone graphics",
                "HalftoneDeviceDefault", "Fattening", "Minimum line width", "Image smoothing"});
}
