// The ticket's root, comments, pools and audit pool on the stores of two families.
#include <fstream>
#include <memory>

#include "StringServices.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "TicketTestSupport.h"

namespace
{
using Names = std::vector<std::string>;

// Each test begins with the plain settings, changes the items it needs and checks the frame of the
// generated ticket. Names and values are compared as ordered lists, so a moved element fails just
// like a missing one.
class TicketSkeletonTest : public TicketTest
{
protected:
    void SetUp() override
    {
        TicketTest::SetUp();
        PlainSettings();
    }
};

// The number in a resource ID is the index of its process in the combined node, so adding or
// moving a process shifts the IDs after it. A Comment is expected even without an operator
// message, because the ticket version is written as one.
TEST_P(TicketSkeletonTest, PlainSettingsNameTheProcessesEveryTicketHas)
{
    std::unique_ptr<TicketDocument> doc = Generate();
    EXPECT_EQ(doc->Value("/j:JDF/@Types"), kPlainTypes);
    EXPECT_EQ(doc->AttributeNames("/j:JDF"),
              (Names{"ID", "Type", "Category", "Types", "Activation", "Status", "Version"}));
    EXPECT_EQ(doc->Value("/j:JDF/@ID"), "jdf_1");
    EXPECT_EQ(doc->Value("/j:JDF/@Type"), "Combined");
    EXPECT_EQ(doc->Value("/j:JDF/@Category"), "DigitalPrinting");
    EXPECT_EQ(doc->Value("/j:JDF/@Version"), "1.3");
    // Process indices: LayoutPreparation 0, Interpreting 2, Rendering 3,
    // DigitalPrinting 4, Mailbox 5.
    const struct
    {
        const char* element;
        const char* id;
    } kIds[] = {
        {"j:LayoutPreparationParams", "ProcessID_0"}, {"j:InterpretingParams", "ProcessID_2"},
        {"j:RenderingParams", "ProcessID_3"},         {"j:DigitalPrintingParams", "ProcessID_4"},
        {"vek:MailboxDetails", "ProcessID_5"},        {"j:StitchingParams", "ProcessID_6"},
    };
    for (const auto& c : kIds)
        EXPECT_EQ(doc->Value(std::string("/j:JDF/j:ResourcePool/") + c.element + "/@ID"), c.id) << c.element;
    EXPECT_EQ(doc->ChildNames("/j:JDF"), (Names{"Comment", "ResourcePool", "ResourceLinkPool", "AuditPool"}));
}

// A Component follows the parameters of the process with its number: Product_4 after
// DigitalPrintingParams, Product_5 after the mailbox details and Product_6 after StitchingParams.
// Product_Final closes the row before the Contact.
TEST_P(TicketSkeletonTest, PoolsHoldTheirResourcesAndLinksInOrder)
{
    std::unique_ptr<TicketDocument> doc = Generate();
    EXPECT_EQ(doc->ChildNames("/j:JDF/j:ResourcePool"),
              (Names{"CustomerInfo", "RunList", "LayoutElement", "LayoutPreparationParams", "InterpretingParams",
                     "RenderingParams", "DigitalPrintingParams", "Component", "vek:MailboxDetails", "Component",
                     "StitchingParams", "Component", "Component", "Contact"}));
    EXPECT_EQ(doc->Values("/j:JDF/j:ResourcePool/j:Component/@ID"),
              (Names{"Product_4", "Product_5", "Product_6", "Product_Final"}));
    EXPECT_EQ(doc->ChildNames("/j:JDF/j:ResourceLinkPool"),
              (Names{"CustomerInfoLink", "RunListLink", "LayoutPreparationParamsLink", "InterpretingParamsLink",
                     "RenderingParamsLink", "DigitalPrintingParamsLink", "vek:MailboxDetailsLink",
                     "StitchingParamsLink", "ComponentLink"}));
    // Product_4 to Product_6 have no link under plain settings; of the components just the final
    // one is linked. That leaves eight inputs among the nine links.
    EXPECT_EQ(doc->Values("/j:JDF/j:ResourceLinkPool/*/@rRef"),
              (Names{"info_1", "runlist_id", "ProcessID_0", "ProcessID_2", "ProcessID_3", "ProcessID_4", "ProcessID_5",
                     "ProcessID_6", "Product_Final"}));
    EXPECT_EQ(doc->Values("/j:JDF/j:ResourceLinkPool/*[@rRef!='Product_Final']/@Usage"), Names(8, "Input"));
    EXPECT_EQ(doc->AttributeNames("/j:JDF/j:ResourceLinkPool/j:ComponentLink"), (Names{"rRef", "Usage", "Amount"}));
    EXPECT_EQ(doc->Value("/j:JDF/j:ResourcePool/j:Component[@ID='Product_Final']/@ComponentType"), "FinalProduct");
}

// The modulus is the last page of the closed step before the open one: 1-4 and 5-end give 4, while
// 1-2, 3-6 and 7-end give 6. It is left out without the repeat flag, without an open step, or when
// no step comes before the open one.
TEST_P(TicketSkeletonTest, RootTakesJobNameQueueLabelAndRepeatModulus)
{
    struct Case
    {
        const char* what;
        const wchar_t* jobName;
        const wchar_t* queueLabel;
        std::vector<SPageProgramStepDataTag> steps;  // empty: the default programme
        int repeat;
        const char* descriptiveName;
        const char* labelName;
        const char* modulus;
    };
    const Case kCases[] = {
        // clang-format off
        {"nothing set", L"", L"", {}, 0, "<none>", "<none>", "<none>"},
        {"job name and label", L"Report Q3", L"Queue 7", {}, 0, "Report Q3", "Queue 7", "<none>"},
        {"repeating 1-4, 5-end", L"", L"", {PageStep(1, 4, 1), PageStep(5, -1, 1)}, 1, "<none>", "<none>", "4"},
        {"same without repeat flag", L"", L"", {PageStep(1, 4, 1), PageStep(5, -1, 1)}, 0, "<none>", "<none>",
         "<none>"},
        {"only an open step", L"", L"", {PageStep(1, -1, 1)}, 1, "<none>", "<none>", "<none>"},
        {"no open step", L"", L"", {PageStep(1, 4, 1), PageStep(5, 9, 1)}, 1, "<none>", "<none>", "<none>"},
        {"open step after three", L"", L"", {PageStep(1, 2), PageStep(3, 6), PageStep(7, -1)}, 1, "<none>",
         "<none>", "6"},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        CDataTypeJobName jobName;
        SetFixedText(jobName.m_strJobName, c.jobName);
        Put(DT_JOB_NAME, jobName);
        CDataTypeMultipleQueues queues;
        SetFixedText(queues.m_strQueueLabel, c.queueLabel);
        Put(DT_MULTIPLE_QUEUES, queues);
        auto program = c.steps.empty() ? std::make_unique<CDataTypePageProgrammer>() : Programme(c.steps);
        // The repeat flag is set on the first step, which a default-constructed programme has to
        // hold as well, since it is indexed here in both cases.
        program->m_sPageProgram.aPageProgramStepDataVector[0].sRepeatEnabled = static_cast<int16_t>(c.repeat);
        Put(DT_PAGE_PROGRAMMER, *program);

        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("/j:JDF/@DescriptiveName"), c.descriptiveName);
        EXPECT_EQ(doc->Value("/j:JDF/@vek:LabelName"), c.labelName);
        EXPECT_EQ(doc->Value("/j:JDF/@vek:RunIndexModulus"), c.modulus);
        const Names names = doc->AttributeNames("/j:JDF");
        // The slice below would run past the end of a shorter list. The seven fixed attributes
        // must stay in front, with optional ones after them.
        ASSERT_GE(names.size(), 7u);
        EXPECT_EQ(Names(names.begin(), names.begin() + 7),
                  (Names{"ID", "Type", "Category", "Types", "Activation", "Status", "Version"}));
    }
}

// The version comment comes first and is in each ticket, then the operator's instruction, then the
// covers. The two cover flags share one comment, so 1 and 1 give the single text FrontBack.
TEST_P(TicketSkeletonTest, CommentsCarryVersionInstructionAndCovers)
{
    struct Case
    {
        const wchar_t* message;
        int front;
        int back;
        Names names;
        Names texts;
    };
    const Case kCases[] = {
        {L"", 0, 0, {"vek:TicketVersion"}, {"4.00"}},
        {L"Use blue paper", 0, 0, {"vek:TicketVersion", "Instruction"}, {"4.00", "Use blue paper"}},
        {L"", 0, 1, {"vek:TicketVersion", "vek:Covers"}, {"4.00", "Back"}},
        {L"", 1, 0, {"vek:TicketVersion", "vek:Covers"}, {"4.00", "Front"}},
        {L"x < y & z", 1, 1, {"vek:TicketVersion", "Instruction", "vek:Covers"}, {"4.00", "x < y & z", "FrontBack"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.message));
        CDataTypeOperatorMessage message;
        SetFixedText(message.m_strOperatorMessage, c.message);
        Put(DT_OPERATOR_MESSAGE, message);
        // Starts from the stored item, so the fields not set here keep their values.
        auto covers = Item<CDataTypeCovers>(DT_COVERS);
        covers.m_eFrontCoverUsed = static_cast<CDataTypeCovers::EFrontCoverUsed>(c.front);
        covers.m_eBackCoverUsed = static_cast<CDataTypeCovers::EBackCoverUsed>(c.back);
        Put(DT_COVERS, covers);

        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Values("/j:JDF/j:Comment/@Name"), c.names);
        EXPECT_EQ(doc->Values("/j:JDF/j:Comment"), c.texts);
    }
}

// Direction 0 gives no link for Product_4, 1 gives an output link with Rotate180 and 2 one with
// Rotate0. The link has to stand between those of the printing parameters and the mailbox details.
TEST_P(TicketSkeletonTest, DigitalPrintingOutputFollowsHeaderDirection)
{
    struct Case
    {
        int direction;
        Names links;
        const char* orientation;
    };
    const Case kCases[] = {
        {0, {"DigitalPrintingParamsLink", "vek:MailboxDetailsLink"}, "<none>"},
        {1, {"DigitalPrintingParamsLink", "ComponentLink", "vek:MailboxDetailsLink"}, "Rotate180"},
        {2, {"DigitalPrintingParamsLink", "ComponentLink", "vek:MailboxDetailsLink"}, "Rotate0"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.direction);
        CDataTypeHeaderDirection header;
        header.m_eHeaderDirection = static_cast<CDataTypeHeaderDirection::EOutputHeaderDirection>(c.direction);
        Put(DT_HEADER_DIRECTION, header);
        std::unique_ptr<TicketDocument> doc = Generate();
        const Names links = doc->ChildNames("/j:JDF/j:ResourceLinkPool");
        ASSERT_GE(links.size(), 6u);
        // Five links come first, from customer info to rendering, so the slice starts at index 5.
        // It is as long as the expected list: two names for direction 0, three otherwise.
        EXPECT_EQ(Names(links.begin() + 5, links.begin() + 5 + static_cast<long>(c.links.size())), c.links);
        EXPECT_EQ(doc->Value("//j:ComponentLink[@Usage='Output' and @rRef='Product_4']/@Orientation"), c.orientation);
        if (c.direction != 0)
        {
            EXPECT_EQ(doc->AttributeNames("//j:ComponentLink[@rRef='Product_4']"),
                      (Names{"rRef", "Usage", "Orientation", "CombinedProcessIndex"}));
        }
    }
}

// The copy count goes unchanged into the Amount of the final product's link, here with one, two
// and three digits.
TEST_P(TicketSkeletonTest, FinalProductCarriesTheCopies)
{
    for (int copies : {1, 25, 999})
    {
        Put(DT_COPY, Copies(copies));
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("//j:ResourceLinkPool/j:ComponentLink[@rRef='Product_Final']/@Amount"),
                  std::to_string(copies));
    }
}

TEST_P(TicketSkeletonTest, TwoGenerationsDifferOnlyInTheTimeStamp)
{
    CDataTypeJobName jobName;
    SetFixedText(jobName.m_strJobName, L"same job");
    Put(DT_JOB_NAME, jobName);
    Put(DT_COPY, Copies(3));
    auto first = std::make_unique<TicketUnderTest>();
    auto second = std::make_unique<TicketUnderTest>();
    Generate(*first);
    Generate(*second);
    // Two empty texts would be equal too, so the comparison below counts only if something was
    // generated.
    EXPECT_FALSE(first->Read().empty());
    EXPECT_EQ(WithoutTimeStamp(first->Read()), WithoutTimeStamp(second->Read()));
    // Shows that WithoutTimeStamp does take something out. The two stamps are not compared with
    // each other, as both tickets may be made within the same second.
    EXPECT_NE(WithoutTimeStamp(first->Read()), first->Read());
}

TEST_P(TicketSkeletonTest, AuditPoolNamesTheAgent)
{
    CDataTypeDriverContext context = Item<CDataTypeDriverContext>(DT_DRIVER_CONTEXT);
    context.m_strProductName = L"Osprel & Co";
    context.m_strVersionNumber = L"7.1";
    // The context is written to DS_UI_INTERNAL directly. The test stops if the store refuses it,
    // since the ticket would then be checked against a name that was never stored.
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_DRIVER_CONTEXT, context));
    std::unique_ptr<TicketDocument> doc = Generate();
    EXPECT_EQ(doc->AttributeNames("/j:JDF/j:AuditPool/j:Created"),
              (Names{"ID", "AgentName", "AgentVersion", "TimeStamp"}));
    EXPECT_EQ(doc->Value("//j:Created/@ID"), "audit_1");
    EXPECT_EQ(doc->Value("//j:Created/@AgentName"), "Osprel & Co");
    EXPECT_EQ(doc->Value("//j:Created/@AgentVersion"), "7.1");
    const std::string stamp = doc->Value("//j:Created/@TimeStamp");
    // A stamp such as 2009-03-07T08:05:09Z has 20 characters: ten for the date, the T, eight for
    // the time and the Z. The time changes with each run, so just the form is checked.
    EXPECT_EQ(stamp.size(), 20u) << stamp;
    EXPECT_EQ(stamp.back(), 'Z');
}

// Save depends on an earlier generation: before it, Save returns false and the ticket text is
// empty. A path in a folder that does not exist also gives false, even with a generated ticket.
TEST_P(TicketSkeletonTest, SaveWritesTheGeneratedTicketOnly)
{
    TempFolder folder;
    const std::string path = folder.path() + "/ticket.jdf";
    auto ticket = std::make_unique<TicketUnderTest>();
    EXPECT_FALSE(ticket->Save(stringToWString(path)));
    EXPECT_TRUE(ticket->Read().empty());
    Generate(*ticket);
    ASSERT_TRUE(ticket->Save(stringToWString(path)));
    std::ifstream in(path);
    // The stream iterators keep the white space of the file, and the extra parentheses stop the
    // line from being parsed as a function declaration.
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TicketDocument doc(saved);
    EXPECT_EQ(doc.Value("/j:JDF/@Types"), kPlainTypes);
    EXPECT_FALSE(ticket->Save(L"/nonexistent-folder/ticket.jdf"));
}

TEST_P(TicketSkeletonTest, OneCallGivesTheTicketOfTheCurrentSettings)
{
    Put(DT_COPY, Copies(4));
    const std::wstring text = GenerateJobTicket(nullptr, CTicket::PdlPDF);
    TicketDocument doc(stringFromWString(text));
    EXPECT_TRUE(doc.SchemaErrors().empty());
    EXPECT_EQ(doc.Value("//j:ComponentLink[@rRef='Product_Final']/@Amount"), "4");
    EXPECT_EQ(doc.Value("//j:FileSpec/@MimeType"), "application/pdf");
    // Searching backwards from position 0 can match just at the start, so a result of 0 means that
    // the XML declaration opens the text.
    EXPECT_EQ(text.rfind(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
}

// The same ticket object returns the empty name first and the new one after the item is put, with
// no generation between: the name is looked up at the call.
TEST_P(TicketSkeletonTest, JobNameComesFromTheStore)
{
    auto ticket = std::make_unique<TicketUnderTest>();
    EXPECT_EQ(ticket->GetJobName(), L"");
    CDataTypeJobName jobName;
    SetFixedText(jobName.m_strJobName, L"Quartalsbericht \x00e4");
    Put(DT_JOB_NAME, jobName);
    EXPECT_EQ(ticket->GetJobName(), L"Quartalsbericht \x00e4");
}

INSTANTIATE_TEST_SUITE_P(Families, TicketSkeletonTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);

// The first row has one-digit months, days, hours, minutes and seconds, which must be padded with
// zeros. The last lies beyond the range of a signed 32-bit time.
TEST(TicketTimeStamp, IsUtcWithTwoDigitFields)
{
    struct Case
    {
        std::time_t time;
        const char* want;
    };
    const Case kCases[] = {
        {1236413109, "2009-03-07T08:05:09Z"},
        {1609459199, "2020-12-31T23:59:59Z"},  // the last second of a year in UTC
        {0, "1970-01-01T00:00:00Z"},
        {4102444800, "2100-01-01T00:00:00Z"},
    };
    // In this zone 1609459199 is already 13:59:59 on 1 January 2021, so formatting local time
    // would get even the year wrong.
    ScopedEnv tz({{"TZ", "Pacific/Kiritimati"}});  // UTC+14: the local date differs
    // Makes the C library take up the changed TZ before a time is formatted.
    tzset();
    for (const Case& c : kCases)
        EXPECT_EQ(stringFromWString(CJDFTicket::FormatTimeStamp(c.time)), c.want);
}
}  // namespace
