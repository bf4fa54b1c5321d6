#include "FamilyModelFixture.h"
#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"

class DataModelConfigurationKeysTest : public FamilyModelTest
{
protected:
    bool IsDovrin() const { return std::string(GetParam().folder) == "Dovrin"; }

    CDataTypeCurrentPrinterConfiguration Configuration()
    {
        return Item<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION);
    }
};

TEST_P(DataModelConfigurationKeysTest, ConfigurationFromDeviceCodes)
{
    const struct
    {
        const wchar_t* value;
        const char* dovrinFinisher;  // the other family knows no device code
    } kRows[] = {
        {L"FIN", "Finisher"},
        {L"SS$HM", "Holmire$StackerStapler"},
        {L"$FIN$$NOSUCH$SS$", "Finisher$StackerStapler"},
        {L"", ""},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.value));
        EXPECT_TRUE(Set("CurrentPrinterConfiguration", row.value));
        const CDataTypeCurrentPrinterConfiguration configuration = Configuration();
        EXPECT_EQ(GetFixedText(configuration.m_szFinisherConfiguration), IsDovrin() ? row.dovrinFinisher : "");
        EXPECT_EQ(GetFixedText(configuration.m_szConfigurationAsSet), stringFromWString(row.value));
        const std::wstring value = row.value;
        EXPECT_EQ(Get("CurrentPrinterConfiguration"), value.empty() ? kReadFails : value);
    }
}

TEST_P(DataModelConfigurationKeysTest, LongConfigurationTextIsCut)
{
    std::wstring codes;
    while (codes.size() < 400)
        codes += L"FIN$";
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
    // Without the catalog tables no configuration is known and every write-back is refused.
    CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities->InitConfigLUT();
    const std::wstring json = Get("ConfigurationModulesValues");
    ASSERT_NE(json, kReadFails);
    EXPECT_NE(json.find(L"\"ConfigurationModulesValues\""), std::wstring::npos) << stringFromWString(json);
    const std::string before = GetFixedText(Configuration().m_szFinisherConfiguration);
    EXPECT_TRUE(Set("ConfigurationModulesValues", json));
    EXPECT_EQ(GetFixedText(Configuration().m_szFinisherConfiguration), before);
    EXPECT_EQ(Get("ConfigurationModulesValues"), json);

    // The write-back reaches the configuration: from another one, the values
    // read above bring the first configuration back.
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

TEST_P(DataModelConfigurationKeysTest, PrintDeliveryTakesOnlyKnownLocations)
{
    const struct
    {
        const wchar_t* value;
        bool dovrinKnows;
        const wchar_t* dovrinBin;
    } kRows[] = {
        {L"Finisher_BasicBin", true, L"Finisher"},
        {L"StackerStapler_MainTray", true, L"StackerStapler"},
        {L"NoSuchTray", false, nullptr},
        {L"finisher_basicbin", false, nullptr},
        {L"", false, nullptr},
        {L"Finisher_UpperOutputBin", true, L"Top"},
    };
    std::wstring location = L"Automatic";
    std::wstring bin = L"AutoSelect";
    EXPECT_EQ(Get("PrintDelivery"), location);
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.value));
        const bool accepted = IsDovrin() && row.dovrinKnows;
        EXPECT_EQ(Set("PrintDelivery", row.value), accepted) << "a refused location is reported";
        if (IsDovrin() && row.dovrinKnows)
        {
            location = row.value;
            bin = row.dovrinBin;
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
