/*
 * Drives the page programme logic through scripted sessions, direct calls and random operations,
 * and compares steps, rows, states, return codes and committed values with fixed expectations. The
 * fixture seeds an in-memory data model, Open builds a logic object from it, and RunScript
 * interprets command lines and checks the lines that start with "=". The logic reads its starting
 * state when it is opened, so model values are set first. Commits come back through the same
 * model, which lets one test open a second logic object on what the first one stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "PageProgrammerTestSupport.h"
#include "StringServices.h"

namespace
{

// googletest builds a fresh fixture for each test, so model and translation changes never leak
// between tests. Within one test they persist, and a test that opens several logic objects has to
// reset what it changed.
class PageProgrammerTest : public ::testing::Test
{
protected:
    // The assignment replaces the whole set of values, so a second call in the middle of a test
    // also drops keys added since, such as a committed programme. It leaves the model's write log
    // and its refuse switch alone.
    void SetUp() override
    {
        // There is no stored programme among these keys, so a new logic object starts from the
        // default "1-open J 0 0 0". The J comes from the selected medium set here.
        model.values = {{"Media type used", L"Media catalog"},
                        {"SelectedMediaJsonString", NamedMediaJson("J")},
                        {"IsTabDuplexAllowed", L"No"},
                        {"IsTabStapleAllowed", L"No"},
                        {"Binding", L"StapleOff"}};
    }

    // Each call returns a new logic object with its own steps, selection and undo state. Set model
    // values before calling it; the plexity argument decides the sidedness of the default step,
    // and an empty one makes the logic use the model's "Plexity" value.
    std::unique_ptr<TLQ550_PageProgrammerLogicImpl> Open(const std::wstring& plexity = L"simplex")
    {
        return std::make_unique<TLQ550_PageProgrammerLogicImpl>(model, translate, plexity);
    }

    // Declared in the fixture so that it outlives the logic objects, which are locals of the test
    // bodies and work on this same object: tests look here for what a commit wrote.
    MapDataModel model;
    FixedTranslate translate;
};

// In the expected steps the three numbers after the medium are process, staple and offset. Duplex
// gives process 1, a sheet before gives 4 and a sheet after gives 5. A single staple over several
// steps marks the first 1, the last 3 and those between 2, so inserting 11-15 into the set 1-10,
// 11-20 gives 1, 2, 3. A double staple over two steps gives 4 and 6, and a step stapled alone
// carries the opening number, 1 or 4.
struct ScriptCase
{
    const char* what;
    // Commands and expectations alternate freely, one to a line, and run on one logic object, so
    // every expectation depends on all the commands above it. Inserting a command can therefore
    // change the results further down the same script.
    const char* script;
};

// Expectations are written from the worked examples, never from the code's output.
const ScriptCase kScripts[] = {
    {"dialog session", R"(
        add 3,5-9 B
        = rc 0
        = steps 1-2 J 0 0 0 | 3-3 B 0 0 0 | 4-4 J 0 0 0 | 5-9 B 0 0 0 | 10-open J 0 0 0
        = sel 1 3
        = mode 0
        = states 001111111110111
        = rows 1;0;1;1/. , 2/.;1 - 2;J | ;0;1;3/.;3;B | ;0;1;4/.;4;J | ;0;1;5/. - 9/.;5 - 9;B | ;0;1;10/. - last page;10 - -1;J
        select 1
        dblclick
        = mode 1
        change 5-12
        = rc 0
        = steps 1-4 J 0 0 0 | 5-12 B 0 0 0 | 13-open J 0 0 0
        = sel 1
        staple single
        = steps 1-4 J 0 0 0 | 5-12 B 0 1 0 | 13-open J 0 0 0
        offset
        = steps 1-4 J 0 0 0 | 5-12 B 0 1 1 | 13-open J 0 0 1
        duplex
        = steps 1-4 J 0 0 0 | 5-12 B 1 1 1 | 13-open J 0 0 1
        sheet before
        = rc 0
        = steps 1-4 J 0 0 0 | 5-5 B 4 1 1 | 5-12 B 1 2 0 | 13-open J 0 0 1
        = sel 1
        = states 001110000101111
        = rows 1;8;1;1/. - 4/.;1 - 4;J | 2;11;1;sheet before 5;5;B | ;14;2;5/6 - 11/12;5 - 12;B | 3;8;1;13/. - last page;13 - -1;J
        combine
        = steps 1-4 J 0 0 0 | 5-5 B 4 1 1 | 5-12 B 1 2 0 | 13-open J 0 0 1
        = sel 1
        repeat
        = steps 1-4 J 0 0 0 | 5-5 B 4 1 1 | 5-12 B 1 2 0 | 13-open J 0 0 1 | repeat
        = rows 1;8;1;1/. - 4/.;1 - 4;J | 2;11;1;sheet before 5;5;B | ;14;2;5/6 - 11/12;5 - 12;B | 3;1008;1001;        13/. - 16/.;1 - 4;J | 4;1011;1001;        sheet before 17;5;B | ;1014;1002;        17/18 - 23/24;5 - 12;B | 5;1008;1001;        25/. - 28/.;1 - 4;J | 6;1011;1001;        sheet before 29;5;B | ;1014;1002;        29/30 - 35/36;5 - 12;B | ;0;0;Repeat until the end of the document;;
        undo
        = undo
        = steps 1-4 J 0 0 0 | 5-5 B 4 1 1 | 5-12 B 1 2 0 | 13-open J 0 0 1
        undo
        = steps 1-4 J 0 0 0 | 5-5 B 4 1 1 | 5-12 B 1 2 0 | 13-open J 0 0 1
    )"},
    {"a range in a new programme", R"(
        add 5-9 B
        = steps 1-4 J 0 0 0 | 5-9 B 0 0 0 | 10-open J 0 0 0
        = sel 1
    )"},
    {"a range over the end of one step and into the open step", R"(
        select 0
        media A
        add 5-9 B
        select 2
        media C
        = steps 1-4 A 0 0 0 | 5-9 B 0 0 0 | 10-open C 0 0 0
        add 5-12 D
        = steps 1-4 A 0 0 0 | 5-12 D 0 0 0 | 13-open C 0 0 0
        = sel 1
    )"},
    {"a range inside one step", R"(
        select 0
        media A
        add 1-10 A
        select 1
        media C
        = steps 1-10 A 0 0 0 | 11-open C 0 0 0
        add 4-6 B
        = steps 1-3 A 0 0 0 | 4-6 B 0 0 0 | 7-10 A 0 0 0 | 11-open C 0 0 0
        = sel 1
    )"},
    {"a range inside a staple set is re-tagged into it", R"(
        add 1-10 A
        add 11-20 A
        select 0 1
        staple single
        = steps 1-10 A 0 1 0 | 11-20 A 0 3 0 | 21-open J 0 0 0
        select
        add 11-15 B
        = steps 1-10 A 0 1 0 | 11-15 B 0 2 0 | 16-20 A 0 3 0 | 21-open J 0 0 0
        = sel 1
    )"},
    {"sheets anchored inside a new range are dropped", R"(
        add 5-6 B
        add 7-9 C
        select 1
        sheet before
        select 3
        sheet before
        select 4
        sheet after
        = steps 1-4 J 0 0 0 | 5-5 B 4 0 0 | 5-6 B 0 0 0 | 7-7 C 4 0 0 | 7-9 C 0 0 0 | 9-9 C 5 0 0 | 10-open J 0 0 0
        add 5-9 D
        = steps 1-4 J 0 0 0 | 5-5 B 4 0 0 | 5-9 D 0 0 0 | 9-9 C 5 0 0 | 10-open J 0 0 0
        = sel 2
    )"},
    {"combining with nothing selected", R"(
        select 0
        media A
        add 1-3 A
        add 4-6 A
        select 1
        duplex
        select 2
        media B
        = steps 1-3 A 0 0 0 | 4-6 A 1 0 0 | 7-open B 0 0 0
        select
        combine
        = steps 1-6 A 1 0 0 | 7-open B 0 0 0
        = sel -
    )"},
    {"changing a step's range", R"(
        add 5-9 B
        add 10-15 C
        = steps 1-4 J 0 0 0 | 5-9 B 0 0 0 | 10-15 C 0 0 0 | 16-open J 0 0 0
        select 1
        dblclick
        change 5-12
        = steps 1-4 J 0 0 0 | 5-12 B 0 0 0 | 13-15 C 0 0 0 | 16-open J 0 0 0
        = sel 1
        undo
        = undo 5-12
        = steps 1-4 J 0 0 0 | 5-9 B 0 0 0 | 10-15 C 0 0 0 | 16-open J 0 0 0
    )"},
    {"combining a repeating programme into one step switches repeat off", R"(
        select 0
        media A
        add 1-4 A
        repeat
        = steps 1-4 A 0 0 0 | 5-open A 0 0 0 | repeat
        select
        combine
        = steps 1-open A 0 0 0
        = rows 1;0;1;1/. - last page;1 - -1;A
        = states 000000000000101
        add 5 B
        = rc 0
        = steps 1-4 A 0 0 0 | 5-5 B 0 0 0 | 6-open A 0 0 0
    )"},
    {"a range beyond a repeating programme", R"(
        add 1-20 A
        repeat
        add 21 B
        = rc 3
        = steps 1-20 A 0 0 0 | 21-open J 0 0 0 | repeat
        add 5-20 B
        = rc 0
        = steps 1-4 A 0 0 0 | 5-20 B 0 0 0 | 21-open J 0 0 0 | repeat
    )"},
    {"double staple, offset stacks and the staple permission", R"(
        add 1 A
        add 2-5 A
        add 6-9 A
        add 10-13 A
        = steps 1-1 A 0 0 0 | 2-5 A 0 0 0 | 6-9 A 0 0 0 | 10-13 A 0 0 0 | 14-open J 0 0 0
        select 0
        = states 001111111110111
        staple single
        = steps 1-1 A 0 0 0 | 2-5 A 0 0 0 | 6-9 A 0 0 0 | 10-13 A 0 0 0 | 14-open J 0 0 0
        select 1 2
        staple double
        = steps 1-1 A 0 0 0 | 2-5 A 0 4 0 | 6-9 A 0 6 0 | 10-13 A 0 0 0 | 14-open J 0 0 0
        select 2 3
        offset
        = steps 1-1 A 0 0 0 | 2-5 A 0 4 0 | 6-9 A 0 6 0 | 10-13 A 0 0 0 | 14-open J 0 0 0
        select 3
        offset
        = steps 1-1 A 0 0 0 | 2-5 A 0 4 0 | 6-9 A 0 6 0 | 10-13 A 0 0 1 | 14-open J 0 0 1
        select 0 1 2 3 4
        offset
        = steps 1-1 A 0 0 0 | 2-5 A 0 4 0 | 6-9 A 0 6 0 | 10-13 A 0 0 0 | 14-open J 0 0 0
    )"},
    {"tab cycles decide whether the programme may repeat", R"(
        add 1-7 T
        = steps 1-7 T 0 0 0 | 8-open J 0 0 0
        = usage 3 unused tab sheets;Tab cycle of 5 sheets
        = sel 0
        = states 001111000110101
        add 8-10 T
        = usage 0 unused tab sheets;Tab cycle of 5 sheets
        select 2
        media C
        = usage 0 unused tab sheets;Tab cycle of 5 sheets | ? unused sheets;Tab cycle of 3 sheets
        select 0
        = states 001111000110111
    )"},
    {"a repeating programme is shown three times", R"(
        add 1-4 A
        add 5-8 A
        repeat
        = rows 1;0;1;1/. - 4/.;1 - 4;A | ;0;1;5/. - 8/.;5 - 8;A | 2;0;1001;        9/. - 12/.;1 - 4;A | ;0;1001;        13/. - 16/.;5 - 8;A | 3;0;1001;        17/. - 20/.;1 - 4;A | ;0;1001;        21/. - 24/.;5 - 8;A | ;0;0;Repeat until the end of the document;;
    )"},
    {"page summaries by sidedness", R"(
        add 5-9 B
        select 1
        duplex
        = rows 1;0;1;1/. - 4/.;1 - 4;J | ;0;2;5/6 - 9/.;5 - 9;B | ;0;1;10/. - last page;10 - -1;J
        back
        = rows 1;0;1;1/. - 4/.;1 - 4;J | ;0;4;./5 - 8/9;5 - 9;B | ;0;1;10/. - last page;10 - -1;J
        select 0
        staple single
        = rows 1;6;1;1/. - 4/.;1 - 4;J | 2;3;4;./5 - 8/9;5 - 9;B | ;3;1;10/. - last page;10 - -1;J
    )"},
    {"sheet before the first of a set, then deleted", R"(
        add 1-4 A
        add 5-8 A
        add 9-12 A
        select 1 2
        staple single
        = steps 1-4 A 0 0 0 | 5-8 A 0 1 0 | 9-12 A 0 3 0 | 13-open J 0 0 0
        select 1
        sheet before
        = steps 1-4 A 0 0 0 | 5-5 A 4 1 0 | 5-8 A 0 2 0 | 9-12 A 0 3 0 | 13-open J 0 0 0
        = sel 1
        sheet delete
        = steps 1-4 A 0 0 0 | 5-8 A 0 1 0 | 9-12 A 0 3 0 | 13-open J 0 0 0
        = sel 1
    )"},
};

// Inheriting the fixture gives each script its own freshly seeded model, so the scripts can run in
// any order or alone.
class ScriptTest : public PageProgrammerTest, public ::testing::WithParamInterface<ScriptCase>
{
};

// Mismatches are reported without stopping the script, so one early error may be followed by
// others that merely result from it; read the first failure first.
TEST_P(ScriptTest, MatchesGolden)
{
    auto logic = Open();
    RunScript(*logic, GetParam().script);
}

// ValuesIn copies the array elements, which hold only pointers to string literals, so the copies
// stay valid for the whole run.
INSTANTIATE_TEST_SUITE_P(Golden, ScriptTest, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             // Test names may contain only letters, digits and underscores, so the
                             // index is used instead of the label with its spaces. The first
                             // script is case0, and inserting a script in the middle renames all
                             // those after it.
                             return "case" + std::to_string(info.index);
                         });

// Return code 0 covers both a change and an accepted text that contains no range, while 1 means
// the text was refused. The steps column tells the two zero cases apart.
TEST_F(PageProgrammerTest, RangeTextValidation)
{
    struct Case
    {
        const wchar_t* text;
        int rc;
        const char* steps;
    };
    // The default programme, used both as the expected result of refusals and no-ops and, further
    // down, as the sign that no undo entry should exist.
    const char* kUnchanged = "1-open J 0 0 0";
    // Boundary pairs are deliberate: 32000 is the highest page accepted and still leaves an open
    // step from 32001, while 32001 itself is refused. "7-" means page 7 alone, but "-4" is
    // refused. Empty parts between commas are ignored, whereas a part holding just a blank, as in
    // "4, ,6", makes the whole text fail, including its valid pages.
    const Case kCases[] = {
        {L"4 - 6", 0, "1-3 J 0 0 0 | 4-6 A 0 0 0 | 7-open J 0 0 0"},
        {L"32000", 0, "1-31999 J 0 0 0 | 32000-32000 A 0 0 0 | 32001-open J 0 0 0"},
        {L"7-", 0, "1-6 J 0 0 0 | 7-7 A 0 0 0 | 8-open J 0 0 0"},
        {L",,,", 0, kUnchanged},
        {L"", 0, kUnchanged},
        {L"-4", 1, kUnchanged},
        {L"4--6", 1, kUnchanged},
        {L"4-5-6", 1, kUnchanged},
        {L"a", 1, kUnchanged},
        {L"0", 1, kUnchanged},
        {L"6-4", 1, kUnchanged},
        {L"32001", 1, kUnchanged},
        {L"1 2", 1, kUnchanged},
        {L"99999999999", 1, kUnchanged},
        {L"4, ,6", 1, kUnchanged},
        {L"4,x", 1, kUnchanged},
    };
    // A new logic object per text keeps the cases independent; a shared one would carry steps and
    // undo state from one text into the next.
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(stringFromWString(c.text));
        auto logic = Open();
        EXPECT_EQ(logic->AddModifyPageRanges(c.text, NamedMediaJson("A")), c.rc);
        EXPECT_EQ(DumpSteps(*logic), c.steps);
        // Refusals and no-ops leave nothing to undo.
        EXPECT_EQ(logic->GetPageProgrammerStates().iUndo, std::string(c.steps) == kUnchanged ? 0 : 1);
    }
}

// A programme holds at most 250 steps. An operation that would exceed this returns 2 and must
// leave steps and selection exactly as they were.
TEST_F(PageProgrammerTest, TheTwoHundredFiftyFirstStepIsRefused)
{
    auto logic = Open();
    std::wstring ranges;
    // Builds "1,2,3,...,249". The pages stay separate steps although they are adjacent and share a
    // medium, so 249 of them plus the open step from page 250 fill the programme exactly.
    for (int page = 1; page <= 249; ++page)
        ranges += (page > 1 ? L"," : L"") + std::to_wstring(page);
    ASSERT_EQ(logic->AddModifyPageRanges(ranges, NamedMediaJson("A")), 0);
    ASSERT_EQ(logic->PageProgram().getNumberOfSteps(), 250);
    // The serialized text covers the whole programme, so comparing it shows that a refused call
    // changed nothing, not even partly.
    const std::wstring full = logic->GetSerializedPageProgrammer();
    // Page 300 would split the open step into 250-299, 300 and 301-open, which makes 252 steps.
    EXPECT_EQ(logic->AddModifyPageRanges(L"300", NamedMediaJson("B")), 2);
    EXPECT_EQ(logic->GetSerializedPageProgrammer(), full);
    // A sheet is a step of its own, so even one sheet before page 1 would be step 251. The
    // selection must survive the refusal too, hence the check for "0" at the end.
    logic->SetSelectedStepIndexes({0});
    EXPECT_EQ(logic->AddSheetBefore(), 2);
    EXPECT_EQ(logic->GetSerializedPageProgrammer(), full);
    EXPECT_EQ(DumpSelection(*logic), "0");
}

// A programme may use twelve different media. Going beyond that returns 4 and leaves the programme
// unchanged.
TEST_F(PageProgrammerTest, TheThirteenthMediumIsRefused)
{
    auto logic = Open();
    // J is left out because the open step already uses it. Eleven names here plus J make exactly
    // twelve different media.
    const char* kMedia[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "K", "L"};
    for (int i = 0; i < 11; ++i)
        ASSERT_EQ(logic->AddModifyPageRanges(std::to_wstring(i + 1), NamedMediaJson(kMedia[i])), 0);
    // Step 0 is page 1 with medium A, the step whose medium is changed below.
    logic->SetSelectedStepIndexes({0});
    const std::wstring before = logic->GetSerializedPageProgrammer();
    // M is refused even though step 0 is the only step using A, so replacing a medium does not
    // free its place for the new one.
    EXPECT_EQ(logic->SetSelectedMedia(NamedMediaJson("M")), 4);
    EXPECT_EQ(logic->GetSerializedPageProgrammer(), before);
    // B already belongs to the twelve, so the same change now succeeds. This shows that the
    // refusal depends on the new medium and not on the step or the selection.
    EXPECT_EQ(logic->SetSelectedMedia(NamedMediaJson("B")), 0);
    EXPECT_NE(logic->GetSerializedPageProgrammer(), before);
}

// The job's binding follows page order, not the order in which staples were set. In the last case
// pages 5-8 get their double staple first, yet the single staple on 1-4 decides the binding.
TEST_F(PageProgrammerTest, CommitWritesBindingFromTheFirstStapledStep)
{
    struct Case
    {
        const char* what;
        const char* script;
        const wchar_t* binding;
    };
    const Case kCases[] = {
        {"no staples", "add 1-4 A\n", L"StapleOff"},
        {"double only", "add 1-4 A\nadd 5-8 A\nselect 1\nstaple double\n", L"StapleDualLeft"},
        {"single before double", "add 1-4 A\nadd 5-8 A\nselect 1\nstaple double\nselect 0\nstaple single\n",
         L"StapleTopLeft"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // A commit stores its result in the model, so without this the next case would open the
        // previous case's programme instead of the default one. The write log is not part of this
        // reset and is cleared separately.
        SetUp();
        model.writes.clear();
        auto logic = Open();
        RunScript(*logic, c.script);
        ASSERT_TRUE(logic->CommitSettingsToDataModel());
        // This has to be an assertion that stops the test, because the next lines index the first
        // write and would read past the end of an empty log.
        ASSERT_EQ(model.writes.size(), 1u);
        EXPECT_EQ(model.writes[0]["Binding"], c.binding);
        // Binding and programme arrive in the same write, so the model never holds one without the
        // other.
        EXPECT_EQ(model.writes[0]["PageProgrammerDataTypeJSONString"], logic->GetSerializedPageProgrammer());
    }
}

// Walks through three situations in order, each using the model the previous one left behind: a
// stored programme, the same one reopened, and one whose stored text has been removed.
TEST_F(PageProgrammerTest, CommitOfAnUnchangedProgramme)
{
    {
        // This commit puts a programme into the model, which makes the next logic object open with
        // one in use.
        auto logic = Open();
        ASSERT_EQ(logic->AddModifyPageRanges(L"5-9", NamedMediaJson("B")), 0);
        ASSERT_TRUE(logic->CommitSettingsToDataModel());
    }
    // Only the log is cleared. The stored values stay, since the next block depends on them.
    model.writes.clear();
    {
        // Unchanged and in use: nothing to write, and no refusal to report.
        auto logic = Open();
        EXPECT_TRUE(logic->CommitSettingsToDataModel());
        EXPECT_TRUE(model.writes.empty());
        // The reset makes the programme differ from the stored 5-9 one, so the commit has
        // something to write and the model's refusal can reach the caller. Without it the commit
        // would succeed without asking the model.
        logic->ResetToDefault();
        model.refuse = true;
        EXPECT_FALSE(logic->CommitSettingsToDataModel());
    }
    model.refuse = false;
    // Removing the stored text turns the programme off while the other values remain. The refusal
    // is lifted first, otherwise the commit in the last block would fail.
    model.values.erase("PageProgrammerDataTypeJSONString");
    model.writes.clear();
    {
        // Unchanged and off: the programme alone is written again.
        auto logic = Open();
        EXPECT_TRUE(logic->CommitSettingsToDataModel());
        // One write with one key: Binding is not sent along here, unlike in a commit of edited
        // steps.
        ASSERT_EQ(model.writes.size(), 1u);
        EXPECT_EQ(model.writes[0].size(), 1u);
        EXPECT_EQ(model.writes[0].count("PageProgrammerDataTypeJSONString"), 1u);
    }
}

// With no stored programme, the single default step takes sidedness and staple from the job.
// StapleTopRight becomes staple 1 and StapleTwo becomes 4, the numbers a lone stapled step gets.
TEST_F(PageProgrammerTest, JobSettingsAreImposedOnAProgrammeThatIsOff)
{
    struct Case
    {
        const wchar_t* plexity;
        const wchar_t* binding;
        const char* steps;
    };
    const Case kCases[] = {
        {L"simplex", L"StapleOff", "1-open J 0 0 0"},
        {L"duplex", L"StapleTopRight", "1-open J 1 1 0"},
        {L"", L"StapleTwo", "1-open J 1 4 0"},  // "Plexity" below
    };
    // Set for all three cases on purpose. The simplex case still expects process 0, which shows
    // that a given plexity wins, and only the empty one falls back to this value and yields 1.
    model.values["Plexity"] = L"duplex flipped";
    for (const Case& c : kCases)
    {
        model.values["Binding"] = c.binding;
        auto logic = Open(c.plexity);
        EXPECT_EQ(DumpSteps(*logic), c.steps);
    }
}

// A stored programme that breaks a rule is dropped as a whole rather than repaired, so every case
// ends with the same default step. Each entry breaks the programme in a different way.
TEST_F(PageProgrammerTest, DamagedProgrammeIsReplacedByTheDefault)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; one with
        // captures would not convert to it.
        void (*damage)(CDataTypePageProgrammer&);
    };
    const Case kCases[] = {
        // clang-format off
        {"gap", [](CDataTypePageProgrammer& p) {
             // Leaves pages 5 and 6 without a step: the first ends at 4, the second starts at 7.
             // Steps have to follow each other without holes.
             p.m_sPageProgram.aPageProgramStepDataVector[0].sRangeMax = 4;
             p.m_sPageProgram.aPageProgramStepDataVector[1].sRangeMin = 7;
             p.m_sPageProgram.aPageProgramStepDataVector[1].sRangeMax = -1;
         }},
        {"process 9", [](CDataTypePageProgrammer& p) {
             // The ranges join up at 4 and 5 here, so this case is about the process number and
             // not about a hole.
             p.m_sPageProgram.aPageProgramStepDataVector[0].sRangeMax = 4;
             p.m_sPageProgram.aPageProgramStepDataVector[1].sRangeMin = 5;
             p.m_sPageProgram.aPageProgramStepDataVector[1].sRangeMax = -1;
             p.m_sPageProgram.aPageProgramStepDataVector[1].eProcess =
                 static_cast<SPageProgramStepDataTag::EProcessTag>(9);
         }},
        {"staple 7", [](CDataTypePageProgrammer& p) {
             p.m_sPageProgram.aPageProgramStepDataVector[0].eSubsetStaple =
                 static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(7);
         }},
        {"repeat on one step", [](CDataTypePageProgrammer& p) {
             // Repeat needs more than one step, in line with the script where combining everything
             // into one step switches it off.
             p.m_sPageProgram.aPageProgramStepDataVector[0].sRepeatEnabled = 1;
         }},
        {"no open step", [](CDataTypePageProgrammer& p) {
             // The last step must be open, that is, end in -1. Ending at 4 leaves the later pages
             // uncovered.
             p.m_sPageProgram.aPageProgramStepDataVector[0].sRangeMax = 4;
         }},
        {"sheet before a page no step starts at", [](CDataTypePageProgrammer& p) {
             SPageProgramStepDataTag* s = p.m_sPageProgram.aPageProgramStepDataVector;
             // Copy before changing: the second slot must keep the original range while the first
             // becomes a sheet before page 3. With the two lines swapped it would start at page 3
             // and give the sheet its anchor.
             s[1] = s[0];
             s[0].sRangeMin = s[0].sRangeMax = 3;
             s[0].eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(4);
         }},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        auto program = std::make_unique<CDataTypePageProgrammer>();
        c.damage(*program);
        // Stored as serialized text, so the damage reaches the logic by the same route as a
        // programme saved earlier.
        model.values["PageProgrammerDataTypeJSONString"] = stringToWString(program->SerializedString());
        auto logic = Open();
        EXPECT_EQ(DumpSteps(*logic), "1-open J 0 0 0");
        // The replacement also has to be usable, so selection, rows and states are exercised once.
        // Their results are ignored; the calls only need to finish.
        logic->SetSelectedStepIndexes({0});
        logic->GetPageProgramStepsData();
        logic->GetPageProgrammerStates();
    }
}

// With an empty translation table each text falls back to its id, so the output stays readable and
// shows which ids the rows and the usage line need.
TEST_F(PageProgrammerTest, RowsWithoutTextsShowTheIds)
{
    translate.texts.clear();
    auto logic = Open();
    RunScript(*logic, R"(
        add 1-7 T
        select 0
        sheet after
        = rows 1;0;1;1/. - 7/.;1 - 7;T, Tab inclusive, Cyclic (5) | ;0;1;[X] IDS_PROCESS_SHEET_AFTER 7;7;T, Tab inclusive, Cyclic (5) | ;0;1;8/. - [X] IDS_LAST_PAGE_V2;8 - -1;J
        = usage [X] IDS_TABPURGING1;[X] IDS_TABPURGING2
    )");
}

// There is one level of undo. The second single staple changes nothing and so does not replace the
// saved state, which is why the first undo removes the staple and the second finds nothing to
// restore. A reset counts as a change and can be undone as well.
TEST_F(PageProgrammerTest, UndoKeepsOneStep)
{
    auto logic = Open();
    RunScript(*logic, R"(
        add 5-9 B
        add 12 C
        = steps 1-4 J 0 0 0 | 5-9 B 0 0 0 | 10-11 J 0 0 0 | 12-12 C 0 0 0 | 13-open J 0 0 0
        select 1
        staple single
        staple single
        undo
        = undo
        = steps 1-4 J 0 0 0 | 5-9 B 0 0 0 | 10-11 J 0 0 0 | 12-12 C 0 0 0 | 13-open J 0 0 0
        undo
        = undo
        = steps 1-4 J 0 0 0 | 5-9 B 0 0 0 | 10-11 J 0 0 0 | 12-12 C 0 0 0 | 13-open J 0 0 0
        reset
        = steps 1-open J 0 0 0
        = sel 0
        undo
        = steps 1-4 J 0 0 0 | 5-9 B 0 0 0 | 10-11 J 0 0 0 | 12-12 C 0 0 0 | 13-open J 0 0 0
    )");
}

// Any sequence of operations keeps the programme sound and reads nothing
// out of bounds (run under the sanitizers).
TEST_F(PageProgrammerTest, RandomOperationsKeepTheInvariants)
{
    // Stapling tabs is normally off in this fixture; allowing it lets the staple operations reach
    // steps that use medium T.
    model.values["IsTabStapleAllowed"] = L"Yes";
    // The seed is fixed, so a failure can be repeated. All sessions share this generator, which
    // means that changing the number of draws in one operation changes everything after it.
    std::mt19937 random(20261216);
    const char* kMedia[] = {"A", "B", "T", "C"};
    for (int session = 0; session < 6; ++session)
    {
        auto logic = Open(session % 2 ? L"duplex" : L"simplex");
        for (int op = 0; op < 60; ++op)
        {
            const int n = logic->PageProgram().getNumberOfSteps();
            // Returns 0 to bound - 1, so bound must be above zero. Taking the remainder gives the
            // same sequence with every standard library, which the standard distributions do not
            // promise.
            auto pick = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
            std::string what;
            // Return codes are ignored on purpose, because a refusal is a valid outcome as long as
            // the programme stays sound. Range additions own two of the eighteen values, and 17
            // falls through to the reset.
            switch (pick(18))
            {
                case 0:
                case 1: {
                    const int first = 1 + pick(60);
                    const std::wstring range = std::to_wstring(first) + L"-" + std::to_wstring(first + pick(8));
                    what = "add " + stringFromWString(range);
                    logic->AddModifyPageRanges(range, NamedMediaJson(kMedia[pick(4)]));
                    break;
                }
                case 2: {
                    std::vector<int> selection;
                    // Adds one to three entries. Each is 0 to n, where n is already one past the
                    // last step, and one in ten is lowered by 3 and may become negative.
                    // Duplicates occur too, so the logic has to cope with unusable selections.
                    for (int k = pick(3); k >= 0; --k)
                        selection.push_back(pick(n + 1) - (pick(10) == 0 ? 3 : 0));
                    what = "select";
                    logic->SetSelectedStepIndexes(selection);
                    break;
                }
                case 3:
                    what = "single";
                    logic->SingleStaple();
                    break;
                case 4:
                    what = "double";
                    logic->DoubleStaple();
                    break;
                case 5:
                    what = "nostaple";
                    logic->RemoveStaple();
                    break;
                case 6:
                    what = "offset";
                    logic->OffsetStacked();
                    break;
                case 7:
                    what = "nooffset";
                    logic->RemoveOffsetStacked();
                    break;
                case 8:
                    what = "process";
                    pick(2) ? logic->DoubleSided() : pick(2) ? logic->ForceToBack() : logic->ForceToFront();
                    break;
                case 9:
                    what = "before";
                    logic->AddSheetBefore();
                    break;
                case 10:
                    what = "after";
                    logic->AddSheetAfter();
                    break;
                case 11:
                    what = "delete";
                    logic->DeleteSheet();
                    break;
                case 12:
                    what = "combine";
                    logic->CombinePageRanges();
                    break;
                case 13:
                    what = "repeat";
                    logic->SetRepeatPageProgram(pick(2) == 0);
                    break;
                case 14:
                    what = "undo";
                    logic->Undo();
                    break;
                case 15:
                    what = "media";
                    logic->SetSelectedMedia(NamedMediaJson(kMedia[pick(4)]));
                    break;
                case 16: {
                    what = "change";
                    // No step is named for the change first, so it applies to whatever earlier
                    // operations left behind, which may be nothing. The mode is put back
                    // afterwards so that later additions really add.
                    logic->SwitchMode(PP_MODE_CHANGE);
                    const int first = 1 + pick(40);
                    logic->AddModifyPageRanges(std::to_wstring(first) + L"-" + std::to_wstring(first + pick(6)),
                                               NamedMediaJson("A"));
                    logic->SwitchMode(PP_MODE_ADD);
                    break;
                }
                default:
                    what = "reset";
                    logic->ResetToDefault();
                    break;
            }
            std::string reason;
            // Checked after every operation, so the message names the one that broke the programme
            // together with its session, position and resulting steps.
            ASSERT_TRUE(TLQ550_PageProgrammerLogicImpl::IsSoundProgram(logic->PageProgram(), reason))
                << "session " << session << " op " << op << " " << what << ": " << reason << "\n"
                << DumpSteps(*logic);
            // Operations can shrink the programme, so a selection left over from a longer one
            // would point past its end.
            for (int index : logic->GetSelectedStepIndexes())
                ASSERT_TRUE(index >= 0 && index < logic->PageProgram().getNumberOfSteps()) << what;
            // Only run for their reads of the step array, in every state the random sequence
            // reaches.
            logic->GetPageProgramStepsData();
            logic->GetCyclicMediaUsageInfo();
            logic->GetPageProgrammerStates();
            logic->GetCurrentSelectedMedia();
        }
    }
}

}  // namespace
