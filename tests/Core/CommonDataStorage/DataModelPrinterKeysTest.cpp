/*
 * Tests the keys for the printer's connection, driver texts, device status and current template,
 * once for each entry of kModelFamilies. Plain settings are written and read back as text. Where a
 * key sums up a record, the test puts the record into the store and reads the text derived from
 * it. Two tests watch side effects instead: what reaches the error output, and whether a write
 * starts a constraint resolution.
 */
#include "FamilyModelFixture.h"
#include "PrinterDriverSpecs.h"

namespace
{
std::wstring Repeat(wchar_t c, std::size_t count)
{
    return std::wstring(count, c);
}

}  // namespace

class DataModelPrinterKeysTest : public FamilyModelTest
{
};

TEST_P(DataModelPrinterKeysTest, ConnectionKeys)
{
    // Free text: an empty host name reads as success.
    EXPECT_TRUE(Set("HostName", L""));
    EXPECT_EQ(Get("HostName"), L"");
    EXPECT_TRUE(Set("HostName", L"printer.example.com"));
    EXPECT_EQ(Get("HostName"), L"printer.example.com");
    // A text that is too long is cut, not refused, and Set still returns true. The limits are 40
    // characters here, 20 for the community name and 100 for the location.
    EXPECT_TRUE(Set("HostName", Repeat(L'h', 50)));
    EXPECT_EQ(Get("HostName"), Repeat(L'h', 40));

    EXPECT_TRUE(Set("SNMPCommunityName", Repeat(L's', 30)));
    EXPECT_EQ(Get("SNMPCommunityName"), Repeat(L's', 20));

    EXPECT_TRUE(Set("EnableSNMP", L"No"));
    EXPECT_EQ(Get("EnableSNMP"), L"No");
    EXPECT_TRUE(Set("EnableSNMP", L"Yes"));
    EXPECT_EQ(Get("EnableSNMP"), L"Yes");
    // Case matters, and an unrecognized text does not keep the old value: lower-case "yes" turns
    // the earlier Yes into No.
    EXPECT_TRUE(Set("EnableSNMP", L"yes"));
    EXPECT_EQ(Get("EnableSNMP"), L"No");

    EXPECT_TRUE(Set("PrinterLocation", L"Print room 2"));
    EXPECT_EQ(Get("PrinterLocation"), L"Print room 2");
    EXPECT_TRUE(Set("PrinterLocation", Repeat(L'p', 120)));
    EXPECT_EQ(Get("PrinterLocation"), Repeat(L'p', 100));
}

TEST_P(DataModelPrinterKeysTest, CommunityNameIsNeverLogged)
{
    const std::wstring secret = L"s3cret-community";
    ::testing::internal::CaptureStderr();
    // Covers an ordinary value, one with a line break, and one where the secret starts after 200
    // characters, far beyond the 20 that are kept.
    for (const std::wstring& value : {secret, secret + L"\n", Repeat(L'x', 200) + secret})
        Set("SNMPCommunityName", value);
    Get("SNMPCommunityName");
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // Searches for the beginning of the secret alone, so a shortened copy in the output is found
    // too.
    EXPECT_EQ(logged.find("s3cret"), std::string::npos) << logged;
}

TEST_P(DataModelPrinterKeysTest, ConnectionStatusIsACoInitiator)
{
    // The handler may have recorded calls before this test's writes, so the count is compared with
    // this one and not with zero.
    const std::size_t resolutions = ScriptableConstraintHandler::Current()->calls.size();
    const struct
    {
        const wchar_t* value;
        const wchar_t* want;
    } kRows[] = {
        {L"BidiConnecting", L"BidiConnecting"},
        {L"Connected", L"BidiConnecting"},
        {L"BidiConnected", L"BidiConnected"},
        {L"BidiUnConnected", L"BidiUnConnected"},
    };
    for (const auto& row : kRows)
    {
        EXPECT_TRUE(Set("BidiConnectionStatus", row.value));
        EXPECT_EQ(Get("BidiConnectionStatus"), row.want);
    }
    // Written with DS_DIALOG, yet recorded only: no resolution of its own.
    EXPECT_EQ(ScriptableConstraintHandler::Current()->calls.size(), resolutions);
    EXPECT_TRUE(store->m_transaction.IsChanged(DT_ENABLE_SNMP));
}

TEST_P(DataModelPrinterKeysTest, DriverTexts)
{
    // Unlike the connection texts, the product name is not cut, even at 500 characters.
    EXPECT_TRUE(Set("ProductName", Repeat(L'q', 500)));
    EXPECT_EQ(Get("ProductName"), Repeat(L'q', 500));
    EXPECT_TRUE(Set("UILanguage", L"de"));
    EXPECT_EQ(Get("UILanguage"), L"de");
    // PrinterName refuses writes, so its value has to be placed in the driver context record.
    CDataTypeDriverContext context = Item<CDataTypeDriverContext>(DT_DRIVER_CONTEXT);
    context.m_strPrinterName = L"Hall printer";
    Put(DT_DRIVER_CONTEXT, context);
    EXPECT_EQ(Get("PrinterName"), L"Hall printer");
    EXPECT_FALSE(Set("PrinterName", L"Other"));

    const CPrinterDriverSpecs* pSpecs = CPrinterDriverSpecs::GetInstance();
    // An empty specification text counts as a failed read here, whereas an empty HostName reads
    // successfully.
    EXPECT_EQ(Get("PrinterVersionNumber"),
              pSpecs->m_csPrinterVersionNumber.empty() ? kReadFails : pSpecs->m_csPrinterVersionNumber);
    EXPECT_EQ(Get("PrinterAboutDescription"),
              pSpecs->m_csPrinterAboutDescription.empty() ? kReadFails : pSpecs->m_csPrinterAboutDescription);
}

TEST_P(DataModelPrinterKeysTest, StatusSummaries)
{
    CDataTypeTonerStatus toners;
    EXPECT_EQ(Get("TonerStatus"), L"OK");
    // A last number as low as 5 still reads OK. Setting m_eState of a single toner to 2 is what
    // turns the summary to Attention.
    toners.m_toners = {{0, 0, 80}, {1, 0, 40}, {2, 0, 5}};
    Put(DT_TONER_STATUS, toners);
    EXPECT_EQ(Get("TonerStatus"), L"OK");
    toners.m_toners[1].m_eState = 2;
    Put(DT_TONER_STATUS, toners);
    EXPECT_EQ(Get("TonerStatus"), L"Attention");

    CDataTypeStapleStatus staples;
    staples.m_staples = {{1, 0, 0}, {2, 1, 0}};
    EXPECT_EQ(Get("StapleStatus"), L"OK");
    Put(DT_STAPLE_STATUS, staples);
    EXPECT_EQ(Get("StapleStatus"), L"Attention");

    EXPECT_EQ(Get("DeviceStatus"), L"OK");
    CDataTypeDeviceStatus device;
    // The failure {12, 0} appears in both lists and decides neither: together with 1 and 2 the
    // text is PE, together with 3 it is Power down.
    device.m_failures = {{10, 1}, {11, 2}, {12, 0}};
    Put(DT_DEVICE_STATUS, device);
    EXPECT_EQ(Get("DeviceStatus"), L"PE");
    // A stored power-down reads as such, not as "OK".
    device.m_failures = {{12, 0}, {13, 3}};
    Put(DT_DEVICE_STATUS, device);
    EXPECT_EQ(Get("DeviceStatus"), L"Power down");
}

TEST_P(DataModelPrinterKeysTest, CurrentTemplate)
{
    CDataTypeTemplateCollection templates = Item<CDataTypeTemplateCollection>(DT_TEMPLATE_COLLECTION);
    // The flags are opposite to each other and both change in the second half, so mixing up
    // read-only and custom would fail.
    templates.m_currentTemplate = TemplateSpecification(L"/t/Proof.plist", L"Proof", L"icon", true, false);
    Put(DT_TEMPLATE_COLLECTION, templates);
    EXPECT_EQ(Get("CurrentTemplateName"), L"Proof");
    EXPECT_EQ(Get("CurrentTemplateReadOnly"), L"Yes");
    EXPECT_EQ(Get("CurrentTemplateCustom"), L"No");
    templates.m_currentTemplate = TemplateSpecification(L"", L"", L"", false, true);
    Put(DT_TEMPLATE_COLLECTION, templates);
    EXPECT_EQ(Get("CurrentTemplateName"), L"");
    EXPECT_EQ(Get("CurrentTemplateReadOnly"), L"No");
    EXPECT_EQ(Get("CurrentTemplateCustom"), L"Yes");
}

TEST_P(DataModelPrinterKeysTest, MalformedValuesNeverThrow)
{
    ExpectKeysSurviveMalformedValues(
        store, {"HostName", "EnableSNMP", "SNMPCommunityName", "PrinterLocation", "ProductName", "UILanguage"});
    // The connection status is recorded without resolving, so it stands alone here.
    for (const std::wstring& value : FamilyModelTest::MalformedValuesForKeys())
        EXPECT_NO_THROW(Set("BidiConnectionStatus", value));
    // The test writes no valid status, so this text shows that none of the malformed ones was
    // taken.
    EXPECT_EQ(Get("BidiConnectionStatus"), L"BidiUnConnected");
}

INSTANTIATE_TEST_SUITE_P(Families, DataModelPrinterKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
