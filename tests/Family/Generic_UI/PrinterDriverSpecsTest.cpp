/*
 * Checks how the driver's one settings object is built from the XML resource in an application
 * bundle, and what it holds afterwards. The fixture points the bundle path at a temporary folder,
 * writes a settings text there and asks for the instance, which reads the file, picks capability
 * objects by model code and has a constraint handler made over them. The instance, the bundle path
 * and the factory's record are shared by the whole process, so tests must destroy the old instance
 * before changing the file they want read. One test reads the built bundles instead, and the last
 * ones check value conversion and queue names.
 */
#include <stdlib.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DovrinCapabilities.h"
#include "ISystemCapabilities.h"
#include "MirelBlueCapabilities.h"
#include "MirelOrangeCapabilities.h"
#include "ModelCapabilities.h"
#include "PlatformException.h"
#include "PrinterDriverSpecs.h"
#include "QuarnCapabilities.h"
#include "RecordingConstraintHandler.h"
#include "SystemUtils.h"
#include "X7Q3Capabilities.h"

namespace
{

namespace fs = std::filesystem;
using Resolutions = std::vector<ResolutionOptions::ResolutionOptionsEnum>;
const auto R600x600 = ResolutionOptions::RESOLUTION_600X600;
const auto R600x1200 = ResolutionOptions::RESOLUTION_600X1200;
const auto R1200x1200 = ResolutionOptions::RESOLUTION_1200X1200;
const auto R600x2400 = ResolutionOptions::RESOLUTION_600X2400;

// Gives the tables a plain function pointer for each family's type check. dynamic_cast of a null
// pointer is null, so a missing capability object is reported as not belonging to the family.
template <typename Capabilities>
bool IsA(ISystemCapabilities* capabilities)
{
    return dynamic_cast<Capabilities*>(capabilities) != nullptr;
}

std::string Settings(const std::vector<std::pair<std::string, std::string>>& settings)
{
    // Values are inserted as they are, without escaping, so a caller has to write &amp; for an
    // ampersand. An empty list gives a well-formed document with no settings, which leaves the
    // object at its defaults.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeviceSpecificSettings>\n";
    for (const auto& setting : settings)
        xml += "  <Settings key=\"" + setting.first + "\" value=\"" + setting.second + "\"/>\n";
    return xml + "</DeviceSpecificSettings>\n";
}

// Each test gets a bundle folder of its own and a fresh instance.
class PrinterDriverSpecsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An instance left from an earlier test would be handed out again without reading this
        // test's file.
        CPrinterDriverSpecs::DestroyInstance();
        std::string pattern = (fs::temp_directory_path() / "PrinterDriverSpecsTest-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the buffer, so it needs writable memory,
        // and pattern holds the real folder name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_bundle = pattern;
        fs::create_directories(Resources());
        TLQ550_SystemUtils::appBundlePath = m_bundle.string();
        // Cleared after the old instance is gone, so that the deletion of its handler is not
        // recorded for this test.
        Factory() = FactoryRecord();
    }

    void TearDown() override
    {
        // The instance goes first, while its bundle still exists; the path is then cleared so that
        // a later reader cannot pick up the removed folder.
        CPrinterDriverSpecs::DestroyInstance();
        TLQ550_SystemUtils::appBundlePath.clear();
        fs::remove_all(m_bundle);
    }

    fs::path Resources() const { return m_bundle / "Contents" / "Resources"; }
    fs::path SettingsFile() const { return Resources() / "DeviceSpecificSettings.xml"; }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it. Opening it this way also truncates what an earlier write left.
    void WriteSettings(const std::string& text) const { std::ofstream(SettingsFile()) << text; }

    // A fresh instance read from text.
    CPrinterDriverSpecs* Read(const std::string& text) const
    {
        // Destroying first is what forces a new read; it also makes pointers from an earlier Read
        // invalid. The caller does not own the returned object.
        CPrinterDriverSpecs::DestroyInstance();
        WriteSettings(text);
        return CPrinterDriverSpecs::GetInstance();
    }

    fs::path m_bundle;
};

TEST_F(PrinterDriverSpecsTest, BuiltBundleOfEachFamily)
{
    struct Case
    {
        const char* bundle;
        const wchar_t* modelCode;
        bool (*isFamily)(ISystemCapabilities*);
        const char* engine;
        Resolutions resolutions;
        // One number serves for both the print and the PS resolution, which each bundle has to set
        // alike. The codes are those of the resolution converter, so 5 is 600x2400 and 4 is
        // 1200x1200.
        int32_t printResolution;
        SHalftoneSettings halftone;
        PaperSizeLimits limits;
    };
    const Case kCases[] = {
        // clang-format off
        {"Dovrin", L"3230", IsA<CDovrinCapabilities>, "Dovrin", {R600x600, R600x1200}, 2, {4, 9, 13, 11},
         {2030, 3200, 1778, 4880, PAPERSIZEUNIT_TENTH_MM}},
        {"MirelBlue", L"MIRB", IsA<CMirelBlueCapabilities>, "MirelBlue", {R600x600, R1200x1200}, 2, {1, 1, 0, 2},
         {1397, 3302, 1820, 4877, PAPERSIZEUNIT_TENTH_MM}},
        {"X7Q3", L"X7Q3", IsA<CX7Q3Capabilities>, "X7Q3", {R600x600, R1200x1200}, 4, {0, 1, 0, 1},
         {1000, 3302, 1480, 6300, PAPERSIZEUNIT_TENTH_MM}},
        {"MirelOrange", L"MIRO", IsA<CMirelOrangeCapabilities>, "MirelOrange", {R600x600, R1200x1200}, 4,
         {2, 2, 0, 3}, {1397, 3302, 1820, 4877, PAPERSIZEUNIT_TENTH_MM}},
        {"Quarn", L"QRNX", IsA<CQuarnCapabilities>, "Quarn", {R600x2400, R1200x1200}, 5, {5, 7, 8, 6},
         {1397, 3200, 1820, 4877, PAPERSIZEUNIT_TENTH_MM}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.bundle);
        CPrinterDriverSpecs::DestroyInstance();
        // Leaves the fixture's temporary folder aside and points at the bundle made by the build,
        // so the shipped resource itself is read. TearDown still removes the temporary folder, as
        // m_bundle is unchanged.
        TLQ550_SystemUtils::appBundlePath = std::string(OSPREL_BINARY_DIR) + "/" + c.bundle + ".bundle";
        CPrinterDriverSpecs* specs = CPrinterDriverSpecs::GetInstance();

        EXPECT_EQ(specs->m_csPrinterModelName, c.modelCode);
        ASSERT_TRUE(c.isFamily(specs->m_pSystemCapabilities));
        // The handler must be built over the very object the specs hold, not over a second one of
        // the same type.
        EXPECT_EQ(Factory().lastCapabilities, specs->m_pSystemCapabilities);
        ASSERT_NE(specs->m_pModelCapabilities, nullptr);
        EXPECT_EQ(specs->m_pModelCapabilities->GetResolutionOptions(), c.resolutions);
        EXPECT_EQ(specs->m_eDefaultPrintResolution, c.printResolution);
        EXPECT_EQ(specs->m_eDefaultPSResolution, c.printResolution);

        EXPECT_EQ(specs->m_HalftoneSettings.eHalftoneMode, c.halftone.eHalftoneMode);
        EXPECT_EQ(specs->m_HalftoneSettings.eHalftoneAll, c.halftone.eHalftoneAll);
        EXPECT_EQ(specs->m_HalftoneSettings.eHalftoneText, c.halftone.eHalftoneText);
        EXPECT_EQ(specs->m_HalftoneSettings.eHalftoneGraphics, c.halftone.eHalftoneGraphics);

        const PaperSizeLimits limits = specs->m_pSystemCapabilities->GetEnginePaperSizeLimits();
        EXPECT_EQ(limits.m_dMinWidth, c.limits.m_dMinWidth);
        EXPECT_EQ(limits.m_dMaxWidth, c.limits.m_dMaxWidth);
        EXPECT_EQ(limits.m_dMinHeight, c.limits.m_dMinHeight);
        EXPECT_EQ(limits.m_dMaxHeight, c.limits.m_dMaxHeight);
        EXPECT_EQ(limits.m_eUnit, c.limits.m_eUnit);
        EXPECT_EQ(specs->m_pSystemCapabilities->GetEngineModule().m_strModuleName, c.engine);

        EXPECT_EQ(specs->m_eEmulationType, EMULATION_POSTSCRIPT);
        EXPECT_EQ(specs->m_csPrinterVersionNumber, L"1.0.0");
        EXPECT_NE(specs->m_csPrinterAboutDescription, L"");
        // The resource gives a media code, and what is kept is the text for it, as the table of
        // text values shows.
        EXPECT_EQ(specs->m_csTemporaryMediaDescription, L"Plain paper");
        ASSERT_NE(specs->m_pConstraintHandler, nullptr);
        EXPECT_TRUE(specs->m_pConstraintHandler->IsEnabled());
    }
}

TEST_F(PrinterDriverSpecsTest, ModelCodeChoosesTheFamily)
{
    struct Case
    {
        const char* name;
        std::string resource;
        const wchar_t* modelCode;
        bool (*isFamily)(ISystemCapabilities*);  // null: no capability object
        Resolutions resolutions;
    };
    // Two outcomes are kept apart. Without a usable code, because it is missing, empty or in a
    // file that does not parse, the model falls back to QRNX with its capabilities. A code that is
    // present but unknown is kept as written and gets no capability object. The match is exact, so
    // "mirb" and "MIRB " with a trailing blank both count as unknown.
    const Case kCases[] = {
        // clang-format off
        {"no model code", Settings({{"PSPEC_KEY_CSPRINTERVERSIONNUMBER", "2.1"}}), L"QRNX",
         IsA<CQuarnCapabilities>, {R600x2400, R1200x1200}},
        {"empty model code", Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", ""}}), L"QRNX", IsA<CQuarnCapabilities>,
         {R600x2400, R1200x1200}},
        {"does not parse", "<DeviceSpecificSettings><Settings key=\"PSPEC_KEY_CSPRINTERMODELNAME\" value=\"MIRB\">",
         L"QRNX", IsA<CQuarnCapabilities>, {R600x2400, R1200x1200}},
        {"no Settings elements", "<D><Setting key=\"PSPEC_KEY_CSPRINTERMODELNAME\" value=\"MIRB\"/></D>", L"QRNX",
         IsA<CQuarnCapabilities>, {R600x2400, R1200x1200}},
        {"empty file", "", L"QRNX", IsA<CQuarnCapabilities>, {R600x2400, R1200x1200}},
        {"unknown code", Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", "ABCD"}}), L"ABCD", nullptr, {}},
        {"code in lower case", Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", "mirb"}}), L"mirb", nullptr, {}},
        {"code with a blank", Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", "MIRB "}}), L"MIRB ", nullptr, {}},
        {"Dovrin", Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", "3230"}}), L"3230", IsA<CDovrinCapabilities>,
         {R600x600, R600x1200}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Reset for each row, so that the count of 1 below refers to this read alone.
        Factory() = FactoryRecord();
        CPrinterDriverSpecs* specs = Read(c.resource);

        EXPECT_EQ(specs->m_csPrinterModelName, c.modelCode);
        if (c.isFamily)
            EXPECT_TRUE(c.isFamily(specs->m_pSystemCapabilities));
        else
            EXPECT_EQ(specs->m_pSystemCapabilities, nullptr);
        // Model capabilities exist even for an unknown code; they then have an empty list of
        // resolutions.
        ASSERT_NE(specs->m_pModelCapabilities, nullptr);
        EXPECT_EQ(specs->m_pModelCapabilities->GetResolutionOptions(), c.resolutions);
        // Exactly one handler, built over whatever capability object there is.
        EXPECT_EQ(Factory().calls, 1);
        EXPECT_EQ(Factory().lastCapabilities, specs->m_pSystemCapabilities);
        EXPECT_NE(specs->m_pConstraintHandler, nullptr);
    }
}

TEST_F(PrinterDriverSpecsTest, ResourceThatDoesNotParseLeavesEveryDefault)
{
    // The text breaks off inside an attribute. Parsing has to fail without an exception, and the
    // values below are those the object starts with, which the rows of the other tests use as
    // their base.
    CPrinterDriverSpecs* specs = Read("<DeviceSpecificSettings><Settings key=");
    EXPECT_EQ(specs->m_eEmulationType, EMULATION_POSTSCRIPT);
    EXPECT_EQ(specs->m_csPrinterAboutDescription, L"");
    EXPECT_EQ(specs->m_csPrinterVersionNumber, L"");
    EXPECT_EQ(specs->m_iLargeSheetQTV4909Version, 3);
    EXPECT_EQ(specs->m_csTemporaryMediaDescription, L"");
    EXPECT_EQ(specs->m_iTemporaryMediaWeight, 100);
    EXPECT_TRUE(specs->m_bIsTessaryEnabledByDefault);
    EXPECT_FALSE(specs->m_bIsColourPresetsEnabledByDefault);
    EXPECT_TRUE(specs->m_bIsBrightnessContrastEnabledByDefault);
    EXPECT_FALSE(specs->m_bIsImageSmoothingEnabledByDefault);
    EXPECT_FALSE(specs->m_bHasSameUpFlipped);
    EXPECT_EQ(specs->m_eDefaultPrintResolution, 2);
    EXPECT_EQ(specs->m_eDefaultPSResolution, 2);
    // Halftone mode 3, "Halftone3Normal" everywhere.
    EXPECT_EQ(specs->m_HalftoneSettings.eHalftoneMode, 1);
    EXPECT_EQ(specs->m_HalftoneSettings.eHalftoneAll, 1);
    EXPECT_EQ(specs->m_HalftoneSettings.eHalftoneText, 1);
    EXPECT_EQ(specs->m_HalftoneSettings.eHalftoneGraphics, 1);
}

TEST_F(PrinterDriverSpecsTest, NumberAndFlagValues)
{
    using Member = std::function<int(const CPrinterDriverSpecs&)>;
    const Member emulation = [](const CPrinterDriverSpecs& s) { return static_cast<int>(s.m_eEmulationType); };
    const Member colourPresets = [](const CPrinterDriverSpecs& s) { return int(s.m_bIsColourPresetsEnabledByDefault); };
    const Member tessary = [](const CPrinterDriverSpecs& s) { return int(s.m_bIsTessaryEnabledByDefault); };
    const Member sameUp = [](const CPrinterDriverSpecs& s) { return int(s.m_bHasSameUpFlipped); };
    const Member printResolution = [](const CPrinterDriverSpecs& s) { return s.m_eDefaultPrintResolution; };
    const Member psResolution = [](const CPrinterDriverSpecs& s) { return s.m_eDefaultPSResolution; };
    const Member weight = [](const CPrinterDriverSpecs& s) { return s.m_iTemporaryMediaWeight; };
    const Member largeSheet = [](const CPrinterDriverSpecs& s) { return s.m_iLargeSheetQTV4909Version; };
    const Member halftoneMode = [](const CPrinterDriverSpecs& s) { return s.m_HalftoneSettings.eHalftoneMode; };
    const Member halftoneAll = [](const CPrinterDriverSpecs& s) { return s.m_HalftoneSettings.eHalftoneAll; };
    const Member halftoneText = [](const CPrinterDriverSpecs& s) { return s.m_HalftoneSettings.eHalftoneText; };

    struct Case
    {
        const char* key;
        const char* value;
        Member member;
        int want;
    };
    // Many rows differ from the default on purpose, so a setting that is ignored shows up. Flags
    // are true for exactly "true": "True" gives 0, and "yes" turns a flag off that starts on.
    // Unknown resolution and halftone names leave the default, such as 2 for 9600x9600. Numbers
    // are read from the front: "120gsm" gives 120, " -2" gives -2, and "heavy" gives 0, not the
    // default of 100.
    const Case kCases[] = {
        {"PSPEC_KEY_EMULATIONTYPE", "XPS_TO_PS", emulation, 3},
        {"PSPEC_KEY_EMULATIONTYPE", "pcl", emulation, 0},
        {"PSPEC_KEY_BISCOLOURPRESETSENABLEDBYDEFAULT", "true", colourPresets, 1},
        {"PSPEC_KEY_BISCOLOURPRESETSENABLEDBYDEFAULT", "True", colourPresets, 0},
        {"PSPEC_KEY_BISTESSARYENABLEDBYDEFAULT", "yes", tessary, 0},
        {"PSPEC_KEY_BHASSAMEUPFLIPPED", "true", sameUp, 1},
        {"PSPEC_KEY_DEFAULTPRINTRESOLUTION", "PSPEC_VALUE_Resolution600x2400", printResolution, 5},
        {"PSPEC_KEY_DEFAULTPRINTRESOLUTION", "PSPEC_VALUE_Resolution9600x9600", printResolution, 2},
        {"PSPEC_KEY_DEFAULTPSRESOLUTION", "PSPEC_VALUE_ResolutionDefault", psResolution, 0},
        {"PSPEC_KEY_ITEMPORARYMEDIAWEIGHT", "120gsm", weight, 120},
        {"PSPEC_KEY_ITEMPORARYMEDIAWEIGHT", "heavy", weight, 0},
        {"PSPEC_KEY_ILARGESHEETQTV4909VERSION", " -2", largeSheet, -2},
        {"PSPEC_KEY_HALFTONESETTINGS__EHALFTONEMODE", "PSPEC_VALUE_HalftoneModeJdfZLine", halftoneMode, 3},
        {"PSPEC_KEY_HALFTONESETTINGS__EHALFTONEMODE", "PSPEC_VALUE_HalftoneMode4", halftoneMode, 1},
        {"PSPEC_KEY_HALFTONESETTINGS__EHALFTONEALL", "PSPEC_VALUE_HALFTONESETTINGS_Halftone180lpi", halftoneAll, 14},
        {"PSPEC_KEY_HALFTONESETTINGS__EHALFTONEALL", "Halftone180lpi", halftoneAll, 1},
        {"PSPEC_KEY_HALFTONESETTINGS__EHALFTONETEXT", "PSPEC_VALUE_HALFTONESETTINGS_Halftone125lpiDots", halftoneText,
         5},
        // Keys are compared exactly; unknown keys are ignored.
        {"pspec_key_itemporarymediaweight", "120", weight, 100},
        {"PSPEC_KEY_BHASSAMEUPFLIPPED ", "true", sameUp, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // One setting per file, so the other members keep their defaults and cannot affect the
        // result.
        CPrinterDriverSpecs* specs = Read(Settings({{c.key, c.value}}));
        EXPECT_EQ(c.member(*specs), c.want);
    }
}

TEST_F(PrinterDriverSpecsTest, TextValues)
{
    struct Case
    {
        const char* key;
        const char* value;
        // A pointer to member lets each row name the text it checks without a lambda.
        std::wstring CPrinterDriverSpecs::*member;
        std::wstring want;
    };
    // The media description takes codes, not free text: MEDIATYPE_PLAIN becomes "Plain paper",
    // while "Plain paper" itself is no code and leaves the member empty. The about text shows two
    // decodings in a row of the table: the two UTF-8 bytes C3 A9 become one wide character, and
    // &amp; becomes a plain ampersand.
    const Case kCases[] = {
        {"PSPEC_KEY_ITEMPORARYMEDIADESCRIPTION", "MEDIATYPE_TOPCOLOR",
         &CPrinterDriverSpecs::m_csTemporaryMediaDescription, L"TopColor"},
        {"PSPEC_KEY_ITEMPORARYMEDIADESCRIPTION", "MEDIATYPE_PLAIN", &CPrinterDriverSpecs::m_csTemporaryMediaDescription,
         L"Plain paper"},
        {"PSPEC_KEY_ITEMPORARYMEDIADESCRIPTION", "Plain paper", &CPrinterDriverSpecs::m_csTemporaryMediaDescription,
         L""},
        {"PSPEC_KEY_CSPRINTERABOUTDESCRIPTION", "Caf\xC3\xA9 &amp; more",
         &CPrinterDriverSpecs::m_csPrinterAboutDescription, L"Caf\u00e9 & more"},
        {"PSPEC_KEY_CSPRINTERVERSIONNUMBER", "4.2.0 (7)", &CPrinterDriverSpecs::m_csPrinterVersionNumber, L"4.2.0 (7)"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        CPrinterDriverSpecs* specs = Read(Settings({{c.key, c.value}}));
        EXPECT_EQ((*specs).*c.member, c.want);
    }
}

TEST_F(PrinterDriverSpecsTest, LaterSettingOfTheSameKeyWins)
{
    // The first code is an unknown one that would give no capability object. The family found
    // below therefore shows that the choice follows the last value of the key, not the first one
    // met.
    CPrinterDriverSpecs* specs = Read(Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", "ABCD"},
                                                {"PSPEC_KEY_ITEMPORARYMEDIAWEIGHT", "90"},
                                                {"PSPEC_KEY_CSPRINTERMODELNAME", "MIRO"},
                                                {"PSPEC_KEY_ITEMPORARYMEDIAWEIGHT", "110"}}));
    EXPECT_EQ(specs->m_csPrinterModelName, L"MIRO");
    EXPECT_TRUE(IsA<CMirelOrangeCapabilities>(specs->m_pSystemCapabilities));
    EXPECT_EQ(specs->m_iTemporaryMediaWeight, 110);
}

TEST_F(PrinterDriverSpecsTest, MissingResourceRaisesAndKeepsNoInstance)
{
    // SetUp makes the folders but no settings file, so the first GetInstance has nothing to load.
    // The same message is expected as name and as reason, with the full path in it.
    const std::string message = "Failed to load: " + SettingsFile().string() + " from bundle";
    try
    {
        CPrinterDriverSpecs::GetInstance();
        // Reached only if nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "no exception";
    }
    catch (const PlatformException& e)
    {
        EXPECT_EQ(e.Name(), message);
        EXPECT_EQ(e.Reason(), message);
    }
    // The failure comes before any handler is made, so nothing is left over for the factory to
    // have recorded.
    EXPECT_EQ(Factory().calls, 0);

    // The next call reads again rather than handing out a half-made instance.
    WriteSettings(Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", "X7Q3"}}));
    CPrinterDriverSpecs* specs = CPrinterDriverSpecs::GetInstance();
    EXPECT_EQ(specs->m_csPrinterModelName, L"X7Q3");
    EXPECT_TRUE(IsA<CX7Q3Capabilities>(specs->m_pSystemCapabilities));
}

TEST_F(PrinterDriverSpecsTest, OneInstanceUntilDestroyed)
{
    WriteSettings(Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", "MIRB"}}));
    CPrinterDriverSpecs* first = CPrinterDriverSpecs::GetInstance();
    // Changing the file has no effect while an instance exists: the same pointer comes back, it
    // still says MIRB, and the factory has been called once.
    WriteSettings(Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", "3230"}}));
    EXPECT_EQ(CPrinterDriverSpecs::GetInstance(), first);
    EXPECT_EQ(first->m_csPrinterModelName, L"MIRB");
    EXPECT_EQ(Factory().calls, 1);

    CPrinterDriverSpecs::DestroyInstance();
    CPrinterDriverSpecs::DestroyInstance();  // nothing left to destroy
    EXPECT_EQ(CPrinterDriverSpecs::GetInstance()->m_csPrinterModelName, L"3230");
    // The second call belongs to the instance made after the destruction; the repeated
    // DestroyInstance added none.
    EXPECT_EQ(Factory().calls, 2);
}

TEST_F(PrinterDriverSpecsTest, HandlerIsDeletedBeforeItsCapabilities)
{
    CPrinterDriverSpecs* specs = Read(Settings({{"PSPEC_KEY_CSPRINTERMODELNAME", "QRNX"}}));
    ASSERT_NE(specs->m_pSystemCapabilities, nullptr);
    // Has the record note when this object is freed, so that the order of the two deletions can be
    // seen. The handler was built over the capabilities, so it has to go while they still exist.
    WatchDeletion(specs->m_pSystemCapabilities);

    CPrinterDriverSpecs::DestroyInstance();
    // Ends the watch before the checks, as the address no longer belongs to a live object and
    // could be reused.
    WatchDeletion(nullptr);

    EXPECT_TRUE(Factory().handlerDeleted);
    EXPECT_FALSE(Factory().capabilitiesFreedBeforeHandler);
}

TEST_F(PrinterDriverSpecsTest, ValueConvertersLeaveTheOutputOnRefusal)
{
    using Converter = bool (*)(const std::wstring&, int32_t&);
    struct Case
    {
        Converter convert;
        const wchar_t* value;
        bool ok;
        int32_t want;  // 77 when untouched
    };
    // The three converters share one signature, so a row can choose among them through the
    // pointer.
    const Converter resolution = CPrinterDriverSpecs::PspecValueToResolutionEnum;
    const Converter mode = CPrinterDriverSpecs::PspecValueToHalftoneModeEnum;
    const Converter halftone = CPrinterDriverSpecs::PspecValueToHalftoneEnum;
    // Names must match in full and in case: "resolution300x300" with a small r is refused, and so
    // is a bare PSPEC_VALUE_HalftoneMode. A name valid for one converter is refused by another, as
    // the last row shows with a mode name given to the halftone converter. Different names may
    // also share a code only by belonging to different converters, like 4 for a resolution, a mode
    // and a halftone.
    const Case kCases[] = {
        {resolution, L"PSPEC_VALUE_Resolution300x300", true, 1},
        {resolution, L"PSPEC_VALUE_Resolution1200x1200", true, 4},
        {resolution, L"PSPEC_VALUE_resolution300x300", false, 77},
        {resolution, L"", false, 77},
        {mode, L"PSPEC_VALUE_HalftoneModePro", true, 0},
        {mode, L"PSPEC_VALUE_HalftoneModeJdfTl3000Line", true, 4},
        {mode, L"PSPEC_VALUE_HalftoneModeTextGraphics", true, 5},
        {mode, L"PSPEC_VALUE_HalftoneMode", false, 77},
        {halftone, L"PSPEC_VALUE_HALFTONESETTINGS_Halftone5Coarse", true, 4},
        {halftone, L"PSPEC_VALUE_HALFTONESETTINGS_Halftone3Coarse", true, 2},
        {halftone, L"PSPEC_VALUE_HALFTONESETTINGS_HalftonePro106lpi124values", true, 1},
        {halftone, L"PSPEC_VALUE_HALFTONESETTINGS_Halftone200lpiLines", true, 3},
        {halftone, L"PSPEC_VALUE_HALFTONESETTINGS_HalftoneVeryFine", true, 8},
        {halftone, L"PSPEC_VALUE_HALFTONESETTINGS_HalftonePrinterDefault", true, 9},
        {halftone, L"PSPEC_VALUE_HALFTONESETTINGS_Halftone85lpi", true, 10},
        {halftone, L"PSPEC_VALUE_HALFTONESETTINGS_HalftonePro85lpi196values", false, 77},
        {halftone, L"PSPEC_VALUE_HalftoneModePro", false, 77},
    };
    for (const Case& c : kCases)
    {
        // 77 is not among the codes in the table, so finding it afterwards proves that a refusal
        // did not write to the output.
        int32_t code = 77;
        // Narrows the wide text one character at a time for the message, which works because the
        // names in the table are plain ASCII.
        EXPECT_EQ(c.convert(c.value, code), c.ok) << std::string(c.value, c.value + wcslen(c.value));
        EXPECT_EQ(code, c.want) << std::string(c.value, c.value + wcslen(c.value));
    }
}

TEST_F(PrinterDriverSpecsTest, PrinterModelOfAQueueName)
{
    struct Case
    {
        const wchar_t* name;
        int32_t want;
    };
    // An entry may stand anywhere in the name, so text before or after it does no harm, but it
    // must be there in full and in the right case. "D3300S PRO v2" gives 4 while "D3300S" alone
    // gives 0, and a name in small letters gives 0 as well. 0 is the answer for no match,
    // including the empty name.
    const Case kCases[] = {
        {L"Vek Tarnline 3230 PS", 1},
        {L"", 0},
        {L"Vek Tarnline 3140 and Corvane 2210", 2},  // the table's order decides, not the name's
        {L"vek tarnline 3230", 0},
        {L"Corvane D4410RQS", 3},
        {L"Corvane D4410S", 3},
        {L"nQP D4510RQS", 3},
        {L"Brisklen D3300S PRO v2", 4},
        {L"Brisklen D3300S", 0},
        {L"tarnLINE 210-220-235", 2},
        {L"Zemra nQP M410-510 Kts", 5},
        {L"Zemra nQP M410", 0},
    };
    // One instance read from empty settings serves all rows, since the answer depends on the name
    // passed in and not on a model code in the file.
    CPrinterDriverSpecs* specs = Read(Settings({}));
    for (const Case& c : kCases)
        EXPECT_EQ(specs->GetPrinterModel(c.name), c.want) << std::string(c.name, c.name + wcslen(c.name));
}

}  // namespace
