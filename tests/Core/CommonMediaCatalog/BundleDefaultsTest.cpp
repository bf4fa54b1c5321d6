// The default documents every bundle ships for the printer's media catalog,
// media usage, document boxes and colour set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CMediaCatalog.h"
#include "StringServices.h"
#include "SystemUtils.h"
#include "XMLChildScope.h"
#include "XMLMarkupWrap.h"

namespace
{

namespace fs = std::filesystem;

// Each name is both the test parameter and the name of a bundle folder, so a family added here
// needs its built bundle in the binary directory.
const char* const kFamilies[] = {"Dovrin", "MirelBlue", "X7Q3", "MirelOrange", "Quarn"};

// A file that cannot be opened reads as an empty string. Equal contents therefore do not prove
// that a file exists, which is why the copy is checked separately.
std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bundle path is a static that the lookup of the defaults reads, so SetUp points it at the
// family's bundle and TearDown clears it again, lest a later test in the same process find this
// bundle.
class BundleDefaultsTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        TLQ550_SystemUtils::appBundlePath = std::string(OSPREL_BINARY_DIR) + "/" + GetParam() + ".bundle";
    }
    void TearDown() override { TLQ550_SystemUtils::appBundlePath.clear(); }

    // A default that cannot be read is recorded as a failure but the caller still gets a string;
    // the assertions on the opened document then end the test.
    std::wstring Default(TLQ550_SystemUtils::ECacheFileTypes kind)
    {
        std::string bytes;
        EXPECT_TRUE(TLQ550_SystemUtils::TryReadDefaultCache(kind, bytes)) << kind;
        return stringToWString(bytes);
    }
};

TEST_P(BundleDefaultsTest, EachDefaultIsARealCopyOfTheSharedFile)
{
    for (const char* name : {"Cat.Vek", "Mus.Vek", "Qmx.Vek", "Col.Vek"})
    {
        const fs::path copy = fs::path(TLQ550_SystemUtils::appBundlePath) / "Contents" / "Resources" / name;
        SCOPED_TRACE(copy.string());
        // symlink_status looks at the entry itself and does not follow it, so a link to the shared
        // file fails here even though its contents would match.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy)));
        EXPECT_EQ(Contents(copy), Contents(fs::path(OSPREL_SOURCE_DIR) / "resources" / "shared" / name));
    }
}

TEST_P(BundleDefaultsTest, MediaCatalogHoldsPlainStandardMedia)
{
    CMediaCatalog catalog(Default(TLQ550_SystemUtils::CACHEFILE_MEDIACATALOG), false);
    CMediaIterator* it = catalog.openCatalog();
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->kind(), CMediaIterator::DOCUMENT_MEDIA_CATALOG);
    struct Want
    {
        const wchar_t* name;
        int width, length, weight;
    };
    // Sizes are in tenths of a millimetre: A4 is 210 by 297 mm, hence 2100 and 2970, and Letter is
    // 215.9 by 279.4 mm, hence 2159 and 2794. The order is that of the document, because the loop
    // takes one entry per row.
    const Want kWant[] = {{L"Plain A4", 2100, 2970, 80},
                          {L"Plain A3", 2970, 4200, 80},
                          {L"Plain Letter", 2159, 2794, 75},
                          {L"Plain A4 100", 2100, 2970, 100}};
    for (const Want& w : kWant)
    {
        ASSERT_TRUE(it->nextMedia()) << stringFromWString(w.name);
        const CMCMedia m = it->getMedia();
        EXPECT_EQ(m.getName(), w.name);
        EXPECT_EQ(m.getDescription(), L"Plain paper");
        EXPECT_EQ(m.getColorName(), L"White");
        EXPECT_EQ(m.getWidth(), w.width);
        EXPECT_EQ(m.getLength(), w.length);
        EXPECT_EQ(m.getWeight(), w.weight);
        EXPECT_EQ(m.getPunchCount(), 0);
        EXPECT_EQ(m.getCycleLength(), 1);
        EXPECT_FALSE(m.getIsTab() || m.getIsInsert() || m.getDefaultFrontCover() || m.getDefaultRearCover());
    }
    // A fifth entry in the shipped catalog would fail here, so a new medium must be added to the
    // table as well.
    EXPECT_FALSE(it->nextMedia());
}

TEST_P(BundleDefaultsTest, MediaUsageNamesNoCovers)
{
    CMediaCatalog usage(Default(TLQ550_SystemUtils::CACHEFILE_MEDIAUSAGE), false);
    CMediaIterator* it = usage.openCatalog();
    ASSERT_NE(it, nullptr);
    // An unrecognised document also yields no media, so the kind has to be checked for the empty
    // list to mean anything.
    EXPECT_EQ(it->kind(), CMediaIterator::DOCUMENT_MEDIA_USAGE);
    EXPECT_FALSE(it->nextMedia());
}

TEST_P(BundleDefaultsTest, DocumentBoxesAreNone)
{
    XMLMarkup markup;
    // Parsing is asserted first because a search in a document that failed to load would come back
    // false as well.
    ASSERT_TRUE(markup.SetDoc(Default(TLQ550_SystemUtils::CACHEFILE_TESSARY)));
    EXPECT_FALSE(markup.FindChildElem(L"Tessary"));
}

TEST_P(BundleDefaultsTest, ColourSetListsTheStoreDefaultsAndOnePreset)
{
    XMLMarkup markup;
    ASSERT_TRUE(markup.SetDoc(Default(TLQ550_SystemUtils::CACHEFILE_COLOURSET)));
    ASSERT_TRUE(markup.FindElem(L"coloursettings"));
    // Each call resets the cursor first, since the call before left it inside another section. A
    // missing section gives an empty list, and an entry without text is kept as an empty name so
    // that it still counts.
    auto listed = [&markup](const wchar_t* section, const wchar_t* entry) {
        std::vector<std::wstring> names;
        markup.ResetPos();
        if (!markup.FindChildElem(section))
            return names;
        XMLChildScope scope(markup);
        std::wstring text;
        while (scope.Find(entry))
            names.push_back(scope.Text(text) ? text : L"");
        return names;
    };
    EXPECT_EQ(listed(L"rgbprofiles", L"profile"), std::vector<std::wstring>{L"sRGB"});
    EXPECT_EQ(listed(L"cmykprofiles", L"profile"), std::vector<std::wstring>{L"FOGRA39_Coated"});
    EXPECT_EQ(listed(L"colourmodes", L"colourmode").size(), 1u);
}

// Runs the five tests above once per family, 25 runs in all.
INSTANTIATE_TEST_SUITE_P(Families, BundleDefaultsTest, ::testing::ValuesIn(kFamilies));

}  // namespace
