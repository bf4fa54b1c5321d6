/*
 * Checks the resource files in the built bundle of each printer family, first as files and then
 * through the driver's own reader. The first test compares the copies in the bundle with their
 * sources byte by byte. The other two point the shared TLQ550_SystemUtils::appBundlePath at one
 * bundle after another and load its settings or feature list into a map. That path has to be set
 * before each load, and the fixture clears it after each test.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "SystemUtils.h"

namespace
{

namespace fs = std::filesystem;

struct Family
{
    const char* name;
    // A wide string, because the values read from the settings are wide and are compared with it
    // directly.
    const wchar_t* modelCode;
};
const Family kFamilies[] = {
    {"Dovrin", L"3230"}, {"MirelBlue", L"MIRB"}, {"X7Q3", L"X7Q3"}, {"MirelOrange", L"MIRO"}, {"Quarn", L"QRNX"},
};

fs::path Bundle(const Family& family)
{
    return fs::path(OSPREL_BINARY_DIR) / (std::string(family.name) + ".bundle");
}

// A file that cannot be opened reads as an empty string rather than as an error.
std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bundle path is static and would outlive the test that set it, so it is cleared even when an
// assertion ends a test early.
class BundleResources : public ::testing::Test
{
protected:
    void TearDown() override { TLQ550_SystemUtils::appBundlePath.clear(); }
};

TEST_F(BundleResources, EachBundleHoldsRealCopiesOfItsFamilysFiles)
{
    const fs::path source = fs::path(OSPREL_SOURCE_DIR) / "resources";
    for (const Family& family : kFamilies)
    {
        const fs::path resources = Bundle(family) / "Contents" / "Resources";
        const std::pair<fs::path, fs::path> kFiles[] = {
            {source / family.name / "DeviceSpecificSettings.xml", resources / "DeviceSpecificSettings.xml"},
            {source / "shared" / "FeatureListMac.xml", resources / "FeatureListMac.xml"},
        };
        for (const auto& file : kFiles)
        {
            SCOPED_TRACE(file.second.string());
            // symlink_status does not follow links, so a link to the source file fails here
            // although its contents would compare equal.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file.second)));
            EXPECT_EQ(Contents(file.second), Contents(file.first));
        }
    }
}

TEST_F(BundleResources, DriverSettingsNameTheFamilysModelCode)
{
    for (const Family& family : kFamilies)
    {
        SCOPED_TRACE(family.name);
        TLQ550_SystemUtils::appBundlePath = Bundle(family).string();
        std::map<std::string, std::wstring> settings;
        ASSERT_TRUE(
            TLQ550_SystemUtils::TryGetResource(TLQ550_SystemUtils::FEATURESUBITEM_DEVICESPECIFICSETTINGS, settings));
        // Indexing adds an empty value for a missing key, so a missing model code fails this
        // comparison. The loop below uses count instead, which tells a missing key from one that
        // is present but empty.
        EXPECT_EQ(settings["PSPEC_KEY_CSPRINTERMODELNAME"], family.modelCode);
        // Every setting the driver reads is named, so nothing falls back to a default.
        for (const char* key :
             {"PSPEC_KEY_EMULATIONTYPE", "PSPEC_KEY_DEFAULTPRINTRESOLUTION",
              "PSPEC_KEY_HALFTONESETTINGS__EHALFTONEMODE", "PSPEC_KEY_HALFTONESETTINGS__EHALFTONEALL",
              "PSPEC_KEY_HALFTONESETTINGS__EHALFTONETEXT", "PSPEC_KEY_HALFTONESETTINGS__EHALFTONEGRAPHICS"})
            EXPECT_EQ(settings.count(key), 1u) << key;
    }
}

TEST_F(BundleResources, FeatureListGivesEachFeatureItsPane)
{
    struct Case
    {
        const char* feature;
        const wchar_t* pane;
    };
    const Case kCases[] = {
        {"IDD_FEA_RESOLUTION", L"ImagePDE"},          {"IDD_FEA_HALFTONE", L"ImagePDE"},
        {"IDD_FEA_BRIGHTNESS_CONTRAST", L"ImagePDE"}, {"IDD_FEA_HALFTONETEXT", L"ColorPDESecDialog"},
        {"IDD_FEA_COLORPRESET", L"ColorPDE"},         {"IDD_FEA_PUNCHHOLEPRO", L"FinishingPDE"},
        {"IDD_FEA_PAGEPROGRAMMER", L"MediaTypePDE"},  {"IDD_FEA_PRINTMETHOD", L"PrintMethodPDE"},
        {"IDD_FEA_ACCOUNTING", L"WorkflowPDE"},       {"IDD_FEA_AUTODETECT", L"ConfigurationPDE"},
        {"IDD_FEA_COLORMAPPINGGROUP", L"false"},
    };
    // The pane names a feature may have. "false" is accepted in place of a pane, as for
    // IDD_FEA_COLORMAPPINGGROUP above.
    const std::set<std::wstring> kPanes = {L"MediaTypePDE",     L"FinishingPDE",      L"PrintMethodPDE",
                                           L"ImagePDE",         L"ColorPDE",          L"WorkflowPDE",
                                           L"ConfigurationPDE", L"ColorPDESecDialog", L"false"};
    for (const Family& family : kFamilies)
    {
        SCOPED_TRACE(family.name);
        TLQ550_SystemUtils::appBundlePath = Bundle(family).string();
        std::map<std::string, std::wstring> features;
        ASSERT_TRUE(TLQ550_SystemUtils::TryGetResource(TLQ550_SystemUtils::FEATURESUBITEM_FEATURELIST, features));
        for (const Case& c : kCases)
            EXPECT_EQ(features[c.feature], c.pane) << c.feature;
        // Goes over the whole list, not just the cases above, so a misspelt pane is caught for any
        // feature. A feature missing from the list was added with an empty pane by the indexing
        // above and fails here as well.
        for (const auto& feature : features)
            EXPECT_EQ(kPanes.count(feature.second), 1u) << feature.first;
    }
}

}  // namespace
