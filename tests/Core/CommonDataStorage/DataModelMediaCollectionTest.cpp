/*
 * Checks how the media proxy numbers, stores, finds and names media. Ids start from a checksum of
 * the media and step upward when that number is taken. The proxy calls receive no store argument,
 * yet what they change is read back through the fixture's store, so both sides work on the same
 * data. Where a test prepares a record itself, it reads a copy, edits it and writes it back with
 * setDataItem, and the proxy call under test comes after that.
 */
#include <memory>

#include <gtest/gtest.h>

#include "DataModelTestSupport.h"
#include "PaperSizeServices.h"

namespace
{
typedef TLQ550_CDataTypeProxyMediaCollection Proxy;

const TLQ550_CMedia kPlain(L"Plain", L"", L"White", 2100, 2970, 80, 0, 1, false, false);
const TLQ550_CMedia kHeavy(L"Heavy", L"Coated", L"", 2100, 2970, 250, 0, 1, false, false);

// Each call reads a new copy from the store, so call it again after a proxy call that may have
// changed the list.
std::unique_ptr<CDataTypeMediaCollection> Collection(TLQ550_DataStorage* store)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    store->getDataItem(DT_MEDIA_COLLECTION, *collection);
    return collection;
}

using MediaCollectionTest = ModelFixture;

TEST_F(MediaCollectionTest, CreateIdProbesPastAnOccupiedChecksum)
{
    CDataTypeMediaCollection collection;
    const int32_t checksum = Proxy::GetChecksum(kPlain);
    // Puts a different media on the checksum of kPlain, so CreateID has to step on to the next
    // number.
    collection.m_mapMedia[checksum] = kHeavy;
    EXPECT_EQ(Proxy::CreateID(kPlain, collection), checksum + 1);
    // A probe does not compare: the same media again lands on a new id.
    EXPECT_EQ(Proxy::CreateID(kPlain, collection), checksum + 2);

    CDataTypeMediaCollection fresh;
    // Here the checksum slot is empty and then holds kPlain itself, so the second call reuses the
    // id and the map keeps one entry. The comparison is made at the checksum slot and not at the
    // slots probed after it, which is why the calls above gave +1 and then +2.
    EXPECT_EQ(Proxy::CreateID(kPlain, fresh), checksum);
    EXPECT_EQ(Proxy::CreateID(kPlain, fresh), checksum);
    EXPECT_EQ(fresh.m_mapMedia.size(), 1u);
}

TEST_F(MediaCollectionTest, AddMediaKeepsTheListFreeOfDuplicates)
{
    const int32_t id = Proxy::AddMedia(kPlain, DS_UI_INTERNAL);
    EXPECT_EQ(Proxy::AddMedia(kPlain, DS_UI_INTERNAL), id);
    EXPECT_EQ(Collection(store)->m_vecMedia.size(), 1u);
    EXPECT_EQ(Proxy::GetID(kPlain), id);
    EXPECT_EQ(Proxy::GetID(kHeavy), -1);
}

TEST_F(MediaCollectionTest, MediaFromThePrinterReplaceTheListButNotWithNothing)
{
    Proxy::AddMedia(kPlain, DS_UI_INTERNAL);
    // An empty list is refused and kPlain stays. The non-empty list below replaces the stored one
    // as a whole, so kPlain is gone and not merged.
    EXPECT_FALSE(Proxy::AddMediaFromBiDi({}));
    EXPECT_EQ(Collection(store)->m_vecMedia, std::vector<TLQ550_CMedia>{kPlain});
    EXPECT_TRUE(Proxy::AddMediaFromBiDi({kHeavy}));
    EXPECT_EQ(Collection(store)->m_vecMedia, std::vector<TLQ550_CMedia>{kHeavy});
    EXPECT_NE(Proxy::GetID(kHeavy), -1);
}

TEST_F(MediaCollectionTest, FindingMediaById)
{
    TLQ550_CMedia found;
    // Every fresh attribute record carries id -1: it is never found.
    EXPECT_FALSE(Proxy::TryGetMedia(-1, found));
    EXPECT_FALSE(Proxy::TryGetMedia(12345, found));

    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    store->getDataItem(DT_MEDIA_CATALOG, *catalog);
    // The id 777 is written to a catalog slot and not to the collection, so the lookups below
    // succeed only if they search the catalog records too.
    Proxy::GetMediaAttributes(777, kHeavy, catalog->m_catalogMedia[3]);
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_MEDIA_CATALOG, *catalog));
    ASSERT_TRUE(Proxy::TryGetMedia(777, found));
    EXPECT_EQ(found, kHeavy);

    CDataTypeMediaAttributes record;
    EXPECT_TRUE(Proxy::TryGetMediaAttributes(777, record));
    EXPECT_EQ(record.m_iMediaId, 777);
    EXPECT_EQ(GetFixedText(record.m_strMediaName), L"Heavy");
    EXPECT_EQ(record.m_iImageableSide, 2);
}

TEST_F(MediaCollectionTest, NewTemporaryMediaIsRepointedInCoversAndCatalog)
{
    const int32_t first = Proxy::SetTemporaryMedia(kPlain, DS_UI_INTERNAL);
    auto covers = std::make_unique<CDataTypeCovers>();
    store->getDataItem(DT_COVERS, *covers);
    ASSERT_TRUE(Proxy::TryGetMediaAttributes(first, covers->m_backCoverMedia));
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_COVERS, *covers));

    // A new temporary media gets a new id, and records that still held the old one are rewritten.
    // The name is checked with the id because a cover with the new id and the old name would
    // contradict itself.
    const int32_t second = Proxy::SetTemporaryMedia(kHeavy, DS_UI_INTERNAL);
    ASSERT_NE(second, first);
    store->getDataItem(DT_COVERS, *covers);
    EXPECT_EQ(covers->m_backCoverMedia.m_iMediaId, second);
    EXPECT_EQ(GetFixedText(covers->m_backCoverMedia.m_strMediaName), L"Heavy");
    TLQ550_CMedia temporary;
    EXPECT_TRUE(Proxy::TryGetTemporaryMedia(temporary));
    EXPECT_EQ(temporary, kHeavy);
    EXPECT_FALSE(Proxy::ReplaceMedia(424242, second, DS_UI_INTERNAL));
}

TEST_F(MediaCollectionTest, DefaultCoverMediaReplacesAnUnusedCoverShowingTheTemporaryMedia)
{
    const int32_t temporaryId = Proxy::SetTemporaryMedia(kPlain, DS_UI_INTERNAL);
    auto covers = std::make_unique<CDataTypeCovers>();
    store->getDataItem(DT_COVERS, *covers);
    covers->m_frontCoverMedia.m_iMediaId = temporaryId;
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_COVERS, *covers));
    // Current and default covers now both point at the temporary media, so the checks below can
    // tell whether both were moved to the new id.
    ASSERT_TRUE(store->modifyDefault(DT_COVERS, *covers));

    const int32_t id = Proxy::SetDefaultFrontCoverMedia(kHeavy, DS_UI_INTERNAL);
    store->getDataItem(DT_COVERS, *covers);
    EXPECT_EQ(covers->m_frontCoverMedia.m_iMediaId, id);
    auto defaults = std::make_unique<CDataTypeCovers>();
    store->getDataItemDefault(DT_COVERS, *defaults);
    EXPECT_EQ(defaults->m_frontCoverMedia.m_iMediaId, id);
    TLQ550_CMedia media;
    EXPECT_TRUE(Proxy::TryGetDefaultFrontCoverMedia(media));
    EXPECT_EQ(media, kHeavy);
    EXPECT_FALSE(Proxy::TryGetDefaultBackCoverMedia(media));
}

TEST_F(MediaCollectionTest, DefaultAndUserDefinedMedia)
{
    EXPECT_TRUE(Proxy::MediaHasDefaultMediaAttr(TLQ550_CMedia(L"Automatic", L"", L"", 0, 0, 80, 0, 1, false, false)));
    EXPECT_FALSE(Proxy::MediaHasDefaultMediaAttr(kPlain));
    EXPECT_FALSE(Proxy::MediaHasDefaultMediaAttr(TLQ550_CMedia()));
    EXPECT_TRUE(Proxy::IsUserDefinedMedia(kPlain));
    EXPECT_FALSE(Proxy::IsUserDefinedMedia(TLQ550_CMedia(L"", L"T", L"", 0, 0, 80, 0, 1, false, false)));
}

// Sizes are in tenths of a millimetre, so 2100 by 2970 is A4. Building the expected size text with
// the same service keeps these tests about its place in the name, not its spelling.
std::wstring SizeName(int width, int length, EPaperSizeUnit unit)
{
    std::wstring name;
    PaperSizeServices::GetPaperSizeQTVName(width, length, name, PAPERSIZEUNIT_TENTH_MM, unit, 1);
    return name;
}

TEST_F(MediaCollectionTest, DisplayNames)
{
    struct Case
    {
        const char* locale;
        TLQ550_CMedia media;
        std::wstring want;
    };
    const std::wstring a4mm = SizeName(2100, 2970, PAPERSIZEUNIT_MM);
    const std::wstring a4inch = SizeName(2100, 2970, PAPERSIZEUNIT_INCH);
    // Parts appear in a fixed order, and a part whose value is empty or zero is left out, as is a
    // cyclic count of 1. A missing name becomes one space. Row five has a length but no width and
    // so shows no size. In the US locale 162 g/m2 is given as 43 lb bond and 163 g/m2 as 90 lb
    // index, so these two rows sit on either side of the switch.
    const Case cases[] = {
        // clang-format off
        {"de_DE.UTF-8", TLQ550_CMedia(), L" "},
        {"de_DE.UTF-8", kPlain, L"Plain, " + a4mm + L", 80 g/m2, White"},
        {"en_US.UTF-8", TLQ550_CMedia(L"", L"", L"", 2100, 2970, 0, 0, 1, true, false), L" " + a4inch + L", Tab inclusive"},
        {"en_US.UTF-8", TLQ550_CMedia(L"B", L"", L"", 0, 0, 162, 0, 1, false, false), L"B, 43 lb bond"},
        {"en_US.UTF-8", TLQ550_CMedia(L"I", L"", L"", 0, 2970, 163, 0, 1, false, false), L"I, 90 lb index"},
        {"de_DE.UTF-8", TLQ550_CMedia(L"All", L"Tab", L"Blue", 0, 0, 120, 3, 5, true, true),
         L"All, Tab inclusive, Insert, Cyclic (5), 120 g/m2, Tab, Blue, Punched 3"},
        // clang-format on
    };
    for (const Case& c : cases)
    {
        UseLocale(c.locale);
        EXPECT_EQ(Proxy::GetMediaDisplayName(c.media), c.want) << stringFromWString(c.want);
    }
}
}  // namespace
