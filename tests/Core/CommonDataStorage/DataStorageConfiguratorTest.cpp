/*
 * Checks the values a newly opened store starts with, and how they depend on printer family,
 * printer type, locale and driver settings. A test sets up these inputs first and then calls Open,
 * because the defaults are worked out at that point; Default reads an item back and also requires
 * the current value to equal it. The media tests check the identifiers: ImageOf and ChecksumOf
 * recompute a record's byte image and checksum apart from the product code, and the identifiers in
 * the media collection, the catalog and the covers are held against that result.
 */
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "ISystemCapabilities.h"
#include "PrinterConfigurationServices.h"
#include "PrinterDriverSpecs.h"
#include "StoreFixture.h"

namespace
{
// Reads the default and checks that the current value equals it.
template <class T>
std::unique_ptr<T> Default(TLQ550_DataStorage* store, DATATYPE key)
{
    auto defaultValue = std::make_unique<T>();
    auto current = std::make_unique<T>();
    EXPECT_TRUE(store->getDataItemDefault(key, *defaultValue));
    EXPECT_TRUE(store->getDataItem(key, *current));
    // The current record is expected to be marked valid. Setting the same mark on the default
    // keeps this field from making the comparison fail. The returned default therefore carries the
    // mark as well.
    defaultValue->m_iValid = 1;
    EXPECT_TRUE(IsSameRecord(*defaultValue, *current)) << "current differs from default of key " << key;
    return defaultValue;
}

// Builds driver settings with just a model name and a large-sheet version. Both texts are pasted
// in without escaping, so they must not contain quotes or markup characters.
std::string Driver(const std::string& modelCode, const std::string& largeSheetVersion)
{
    return "<DeviceSpecificSettings>"
           "<Settings key=\"PSPEC_KEY_CSPRINTERMODELNAME\" value=\"" +
           modelCode +
           "\"/>"
           "<Settings key=\"PSPEC_KEY_ILARGESHEETQTV4909VERSION\" value=\"" +
           largeSheetVersion +
           "\"/>"
           "</DeviceSpecificSettings>";
}

// The media image built here from the field offsets, independently of the record's own code.
std::array<uint8_t, 516> ImageOf(const TLQ550_CMedia& media)
{
    // Starts as zeros, which then stand for the unused tail of each text, for its terminator and
    // for the last two bytes after the flags.
    std::array<uint8_t, 516> image{};
    auto put = [&image](size_t offset, uint32_t value) {
        // Writes the lowest byte first: 2230 is 0x08b6, so offset 492 gets 0xb6 and offset 493
        // gets 0x08.
        for (int i = 0; i < 4; ++i)
            image[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    const std::wstring texts[3] = {media.getName(), media.getType(), media.getColorName()};
    // Each text field takes 164 bytes, or 41 characters of four bytes, so the three end at 492,
    // where the numbers begin. The second character of the type lands at 164 + 4 = 168. A text
    // longer than 41 characters would run into the next field.
    for (size_t field = 0; field < 3; ++field)
        for (size_t i = 0; i < texts[field].size(); ++i)
            put(164 * field + 4 * i, static_cast<uint32_t>(texts[field][i]));
    put(492, static_cast<uint32_t>(media.m_iWidth));
    put(496, static_cast<uint32_t>(media.m_iLength));
    put(500, static_cast<uint32_t>(media.m_iWeight));
    put(504, static_cast<uint32_t>(media.m_iPunchCount));
    put(508, static_cast<uint32_t>(media.m_iCycleLength));
    image[512] = media.m_bIsTab;
    image[513] = media.m_bIsInsert;
    return image;
}

// Multiplies each byte, taken as signed, by its position counted from 1, and adds the products up.
// A first byte of 0xff gives -1 x 1 = -1, and a second byte of 1 gives 1 x 2 = 2. The position
// makes swapped bytes count differently, but different images can still share a sum.
int32_t ChecksumOf(const std::array<uint8_t, 516>& image)
{
    int64_t sum = 0;
    for (size_t i = 0; i < image.size(); ++i)
        sum += static_cast<int64_t>(static_cast<int8_t>(image[i])) * static_cast<int64_t>(i + 1);
    // Goes through unsigned types so that the low 32 bits are kept by a well-defined conversion.
    // With 516 bytes the sum stays below about 17.1 million in size, so nothing is cut off.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(sum)));
}
}  // namespace

using ConfiguratorTest = StoreFixture;

TEST_F(ConfiguratorTest, PerFamilyDefaults)
{
    struct Case
    {
        const char* family;
        CDataTypePrinterModel::EPrinterType type;
        const char* engine;
        PaperSizeLimits limits;
        bool tabDuplex;
        int32_t resolution;
        int32_t halftoneMode, halftone, halftoneText, halftoneGraphics;
    };
    // The limits are minimum width, maximum width, minimum height and maximum height, in tenths of
    // a millimetre: 3302 is 330.2 mm. Dovrin is the one row that allows duplex on tabs.
    const Case kCases[] = {
        // clang-format off
        {"Dovrin", CDataTypePrinterModel::PRINTERTYPE_TARNLINE, "Dovrin", {2030, 3200, 1778, 4880, PAPERSIZEUNIT_TENTH_MM},
         true, 2, 4, 9, 0, 0},
        {"MirelBlue", CDataTypePrinterModel::PRINTERTYPE_NONE, "MirelBlue", {1397, 3302, 1820, 4877, PAPERSIZEUNIT_TENTH_MM},
         false, 2, 1, 1, 0, 0},
        {"X7Q3", CDataTypePrinterModel::PRINTERTYPE_NONE, "X7Q3", {1000, 3302, 1480, 6300, PAPERSIZEUNIT_TENTH_MM},
         false, 4, 0, 1, 0, 0},
        {"MirelOrange", CDataTypePrinterModel::PRINTERTYPE_NONE, "MirelOrange", {1397, 3302, 1820, 4877, PAPERSIZEUNIT_TENTH_MM},
         false, 4, 2, 2, 0, 0},
        {"Quarn", CDataTypePrinterModel::PRINTERTYPE_ZEMRA, "Quarn", {1397, 3200, 1820, 4877, PAPERSIZEUNIT_TENTH_MM},
         false, 5, 5, 1, 8, 6},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.family);
        // The store of the previous row is destroyed before the family is switched, so that it
        // does not live on beside the tables of another family.
        TLQ550_DataStorage::DestroyInstance();
        UseFamily(c.family);
        Open(c.type);

        const auto limits = Default<CDataTypeEnginePaperLimits>(store, DT_ENGINE_PAPER_LIMITS);
        EXPECT_EQ(limits->m_limits.m_dMinWidth, c.limits.m_dMinWidth);
        EXPECT_EQ(limits->m_limits.m_dMaxWidth, c.limits.m_dMaxWidth);
        EXPECT_EQ(limits->m_limits.m_dMinHeight, c.limits.m_dMinHeight);
        EXPECT_EQ(limits->m_limits.m_dMaxHeight, c.limits.m_dMaxHeight);
        EXPECT_EQ(limits->m_limits.m_eUnit, c.limits.m_eUnit);
        EXPECT_EQ(limits->m_dLargeSheetLength, 3640.0);
        EXPECT_EQ(limits->m_eLargeSheetUnit, PAPERSIZEUNIT_TENTH_MM);

        const auto configuration =
            Default<CDataTypeCurrentPrinterConfiguration>(store, DT_CURRENT_PRINTER_CONFIGURATION);
        const std::string engine = GetFixedText(configuration->m_szEngineConfiguration);
        const std::string finisher = GetFixedText(configuration->m_szFinisherConfiguration);
        EXPECT_EQ(engine, c.engine);
        EXPECT_EQ(GetFixedText(configuration->m_szPaperInputConfiguration), "");
        // The engine has a field of its own, so the finisher part must not name it a second time.
        EXPECT_FALSE(PrinterConfigurationServices::ConfigurationContainsModule(finisher, c.engine));
        // Puts the two stored parts together again and compares them with the family's default
        // configuration in normalized form. This proves that the split lost no module. The result
        // is also the identifier the proxy must report.
        std::string joined = engine;
        PrinterConfigurationServices::AppendToConfigurationIdentifier(joined, finisher);
        EXPECT_EQ(joined, PrinterConfigurationServices::NormalizeConfigurationIdentifier(
                              CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities->GetDefaultConfiguration()));
        EXPECT_EQ(TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId(), joined);

        const auto capabilities = Default<CDataTypeSystemCapabilities>(store, DT_SYSTEM_CAPABILITIES);
        EXPECT_EQ(capabilities->m_eDuplexTab == CDataTypeSystemCapabilities::DUPLEXTAB_ALLOWED, c.tabDuplex);
        // Stapling of tabs depends on the printer type and not on the family table: it is off for
        // the Tarnline type and on for the others in this table.
        EXPECT_EQ(capabilities->m_bTabStapleAllowed, c.type == CDataTypePrinterModel::PRINTERTYPE_TARNLINE ? 0 : 1);

        const auto resolution = Default<CDataTypeResolution>(store, DT_RESOLUTION);
        EXPECT_EQ(resolution->m_eResolution, c.resolution);
        EXPECT_EQ(resolution->m_ePSResolution, c.resolution);

        const auto halftone = Default<TLQ550_CDataTypeHalftone>(store, DT_HALFTONE);
        EXPECT_EQ(halftone->m_eHalftoneMode, c.halftoneMode);
        EXPECT_EQ(halftone->m_eHalftone, c.halftone);
        EXPECT_EQ(halftone->m_eHalftoneText, c.halftoneText);
        EXPECT_EQ(halftone->m_eHalftoneGraphics, c.halftoneGraphics);
    }
}

TEST_F(ConfiguratorTest, DefaultsShared)
{
    EXPECT_EQ(Default<CDataTypeEnableColourPreSets>(store, DT_ENABLE_COLOUR_PRE_SETS)->m_bEnabled, 0);
    EXPECT_EQ(Default<CDataTypeEnableBrightnessContrast>(store, DT_ENABLE_BRIGHTNESS_CONTRAST)->m_bEnabled, 1);
    EXPECT_EQ(Default<CDataTypeImageSmoothing>(store, DT_IMAGE_SMOOTHING)->m_eImageSmoothing, 0);
    const auto mailbox = Default<CDataTypeEnableMailbox>(store, DT_ENABLE_MAILBOX);
    EXPECT_EQ(mailbox->m_eTessaryDestinationsOff, 0);
    EXPECT_EQ(mailbox->m_eMailboxDisabled, 0);
    const auto watermark = Default<CDataTypeWatermark>(store, DT_WATERMARK);
    EXPECT_EQ(GetFixedText(watermark->m_strText), L"Watermark");
    EXPECT_EQ(watermark->m_iAngle, 45);

    const auto context = Default<CDataTypeDriverContext>(store, DT_DRIVER_CONTEXT);
    EXPECT_EQ(context->m_eEmulationType, 0);
    EXPECT_EQ(context->m_strProductName, L"Blah");
    EXPECT_EQ(context->m_strVersionNumber, L"1.0.0");
    EXPECT_EQ(context->m_eConstraintMode, 0);
    EXPECT_EQ(context->m_strUiLanguage, L"US");

    const auto sizes = Default<CDataTypePaperSizesCollection>(store, DT_PAPER_SIZES_COLLECTION);
    // The size has to be right before the entries are read by index. The entries are expected in
    // the order A5, A4, A3.
    ASSERT_EQ(sizes->m_offeredPaperSizes.size(), 3u);
    EXPECT_EQ(sizes->m_offeredPaperSizes[0].m_strName, L"A5");
    EXPECT_EQ(sizes->m_offeredPaperSizes[1].m_strName, L"A4");
    EXPECT_EQ(sizes->m_offeredPaperSizes[2].m_strName, L"A3");
    EXPECT_EQ(sizes->m_offeredPaperSizes[2].m_iId, 0);

    const auto templates = Default<CDataTypeTemplateCollection>(store, DT_TEMPLATE_COLLECTION);
    ASSERT_EQ(templates->m_templates.size(), 1u);
    EXPECT_EQ(templates->m_templates[0].m_strName, L"Empty");
    EXPECT_EQ(templates->m_currentTemplate.m_strPath, L"_CUSTOM_");
    EXPECT_EQ(templates->m_currentTemplate.m_strName, L"Custom");
    EXPECT_TRUE(templates->m_currentTemplate.m_bReadOnly);
    EXPECT_TRUE(templates->m_currentTemplate.m_bCustom);
}

TEST_F(ConfiguratorTest, TemporaryMediaAndCovers)
{
    // After the three texts come width, length, weight, punch count, cycle length and the tab and
    // insert flags. 2100 by 2970 is A4 in tenths of a millimetre.
    const TLQ550_CMedia want(L"My media", L"Plain paper", L"White", 2100, 2970, 100, 0, 1, false, false);
    const auto collection = Default<CDataTypeMediaCollection>(store, DT_MEDIA_COLLECTION);
    EXPECT_TRUE(collection->m_temporaryMedia == want);
    // The identifier is computed by the test's own code, so a change of the record layout or of
    // the checksum rule shows up here. Such a change would give the same medium another
    // identifier.
    const int32_t id = ChecksumOf(ImageOf(want));
    ASSERT_EQ(collection->m_mapMedia.count(id), 1u);
    EXPECT_TRUE(collection->m_mapMedia.at(id) == want);
    EXPECT_EQ(TLQ550_CDataTypeProxyMediaCollection::GetID(want), id);

    const auto catalog = Default<CDataTypeMediaCatalog>(store, DT_MEDIA_CATALOG);
    EXPECT_EQ(catalog->m_customMedia.m_iMediaId, id);
    EXPECT_EQ(GetFixedText(catalog->m_customMedia.m_strMediaName), L"My media");
    EXPECT_EQ(GetFixedText(catalog->m_customMedia.m_strPaperSizeName), L"A4");
    // -1 marks that no medium is chosen, unlike the custom medium, which refers to the temporary
    // one.
    EXPECT_EQ(catalog->m_jobMedia.m_iMediaId, -1);

    const auto covers = Default<CDataTypeCovers>(store, DT_COVERS);
    // Both covers carry a copy of the medium's attributes beside its identifier, even though the
    // front cover is not in use by default. Whoever changes the temporary medium has to update
    // these copies too.
    for (const CDataTypeMediaAttributes* cover : {&covers->m_frontCoverMedia, &covers->m_backCoverMedia})
    {
        EXPECT_EQ(cover->m_iMediaId, id);
        EXPECT_EQ(GetFixedText(cover->m_strMediaType), L"Plain paper");
        EXPECT_EQ(GetFixedText(cover->m_strColorName), L"White");
        EXPECT_EQ(cover->m_iWeight, 100);
        EXPECT_EQ(cover->m_iWidth, 2100);
        EXPECT_EQ(cover->m_iImageableSide, 2);
        EXPECT_EQ(GetFixedText(cover->m_strSelectionName), L"");
    }
    EXPECT_EQ(covers->m_eFrontCoverUsed, 0);
}

TEST_F(ConfiguratorTest, LocaleDecidesThePaperSize)
{
    struct Case
    {
        const char* lang;
        const wchar_t* name;
        int32_t id;
    };
    // The territory decides and not the language: en_US gives Letter, en_GB gives A4. The row
    // without an encoding suffix must work as well.
    const Case kCases[] = {
        {"de_DE.UTF-8", L"A4", 9},
        {"en_US.UTF-8", L"Letter 8.5x11", 1},
        {"en_GB", L"A4", 9},
        {"es_MM.UTF-8", L"Letter 8.5x11", 1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.lang);
        // Set before Open, since the paper size is picked while the store is being filled.
        UseLocale(c.lang);
        Open(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
        const auto paper = Default<CDataTypePaperSize>(store, DT_PAPER_SIZE);
        EXPECT_EQ(GetFixedText(paper->m_strPaperSizeName), c.name);
        EXPECT_EQ(paper->m_iPaperSizeId, c.id);
        const auto scale = Default<CDataTypeScale>(store, DT_SCALE);
        EXPECT_EQ(GetFixedText(scale->m_strScaleName), c.name);
        EXPECT_EQ(scale->m_eScaleKind, 1);
        EXPECT_EQ(scale->m_iManualFactor, 100);
        // Identifier 9 belongs to A4 in this table, so the metric setting and the paper size must
        // agree.
        EXPECT_EQ(IsMetricSystem(), c.id == 9);
    }
}

TEST_F(ConfiguratorTest, LargeSheetThresholdFollowsTheStandardVersion)
{
    struct Case
    {
        const char* version;
        double want;
    };
    // Version 2 puts the threshold at 390 mm, versions 3 and 4 at 364 mm. The other settings stay
    // the same, so the difference comes from the version alone.
    for (const Case& c : {Case{"2", 3900.0}, Case{"3", 3640.0}, Case{"4", 3640.0}})
    {
        UseDriverSettings(Driver("QRNX", c.version));
        Open(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
        EXPECT_EQ(Default<CDataTypeEnginePaperLimits>(store, DT_ENGINE_PAPER_LIMITS)->m_dLargeSheetLength, c.want)
            << c.version;
    }
}

TEST_F(ConfiguratorTest, TabStaplingByPrinterType)
{
    struct Case
    {
        CDataTypePrinterModel::EPrinterType type;
        int32_t want;
    };
    const Case kCases[] = {{CDataTypePrinterModel::PRINTERTYPE_NONE, 1},
                           {CDataTypePrinterModel::PRINTERTYPE_TARNLINE, 0},
                           {CDataTypePrinterModel::PRINTERTYPE_CORVANE, 1},
                           {CDataTypePrinterModel::PRINTERTYPE_ZEMRA, 1}};
    for (const Case& c : kCases)
    {
        // Opens the store again with just the type changed, which shows that the type alone
        // decides the value.
        Open(c.type);
        EXPECT_EQ(Default<CDataTypeSystemCapabilities>(store, DT_SYSTEM_CAPABILITIES)->m_bTabStapleAllowed, c.want)
            << c.type;
    }
}

TEST_F(ConfiguratorTest, UnknownModelKeepsTheRecordDefaults)
{
    // ABCD is no known model code, so there is no capabilities object to take limits or a
    // configuration from. Opening must still succeed: the maximum width keeps the record's own
    // 9999 and the engine name stays empty.
    UseDriverSettings(Driver("ABCD", "3"));
    Open(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
    EXPECT_EQ(CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities, nullptr);
    EXPECT_EQ(Default<CDataTypeEnginePaperLimits>(store, DT_ENGINE_PAPER_LIMITS)->m_limits.m_dMaxWidth, 9999.0);
    EXPECT_EQ(GetFixedText(Default<CDataTypeCurrentPrinterConfiguration>(store, DT_CURRENT_PRINTER_CONFIGURATION)
                               ->m_szEngineConfiguration),
              "");
    EXPECT_EQ(Default<CDataTypeDriverContext>(store, DT_DRIVER_CONTEXT)->m_eConstraintMode, 0);
}

TEST(MediaIdentifierTest, ImageHasTheFieldsAtTheirOffsets)
{
    // The values are chosen to reach special cases: a character beyond ASCII, a negative length
    // and two flags that differ.
    const TLQ550_CMedia media(L"Tab \u00e9", L"Coated", L"Blue", 2230, -5, 160, 3, 5, true, false);
    const std::array<uint8_t, 516> image = media.GetByteImage();
    EXPECT_EQ(image, ImageOf(media));
    // The record's own storage is the same image on this little-endian host.
    EXPECT_EQ(std::memcmp(&media, image.data(), image.size()), 0);  // NOLINT(bugprone-suspicious-memory-comparison)
    EXPECT_EQ(image[0], 'T');
    // The accented letter is the fifth character, so it starts at 4 x 4 = 16.
    EXPECT_EQ(image[16], 0xe9);
    EXPECT_EQ(image[164], 'C');
    EXPECT_EQ(image[328], 'B');
    EXPECT_EQ(image[492], 2230 & 0xff);
    // The length -5 is 0xfffffffb, so its second byte, at 496 + 1, is 0xff. This shows that the
    // sign is carried through all four bytes.
    EXPECT_EQ(image[497], 0xff);
    EXPECT_EQ(image[508], 5);
    EXPECT_EQ(image[512], 1);
    EXPECT_EQ(image[513], 0);
    EXPECT_EQ(TLQ550_CDataTypeProxyMediaCollection::GetChecksum(media), ChecksumOf(image));
}

TEST(MediaIdentifierTest, CreateIdProbesAndSkipsTheNoneMarker)
{
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    TLQ550_CMedia a;
    a.m_strName[0] = 2;  // checksum 2 x 1
    TLQ550_CMedia b;
    b.m_strName[0] = 0x100;  // byte 1 holds 1: checksum 1 x 2
    ASSERT_EQ(TLQ550_CDataTypeProxyMediaCollection::GetChecksum(a), 2);
    ASSERT_EQ(TLQ550_CDataTypeProxyMediaCollection::GetChecksum(b), 2);
    // The first record gets its checksum 2 as identifier. The second has the same checksum but
    // other content, so it moves on to the next free number, 3. Asking again for the first finds
    // the equal entry at 2 and adds nothing, which leaves two entries.
    EXPECT_EQ(TLQ550_CDataTypeProxyMediaCollection::CreateID(a, *collection), 2);
    EXPECT_EQ(TLQ550_CDataTypeProxyMediaCollection::CreateID(b, *collection), 3);
    EXPECT_EQ(TLQ550_CDataTypeProxyMediaCollection::CreateID(a, *collection), 2);
    EXPECT_EQ(collection->m_mapMedia.size(), 2u);

    TLQ550_CMedia none;
    none.m_strName[0] = 0xff;  // checksum -1, the "no media" marker
    ASSERT_EQ(TLQ550_CDataTypeProxyMediaCollection::GetChecksum(none), -1);
    // The checksum -1 is passed over and the search goes on at 0, because a medium stored under -1
    // could not be told from no medium. The repeated call finds the entry at 0 again.
    EXPECT_EQ(TLQ550_CDataTypeProxyMediaCollection::CreateID(none, *collection), 0);
    EXPECT_EQ(TLQ550_CDataTypeProxyMediaCollection::CreateID(none, *collection), 0);
    EXPECT_EQ(collection->m_mapMedia.count(-1), 0u);
}

// Replacing the temporary medium must reach the places that refer to the old one, here both covers
// and the custom medium of the catalog. They hold copies of name, weight and colour, so a new
// identifier alone would leave them out of step.
TEST_F(ConfiguratorTest, NewTemporaryMediaIsRepointedWhereTheOldOneWasUsed)
{
    const TLQ550_CMedia old(L"My media", L"Plain paper", L"White", 2100, 2970, 100, 0, 1, false, false);
    const int32_t oldId = TLQ550_CDataTypeProxyMediaCollection::GetID(old);
    // -1 would mean that the default medium was not found, and the comparison with the new
    // identifier below would then prove nothing.
    ASSERT_NE(oldId, -1);
    const TLQ550_CMedia media(L"Heavy", L"Coated", L"Ivory", 2970, 4200, 250, 0, 1, false, false);
    const int32_t id = TLQ550_CDataTypeProxyMediaCollection::SetTemporaryMedia(media, DS_DIALOG);
    // The new identifier equals the plain checksum, so no other medium was in its place.
    EXPECT_EQ(id, ChecksumOf(ImageOf(media)));
    EXPECT_NE(id, oldId);

    TLQ550_CMedia stored;
    ASSERT_TRUE(TLQ550_CDataTypeProxyMediaCollection::TryGetTemporaryMedia(stored));
    EXPECT_TRUE(stored == media);
    CDataTypeCovers covers;
    ASSERT_TRUE(store->getDataItem(DT_COVERS, covers));
    EXPECT_EQ(covers.m_frontCoverMedia.m_iMediaId, id);
    EXPECT_EQ(GetFixedText(covers.m_backCoverMedia.m_strMediaName), L"Heavy");
    EXPECT_EQ(covers.m_backCoverMedia.m_iWeight, 250);
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    ASSERT_TRUE(store->getDataItem(DT_MEDIA_CATALOG, *catalog));
    EXPECT_EQ(catalog->m_customMedia.m_iMediaId, id);
    EXPECT_EQ(GetFixedText(catalog->m_customMedia.m_strColorName), L"Ivory");

    // Both media stay known by id; -1 is never found.
    TLQ550_CMedia found;
    // Replacing the temporary medium leaves the old entry in the collection, so an identifier
    // saved earlier still leads to its medium.
    EXPECT_TRUE(TLQ550_CDataTypeProxyMediaCollection::TryGetMedia(oldId, found));
    EXPECT_TRUE(found == old);
    EXPECT_FALSE(TLQ550_CDataTypeProxyMediaCollection::TryGetMedia(-1, found));
}
