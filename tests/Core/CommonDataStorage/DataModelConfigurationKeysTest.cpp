#include "FamilyModelFixture.h"
#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"
#include "StringServices.h"

class DataModelConfigurationKeysTest : public FamilyModelTest
{
protected:
    bool IsDovrin() const { return std::string(GetParam().folder) == "Dovrin"; }

    CDataTypeCurrentPrinterConfiguration Configuration()
    {
        return Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION);
    }
};

// Cases written as a Dovrin and a Quarn column; X7Q3's own codes and trays are
// covered by its own model test.
class DovrinAndQuarnConfigurationKeysTest : public DataModelConfigurationKeysTest
{
};

TEST_P(DovrinAndQuarnConfigurationKeysTest, ConfigurationFromDeviceCodes)
{
    // Each family knows only its own device codes.
    const struct
    {
        const wchar_t* value;
        const char* dovrinFinisher;
        const char* quarnFinisher;
    } kRows[] = {
        {L"SS$HCS_1$HM$PKU", "HCS2_1$Holmire$Puncher_Punchkit_US$StackerStapler", ""},
        {L"$FIN$$NOSUCH$SS$HCS_1$", "Finisher$HCS2_1$StackerStapler", ""},
        // Known modules that make no configuration (no stacker, a punch unit
        // without its kit, two finishers that exclude each other).
        {L"FIN", "", ""},
        {L"SS$HM", "", ""},
        {L"SS$HM$PKU", "", ""},
        {L"OEM$SS$HCS_1", "", ""},
        // The QW codes stand for the QM modules; a module name is no device code.
        {L"QWPuncher$PuncherNK7$StackerStaplerQW$Scanner", "",
         "QMOptionalPuncher$QMOptionalPuncherNK7$StackerStaplerQM"},
        {L"StackerHCS3_1$SaddleStitcherL4$QMPuncher$PuncherNV7$StackerStaplerQM$QMOptionalSaddleStitcherL4", "",
         "QMOptionalPuncher$QMOptionalPuncherNV7$QMOptionalSaddleStitcherL4$StackerHCS3_1$StackerStaplerQM"},
        // An empty or blank text names no module either.
        {L"", "", ""},
        {L" ", "", ""},
        {L" $ ", "", ""},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.value));
        const CDataTypeCurrentPrinterConfiguration before = Configuration();
        EXPECT_TRUE(Set("CurrentPrinterConfiguration", row.value));
        const CDataTypeCurrentPrinterConfiguration configuration = Configuration();
        const std::string finisher = IsDovrin() ? row.dovrinFinisher : row.quarnFinisher;
        const std::wstring value = row.value;
        // A text that names no configuration of the family changes nothing.
        const bool refused = finisher.empty();
        EXPECT_EQ(GetFixedText(configuration.m_szFinisherConfiguration),
                  refused ? GetFixedText(before.m_szFinisherConfiguration) : finisher);
        EXPECT_EQ(GetFixedText(configuration.m_szConfigurationAsSet),
                  refused ? GetFixedText(before.m_szConfigurationAsSet) : stringFromWString(value));
        if (!refused)
        {
            EXPECT_EQ(Get("CurrentPrinterConfiguration"), value);
        }
    }
}

TEST_P(DataModelConfigurationKeysTest, LongConfigurationTextIsCut)
{
    // The codes of the family's default configuration, then unknown codes
    // beyond what the field holds.
    ISystemCapabilities* caps = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
    std::vector<std::string> modules;
    StringServices<std::string>::SplitString(caps->GetDefaultConfiguration(), std::string("$"), modules, false);
    std::wstring codes;
    for (const std::string& module : modules)
        if (!caps->GetSNMPIdentifier(module).empty())
            codes += stringToWString(caps->GetSNMPIdentifier(module)) + L"$";
    ASSERT_FALSE(codes.empty());
    while (codes.size() < 400)
        codes += L"NOSUCH$";
    EXPECT_TRUE(Set("CurrentPrinterConfiguration", codes));
    EXPECT_EQ(GetFixedText(Configuration().m_szConfigurationAsSet).size(), 256u);
}

TEST_P(DataModelConfigurationKeysTest, AutoDetect)
{
    const struct
    {
        const wchar_t* value;
        const wchar_t* want;
    } kRows[] = {{L"No", L"No"}, {L"Yes", L"Yes"}, {L"No", L"No"}, {L"no", L"Yes"}, {L"", L"Yes"}};
    for (const auto& row : kRows)
    {
        EXPECT_TRUE(Set("AutoDetect", row.value));
        EXPECT_EQ(Get("AutoDetect"), row.want) << stringFromWString(row.value);
    }
}

TEST_P(DataModelConfigurationKeysTest, ConfigurationDescriptionIsReadOnly)
{
    CDataTypePrinterConfigurationDescription description;
    SetFixedText(description.m_strDescription, std::wstring(L"Engine with stacker"));
    Put(DT_PRINTER_CONFIGURATION_DESCRIPTION, description);
    EXPECT_EQ(Get("ConfigurationDescription"), L"Engine with stacker");
    EXPECT_FALSE(Set("ConfigurationDescription", L"Other"));
}

TEST_P(DataModelConfigurationKeysTest, ModuleValuesWrittenBackAsReadChangeNothing)
{
    // Values read back unchanged select the configuration that is current.
    CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities->InitConfigLUT();
    const std::wstring json = Get("ConfigurationModulesValues");
    ASSERT_NE(json, kReadFails);
    EXPECT_NE(json.find(L"\"ConfigurationModulesValues\""), std::wstring::npos) << stringFromWString(json);
    const std::string before = GetFixedText(Configuration().m_szFinisherConfiguration);
    EXPECT_TRUE(Set("ConfigurationModulesValues", json));
    EXPECT_EQ(GetFixedText(Configuration().m_szFinisherConfiguration), before);
    EXPECT_EQ(Get("ConfigurationModulesValues"), json);

    // The write-back reaches the configuration: from another one, the values
    // read above bring the first configuration back. The other one is
    // Dovrin's; its module names select nothing in the other families
    // (Quarn's own selections are in DataModelQuarnTest).
    const std::wstring other =
        L"{\"ConfigurationModulesValues\": ["
        L"{\"Finisher\": {\"propertBag\": {\"CURRENT_KEY\": \"Enable\"}}},"
        L"{\"HCS2_1\": {\"propertBag\": {\"CURRENT_KEY\": \"1\"}}}]}";
    EXPECT_TRUE(Set("ConfigurationModulesValues", other));
    const std::string changed = GetFixedText(Configuration().m_szFinisherConfiguration);
    EXPECT_EQ(changed, IsDovrin() ? "Finisher$HCS2_1" : before);
    if (IsDovrin())
    {
        EXPECT_NE(changed, before) << "the fixture starts from another configuration";
    }
    EXPECT_TRUE(Set("ConfigurationModulesValues", json));
    EXPECT_EQ(GetFixedText(Configuration().m_szFinisherConfiguration), before);
    EXPECT_EQ(Get("ConfigurationModulesValues"), json);

    for (const wchar_t* bad : {L"{", L"[]", L"{\"ConfigurationModulesValues\": 5}",
                               L"{\"ConfigurationModulesValues\": [{\"Finisher\": 3}]}"})
    {
        EXPECT_TRUE(Set("ConfigurationModulesValues", bad)) << "the dispatcher reports success";
        EXPECT_EQ(GetFixedText(Configuration().m_szFinisherConfiguration), before);
    }
}

TEST_P(DovrinAndQuarnConfigurationKeysTest, PrintDeliveryTakesOnlyKnownLocations)
{
    // The JDF name of the location in each family; null where it is unknown.
    const struct
    {
        const wchar_t* value;
        const wchar_t* dovrinBin;
        const wchar_t* quarnBin;
    } kRows[] = {
        {L"Finisher_BasicBin", L"Finisher", nullptr},
        {L"StackerStaplerQM_UpperTray", nullptr, L"StackerStapler_UpperTray"},
        {L"StackerStapler_MainTray", L"StackerStapler", nullptr},
        {L"NoSuchTray", nullptr, nullptr},
        {L"finisher_basicbin", nullptr, nullptr},
        {L"externalfinisher_tray", nullptr, nullptr},
        {L"", nullptr, nullptr},
        {L"ExternalFinisher_Tray", L"ExternalFinisher", L"ExternalFinisher"},
        // Known to the lookups although no configuration lists it.
        {L"StackerStaplerQW_SaddleTray", nullptr, L"StackerStapler_SaddleTray"},
        {L"Finisher_UpperOutputBin", L"Top", nullptr},
        {L"StackerHCS3_2_TopTray", nullptr, L"StackerHCS_2_TopTray"},
    };
    std::wstring location = L"Automatic";
    std::wstring bin = L"AutoSelect";
    EXPECT_EQ(Get("PrintDelivery"), location);
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.value));
        const wchar_t* known = IsDovrin() ? row.dovrinBin : row.quarnBin;
        EXPECT_EQ(Set("PrintDelivery", row.value), known != nullptr) << "a refused location is reported";
        if (known != nullptr)
        {
            location = row.value;
            bin = known;
        }
        EXPECT_EQ(Get("PrintDelivery"), location);
        EXPECT_EQ(GetFixedText(Item<CDataTypeOutputDevice>(DT_OUTPUT_DEVICE).m_strOutputBin), bin);
    }
    // Back to automatic: no tray of an earlier choice remains in the ticket.
    EXPECT_TRUE(Set("PrintDelivery", L"Automatic"));
    EXPECT_EQ(Get("PrintDelivery"), L"Automatic");
    EXPECT_EQ(GetFixedText(Item<CDataTypeOutputDevice>(DT_OUTPUT_DEVICE).m_strOutputBin), L"AutoSelect");
}

TEST_P(DataModelConfigurationKeysTest, MalformedValuesNeverThrow)
{
    const CDataTypeOutputDevice device = Item<CDataTypeOutputDevice>(DT_OUTPUT_DEVICE);
    ExpectKeysSurviveMalformedValues(
        store, {"CurrentPrinterConfiguration", "AutoDetect", "ConfigurationModulesValues", "PrintDelivery"});
    const CDataTypeOutputDevice after = Item<CDataTypeOutputDevice>(DT_OUTPUT_DEVICE);
    EXPECT_EQ(GetFixedText(after.m_szOutputIdentifier), GetFixedText(device.m_szOutputIdentifier));
    EXPECT_EQ(GetFixedText(after.m_strOutputBin), GetFixedText(device.m_strOutputBin));
}

TEST_P(DataModelConfigurationKeysTest, ModuleValuesSelectAConfiguration)
{
    CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities->InitConfigLUT();
    const std::wstring json =
        L"{\"ConfigurationModulesValues\": ["
        L"{\"Finisher\": {\"propertBag\": {\"CURRENT_KEY\": \"Enable\"}}},"
        L"{\"HCS2_1\": {\"propertBag\": {\"CURRENT_KEY\": \"1\"}}},"
        L"{\"StackerStapler\": {\"propertBag\": {\"CURRENT_KEY\": \"Disable\"}}}]}";
    const std::string before = GetFixedText(Configuration().m_szFinisherConfiguration);
    EXPECT_TRUE(Set("ConfigurationModulesValues", json));
    // Only the family with tables knows the modules and the configuration.
    EXPECT_EQ(GetFixedText(Configuration().m_szFinisherConfiguration), IsDovrin() ? "Finisher$HCS2_1" : before);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
}

INSTANTIATE_TEST_SUITE_P(Families, DataModelConfigurationKeysTest, ::testing::ValuesIn(kModelFamilies),
                         ModelFamilyName);
INSTANTIATE_TEST_SUITE_P(Families, DovrinAndQuarnConfigurationKeysTest,
                         ::testing::Values(kModelFamilies[0], kModelFamilies[2]), ModelFamilyName);
