/*
 * Checks the paper size functions: lookup of sizes by name, conversion between the display unit
 * and the model's tenths of a millimetre, and the size limits offered to the user. The locale
 * picks the display unit, hundredths of an inch for en_US and tenths of a millimetre for de_DE, so
 * the conversion and limit tests set it through the environment before they ask. The limits come
 * from a record in the process-wide data store, or from fixed values while no store exists. The
 * fallback test therefore needs the store pointer to be null, and the store test destroys its
 * store at the end.
 */
#include "PaperSize.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CRendererConstraintHandler.h"
#include "DataStorage.h"
#include "ScopedEnv.h"
#include "SystemUtils.h"
#include "TempFolder.h"

// This program's constraint handler: the filter's pass-through one.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return CRendererConstraintHandler::GetConstraintHandler(pCapabilities);
}

namespace
{

// LC_ALL and LC_MEASUREMENT outrank LANG, so both are passed as null to let lang decide. Callers
// keep the result in a variable, because the setting is tied to the lifetime of that object.
ScopedEnv Locale(const char* lang)
{
    return ScopedEnv({{"LC_ALL", nullptr}, {"LC_MEASUREMENT", nullptr}, {"LANG", lang}});
}

TEST(PaperSizeTest, NamedSizesAtSinglePrecision)
{
    struct Case
    {
        const char* name;
        EPaperSizeUnit unit;
        double width, height;
    };
    // An unknown name falls back to the A4 size, while an empty name gives 0 by 0. The Letter
    // sizes in millimetres are expected as floats widened to double, since 215.9 as a double lies
    // too far away for EXPECT_DOUBLE_EQ.
    const Case kCases[] = {
        {"A4", PAPERSIZEUNIT_MM, 210, 297},
        {"A3", PAPERSIZEUNIT_MM, 297, 420},
        {"no such paper", PAPERSIZEUNIT_MM, 210, 297},
        {"", PAPERSIZEUNIT_MM, 0, 0},
        {"Letter", PAPERSIZEUNIT_MM, static_cast<float>(215.9), static_cast<float>(279.4)},
        {"Letter", PAPERSIZEUNIT_INCH, 8.5, 11},
    };
    for (const Case& c : kCases)
    {
        const TLQ550_PaperSize::Size size = TLQ550_PaperSize::getPaperSize(c.name, c.unit);
        EXPECT_DOUBLE_EQ(c.width, size.width) << c.name;
        EXPECT_DOUBLE_EQ(c.height, size.height) << c.name;
    }
    // Exact comparison: this is the float nearest to 215.9, written out as a double.
    EXPECT_EQ(215.89999389648438, TLQ550_PaperSize::getPaperSizeInMilimeters("Letter").width);
    EXPECT_DOUBLE_EQ(11, TLQ550_PaperSize::getPaperSizeInInches("Letter").height);
}

TEST(PaperSizeTest, ConversionsFollowTheLocale)
{
    struct Case
    {
        const char* lang;
        int display;  // in the display unit
        int model;    // tenths of a millimetre
    };
    // Display to model.
    const Case kToModel[] = {
        {"en_US.UTF-8", 850, 2159}, {"en_US.UTF-8", 1100, 2794}, {"en_US.UTF-8", 1, 3},     {"en_US.UTF-8", -10, -25},
        {"en_US.UTF-8", 0, 0},      {"de_DE.UTF-8", 850, 850},   {"de_DE.UTF-8", -10, -10},
    };
    for (const Case& c : kToModel)
    {
        // One display unit is 2.54 model units in the US locale, rounded to the nearest: 850 gives
        // 2159, 1 gives 2.54 and so 3, -10 gives -25.4 and so -25.
        ScopedEnv env = Locale(c.lang);
        EXPECT_EQ(c.model, TLQ550_PaperSize::dataModelMetricValueBasedOnDisplayInput(c.display))
            << c.lang << " " << c.display;
    }
    // Model to display.
    const Case kToDisplay[] = {
        {"en_US.UTF-8", 850, 2159},
        {"en_US.UTF-8", 827, 2100},
        {"en_US.UTF-8", 1169, 2970},
        {"en_US.UTF-8", 0, 0},
        {"de_DE.UTF-8", 2159, 2159},
        {"de_DE.UTF-8", 2100, 2100},
        // No 32-bit overflow for large lengths.
        {"en_US.UTF-8", 11811024, 30000000},
    };
    for (const Case& c : kToDisplay)
    {
        // The way back divides by 2.54: 2100 gives 826.77 and so 827. For 30000000 a
        // multiplication by 100 would already pass the 32-bit limit of 2147483647.
        ScopedEnv env = Locale(c.lang);
        EXPECT_EQ(c.display, TLQ550_PaperSize::displayValueBasedOnMetricInput(c.model)) << c.lang << " " << c.model;
    }
}

TEST(PaperSizeTest, FallbackLimitsWithoutAStore)
{
    ASSERT_EQ(nullptr, SDataStorageContainer::m_pTheDataStorageObject);
    struct Case
    {
        const char* lang;
        int maxWidth, maxHeight;
    };
    // Both rows are the same fallback of 9999 tenths of a millimetre; 9999 / 2.54 is 3936.6, shown
    // as 3937.
    const Case kCases[] = {{"de_DE.UTF-8", 9999, 9999}, {"en_US.UTF-8", 3937, 3937}};
    for (const Case& c : kCases)
    {
        ScopedEnv env = Locale(c.lang);
        EXPECT_EQ(0, TLQ550_PaperSize::getPaperSizeLimitsMinWidth()) << c.lang;
        EXPECT_EQ(c.maxWidth, TLQ550_PaperSize::getPaperSizeLimitsMaxWidth()) << c.lang;
        EXPECT_EQ(0, TLQ550_PaperSize::getPaperSizeLimitsMinHeight()) << c.lang;
        EXPECT_EQ(c.maxHeight, TLQ550_PaperSize::getPaperSizeLimitsMaxHeight()) << c.lang;
    }
    // Asking created no store.
    EXPECT_EQ(nullptr, SDataStorageContainer::m_pTheDataStorageObject);
}

TEST(PaperSizeTest, LimitsOfTheStore)
{
    TempFolder folder;
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(folder.path()) / "Contents" / "Resources";
    fs::create_directories(resources);
    fs::copy_file(fs::path(OSPREL_SOURCE_DIR) / "resources" / "Quarn" / "DeviceSpecificSettings.xml",
                  resources / "DeviceSpecificSettings.xml");
    TLQ550_SystemUtils::appBundle = nullptr;
    TLQ550_SystemUtils::appBundlePath = folder.path();
    // Stays in force for the whole test. The loop overrides it for one pass at a time, and the
    // last check after the loop relies on the metric unit again.
    ScopedEnv metric = Locale("de_DE.UTF-8");
    TLQ550_DataStorage* store = TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
    ASSERT_NE(nullptr, store);
    CDataTypeEnginePaperLimits record;
    // The order is minimum width, maximum width, minimum height, maximum height, then the unit of
    // the four numbers.
    record.m_limits = {1000, 3300, 1480, 4880, PAPERSIZEUNIT_TENTH_MM};
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_ENGINE_PAPER_LIMITS, record));
    struct Case
    {
        const char* lang;
        int minWidth, maxWidth, minHeight, maxHeight;
    };
    const Case kCases[] = {
        {"de_DE.UTF-8", 1000, 3300, 1480, 4880},
        {"en_US.UTF-8", 394, 1299, 583, 1921},
    };
    for (const Case& c : kCases)
    {
        ScopedEnv env = Locale(c.lang);
        EXPECT_EQ(c.minWidth, TLQ550_PaperSize::getPaperSizeLimitsMinWidth()) << c.lang;
        EXPECT_EQ(c.maxWidth, TLQ550_PaperSize::getPaperSizeLimitsMaxWidth()) << c.lang;
        EXPECT_EQ(c.minHeight, TLQ550_PaperSize::getPaperSizeLimitsMinHeight()) << c.lang;
        EXPECT_EQ(c.maxHeight, TLQ550_PaperSize::getPaperSizeLimitsMaxHeight()) << c.lang;
    }
    // A record in millimetres still shows in tenths of a millimetre.
    record.m_limits = {100, 330, 148, 488, PAPERSIZEUNIT_MM};
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_ENGINE_PAPER_LIMITS, record));
    EXPECT_EQ(3300, TLQ550_PaperSize::getPaperSizeLimitsMaxWidth());
    // The store and the bundle path are static, so they would otherwise outlive the test and its
    // temporary folder.
    TLQ550_DataStorage::DestroyInstance();
    TLQ550_SystemUtils::appBundlePath.clear();
}

}  // namespace
