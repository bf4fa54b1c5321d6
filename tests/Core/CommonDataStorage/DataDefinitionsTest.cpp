/*
 * Pins down the value rules of the data records that the print settings are stored in. Most tests
 * put an odd value into a source record, assign it to a second record and check what arrives,
 * because assignment is where ranges are enforced, texts are cut and dependent fields are reset.
 * The header (valid flag, status, data type) belongs to each record and does not travel with the
 * value, yet the record comparison does look at it. Other tests cover the conversions between
 * split fields and combined values, the write-source predicates, resource keys and constructor
 * defaults. What replaces a bad value differs from field to field, so each expected number stands
 * for a rule of its own.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DataDefinitions.h"

namespace
{
// Assigns source to a fresh record of the same class and returns the target.
template <class T>
std::unique_ptr<T> Assigned(const T& source)
{
    // The target holds constructor defaults, so a fallback value and a field left alone can look
    // the same through this helper. Tests that need to tell them apart fill the target themselves.
    auto target = std::make_unique<T>();
    *target = source;
    return target;
}

// Sets a record's text field, assigns the record to itself (as a caller that
// hands back the record it was given does) and returns the field's text.
template <class T, class C, std::size_t N>
std::basic_string<C> SelfAssigned(C (T::*field)[N], const std::basic_string<C>& text)
{
    auto record = std::make_unique<T>();
    SetFixedText((*record).*field, text);
    // Source and target are now the same storage. An assignment that clears its text before
    // copying would read back an empty string.
    const T& same = *record;
    *record = same;
    return GetFixedText((*record).*field);
}
}  // namespace

TEST(WriteSourcesTest, PredicatesHoldExactlyForTheirSources)
{
    // Columns: record, user, co-initiator, initiator, start, try-commit,
    // start-dependent, always-valid.
    struct Case
    {
        int source;
        const char* want;
    };
    // Read a row by column: source 2 gives 11011100, so it is a record, user, initiator, start and
    // try-commit trigger. Source 8 starts but does not try to commit. Values outside the known
    // sources, -1 and 1000, must answer no to everything, as 10, 12 and 13 do.
    const Case kCases[] = {
        {0, "10000010"},  {1, "10001101"},  {2, "11011100"},  {3, "10011101"},    {4, "10011101"},  {5, "00000001"},
        {6, "00000010"},  {7, "10000100"},  {8, "10111000"},  {9, "10001100"},    {10, "00000000"}, {11, "10001100"},
        {12, "00000000"}, {13, "00000000"}, {-1, "00000000"}, {1000, "00000000"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.source);
        const DATASRC s = static_cast<DATASRC>(c.source);
        const std::string got = {IsRecordTrigger(s) ? '1' : '0',         IsUserTrigger(s) ? '1' : '0',
                                 IsCoInitiatorTrigger(s) ? '1' : '0',    IsInitiatorTrigger(s) ? '1' : '0',
                                 IsStartTrigger(s) ? '1' : '0',          IsTryCommitTrigger(s) ? '1' : '0',
                                 IsStartTriggerDependent(s) ? '1' : '0', IsAlwaysValidChange(s) ? '1' : '0'};
        EXPECT_EQ(got, c.want);
    }
}

TEST(DataTypeBaseTest, AssignmentNeverCopiesTheHeader)
{
    CDataTypeCopy source;
    source.m_iValid = 1;
    source.m_iStatus = 7;
    source.m_iCopies = 12;
    CDataTypeCopy target;
    EXPECT_EQ(target.m_iValid, 0);
    target = source;
    EXPECT_EQ(target.m_iCopies, 12);
    EXPECT_EQ(target.m_iValid, 0);
    // The 2 comes from the target's own constructor; the 7 in the source stays behind.
    EXPECT_EQ(target.m_iStatus, 2);
    EXPECT_EQ(target.m_eDataType, DT_COPY);
    // A copy is a new record with the value.
    const CDataTypeCopy copy(source);
    EXPECT_EQ(copy.m_iValid, 0);
    EXPECT_EQ(copy.m_iCopies, 12);
}

// The initial status depends on the class: 1 for the first five, 2 for duplex. The proxy takes the
// number passed to it.
TEST(DataTypeBaseTest, StatusWordOfTheConstructors)
{
    EXPECT_EQ(CDataTypeFolding().m_iStatus, 1);
    EXPECT_EQ(CDataTypeStaple().m_iStatus, 1);
    EXPECT_EQ(CDataTypePrintSide().m_iStatus, 1);
    EXPECT_EQ(CDataTypeApplicationPageSize().m_iStatus, 1);
    EXPECT_EQ(CDataTypeRenderPageSize().m_iStatus, 1);
    EXPECT_EQ(CDataTypeDuplex().m_iStatus, 2);
    EXPECT_EQ(TLQ550_CDataTypeProxyFolding(1).m_iStatus, 1);
}

TEST(RecordComparisonTest, ValuesAreComparedByContent)
{
    // Containers with equal content in separate storage are the same value.
    auto a = std::make_unique<CDataTypeTessaryDestinations>();
    auto b = std::make_unique<CDataTypeTessaryDestinations>();
    a->m_destinations = {L"Box 1", L"Box 2"};
    b->m_destinations = {L"Box 1", L"Box 2"};
    EXPECT_TRUE(IsSameRecord(*a, *b));
    // One changed element is enough to make the records differ, so the comparison goes into the
    // elements and does not stop at the count.
    b->m_destinations.back() = L"Box 3";
    EXPECT_FALSE(IsSameRecord(*a, *b));

    // The header takes part: a record never read differs from a store copy.
    CDataTypeCopy fresh;
    CDataTypeCopy read;
    read.m_iValid = 1;
    // Both hold the same copies value; the valid flag alone makes them different.
    EXPECT_FALSE(IsSameRecord(fresh, read));

    // Text behind the terminator cannot differ after an assignment.
    CDataTypeJobName x;
    CDataTypeJobName y;
    SetFixedText(x.m_strJobName, L"Report");
    SetFixedText(y.m_strJobName, L"Report draft");
    // "Report" has six characters, so a terminator at index 6 makes both fields read the same. The
    // old tail " draft" is still in the array, and the comparison sees it.
    y.m_strJobName[6] = 0;
    EXPECT_FALSE(IsSameRecord(x, y));
    // Assigning copies the text up to the terminator and leaves no old tail behind, after which
    // the two records compare equal.
    y = *Assigned(y);
    EXPECT_TRUE(IsSameRecord(x, y));
}

TEST(JobRecordsTest, AssignmentRules)
{
    struct Case
    {
        const char* what;
        int32_t in;
        int32_t want;
    };
    // The value 14 is the last one kept. 6 and 8 lie inside the range but fall back to 0 just as
    // -1 and 15 do, so a plain check of both ends is not enough.
    const Case kPagesPerSheet[] = {{"6", 6, 0}, {"8", 8, 0}, {"14", 14, 14}, {"7", 7, 7}, {"-1", -1, 0}, {"15", 15, 0}};
    for (const Case& c : kPagesPerSheet)
    {
        CDataTypePagesPerSheet source;
        source.m_ePagesPerSheet = c.in;
        EXPECT_EQ(Assigned(source)->m_ePagesPerSheet, c.want) << c.what;
    }

    CDataTypeOrientation orientation;
    orientation.m_eOrientation = static_cast<CDataTypeOrientation::EOrientation>(2);
    EXPECT_EQ(Assigned(orientation)->m_eOrientation, 0);
    CDataTypeRotate180 rotate;
    rotate.m_eRotate180 = 5;
    // The fallback here is 1, while the orientation above falls back to 0.
    EXPECT_EQ(Assigned(rotate)->m_eRotate180, 1);
    CDataTypeEnableMailbox mailbox;
    mailbox.m_eMailboxDisabled = 2;
    mailbox.m_eTessaryDestinationsOff = 3;
    // The two mailbox fields have different limits: 2 is kept in this one, and 3 in the other
    // becomes 0.
    EXPECT_EQ(Assigned(mailbox)->m_eMailboxDisabled, 2);
    EXPECT_EQ(Assigned(mailbox)->m_eTessaryDestinationsOff, 0);

    CDataTypeScale scale;
    scale.m_bFitToPaperSize = static_cast<CDataTypeScale::EScaleMode>(4);
    scale.m_eScaleKind = -1;
    SetFixedText(scale.m_strScaleName, std::wstring(40, L'S'));
    auto scaled = Assigned(scale);
    EXPECT_EQ(scaled->m_bFitToPaperSize, 0);
    EXPECT_EQ(scaled->m_eScaleKind, 1);
    // A name that is too long loses its tail, 40 characters in and 32 out; it is not rejected or
    // emptied.
    EXPECT_EQ(GetFixedText(scaled->m_strScaleName), std::wstring(32, L'S'));
}

TEST(JobRecordsTest, TextsAreCutToTheirCapacity)
{
    CDataTypeJobName job;
    SetFixedText(job.m_strJobName, std::wstring(120, L'j'));
    EXPECT_EQ(GetFixedText(Assigned(job)->m_strJobName), std::wstring(100, L'j'));

    CDataTypeAccounting accounting;
    SetFixedText(accounting.m_strAccountingId, std::wstring(20, L'a'));
    SetFixedText(accounting.m_strCustom, std::wstring(300, L'c'));
    auto copied = Assigned(accounting);
    // Each text has its own limit, even within one record: 12 for the id and 255 for the custom
    // text.
    EXPECT_EQ(GetFixedText(copied->m_strAccountingId), std::wstring(12, L'a'));
    EXPECT_EQ(GetFixedText(copied->m_strCustom), std::wstring(255, L'c'));

    // Kept on the heap because the text alone takes 30000 wide characters, which is a lot for a
    // stack frame.
    auto big = std::make_unique<CDataTypeTemplate>();
    SetFixedText(big->m_strTemplate, std::wstring(30010, L't'));
    EXPECT_EQ(GetFixedText(Assigned(*big)->m_strTemplate).size(), 30000u);
}

TEST(RecordAssignmentTest, SelfAssignmentKeepsTheText)
{
    const std::wstring text = L"Quarterly report";
    EXPECT_EQ(SelfAssigned(&CDataTypeJobName::m_strJobName, text), text);
    EXPECT_EQ(SelfAssigned(&CDataTypeScale::m_strScaleName, text), text);
    EXPECT_EQ(SelfAssigned(&CDataTypeColourMode::m_strColourPreset, text), text);
    EXPECT_EQ(SelfAssigned(&CDataTypeSpotColour::m_strColorMappingGroupName, text), text);
    EXPECT_EQ(SelfAssigned(&CDataTypeMediaSize::m_strMediaSize, text), text);
    EXPECT_EQ(SelfAssigned(&CDataTypeUsedMedia::m_strUsedMedia, text), text);
    // The one narrow text field in this list, which is why the helper also deduces the character
    // type.
    EXPECT_EQ(SelfAssigned(&CDataTypeAutoDetectedConfiguration::m_szDetectedConfiguration, std::string("A|B")), "A|B");
}

TEST(JobRecordsTest, TemplateNameComesFromThePath)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* want;
    };
    // The name runs from behind the last slash or backslash to the first dot after it, so
    // "a/b.c.d" gives "b" and not "b.c". Without a separator or a dot the text is taken as it is.
    const Case kCases[] = {
        {L"C:\\Templates\\Brochure.tmpl", L"Brochure"},
        {L"plain", L"plain"},
        {L"dir/no_extension", L"no_extension"},
        {L"a/b.c.d", L"b"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(TemplateSpecification(c.path, L"", false).m_strName, c.want);
    const TemplateSpecification empty;
    // The placeholder path has angle brackets and the placeholder name has none, so the default
    // name is not the result of the path rule above.
    EXPECT_EQ(empty.m_strPath, L"<Empty>");
    EXPECT_EQ(empty.m_strName, L"Empty");
    EXPECT_TRUE(empty.m_bCustom);
    EXPECT_FALSE(empty.m_bReadOnly);
}

TEST(FinishingRecordsTest, PunchCombinedValues)
{
    // Setting splits the combined value into kind and position, and getting joins them again. Each
    // value from 0 to 18 must survive the round trip.
    for (int punch = 0; punch <= 18; ++punch)
    {
        CDataTypePunchhole record;
        record.SetCurrentValue(static_cast<CDataTypePunchhole::EPunch>(punch));
        CDataTypePunchhole::EPunch back;
        record.GetCurrentValue(back);
        EXPECT_EQ(back, punch);
    }
    struct Case
    {
        int32_t kind, position, want;
    };
    // Pairs without a combined value give 0, such as kind 6 or position 7. The pairs 2,3 and 4,5
    // fit 4 x (kind - 1) + position, giving 7 and 17; 5,6 does not follow that and gives 18.
    const Case kCases[] = {{1, 1, 0}, {2, 3, 7}, {4, 5, 17}, {5, 6, 18}, {6, 2, 0}, {1, 7, 0}};
    for (const Case& c : kCases)
    {
        CDataTypePunchhole record;
        record.m_ePunchKind = c.kind;
        record.m_ePunchPosition = c.position;
        CDataTypePunchhole::EPunch value;
        record.GetCurrentValue(value);
        EXPECT_EQ(value, c.want) << c.kind << "," << c.position;
    }
    CDataTypePunchhole unchanged;
    // 19 is one past the last value and is ignored: kind 0 and position 2 are what the constructor
    // set.
    unchanged.SetCurrentValue(static_cast<CDataTypePunchhole::EPunch>(19));
    EXPECT_EQ(unchanged.m_ePunchKind, 0);
    EXPECT_EQ(unchanged.m_ePunchPosition, 2);
}

TEST(FinishingRecordsTest, PunchAssignment)
{
    struct Case
    {
        int32_t kind, position, wantKind, wantPosition;
    };
    // Kind is settled first. If it is 0 or out of range the result is always kind 0 with position
    // 1, whatever position came in. With a valid kind a bad position becomes 2, so 2,9 turns into
    // 2,2.
    const Case kCases[] = {{0, 4, 0, 1}, {7, 4, 0, 1}, {2, 9, 2, 2}, {3, 3, 3, 3}, {-1, 3, 0, 1}};
    for (const Case& c : kCases)
    {
        CDataTypePunchhole source;
        source.m_ePunchKind = c.kind;
        source.m_ePunchPosition = c.position;
        auto target = Assigned(source);
        EXPECT_EQ(target->m_ePunchKind, c.wantKind);
        EXPECT_EQ(target->m_ePunchPosition, c.wantPosition);
    }
}

TEST(FinishingRecordsTest, StapleCombinedValues)
{
    for (int staple = 0; staple <= 15; ++staple)
    {
        CDataTypeStaple record;
        record.SetCurrentValue(static_cast<CDataTypeStaple::EStaple>(staple));
        CDataTypeStaple::EStaple back;
        record.GetCurrentValue(back);
        EXPECT_EQ(back, staple);
    }
    CDataTypeStaple saddleTrim;
    saddleTrim.m_iSaddlePressStrength = 4;
    // Value 14 spreads over four fields: kind 3, position 5, trim on and press off. The press
    // strength is no part of the combined value, so the 4 set before must survive.
    saddleTrim.SetCurrentValue(static_cast<CDataTypeStaple::EStaple>(14));
    EXPECT_EQ(saddleTrim.m_eStapleKind, 3);
    EXPECT_EQ(saddleTrim.m_eStaplePosition, 5);
    EXPECT_EQ(saddleTrim.m_bSaddleTrim, 1);
    EXPECT_EQ(saddleTrim.m_bSaddlePress, 0);
    EXPECT_EQ(saddleTrim.m_iSaddlePressStrength, 4);

    CDataTypeStaple pressed;
    pressed.m_eStaplePosition = 5;
    // Position 5 with the press flag gives 15, although the kind was left at its default.
    pressed.m_bSaddlePress = 1;
    CDataTypeStaple::EStaple value;
    pressed.GetCurrentValue(value);
    EXPECT_EQ(value, 15);
}

TEST(FinishingRecordsTest, TrimmingCalculation)
{
    struct Case
    {
        int32_t method;
        double shortInput;
        int32_t wantCutStyle;
        int32_t wantNoTrimming;
    };
    // Method 0 means no trimming and gives cut style 2. For method 2 the short-edge input decides:
    // 0.0 gives style 0 and 3.5 gives style 1, while the long-edge input is 12.0 in every row.
    const Case kCases[] = {{2, 0.0, 0, 0}, {2, 3.5, 1, 0}, {1, 3.5, 1, 0}, {0, 3.5, 2, 1}};
    for (const Case& c : kCases)
    {
        CDataTypeTrimming trimming;
        trimming.m_eMethod = c.method;
        trimming.m_dShortEdgeInput = c.shortInput;
        trimming.m_dLongEdgeInput = 12.0;
        trimming.calculate();
        EXPECT_EQ(trimming.m_eCutStyle, c.wantCutStyle) << c.method;
        EXPECT_EQ(trimming.m_bNoTrimming, c.wantNoTrimming);
        // For method 2 the finished size stays at 210 x 297 and the long-edge input is passed on
        // as the amount to trim.
        if (c.method == 2)
        {
            EXPECT_EQ(trimming.m_dFinishedLongEdge, 210.0);
            EXPECT_EQ(trimming.m_dFinishedShortEdge, 297.0);
            EXPECT_EQ(trimming.m_dTrimLongEdge, 12.0);
        }
    }
    CDataTypeTrimming source;
    source.m_eCutStyle = static_cast<CDataTypeTrimming::ETrimmingCutStyle>(-1);
    source.m_bTrimAmounts = 3;
    // Assignment sends an unknown cut style to 2, the style that calculate uses for no trimming.
    EXPECT_EQ(Assigned(source)->m_eCutStyle, 2);
    EXPECT_EQ(Assigned(source)->m_bTrimAmounts, 1);
}

TEST(FinishingRecordsTest, FoldTextIsKeptForZFoldOnly)
{
    for (int32_t fold : {5, 8})
    {
        CDataTypeFolding source;
        source.m_eFoldType = fold;
        SetFixedText(source.m_strFoldText, L"fold here");
        CDataTypeFolding target;
        // Filled beforehand so that the test can tell a cleared text from one that was merely not
        // copied: fold type 5 must wipe "old".
        SetFixedText(target.m_strFoldText, L"old");
        target = source;
        EXPECT_EQ(GetFixedText(target.m_strFoldText), fold == 8 ? L"fold here" : L"") << fold;
    }
    CDataTypeFolding unknown;
    unknown.m_eFoldType = 11;
    EXPECT_EQ(Assigned(unknown)->m_eFoldType, 0);
}

TEST(FinishingRecordsTest, PerfectBindingOffKeepsCoverTextsButDropsTheId)
{
    CDataTypePerfectBinding target;
    SetFixedText(target.m_coverMedia.m_strMediaName, L"Cover board");
    target.m_coverMedia.m_iMediaId = 77;
    target.m_iCoverSetting1 = 5;
    CDataTypePerfectBinding off;
    off.m_iCoverSetting2 = 9;
    // When binding is off the source's cover data is not taken over, so its setting 9 is lost. The
    // target keeps its media name, while its id and both settings return to -1, 1 and 0.
    target = off;
    EXPECT_EQ(GetFixedText(target.m_coverMedia.m_strMediaName), L"Cover board");
    EXPECT_EQ(target.m_coverMedia.m_iMediaId, -1);
    EXPECT_EQ(target.m_iCoverSetting1, 1);
    EXPECT_EQ(target.m_iCoverSetting2, 0);

    CDataTypePerfectBinding on;
    on.m_ePerfectBind = CDataTypePerfectBinding::PERFECTBIND_ON;
    on.m_coverMedia.m_iMediaId = 12;
    on.m_iCoverSetting2 = 9;
    // When binding is on, the id and the setting come from the source, replacing the reset values
    // left by the first assignment.
    target = on;
    EXPECT_EQ(target.m_coverMedia.m_iMediaId, 12);
    EXPECT_EQ(target.m_iCoverSetting2, 9);
}

TEST(FinishingRecordsTest, OutputLocationResourceKeys)
{
    struct Case
    {
        const char* identifier;
        int stackers;
        const wchar_t* want;
    };
    // The same tray gets a different key depending on the number of stackers: HCS2_2_Tray is the
    // right one of two but the middle one of three, and has no key with four. The finisher bin
    // ignores the count, so even -3 works.
    const Case kCases[] = {
        {"HCS2_2_Tray", 4, L""},
        {"HCS2_2_Tray", 2, L"IDS_OUTPUT_STACKER_RIGHT"},
        {"HCS2_2_Tray", 3, L"IDS_OUTPUT_STACKER_MIDDLE"},
        {"HCS2_1_Tray", 1, L"IDS_OUTPUT_HCS"},
        {"HCS2_1_Tray", 0, L""},
        {"StackerL4_1_StackTray", 0, L""},
        {"StackerL4_1_StackTray", 1, L"IDS_OUTPUT_STACKERL4_STACKTRAY"},
        {"StackerL4_2_StackTray", 2, L"IDS_OUTPUT_STACKERL4_2_STACKTRAY"},
        {"StackerHCS3_2_TopTray", 2, L"IDS_OUTPUT_STACKERHCS3_LEFTSTACKERTOPTRAY"},
        {"Finisher_BasicBin", -3, L"IDS_OUTPUT_FINISHER_CIC"},
        {"StackerStaplerZ3_UpperTray", 1, L"IDS_OUTPUT_STACKERSTAPLERQZ_UPPERTRAY"},
        {"Unknown_Tray", 1, L""},
    };
    for (const Case& c : kCases)
    {
        // Holds old text on purpose: when nothing matches, the key must be emptied and not left as
        // it was.
        std::wstring key = L"stale";
        CDataTypeOutputDevice::OutputIdentifierToResourceString(c.identifier, c.stackers, key);
        EXPECT_EQ(key, c.want) << c.identifier << " " << c.stackers;
    }
}

TEST(FinishingRecordsTest, SmallRecordRanges)
{
    CDataTypeOffsetStack stack;
    stack.m_eJogging = static_cast<CDataTypeOffsetStack::EJogging>(2);
    stack.m_bSeparatorSheets = 2;
    // Both fields receive 2, but this one falls back to 1 and the separator sheets to 0.
    EXPECT_EQ(Assigned(stack)->m_eJogging, 1);
    EXPECT_EQ(Assigned(stack)->m_bSeparatorSheets, 0);
    CDataTypeCollate collate;
    collate.m_eCollate = static_cast<CDataTypeCollate::ECollate>(-1);
    EXPECT_EQ(Assigned(collate)->m_eCollate, 1);
    CDataTypeFeedEdge feed;
    feed.m_eFeedEdge = 3;
    EXPECT_EQ(Assigned(feed)->m_eFeedEdge, 0);
    CDataTypeBookletTurnEdge turn;
    turn.m_eTurnEdge = static_cast<CDataTypeBookletTurnEdge::EBookletTurnEdge>(9);
    // The turn edge is copied without a range check, so code that reads it can meet values outside
    // the enum.
    EXPECT_EQ(Assigned(turn)->m_eTurnEdge, 9);
}

TEST(ColourRecordsTest, HalftoneEquality)
{
    TLQ550_CDataTypeHalftone a;
    TLQ550_CDataTypeHalftone b;
    a.m_eHalftoneMode = b.m_eHalftoneMode = TLQ550_CDataTypeHalftone::HALFTONEMODE_TEXT_GRAPHICS;
    a.m_eHalftoneText = b.m_eHalftoneText = TLQ550_CDataTypeHalftone::HALFTONE_FINE;
    a.m_eHalftoneGraphics = b.m_eHalftoneGraphics = TLQ550_CDataTypeHalftone::HALFTONE_COARSE;
    a.m_eHalftone = TLQ550_CDataTypeHalftone::HALFTONE5_FINE;
    b.m_eHalftone = TLQ550_CDataTypeHalftone::HALFTONE5_COARSE;
    // In the text and graphics mode only the text and graphics screens are compared, so the
    // differing m_eHalftone does not count.
    EXPECT_TRUE(a == b);
    a.m_eHalftoneMode = b.m_eHalftoneMode = TLQ550_CDataTypeHalftone::HALFTONEMODE_5;
    // The same two records now differ, because this mode compares m_eHalftone.
    EXPECT_FALSE(a == b);
}

TEST(ColourRecordsTest, HalftoneAssignment)
{
    struct Case
    {
        int32_t mode, screen, text, graphics, wantMode, wantScreen, wantText, wantGraphics;
    };
    // The target starts with text 8 and graphics 8.
    const Case kCases[] = {
        {4, 7, 0, 0, 4, 12, 8, 8}, {3, 2, 0, 0, 3, 3, 8, 8}, {9, 2, 0, 0, 1, 1, 8, 8},
        {-1, 2, 0, 0, 1, 1, 8, 8}, {2, 4, 0, 0, 2, 4, 8, 8}, {0, 3, 0, 0, 0, 1, 8, 8},
        {5, 1, 9, 7, 5, 1, 8, 7},  {5, 1, 9, 5, 5, 1, 6, 6}, {5, 1, 6, 7, 5, 1, 6, 7},
    };
    for (const Case& c : kCases)
    {
        TLQ550_CDataTypeHalftone source;
        source.m_eHalftoneMode = static_cast<TLQ550_CDataTypeHalftone::EHalftoneMode>(c.mode);
        source.m_eHalftone = static_cast<TLQ550_CDataTypeHalftone::EHalftone>(c.screen);
        source.m_eHalftoneText = static_cast<TLQ550_CDataTypeHalftone::EHalftone>(c.text);
        source.m_eHalftoneGraphics = static_cast<TLQ550_CDataTypeHalftone::EHalftone>(c.graphics);
        TLQ550_CDataTypeHalftone target;
        // Non-default values make it visible that the other modes leave the target's own text and
        // graphics alone.
        target.m_eHalftoneText = target.m_eHalftoneGraphics = TLQ550_CDataTypeHalftone::HALFTONE_VERYFINE;
        target = source;
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(target.m_eHalftoneMode, c.wantMode);
        EXPECT_EQ(target.m_eHalftone, c.wantScreen);
        EXPECT_EQ(target.m_eHalftoneText, c.wantText);
        EXPECT_EQ(target.m_eHalftoneGraphics, c.wantGraphics);
    }
}

TEST(ColourRecordsTest, RangeRules)
{
    CDataTypeCIBars bars;
    bars.m_eColorBarPosition = -1;
    bars.m_eInfoBarPosition = 4;
    bars.m_eColorBarAlignment = 3;
    EXPECT_EQ(Assigned(bars)->m_eColorBarPosition, 2);
    EXPECT_EQ(Assigned(bars)->m_eInfoBarPosition, 3);
    EXPECT_EQ(Assigned(bars)->m_eColorBarAlignment, 1);

    struct Case
    {
        int32_t in, want;
    };
    // The range is -100 to 100 with both ends included. A value outside goes to 0, the middle, and
    // is not clamped to the nearer end.
    for (const Case& c : {Case{150, 0}, Case{-100, -100}, Case{100, 100}, Case{-101, 0}})
    {
        CDataTypeBrightness brightness;
        brightness.m_iValue = c.in;
        EXPECT_EQ(Assigned(brightness)->m_iValue, c.want) << c.in;
    }
    CDataTypeMinLineWidthAdjustment width;
    width.m_eAdjustment = 4;
    EXPECT_EQ(Assigned(width)->m_eAdjustment, 4);
    width.m_eAdjustment = 5;
    EXPECT_EQ(Assigned(width)->m_eAdjustment, 0);
    CDataTypeImageSmoothing smoothing;
    smoothing.m_eImageSmoothing = 3;
    EXPECT_EQ(Assigned(smoothing)->m_eImageSmoothing, 0);
    CDataTypeMirrored mirrored;
    mirrored.m_eMirrored = 2;
    // An out-of-range mirrored value ends at 1, whereas the spot colour matching below ends at 0
    // for the same input of 2.
    EXPECT_EQ(Assigned(mirrored)->m_eMirrored, 1);
    CDataTypeEnableColourPreSets presets;
    presets.m_bEnabled = 7;
    EXPECT_EQ(Assigned(presets)->m_bEnabled, 1);
    CDataTypeSpotColour spot;
    spot.m_eSpotColourMatching = 2;
    EXPECT_EQ(Assigned(spot)->m_eSpotColourMatching, 0);
}

TEST(MediaRecordsTest, DefaultsAndRanges)
{
    // Automatic media is recognisable by id -1 together with the name "Automatic" in all three
    // texts.
    const CDataTypeMediaAttributes attributes;
    EXPECT_EQ(attributes.m_iMediaId, -1);
    EXPECT_EQ(GetFixedText(attributes.m_strMediaName), L"Automatic");
    EXPECT_EQ(GetFixedText(attributes.m_strSelectionName), L"Automatic");
    EXPECT_EQ(GetFixedText(attributes.m_strMediaCode), L"Automatic");
    EXPECT_EQ(attributes.m_iWeight, 80);
    EXPECT_EQ(attributes.m_iCycleLength, 1);
    EXPECT_EQ(attributes.m_iImageableSide, 2);
    EXPECT_EQ(attributes.m_iTabKind, 0);
    EXPECT_EQ(attributes.m_iReserved3, 10137);

    // One value above the range and one below it, and both fall back to 1.
    for (int32_t policy : {7, -1})
    {
        CDataTypeMediaSizePolicy source;
        source.m_ePolicy = policy;
        EXPECT_EQ(Assigned(source)->m_ePolicy, 1);
    }
    EXPECT_EQ(GetFixedText(CDataTypeMediaSize().m_strMediaSize), L"A4");
    EXPECT_EQ(CDataTypeMediaSize().m_eSelection, 1);
    EXPECT_EQ(CDataTypeCoverType().m_eFrontCoverType, 3);
    // This id is stored as text, so "no media" is the string "-1" here and the number -1 in the
    // other records.
    EXPECT_EQ(CDataTypeMediaCollection().m_strReplaceMediaId, L"-1");
    EXPECT_EQ(CDataTypePaperSize().m_iPaperSizeId, -1);
}

TEST(PrinterRecordsTest, AssignmentRules)
{
    CDataTypeDriverContext context;
    context.m_eConstraintMode = 7;
    // Falls back to 0, while the constraint mode above falls back to 2.
    context.m_eWoW64Context = static_cast<CDataTypeDriverContext::EWoW64Context>(2);
    EXPECT_EQ(Assigned(context)->m_eConstraintMode, 2);
    EXPECT_EQ(Assigned(context)->m_eWoW64Context, 0);

    CDataTypePrinterModel none;
    none.m_ePrinterType = CDataTypePrinterModel::PRINTERTYPE_NONE;
    EXPECT_EQ(Assigned(none)->m_bKnownPrinter, 0);
    CDataTypePrinterModel odd;
    odd.m_ePrinterType = static_cast<CDataTypePrinterModel::EPrinterType>(9);
    CDataTypePrinterModel target;
    target.m_bKnownPrinter = 0;
    // An unknown printer type leaves the target's known flag alone. Both starting values are
    // tried, since one alone could not be told from a fixed result. The type NONE, by contrast,
    // gives 0.
    target = odd;
    EXPECT_EQ(target.m_bKnownPrinter, 0);
    target.m_bKnownPrinter = 1;
    target = odd;
    EXPECT_EQ(target.m_bKnownPrinter, 1);

    CDataTypeEnableSNMP snmp;
    SetFixedText(snmp.m_strCommunity, std::wstring(30, L'c'));
    snmp.m_eConnectionStatus = 3;
    // 30 characters go in and the first 20 remain.
    EXPECT_EQ(GetFixedText(Assigned(snmp)->m_strCommunity), std::wstring(20, L'c'));
    EXPECT_EQ(Assigned(snmp)->m_eConnectionStatus, 0);
}

TEST(ProxyRecordsTest, CarryTheHeaderOnly)
{
    TLQ550_CDataTypeProxyMediaCollection source(1);
    source.m_iValid = 1;
    TLQ550_CDataTypeProxyMediaCollection target;
    target = source;
    // The source has status 1 and is marked valid, yet the target keeps its own 0 for both.
    // Assigning one proxy to another therefore moves neither of these fields.
    EXPECT_EQ(target.m_iStatus, 0);
    EXPECT_EQ(target.m_iValid, 0);
    EXPECT_EQ(target.m_eDataType, DT_PROXY_MEDIA_COLLECTION);
}
