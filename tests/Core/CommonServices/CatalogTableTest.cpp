/*
 * Checks that a catalog table takes its entries from a lister callback once, that a fill which
 * throws leaves it empty and open to another try, and that lookups add no entries. ListAll and
 * FailingAt pass the entries of kListed to the store function the table hands them. ExpectEmpty
 * and ExpectFull then compare the table's answers with that same list, so a change to kListed
 * reaches both sides. Blobs are told apart by address and length alone.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "CatalogTable.h"

namespace
{

// The blobs are overlapping slices of this one array, so comparing pointers is enough to tell
// which of them a lookup returned.
const unsigned char kBytes[] = "FCAT 2.1\0abcdefghijklmnop";

struct Listed
{
    std::string key;
    CatalogBlob blob;
};

// Five catalogs with distinct addresses and lengths.
const std::vector<Listed> kListed = {
    {"A$B", {kBytes + 0, 11}},
    {"A$B$C", {kBytes + 1, 12}},
    {"DRIVER_FAMILY", {kBytes + 2, 13}},
    {"DRIVER_GENERAL", {kBytes + 3, 14}},
    {"B", {kBytes + 4, 15}},
};

void ListAll(const CatalogStore& store)
{
    for (const Listed& l : kListed)
        store(l.key, l.blob);
}

// Lists like ListAll but runs out of memory instead of the k-th store (1-based).
CatalogLister FailingAt(size_t k)
{
    // Captures k by value because the lister runs after this function has returned. With k = 1 it
    // throws before anything is stored, with k = 5 after four stores.
    return [k](const CatalogStore& store) {
        for (size_t i = 0; i < kListed.size(); ++i)
        {
            if (i + 1 == k)
                throw std::bad_alloc();
            store(kListed[i].key, kListed[i].blob);
        }
    };
}

void ExpectEmpty(const CCatalogTable& table)
{
    // A miss must read as a null pointer and size 0, for the listed keys as well as for DEFAULT.
    EXPECT_TRUE(table.empty());
    for (const Listed& l : kListed)
    {
        EXPECT_EQ(table.GetConfiguration(l.key), nullptr) << l.key;
        EXPECT_EQ(table.GetBufferSize(l.key), 0) << l.key;
    }
    EXPECT_EQ(table.GetConfiguration("DEFAULT"), nullptr);
}

void ExpectFull(const CCatalogTable& table)
{
    // Five listed keys plus DEFAULT make six entries. This holds only after a fill from ListAll
    // with A$B$C as the default key, whose blob is kBytes + 1 with length 12.
    ASSERT_EQ(table.size(), kListed.size() + 1);
    for (const Listed& l : kListed)
    {
        EXPECT_EQ(table.GetConfiguration(l.key), l.blob.m_pData) << l.key;
        EXPECT_EQ(table.GetBufferSize(l.key), l.blob.m_iSize) << l.key;
    }
    EXPECT_EQ(table.GetConfiguration("DEFAULT"), kBytes + 1);
    EXPECT_EQ(table.GetBufferSize("DEFAULT"), 12);
}

TEST(CatalogTableTest, LookupsBeforeTheFillFindNothingAndAddNothing)
{
    CCatalogTable table;
    ExpectEmpty(table);
    // The second pass would notice if lookups in the first had inserted empty entries.
    ExpectEmpty(table);
    table.FillOnce(ListAll, "A$B$C");
    ExpectFull(table);
}

TEST(CatalogTableTest, DefaultSharesTheBlobOfTheDefaultKey)
{
    CCatalogTable table;
    table.FillOnce(ListAll, "A$B$C");
    ExpectFull(table);
    // Keys are compared exactly.
    for (const char* key : {"", "default", "A$B$C ", "C$B$A", "a$b"})
    {
        EXPECT_EQ(table.GetConfiguration(key), nullptr) << key;
        EXPECT_EQ(table.GetBufferSize(key), 0) << key;
    }
}

TEST(CatalogTableTest, WithoutACatalogForTheDefaultKeyThereIsNoDefault)
{
    CCatalogTable table;
    // A$C is not in kListed, so only the five listed entries exist and DEFAULT is a plain miss.
    table.FillOnce(ListAll, "A$C");
    EXPECT_EQ(table.size(), kListed.size());
    EXPECT_EQ(table.GetConfiguration("DEFAULT"), nullptr);
    EXPECT_EQ(table.GetBufferSize("DEFAULT"), 0);
}

TEST(CatalogTableTest, ASecondFillChangesNothing)
{
    CCatalogTable table;
    table.FillOnce(ListAll, "A$B$C");
    bool listedAgain = false;
    table.FillOnce(
        [&](const CatalogStore& store) {
            listedAgain = true;
            // Another blob under a key already stored would expose an overwrite.
            store("A$B", CatalogBlob{kBytes + 9, 99});
        },
        "A$B");
    EXPECT_FALSE(listedAgain);
    ExpectFull(table);
}

// A fill that fails part way leaves nothing behind, so the next one fills
// the whole table instead of taking a partial one as done.
TEST(CatalogTableTest, AFailedFillLeavesTheTableEmptyAndTheNextOneFillsIt)
{
    for (size_t k = 1; k <= kListed.size(); ++k)
    {
        SCOPED_TRACE(k);
        CCatalogTable table;
        EXPECT_THROW(table.FillOnce(FailingAt(k), "A$B$C"), std::bad_alloc);
        ExpectEmpty(table);
        table.FillOnce(ListAll, "A$B$C");
        ExpectFull(table);
    }
}

TEST(CatalogTableTest, EachTableKeepsItsOwnMaps)
{
    CCatalogTable first;
    CCatalogTable second;
    first.FillOnce(ListAll, "A$B$C");
    ExpectEmpty(second);
    // One listed key that is also the default key gives two entries, Q and DEFAULT.
    second.FillOnce([](const CatalogStore& store) { store("Q", CatalogBlob{kBytes + 7, 3}); }, "Q");
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(second.GetConfiguration("A$B"), nullptr);
    EXPECT_EQ(first.GetConfiguration("Q"), nullptr);
    ExpectFull(first);
}

}  // namespace
