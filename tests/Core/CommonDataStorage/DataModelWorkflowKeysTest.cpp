/*
 * Checks the workflow keys of the settings model once for each entry of kModelFamilies. The tests
 * write through Set, then compare both its result and the text Get returns, because an accepted
 * write may still shorten the text. Item and Put reach the stored records behind the keys. Writes
 * within a test share one store, so a refused write is judged by what the last accepted one left.
 */
#include "FamilyModelFixture.h"

namespace
{
struct WorkflowWriteRead
{
    const char* key;
    std::wstring value;
    bool result;
    std::wstring want;
};

std::wstring Repeat(const wchar_t* piece, std::size_t count)
{
    std::wstring text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}
}  // namespace

class DataModelWorkflowKeysTest : public FamilyModelTest
{
};

TEST_P(DataModelWorkflowKeysTest, TextKeysKeepTheirCapacity)
{
    // A text over its key's capacity is accepted and cut at the end: 150 letters for JobName read
    // back as 100, and 20 digits for AccountingId as the first 12. Empty texts differ by key:
    // OperatorNote reads back empty, while the read of JobName fails.
    const WorkflowWriteRead kRows[] = {
        {"JobName", L"Annual report", true, L"Annual report"},
        {"JobName", Repeat(L"j", 150), true, Repeat(L"j", 100)},
        {"JobName", L"", true, kReadFails},
        {"OperatorNote", Repeat(L"n", 250), true, Repeat(L"n", 200)},
        {"OperatorNote", L"", true, L""},
        {"RecipientName", Repeat(L"r", 201), true, Repeat(L"r", 200)},
        {"Label", Repeat(L"l", 30), true, Repeat(L"l", 25)},
        {"Label", L"Bin 3", true, L"Bin 3"},
        {"MailBoxName", Repeat(L"m", 101), true, Repeat(L"m", 100)},
        {"MailBoxName", L"", true, kReadFails},
        {"AccountingId", L"12345678901234567890", true, L"123456789012"},
        {"AccountingId", L"", true, L""},
        {"AccountingCostCentre", Repeat(L"c", 41), true, Repeat(L"c", 40)},
        {"AccountingCustom", Repeat(L"u", 300), true, Repeat(L"u", 255)},
        {"AccountingCustom", L"PO 7", true, L"PO 7"},
    };
    for (const WorkflowWriteRead& row : kRows)
    {
        SCOPED_TRACE(std::string(row.key) + " with " + std::to_string(row.value.size()) + " characters");
        EXPECT_EQ(Set(row.key, row.value), row.result);
        EXPECT_EQ(Get(row.key), row.want);
    }
}

TEST_P(DataModelWorkflowKeysTest, DestinationAndPrintMethod)
{
    // The rows run in order, so a refused row repeats the expectations of the row before it. Case
    // matters: waitingJobs selects the mailbox method, WaitingJobs counts as a box name. The value
    // starting with a null character has size 2, yet is refused like the empty one.
    const struct
    {
        std::wstring value;
        bool result;
        const wchar_t* destination;
        const wchar_t* printMethod;
    } kRows[] = {
        {L"waitingJobs", true, L"waitingJobs", L"PrintMethodMailbox"},
        {L"Box 12", true, L"Box 12", L"PrintMethodTessary"},
        {L"scheduledJobs", true, L"scheduledJobs", L"PrintMethodDirect"},
        // An empty name selects no document box: the print method stays.
        {L"", false, L"scheduledJobs", L"PrintMethodDirect"},
        {std::wstring(1, L'\0') + L"x", false, L"scheduledJobs", L"PrintMethodDirect"},
        {L"Box 7", true, L"Box 7", L"PrintMethodTessary"},
        {L"", false, L"Box 7", L"PrintMethodTessary"},
        {L"WaitingJobs", true, L"WaitingJobs", L"PrintMethodTessary"},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.value));
        EXPECT_EQ(Set("Destination", row.value), row.result);
        EXPECT_EQ(Get("Destination"), row.destination);
        EXPECT_EQ(Get("PrintMethod"), row.printMethod);
    }
    // A long box name is cut to 100 characters; the other names stay.
    EXPECT_TRUE(Set("MailBoxName", L"Mine"));
    EXPECT_TRUE(Set("Destination", Repeat(L"b", 120)));
    EXPECT_EQ(Get("Destination"), Repeat(L"b", 100));
    EXPECT_EQ(Get("MailBoxName"), L"Mine");
    // Read only.
    EXPECT_FALSE(Set("PrintMethod", L"PrintMethodDirect"));
}

TEST_P(DataModelWorkflowKeysTest, RefusalIsLoggedOnce)
{
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Set("Destination", L""));
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // The whole captured text is compared, so a second message would fail the test.
    EXPECT_EQ(logged, "ERROR: DataModel - \"Destination\" refused: \"\" names no document box\n");
}

TEST_P(DataModelWorkflowKeysTest, ComputerNameGoesToBothItems)
{
    // 150 characters tell the two items apart: the driver context keeps the full name, while the
    // key reads back 100.
    const std::wstring name = Repeat(L"h", 150);
    EXPECT_TRUE(Set("ComputerName", name));
    EXPECT_EQ(Item<CDataTypeDriverContext>(DT_DRIVER_CONTEXT).m_strComputerName, name);
    EXPECT_EQ(Get("ComputerName"), name.substr(0, 100));
    // Both items changed in one change set.
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    EXPECT_TRUE(Set("ComputerName", L""));
    EXPECT_EQ(Get("ComputerName"), L"");
}

TEST_P(DataModelWorkflowKeysTest, MailboxAndAccountingFlags)
{
    // The expected text is worked out from the stored record, where 0 means enabled, so the check
    // does not depend on the family's default.
    EXPECT_EQ(Get("MailboxEnabled"),
              Item<CDataTypeEnableMailbox>(DT_ENABLE_MAILBOX).m_eMailboxDisabled == 0 ? L"true" : L"false");
    CDataTypeEnableMailbox mailbox;
    mailbox.m_eMailboxDisabled = 2;
    Put(DT_ENABLE_MAILBOX, mailbox);
    EXPECT_EQ(Get("MailboxEnabled"), L"false");
    EXPECT_FALSE(Set("MailboxEnabled", L"true"));
    EXPECT_EQ(Item<CDataTypeEnableMailbox>(DT_ENABLE_MAILBOX).m_eMailboxDisabled, 2);

    EXPECT_TRUE(Set("AccountingEnabled", L"Yes"));
    EXPECT_EQ(Get("AccountingEnabled"), L"Yes");
    // The write accepts the lower-case text, but it does not count as Yes and reads back as No.
    EXPECT_TRUE(Set("AccountingEnabled", L"yes"));
    EXPECT_EQ(Get("AccountingEnabled"), L"No");
}

TEST_P(DataModelWorkflowKeysTest, MalformedValuesNeverThrow)
{
    // PrintMethod and MailboxEnabled are left out because their writes are refused.
    ExpectKeysSurviveMalformedValues(
        store, {"JobName", "OperatorNote", "RecipientName", "Label", "Destination", "MailBoxName", "ComputerName",
                "AccountingEnabled", "AccountingId", "AccountingCostCentre", "AccountingCustom"});
}

INSTANTIATE_TEST_SUITE_P(Families, DataModelWorkflowKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
