/*
 * Exercises the layout and job keys, such as copies, collation, plexity and pages per sheet, by
 * writing keywords and reading them back. A second table starts from stored pages-per-sheet codes,
 * because there the result depends on the old code as well as on the keyword. The batch tests
 * check that a change set is resolved once and closed even when its last entry is refused or
 * changes nothing. Each test runs once per entry of kModelFamilies.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FamilyModelFixture.h"

namespace
{
// Copies accept surrounding blanks and the range 1 to 2147483647; everything else is refused and
// the old count stays. Character 0x0133 has the low byte 0x33, the digit 3, so it catches a
// narrowing conversion, and 0x0661 is a digit outside ASCII. Unknown keywords succeed: Sort falls
// back to "By Page", Plexity to "duplex" and binding edge to "Long edge", while the remaining keys
// keep what is stored.
const KeyCase kLayoutKeyCases[] = {
    // clang-format off
    {"copies as digits", {}, "NumberOfCopies", L"3", true, L"3"},
    {"copies with blanks around", {}, "NumberOfCopies", L" 12 ", true, L"12"},
    {"largest copies", {}, "NumberOfCopies", L"2147483647", true, L"2147483647"},
    {"copies followed by a word", {{"NumberOfCopies", L"5"}}, "NumberOfCopies", L"12 copies", false, L"5"},
    {"copies of letters", {{"NumberOfCopies", L"5"}}, "NumberOfCopies", L"copies", false, L"5"},
    {"no copies", {{"NumberOfCopies", L"5"}}, "NumberOfCopies", L"0", false, L"5"},
    {"negative copies", {{"NumberOfCopies", L"5"}}, "NumberOfCopies", L"-3", false, L"5"},
    {"empty copies", {{"NumberOfCopies", L"5"}}, "NumberOfCopies", L"", false, L"5"},
    {"copies beyond 32 bits", {{"NumberOfCopies", L"5"}}, "NumberOfCopies", L"2147483648", false, L"5"},
    {"copies of a letter whose low byte is a digit", {{"NumberOfCopies", L"5"}}, "NumberOfCopies", L"\x0133", false,
     L"5"},
    {"copies of a non-ASCII digit", {{"NumberOfCopies", L"5"}}, "NumberOfCopies", L"\x0661", false, L"5"},

    {"by set", {{"Sort", L"By Page"}}, "Sort", L"By Set", true, L"By Set"},
    {"by page", {{"Sort", L"By Set"}}, "Sort", L"By Page", true, L"By Page"},
    {"collation as in document", {{"Sort", L"By Set"}}, "Sort", L"as in document", true, L"as in document"},
    {"unknown collation clears both", {{"Sort", L"as in document"}}, "Sort", L"by set", true, L"By Page"},

    {"simplex", {}, "Plexity", L"simplex", true, L"simplex"},
    {"plexity as in document", {}, "Plexity", L"as in document", true, L"as in document"},
    {"plexity in other case is duplex", {{"Plexity", L"simplex"}}, "Plexity", L"Simplex", true, L"duplex"},
    {"empty plexity is duplex", {{"Plexity", L"simplex"}}, "Plexity", L"", true, L"duplex"},

    {"as in document on", {}, "AsInDocument", L"true", true, L"true"},
    {"as in document off", {{"AsInDocument", L"true"}}, "AsInDocument", L"false", true, L"false"},
    {"unknown as in document keeps it", {{"AsInDocument", L"true"}}, "AsInDocument", L"yes", true, L"true"},

    {"short edge", {}, "binding edge", L"Short edge", true, L"Short edge"},
    {"unknown binding edge is long edge", {{"binding edge", L"Short edge"}}, "binding edge", L"short edge", true,
     L"Long edge"},

    {"landscape", {}, "Document orientation", L"Landscape", true, L"Landscape"},
    {"lower-case orientation changes nothing", {{"Document orientation", L"Landscape"}}, "Document orientation",
     L"portrait", true, L"Landscape"},

    {"turn edge top", {}, "Booklet option", L"Top", true, L"Top"},
    {"turn edge bottom", {}, "Booklet option", L"Bottom", true, L"Bottom"},
    {"unknown turn edge keeps it", {{"Booklet option", L"Right"}}, "Booklet option", L"top", true, L"Right"},

    {"back to front", {}, "PageOrder", L"PageOrderBackToFront", true, L"PageOrderBackToFront"},
    {"front to back", {{"PageOrder", L"PageOrderBackToFront"}}, "PageOrder", L"PageOrderFrontToBack", true,
     L"PageOrderFrontToBack"},
    {"unknown page order keeps it", {{"PageOrder", L"PageOrderBackToFront"}}, "PageOrder", L"BackToFront", true,
     L"PageOrderBackToFront"},

    {"booklet imposition", {}, "Pages per sheet", L"Vek Booklet", true, L"Vek Booklet"},
    {"four up from one up", {{"Pages per sheet", L"1-up"}}, "Pages per sheet", L"4-up", true, L"4-up"},
    {"unknown pages per sheet changes nothing", {{"Pages per sheet", L"9-up"}}, "Pages per sheet", L"3-up", true,
     L"9-up"},

    {"multiple up", {{"Layout", L"Normal"}}, "Layout", L"Multiple up", true, L"Multiple up"},
    {"same up", {{"Layout", L"Normal"}}, "Layout", L"Same Up", true, L"Same Up"},
    {"same up flipped", {}, "Layout", L"Same Up flipped", true, L"Same Up flipped"},
    {"normal after same up", {{"Layout", L"Same Up"}}, "Layout", L"Normal", true, L"Normal"},
    {"unknown layout changes nothing", {{"Layout", L"Same Up"}}, "Layout", L"same up", true, L"Same Up"},
    {"booklet wins over the code", {{"Layout", L"Same Up"}}, "Layout", L"Booklet", true, L"Booklet"},
    {"normal leaves the booklet on", {{"Layout", L"Booklet"}}, "Layout", L"Normal", true, L"Booklet"},
    // clang-format on
};

// The pages-per-sheet code a keyword leads to, given the code stored.
struct CodeCase
{
    // Code put into the item before the keyword is written.
    int32_t stored;
    const char* key;
    const wchar_t* keyword;
    // Code expected afterwards; it equals the stored one where the keyword must change nothing.
    int32_t want;
};

// The same keyword gives different codes depending on the stored one: 4-up turns 9 into 10 but 1
// into 2, and leaves 14 alone. Switching the layout can carry the count across, as in 4 to 12 for
// Same Up and 11 to 3 for Multiple up. Codes with no counterpart go to the first of the group, 9
// for Same Up from 0 or 7, and 1 for Multiple up from 14. Normal gives 0, and an unknown layout
// leaves the code as it was.
const CodeCase kCodeCases[] = {
    {9, "Pages per sheet", L"4-up", 10},
    {1, "Pages per sheet", L"4-up", 2},
    {14, "Pages per sheet", L"4-up", 14},
    {7, "Pages per sheet", L"1-up", 0},
    {14, "Pages per sheet", L"1-up", 14},
    {7, "Pages per sheet", L"2-up", 9},
    {13, "Pages per sheet", L"16-up", 13},
    {3, "Pages per sheet", L"Vek Booklet", 7},
    {14, "Pages per sheet", L"Vek Booklet", 7},
    {12, "Layout", L"Same Up", 9},
    {4, "Layout", L"Same Up", 12},
    {0, "Layout", L"Same Up", 9},
    {7, "Layout", L"Same Up", 9},
    {14, "Layout", L"Multiple up", 1},
    {11, "Layout", L"Multiple up", 3},
    {4, "Layout", L"Multiple up", 4},
    {9, "Layout", L"Multiple up", 1},
    {13, "Layout", L"Normal", 0},
    {2, "Layout", L"Same Up flipped", 14},
    {5, "Layout", L"multiple up", 5},
};
}  // namespace

using LayoutKeysTest = FamilyModelTest;
INSTANTIATE_TEST_SUITE_P(Families, LayoutKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);

TEST_P(LayoutKeysTest, KeywordsWriteAndReadBack)
{
    ExpectKeyCases(kLayoutKeyCases);
}

// Codes are stored directly through Put, since the starting code matters and not the keywords that
// could have led to it.
TEST_P(LayoutKeysTest, PagesPerSheetKeepsTheFamilyOfTheStoredCode)
{
    for (const CodeCase& c : kCodeCases)
    {
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.key);
        CDataTypePagesPerSheet pagesPerSheet;
        pagesPerSheet.m_ePagesPerSheet = c.stored;
        // Replaces the whole item on each pass, so no row depends on the code the previous one
        // produced.
        Put(DT_PAGES_PER_SHEET, pagesPerSheet);
        EXPECT_TRUE(Set(c.key, c.keyword));
        EXPECT_EQ(Item<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET).m_ePagesPerSheet, c.want);
    }
}

// The booklet switch is an item of its own beside the pages-per-sheet code. Layout "Booklet" turns
// it on without touching the code, and "Normal" resets the code without turning it off.
TEST_P(LayoutKeysTest, BookletStaysOnAfterNormal)
{
    ASSERT_TRUE(Set("Pages per sheet", L"2-up"));
    ASSERT_TRUE(Set("Layout", L"Booklet"));
    // Still the code that 2-up gave, so the booklet keyword left it alone.
    EXPECT_EQ(Item<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET).m_ePagesPerSheet, 1);
    ASSERT_TRUE(Set("Layout", L"Normal"));
    EXPECT_EQ(Item<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET).m_ePagesPerSheet, 0);
    EXPECT_EQ(Item<CDataTypeBooklet>(DT_BOOKLET).m_eBooklet, CDataTypeBooklet::BOOKLET_ON);
    // This key reads 1-up from the code 0, although the booklet is still on and the Layout key
    // would answer "Booklet".
    EXPECT_EQ(Get("Pages per sheet"), L"1-up");
}

// "as in document" is a flag next to the collate value, not a third value. Setting it must keep
// the stored order, here by page, while the key reads the flag first.
TEST_P(LayoutKeysTest, CollationAsInDocumentKeepsTheCollateValue)
{
    ASSERT_TRUE(Set("Sort", L"By Page"));
    ASSERT_TRUE(Set("Sort", L"as in document"));
    CDataTypeCollate collate = Item<CDataTypeCollate>(DT_COLLATE);
    EXPECT_EQ(collate.m_eCollate, CDataTypeCollate::COLLATE_BY_PAGE);
    EXPECT_EQ(collate.m_bAsInDocument, 1);
}

TEST_P(LayoutKeysTest, RefusedCopiesLastInABatchStillResolveTheBatch)
{
    // A known count, so that the last check can tell a kept value from a default.
    ASSERT_TRUE(Set("NumberOfCopies", L"4"));
    ScriptableConstraintHandler* handler = ScriptableConstraintHandler::Current();
    ASSERT_NE(handler, nullptr);
    // Taken after the preparing write, so the difference belongs to the batch alone.
    const std::size_t resolves = handler->calls.size();

    // Byte order writes "AsInDocument" first and the copies last.
    EXPECT_FALSE(store->TrySetDataItems({{"AsInDocument", L"true"}, {"NumberOfCopies", L"4x"}}));
    // The refused entry comes last, where the change set would normally be finished. It must be
    // closed all the same, or later writes would join it.
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    ASSERT_EQ(handler->calls.size(), resolves + 1);
    // There is no rollback: the entry accepted before the refusal stays, and the batch as a whole
    // still reports false.
    EXPECT_EQ(Get("AsInDocument"), L"true");
    EXPECT_EQ(Get("NumberOfCopies"), L"4");
}

// Unlike a refused number, an unknown keyword counts as success, so the batch returns true. The
// last entry writes nothing here, yet the one before it still has to be resolved.
TEST_P(LayoutKeysTest, UnknownKeywordLastInABatchStillResolvesTheBatch)
{
    ScriptableConstraintHandler* handler = ScriptableConstraintHandler::Current();
    const std::size_t resolves = handler->calls.size();
    // "AsInDocument" sorts before "Document orientation", which puts the keyword without effect at
    // the end.
    EXPECT_TRUE(store->TrySetDataItems({{"AsInDocument", L"true"}, {"Document orientation", L"sideways"}}));
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    // Exactly one more call: the change is neither dropped nor resolved once per entry.
    EXPECT_EQ(handler->calls.size(), resolves + 1);
}

TEST_P(LayoutKeysTest, MalformedValuesNeitherThrowNorLeaveAChangeSetOpen)
{
    // The same ten keys as in the keyword table. A key added there belongs here as well.
    ExpectKeysSurviveMalformedValues(
        store, {"NumberOfCopies", "Sort", "Plexity", "AsInDocument", "binding edge", "Document orientation", "Layout",
                "Pages per sheet", "Booklet option", "PageOrder"});
}
