// Customer info, contact, run list, layout element, layout and media.
#include <memory>

#include "StringServices.h"
#include "TicketTestSupport.h"

namespace
{
using Names = std::vector<std::string>;

class TicketResourcesTest : public TicketTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and the plain settings are laid over it, so a test
        // states just the items it is about.
        TicketTest::SetUp();
        PlainSettings();
    }
};

// The job name is written whether accounting is on or off, while the account id, cost centre and
// custom text need the switch. With accounting on, an empty id still gives a BillingCode of "0",
// but an empty cost centre or custom text gives no attribute.
TEST_P(TicketResourcesTest, CustomerInfoCarriesJobNameAndAccounting)
{
    struct Case
    {
        const char* what;
        const wchar_t* jobName;
        int enabled;
        const wchar_t* id;
        const wchar_t* costCentre;
        const wchar_t* custom;
        Names attributes;
        const char* billingCode;
    };
    const Case kCases[] = {
        // clang-format off
        {"nothing", L"", 0, L"", L"", L"", {"ID", "Class", "Status"}, "<none>"},
        {"accounting off keeps texts out", L"Job", 0, L"4711", L"Sales", L"x",
         {"ID", "Class", "Status", "CustomerJobName"}, "<none>"},
        {"empty account id", L"", 1, L"", L"", L"", {"ID", "Class", "Status", "BillingCode"}, "0"},
        {"all accounting texts", L"Job", 1, L"4711", L"Sales", L"note",
         {"ID", "Class", "Status", "CustomerJobName", "BillingCode", "vek:AccountingCostCenter",
          "vek:AccountingCustomInformation"},
         "4711"},
        {"cost centre only", L"", 1, L"12", L"Sales", L"", {"ID", "Class", "Status", "BillingCode", "vek:AccountingCostCenter"},
         "12"},
        // clang-format on
    };
    // All three items are put again in each pass because the store lives for the whole test; an
    // item left out would keep the value of the case before.
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        CDataTypeJobName jobName;
        SetFixedText(jobName.m_strJobName, c.jobName);
        Put(DT_JOB_NAME, jobName);
        CDataTypeEnableAccounting enable;
        enable.m_bEnableAccounting = c.enabled;
        Put(DT_ENABLE_ACCOUNTING, enable);
        CDataTypeAccounting accounting;
        SetFixedText(accounting.m_strAccountingId, c.id);
        SetFixedText(accounting.m_strCostCentre, c.costCentre);
        SetFixedText(accounting.m_strCustom, c.custom);
        Put(DT_ACCOUNTING, accounting);

        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->AttributeNames("//j:CustomerInfo"), c.attributes);
        EXPECT_EQ(doc->Value("//j:CustomerInfo/@BillingCode"), c.billingCode);
        EXPECT_EQ(doc->Value("//j:CustomerInfo/j:ContactRef/@rRef"), "contact_1");
    }
}

// Three texts feed one Contact: the mailbox name becomes vek:UserID, the computer name a
// vek:ComChannel child and the recipient a Person child after it. An empty text leaves its part
// out, so with three empty texts the Contact is still written, with four attributes and no
// children.
TEST_P(TicketResourcesTest, ContactCarriesMailboxComputerAndRecipient)
{
    struct Case
    {
        const wchar_t* mailboxName;
        const wchar_t* computer;
        const wchar_t* recipient;
        Names attributes;
        Names children;
    };
    const Case kCases[] = {
        // clang-format off
        {L"", L"", L"", {"ID", "Class", "Status", "ContactTypes"}, {}},
        {L"", L"", L"Ann Smith", {"ID", "Class", "Status", "ContactTypes"}, {"Person"}},
        {L"box7", L"host-1", L"Ann", {"ID", "Class", "Status", "ContactTypes", "vek:UserID"}, {"vek:ComChannel", "Person"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        CDataTypeMailbox mailbox;
        SetFixedText(mailbox.m_strMailboxName, c.mailboxName);
        SetFixedText(mailbox.m_strComputerName, c.computer);
        Put(DT_MAILBOX, mailbox);
        CDataTypeRecipientName recipient;
        SetFixedText(recipient.m_strRecipientName, c.recipient);
        Put(DT_RECIPIENT_NAME, recipient);

        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->AttributeNames("//j:Contact"), c.attributes);
        EXPECT_EQ(doc->ChildNames("//j:Contact"), c.children);
        EXPECT_EQ(doc->Value("//j:Contact/@ContactTypes"), "Owner Delivery");
        if (c.recipient[0] != 0)
        {
            EXPECT_EQ(doc->Value("//j:Contact/j:Person/@FamilyName"), stringFromWString(c.recipient));
        }
        if (c.computer[0] != 0)
        {
            EXPECT_EQ(doc->Value("//j:Contact/vek:ComChannel/@Locator"), stringFromWString(c.computer));
            EXPECT_EQ(doc->Value("//j:Contact/vek:ComChannel/@ChannelType"), "ComputerName");
        }
    }
}

// Outside text reaches the ticket without the characters XML 1.0 forbids,
// and markup characters arrive as text.
TEST_P(TicketResourcesTest, OutsideTextLosesForbiddenCharacters)
{
    // The literal is split after \x01 because a hex escape takes in all hex digits that follow,
    // and B is one. Removing \x01, \x1b, \xfffe and the lone surrogate 0xD800 leaves AB[31m<&"CD:
    // the bracket and 31m are ordinary characters and stay.
    const std::wstring dirty = std::wstring(
                                   L"A\x01"
                                   L"B\x1b[31m<&\"C\xfffe") +
                               wchar_t(0xD800) + L"D";
    CDataTypeJobName jobName;
    SetFixedText(jobName.m_strJobName, dirty);
    Put(DT_JOB_NAME, jobName);
    CDataTypeEnableAccounting enable;
    enable.m_bEnableAccounting = 1;
    Put(DT_ENABLE_ACCOUNTING, enable);
    CDataTypeAccounting accounting;
    SetFixedText(accounting.m_strAccountingId,
                 L"7\x02"
                 L"8");
    // This text is not empty but holds nothing that XML allows. The attribute is expected with an
    // empty value, whereas a cost centre that is empty from the start leaves it out.
    SetFixedText(accounting.m_strCostCentre, L"\x0b");
    Put(DT_ACCOUNTING, accounting);
    CDataTypeRecipientName recipient;
    SetFixedText(recipient.m_strRecipientName, L"Ann\x07");
    Put(DT_RECIPIENT_NAME, recipient);
    CDataTypeOperatorMessage message;
    SetFixedText(message.m_strOperatorMessage, L"call\x08 me");
    Put(DT_OPERATOR_MESSAGE, message);

    std::unique_ptr<TicketDocument> doc = Generate();
    ASSERT_TRUE(doc->IsParsed());
    // The job name is written in two places, the root and CustomerInfo, and both have to be
    // filtered.
    EXPECT_EQ(doc->Value("/j:JDF/@DescriptiveName"), "AB[31m<&\"CD");
    EXPECT_EQ(doc->Value("//j:CustomerInfo/@CustomerJobName"), "AB[31m<&\"CD");
    EXPECT_EQ(doc->Value("//j:CustomerInfo/@BillingCode"), "78");
    EXPECT_EQ(doc->Value("//j:CustomerInfo/@vek:AccountingCostCenter"), "");
    EXPECT_EQ(doc->Value("//j:Person/@FamilyName"), "Ann");
    EXPECT_EQ(doc->Value("/j:JDF/j:Comment[@Name='Instruction']"), "call me");
}

// Pages count from 1 in the programme and from 0 in the run list, so pages 5 to 8 give "4 ~ 7" and
// the single page 3 gives "2". Negative pages count from the end and are kept as they are, as in
// "-2 ~ -1".
TEST_P(TicketResourcesTest, RunListPartitionsFollowThePageProgramme)
{
    struct Run
    {
        const char* pages;
        const char* end;     // EndOfBundleItem, "<none>" when absent
        const char* insert;  // SheetUsage of the InsertSheet, "<none>" when absent
    };
    struct Case
    {
        const char* what;
        std::vector<SPageProgramStepDataTag> steps;  // empty: no page programme
        bool partitioned;
        std::vector<Run> runs;
    };
    // A third argument of 2 yields FillForceFront and 3 yields FillForceBack. A step with 4 is an
    // inserted sheet and gives no run of its own: in the bundle row, four steps make three runs.
    const Case kCases[] = {
        // clang-format off
        {"no page programme", {}, false, {}},
        {"forced front starts a run", {PageStep(1, 4, 1), PageStep(5, 8, 2)}, true, {{"4 ~ 7", "<none>", "FillForceFront"}}},
        {"forced back, single page", {PageStep(1, 2, 1), PageStep(3, 3, 3), PageStep(4, -1, 1)}, true,
         {{"2", "<none>", "FillForceBack"}}},
        {"plain ranges need no runs", {PageStep(1, 4, 1), PageStep(5, -1, 0)}, false, {}},
        // An inserted sheet alone in a bundle makes every page-range step a run.
        {"bundles needed", {PageStep(1, 3, 1, 1), PageStep(4, 6, 1, 3), PageStep(6, 6, 4), PageStep(7, -1, 1)}, true,
         {{"0 ~ 2", "<none>", "<none>"}, {"3 ~ 5", "true", "<none>"}, {"6 ~ -1", "true", "<none>"}}},
        {"back cover range, one bundle", {PageStep(1, 1, 4), PageStep(1, -3, 1), PageStep(-2, -1, 3)}, true,
         {{"-2 ~ -1", "<none>", "FillForceBack"}}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        auto program = c.steps.empty() ? std::make_unique<CDataTypePageProgrammer>() : Programme(c.steps);
        Put(DT_PAGE_PROGRAMMER, *program);
        std::unique_ptr<TicketDocument> doc = Generate();
        EXPECT_EQ(doc->Value("/j:JDF/j:ResourcePool/j:RunList/@PartIDKeys"), c.partitioned ? "Run" : "<none>");
        const std::string runs = "/j:JDF/j:ResourcePool/j:RunList/j:RunList";
        // Stops on a mismatch, because the loop below reads one partition for each expected run
        // and would only add follow-on failures.
        ASSERT_EQ(doc->Count(runs), static_cast<int>(c.runs.size()));
        for (std::size_t k = 0; k < c.runs.size(); ++k)
        {
            const std::string run = runs + "[" + std::to_string(k + 1) + "]";
            EXPECT_EQ(doc->Value(run + "/@Run"), std::to_string(k + 1));
            EXPECT_EQ(doc->Value(run + "/@Pages"), c.runs[k].pages);
            EXPECT_EQ(doc->Value(run + "/@EndOfBundleItem"), c.runs[k].end);
            EXPECT_EQ(doc->Value(run + "/j:InsertSheet/@SheetUsage"), c.runs[k].insert);
        }
        // The partitions must come before the reference to the layout element, which is the last
        // child with or without them.
        EXPECT_EQ(doc->ChildNames("/j:JDF/j:ResourcePool/j:RunList").back(), "LayoutElementRef");
        EXPECT_EQ(doc->Value("//j:RunList/j:LayoutElementRef/@rRef"), "file_1");
    }
}

// The ID and the URL stay the same for each type; the type changes just the MIME attributes.
// PdlNone gives no MimeType at all, the two PostScript types share one, and PCL alone also names a
// version.
TEST_P(TicketResourcesTest, LayoutElementNamesTheDocumentType)
{
    struct Case
    {
        CTicket::PdlType type;
        const char* mime;
        const char* version;
    };
    const Case kCases[] = {
        {CTicket::PdlNone, "<none>", "<none>"},
        {CTicket::PdlPostScript, "application/postscript", "<none>"},
        {CTicket::PdlPCL, "application/vnd.hp-PCL", "PCL/6"},
        {CTicket::PdlXPS, "application/vnd.ms-xpsdocument", "<none>"},
        {CTicket::PdlPostScript2, "application/postscript", "<none>"},
        {CTicket::PdlPDF, "application/pdf", "<none>"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.type);
        std::unique_ptr<TicketDocument> doc = Generate(c.type);
        EXPECT_EQ(doc->Value("//j:LayoutElement/@ID"), "file_1");
        EXPECT_EQ(doc->Value("//j:LayoutElement/j:FileSpec/@URL"), stringFromWString(CJDFTicket::kDocumentUrl));
        EXPECT_EQ(doc->Value("//j:LayoutElement/j:FileSpec/@MimeType"), c.mime);
        EXPECT_EQ(doc->Value("//j:LayoutElement/j:FileSpec/@MimeTypeVersion"), c.version);
    }
}

// A bar is absent when its name is "None"; an empty name still gives a bar. Positions 0 to 3 come
// out as Top, Bottom, Left and Right, justifications 0 to 2 as Left, Center and Right. So in "both
// bars" the colour bar with 0 and 1 gives Top and Center, and the information bar with 3 and 0
// gives Right and Left.
TEST_P(TicketResourcesTest, LayoutCarriesTheColourAndInformationBars)
{
    struct Case
    {
        const char* what;
        const wchar_t* colorBar;
        int colorPosition;
        int colorJustification;
        const wchar_t* infoBar;
        int infoPosition;
        int infoJustification;
        Names marks;
        Names positions;
        Names justifications;
    };
    const Case kCases[] = {
        // clang-format off
        {"no bars", L"None", 0, 0, L"None", 0, 0, {}, {}, {}},
        {"information bar only", L"None", 0, 0, L"Job info", 1, 2, {"JobField"}, {"Bottom"}, {"Right"}},
        {"both bars", L"Strip A", 0, 1, L"Info", 3, 0, {"ColorControlStrip", "JobField"}, {"Top", "Right"},
         {"Center", "Left"}},
        {"empty name is a bar", L"", 2, 0, L"None", 0, 0, {"ColorControlStrip"}, {"Left"}, {"Left"}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        CDataTypeCIBars bars;
        SetFixedText(bars.m_strColorBar, c.colorBar);
        bars.m_eColorBarPosition = c.colorPosition;
        bars.m_eColorBarAlignment = c.colorJustification;
        SetFixedText(bars.m_strInfoBar, c.infoBar);
        bars.m_eInfoBarPosition = c.infoPosition;
        bars.m_eInfoBarAlignment = c.infoJustification;
        Put(DT_CI_BARS, bars);

        std::unique_ptr<TicketDocument> doc = Generate();
        // Without marks neither the Layout nor its link may be written; a link on its own would
        // refer to a resource that is not there.
        const int layouts = c.marks.empty() ? 0 : 1;
        EXPECT_EQ(doc->Count("//j:ResourcePool/j:Layout[@ID='layout_1' and @Class='Parameter']"), layouts);
        EXPECT_EQ(doc->Count("//j:ResourceLinkPool/j:LayoutLink[@rRef='layout_1']"), layouts);
        // Counts one named first child per MarkObject, so it also shows that two bars make two
        // MarkObjects.
        EXPECT_EQ(doc->Values("//j:Layout/j:MarkObject/*[1]/@DescriptiveName").size(), c.marks.size());
        // ChildNames gathers the children of all MarkObjects, so the DeviceMark entries are
        // dropped here to leave the kinds of mark in order.
        Names marks;
        for (const std::string& name : doc->ChildNames("//j:Layout/j:MarkObject"))
            if (name != "DeviceMark")
                marks.push_back(name);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(doc->Values("//j:Layout/j:MarkObject/j:DeviceMark/@MarkPosition"), c.positions);
        EXPECT_EQ(doc->Values("//j:Layout/j:MarkObject/j:DeviceMark/@MarkJustification"), c.justifications);
    }
}

// A media record as the writers register it.
CDataTypeMediaAttributes Medium(const wchar_t* name, int width, int length, int holes = 0, int tabKind = 0,
                                int imageableSide = 2)
{
    // The defaults describe a plain medium: no holes, no tabs, and an imageable side of 2, for
    // which no ImagableSide attribute is expected. Width and length are in tenths of a millimetre,
    // as the expected dimensions show: 2100 * 72 / 254 gives 595.3 points.
    CDataTypeMediaAttributes attributes;
    SetFixedText(attributes.m_strMediaName, name);
    SetFixedText(attributes.m_strMediaType, L"Plain");
    SetFixedText(attributes.m_strColorName, L"White");
    attributes.m_iWeight = 100;
    attributes.m_iWidth = width;
    attributes.m_iLength = length;
    attributes.m_iPunchCount = holes;
    attributes.m_iTabKind = tabKind;
    attributes.m_iImageableSide = imageableSide;
    attributes.m_iCycleLength = tabKind == 3 ? 5 : 1;
    return attributes;
}

// Keys are ordered as text, so media_10 comes before media_2 and media_job comes last, because
// letters sort after digits. The map is filled in another order to show that the order of
// insertion does not matter.
TEST_P(TicketResourcesTest, MediaAreWrittenAndLinkedInKeyOrder)
{
    auto ticket = std::make_unique<TicketUnderTest>();
    for (const wchar_t* key : {L"media_job", L"media_10", L"media_2", L"media_1"})
        ticket->m_MediaMap[key].m_attributes = Medium(L"Paper", 2100, 2970);
    std::unique_ptr<TicketDocument> doc = Generate(*ticket);
    const Names order = {"media_1", "media_10", "media_2", "media_job"};
    EXPECT_EQ(doc->Values("//j:ResourcePool/j:Media/@ID"), order);
    EXPECT_EQ(doc->Values("//j:ResourceLinkPool/j:MediaLink/@rRef"), order);
    const Names links = doc->ChildNames("/j:JDF/j:ResourceLinkPool");
    // The media links come right after the two fixed links, so two plus four media make the six
    // names compared. In the resource pool the media stand near the end instead, between the last
    // Component and the Contact.
    EXPECT_EQ(Names(links.begin(), links.begin() + 6),
              (Names{"CustomerInfoLink", "RunListLink", "MediaLink", "MediaLink", "MediaLink", "MediaLink"}));
    const Names pool = doc->ChildNames("/j:JDF/j:ResourcePool");
    EXPECT_EQ(Names(pool.end() - 6, pool.end()), (Names{"Component", "Media", "Media", "Media", "Media", "Contact"}));
}

// A default medium without a size marker has just ID, Class and Status; a Dimension needs a size
// marker and a width. Holes follow their count: 0 gives None and 4 gives R4-generic, while 1 and 7
// give Explicit together with a HoleCount. Feed edge 1 becomes LongEdgeFeed, 2 becomes
// ShortEdgeFeed, and 0 gives no orientation entry.
TEST_P(TicketResourcesTest, MediaDescribeTheirRecordAsTheKeyAsks)
{
    struct Case
    {
        const char* what;
        const wchar_t* base;
        bool isDefault;
        TicketMedium::ESize size;
        const wchar_t* key;  // the ID the fields give
        CDataTypeMediaAttributes attributes;
        int feedEdge;
        Names attributeNames;
        const char* holeType;
        const char* holeCount;
        const char* dimension;
        const char* feed;
    };
    const TicketMedium::ESize kNoSize = TicketMedium::SIZE_NONE;
    const TicketMedium::ESize kCatalogSize = TicketMedium::SIZE_FROM_CATALOG;
    // The attributes of a described medium in the order they are written. Optional names at the
    // end can be appended, but HoleCount belongs between Weight and HoleType, so the rows with an
    // explicit count spell out the whole list.
    const Names kDescribed = {
        "ID",     "Class",    "Status",       "DescriptiveName", "vek:CustomMediaType", "MediaColorNameDetails",
        "Weight", "HoleType", "MediaSetCount"};
    auto with = [](Names names, std::initializer_list<const char*> more) {
        names.insert(names.end(), more.begin(), more.end());
        return names;
    };
    // A4 from the catalog turns 2100 and 2970 into 595.3 and 841.9 points; Letter gives exactly
    // 612.0 and 792.0. A width of 0 drops the Dimension although the length is known, and a
    // missing size marker drops it although both are known.
    const Case kCases[] = {
        // clang-format off
        {"default key, no feed edge", L"media_job", true, kNoSize, L"media_job_default", Medium(L"x", 0, 0), 0, {"ID", "Class", "Status"}, "<none>",
         "<none>", "<none>", "<none>"},
        {"size from catalog", L"media_7", false, kCatalogSize, L"media_7_size_from_catalog", Medium(L"A4", 2100, 2970), 0,
         with(kDescribed, {"Dimension"}), "None", "<none>", "595.3 841.9", "<none>"},
        {"size from catalog without width", L"media_7", false, kCatalogSize, L"media_7_size_from_catalog", Medium(L"A4", 0, 2970), 0, kDescribed, "None",
         "<none>", "<none>", "<none>"},
        {"no size marker", L"media_7", false, kNoSize, L"media_7", Medium(L"A4", 2100, 2970), 1, kDescribed, "None", "<none>", "<none>",
         "LongEdgeFeed"},
        {"letter", L"media_3", false, kCatalogSize, L"media_3_size_from_catalog", Medium(L"Letter", 2159, 2794), 2, with(kDescribed, {"Dimension"}),
         "None", "<none>", "612.0 792.0", "ShortEdgeFeed"},
        {"one hole", L"media_1", false, kNoSize, L"media_1", Medium(L"p", 0, 0, 1), 0,
         Names{"ID", "Class", "Status", "DescriptiveName", "vek:CustomMediaType", "MediaColorNameDetails", "Weight",
               "HoleCount", "HoleType", "MediaSetCount"},
         "Explicit", "1", "<none>", "<none>"},
        {"four holes", L"media_1", false, kNoSize, L"media_1", Medium(L"p", 0, 0, 4), 0, kDescribed, "R4-generic", "<none>", "<none>", "<none>"},
        {"seven holes", L"media_1", false, kNoSize, L"media_1", Medium(L"p", 0, 0, 7), 0,
         Names{"ID", "Class", "Status", "DescriptiveName", "vek:CustomMediaType", "MediaColorNameDetails", "Weight",
               "HoleCount", "HoleType", "MediaSetCount"},
         "Explicit", "7", "<none>", "<none>"},
        {"tab medium", L"media_4", false, kNoSize, L"media_4", Medium(L"Tabs", 0, 0, 0, 3, 2), 0, with(kDescribed, {"MediaType", "MediaTypeDetails"}),
         "None", "<none>", "<none>", "<none>"},
        {"insert medium", L"media_5", false, kNoSize, L"media_5", Medium(L"Insert", 0, 0, 0, 0, 0), 0, with(kDescribed, {"ImagableSide"}), "None",
         "<none>", "<none>", "<none>"},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        CDataTypeFeedEdge feedEdge;
        feedEdge.m_eFeedEdge = c.feedEdge;
        Put(DT_FEED_EDGE, feedEdge);
        auto ticket = std::make_unique<TicketUnderTest>();
        TicketMedium medium;
        medium.m_attributes = c.attributes;
        medium.m_bDefault = c.isDefault;
        medium.m_eSize = c.size;
        // The key is the base, then "_default", then the size suffix. It is checked first because
        // it is also the map key and the Media ID that the queries below look for.
        EXPECT_EQ(medium.Id(c.base), c.key);
        ticket->m_MediaMap[medium.Id(c.base)] = medium;
        std::unique_ptr<TicketDocument> doc = Generate(*ticket);
        // A feed edge makes the digital printing writer add the job's medium too.
        const std::string media = "//j:ResourcePool/j:Media[@ID='" + stringFromWString(c.key) + "']";
        EXPECT_EQ(doc->Count(media), 1);
        EXPECT_EQ(doc->AttributeNames(media), c.attributeNames);
        EXPECT_EQ(doc->Value(media + "/@HoleType"), c.holeType);
        EXPECT_EQ(doc->Value(media + "/@HoleCount"), c.holeCount);
        EXPECT_EQ(doc->Value(media + "/@Dimension"), c.dimension);
        EXPECT_EQ(doc->Value(media + "/j:GeneralID[@IDUsage='vek:Orientation']/@IDValue"), c.feed);
    }
}

TEST_P(TicketResourcesTest, DefaultRecordAndImposedSize)
{
    CDataTypeFeedEdge feedEdge;
    feedEdge.m_eFeedEdge = 2;
    Put(DT_FEED_EDGE, feedEdge);
    auto ticket = std::make_unique<TicketUnderTest>();
    // This record keeps its initial values and is not marked as default, so it is described in
    // full, down to the name Automatic and the weight 80.
    ticket->m_MediaMap[L"media_job"] = TicketMedium();
    TicketMedium defaultImposed;
    defaultImposed.m_bDefault = true;
    defaultImposed.m_eSize = TicketMedium::SIZE_IMPOSITIONED;
    ticket->m_MediaMap[defaultImposed.Id(L"media_job")] = defaultImposed;
    std::unique_ptr<TicketDocument> doc = Generate(*ticket);

    const std::string plain = "//j:Media[@ID='media_job']";
    EXPECT_EQ(doc->Value(plain + "/@DescriptiveName"), "Automatic");
    EXPECT_EQ(doc->Value(plain + "/@vek:CustomMediaType"), "");
    EXPECT_EQ(doc->Value(plain + "/@MediaColorNameDetails"), "");
    EXPECT_EQ(doc->Value(plain + "/@Weight"), "80");
    EXPECT_EQ(doc->Value(plain + "/@HoleType"), "None");
    EXPECT_EQ(doc->Value(plain + "/@MediaSetCount"), "1");

    const std::string imposed = "//j:Media[@ID='media_job_default_size_impositioned']";
    // The default flag leaves out the description but not the size, so Dimension is the one
    // attribute added to the basic three.
    EXPECT_EQ(doc->AttributeNames(imposed), (Names{"ID", "Class", "Status", "Dimension"}));
    int width = 0;
    int height = 0;
    // The imposed size comes from the effective media width and height, so the test reads both
    // from the proxies and converts them to points with one decimal, as for the catalog size.
    TLQ550_CDataTypeMediaWidthProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, width);
    TLQ550_CDataTypeMediaHeightProxy().ProxyGet(DataTypeBase::VALUETYPE_EFFECTIVE, height);
    ASSERT_GT(width, 0);
    EXPECT_EQ(doc->Value(imposed + "/@Dimension"), stringFromWString(PrecisionStringOf(width * 72.0 / 254.0, 1) + L" " +
                                                                     PrecisionStringOf(height * 72.0 / 254.0, 1)));
    // media_job_default was not put into the map: the digital printing writer adds it because a
    // feed edge is set. The edge is then expected on all three media.
    EXPECT_EQ(doc->Values("//j:Media/@ID"),
              (Names{"media_job", "media_job_default", "media_job_default_size_impositioned"}));
    EXPECT_EQ(doc->Values("//j:Media/j:GeneralID/@IDValue"), Names(3, "ShortEdgeFeed"));
}

// The TEST_P bodies get their parameter here and run once for each entry of kModelFamilies.
INSTANTIATE_TEST_SUITE_P(Families, TicketResourcesTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);

// Tests the checker itself: the text is well-formed, but Bogus is not a Status the JDF schema
// knows, so parsing has to succeed and validation has to fail. If nothing were found here, an
// empty error list for a generated ticket would prove nothing.
TEST(TicketSchema, CatchesAnInvalidTicket)
{
    TicketDocument doc(
        "<JDF xmlns='http://www.CIP4.org/JDFSchema_1_1' ID='j' Type='Combined' Status='Bogus' Version='1.3'/>");
    ASSERT_TRUE(doc.IsParsed());
    EXPECT_FALSE(doc.SchemaErrors().empty());
}
}  // namespace
