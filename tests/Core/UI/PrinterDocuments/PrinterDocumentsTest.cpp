/*
 * Feeds XML texts to the media catalogue, media usage, destination and colour set parsers and
 * reads the outcome back from the data store. The fixture builds a new bridge before each test and
 * hands out the bridge's data model in two forms, as the interface that two of the parsers take
 * and as the concrete store that the checks query. The two media parsers take no model argument,
 * yet their results are looked up in the same store or through the media collection proxy. Many
 * documents run twice, indented and with the white space between tags removed, and must give the
 * same result both times.
 */
#include "PrinterDocuments.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "CRendererConstraintHandler.h"
#include "DataStorage.h"
#include "DataTypesProxy.h"
#include "MacDataModelInterface.h"
#include "StringServices.h"
#include "SystemUtils.h"

// The header only declares this static member, so the program needs one definition of it to link.
// A new handler is made on each call.
INewConstraintHandler* INewConstraintHandler::GetConstraintHandler(ISystemCapabilities* pCapabilities)
{
    return new CRendererConstraintHandler(pCapabilities);
}

namespace
{
// OSPREL_BINARY_DIR comes from the build settings, so the bundle must lie in the build directory
// before these tests run.
const std::string kDovrinBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kDovrinModel = "Vek Tarnline 3230 PS";

// Turns white space between a closing and an opening bracket into nothing, so a parser meets no
// blank text nodes between elements. Text with words in it keeps its spaces: "relative
// colorimetric" stays as it is, while an element that holds only a line break becomes empty.
std::wstring Compact(const std::wstring& text)
{
    return std::regex_replace(text, std::wregex(L">\\s+<"), L"><");
}

class PrinterDocumentsTest : public ::testing::Test
{
protected:
    // A new bridge for each test, built from the model name and the bundle path.
    void SetUp() override { bridge.reset(new MacDataModelInterface(kDovrinModel, kDovrinBundle, nullptr)); }
    void TearDown() override
    {
        // The bridge goes first and the bundle path after it. The path is static and outlives the
        // fixture object, so without the clearing it would carry over into the next test of this
        // program.
        bridge.reset();
        TLQ550_SystemUtils::appBundlePath.clear();
    }
    IDataModel& Model() { return *bridge->getDataModelInterfacePointer(); }
    // The cast is not checked at run time: it holds only as long as the bridge's model really is a
    // TLQ550_DataStorage.
    TLQ550_DataStorage& Store() { return *static_cast<TLQ550_DataStorage*>(bridge->getDataModelInterfacePointer()); }
    // Fetches a copy of one record from the store. The caller must pair the type with its
    // DATATYPE, as the compiler can't check that the two belong together.
    template <class T>
    T Item(DATATYPE eDataType)
    {
        T record;
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failure the caller goes on with the record as it then is.
        EXPECT_TRUE(Store().getDataItem(eDataType, record));
        return record;
    }
    // The names in the order of the stored vector, so that a test can check order and content in
    // one comparison.
    std::vector<std::wstring> PrinterMediaNames()
    {
        std::vector<std::wstring> names;
        for (const TLQ550_CMedia& media : Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION).m_vecMedia)
            names.push_back(media.getName());
        return names;
    }
    std::vector<std::wstring> Destinations()
    {
        return Item<CDataTypeTessaryDestinations>(DT_TESSARY_DESTINATIONS).m_destinations;
    }

    // Model() and Store() get their references through this pointer, so they can be called only
    // between SetUp and TearDown.
    std::unique_ptr<MacDataModelInterface> bridge;
};

// Ten characters more than the 40 that the stored list shows, so the cut is visible in the checks.
const std::wstring kLongName = L"Heavy coated gloss 300 with a name of fifty chars.";  // 50

// One catalogue entry in which only name and weight vary. The fixed parts are the ones the first
// test compares: 3200 by 4500 in units of 0.1mm, coated, white, and a tab medium with a cycle of
// 5.
std::wstring MediaItem(const std::wstring& name, int weight)
{
    return L"  <MediaItem>\n    <MediaIdentification>\n      <MediaName>" + name +
           L"</MediaName>\n      <MediaType>\n        <StandardMediaType>Coated</StandardMediaType>\n"
           L"      </MediaType>\n      <MediaSize>\n        <MediaWidth>3200</MediaWidth>\n"
           L"        <MediaHeight>4500</MediaHeight>\n        <MediaSizeUnit>0.1mm</MediaSizeUnit>\n"
           L"      </MediaSize>\n      <MediaWeight>\n        <Weight>" +
           std::to_wstring(weight) +
           L"</Weight>\n      </MediaWeight>\n      <MediaColor>\n        <StandardColor>White</StandardColor>\n"
           L"      </MediaColor>\n      <TabMedia>TabInclusive</TabMedia>\n      <CycleLength>5</CycleLength>\n"
           L"    </MediaIdentification>\n  </MediaItem>\n";
}

// Checks that a catalogue replaces the list, that names are cut to 40 characters, that a repeated
// answer changes nothing, and that unusable answers leave the list alone.
TEST_F(PrinterDocumentsTest, MediaCatalogBecomesThePrintersMediaList)
{
    // Guards the test data: with a shorter name the substr(0, 40) below could pass without any
    // cut.
    ASSERT_EQ(kLongName.size(), 50u);
    const std::wstring text =
        L"<MediaCatalog>\n" + MediaItem(kLongName, 300) + MediaItem(L"Tabs", 160) + L"</MediaCatalog>";
    for (const std::wstring& doc : {text, Compact(text)})
    {
        // A different list goes in before each pass. If the parser added to the list and did not
        // replace it, "Other" would show up in the names below.
        ASSERT_TRUE(
            ParseMediaCatalogToDataModel(Compact(L"<MediaCatalog>" + MediaItem(L"Other", 80) + L"</MediaCatalog>")));
        ASSERT_TRUE(ParseMediaCatalogToDataModel(doc));
        EXPECT_EQ(PrinterMediaNames(), (std::vector<std::wstring>{kLongName.substr(0, 40), L"Tabs"}));
        const TLQ550_CMedia first = Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION).m_vecMedia.at(0);
        // The expected medium is built from the full 50-character name and must still equal the
        // stored one, whose name has 40. Width and height arrive as written, 3200 and 4500, since
        // the document's unit is already 0.1mm.
        EXPECT_EQ(first, TLQ550_CMedia(kLongName, L"Coated", L"White", 3200, 4500, 300, 0, 5, true, false));
    }
    // The same answer again leaves the collection as the first one left it.
    const CDataTypeMediaCollection once = Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    ASSERT_TRUE(ParseMediaCatalogToDataModel(text));
    const CDataTypeMediaCollection twice = Item<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    // The collection holds its media in a vector and in a map, and both must come out the same
    // after the second parse.
    EXPECT_TRUE(once.m_vecMedia == twice.m_vecMedia);
    EXPECT_TRUE(once.m_mapMedia == twice.m_mapMedia);

    // Nothing to list, or no media catalog at all: the list stays.
    EXPECT_TRUE(ParseMediaCatalogToDataModel(L"<MediaCatalog/>"));
    // An empty catalogue above counts as parsed, whereas another root element or text that is no
    // XML gives false.
    EXPECT_FALSE(ParseMediaCatalogToDataModel(L"<html><body>500 Internal Server Error</body></html>"));
    EXPECT_FALSE(ParseMediaCatalogToDataModel(L"<MediaUsage/>"));
    EXPECT_FALSE(ParseMediaCatalogToDataModel(L"garbage"));
    EXPECT_EQ(PrinterMediaNames(), (std::vector<std::wstring>{kLongName.substr(0, 40), L"Tabs"}));
}

// Checks which usage entries set the default covers and that the last entry of a kind wins.
TEST_F(PrinterDocumentsTest, MediaUsageSetsTheDefaultCovers)
{
    // Builds one usage entry: the usage word first, then the medium's name inside its
    // identification.
    auto use = [](const wchar_t* usage, const std::wstring& name) {
        return L"<UseOfMedia>\n<UsageItem>" + std::wstring(usage) + L"</UsageItem>\n<MediaIdentification><MediaName>" +
               name + L"</MediaName></MediaIdentification>\n</UseOfMedia>\n";
    };
    // Two front covers are given with other entries between them, and "Other" is a usage that must
    // not touch either cover.
    const std::wstring text = L"<MediaUsage>\n" + use(L"DefaultFrontCover", L"Front 1") +
                              use(L"DefaultBackCover", L"Back") + use(L"Other", L"Neither") +
                              use(L"DefaultFrontCover", L"Front 2") + L"</MediaUsage>";
    for (const std::wstring& doc : {text, Compact(text)})
    {
        ASSERT_TRUE(ParseMediaUsageToDataModel(doc));
        TLQ550_CMedia front, back;
        ASSERT_TRUE(TLQ550_CDataTypeProxyMediaCollection::TryGetDefaultFrontCoverMedia(front));
        ASSERT_TRUE(TLQ550_CDataTypeProxyMediaCollection::TryGetDefaultBackCoverMedia(back));
        // "Front 2" comes after "Front 1" in the document and so replaces it.
        EXPECT_EQ(front.getName(), L"Front 2");
        EXPECT_EQ(back.getName(), L"Back");
    }
    // This document has a medium name inside a MediaIdentification too, but under the root of a
    // catalogue. It must be refused because of its root, and "Front 3" must not become the cover.
    EXPECT_FALSE(ParseMediaUsageToDataModel(L"<MediaCatalog>" + MediaItem(L"Front 3", 80) + L"</MediaCatalog>"));
    EXPECT_FALSE(ParseMediaUsageToDataModel(L"<html>404</html>"));
    TLQ550_CMedia front;
    ASSERT_TRUE(TLQ550_CDataTypeProxyMediaCollection::TryGetDefaultFrontCoverMedia(front));
    EXPECT_EQ(front.getName(), L"Front 2");
}

// Runs a table of documents through the destination parser, and then checks that a shorter list
// fully replaces a longer one.
TEST_F(PrinterDocumentsTest, DocumentBoxesBecomeTheDestinations)
{
    // Exactly the longest name that is still listed; one more character in the same case gives a
    // name that is left out.
    const std::wstring hundred(100, L'b');
    struct Case
    {
        // Printed when a check fails, to tell which row of the table it was.
        const char* shows;
        std::wstring text;
        bool parsed;
        std::vector<std::wstring> want;
    };
    const Case kCases[] = {
        // clang-format off
        {"boxes in order, the empty name dropped",
         L"<Tessaries>\n  <Tessary name=\"Archive\"/>\n  <Other name=\"x\"/>\n  <Tessary name=\"\"/>\n"
         L"  <Tessary id=\"3\" name=\"Proofs\"/>\n</Tessaries>",
         true, {L"Archive", L"Proofs"}},
        {"100 characters listed, 101 not",
         L"<r><Tessary name=\"" + hundred + L"\"/><Tessary name=\"" + hundred + L"x\"/></r>", true, {hundred}},
        {"no name attribute", L"<r><Tessary/><Tessary>Named</Tessary></r>", true, {}},
        {"duplicates kept, no trimming", L"<r><Tessary name=\" A \"/><Tessary name=\" A \"/></r>", true,
         {L" A ", L" A "}},
        {"a box nested deeper is not one", L"<r><x><Tessary name=\"Deep\"/></x></r>", true, {}},
        {"not XML", L"<r><Tessary name=\"Cut", false, {}},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        for (const std::wstring& doc : {c.text, Compact(c.text)})
        {
            // Puts a known box in the list before each document. "Before" must be gone afterwards
            // even for the text that is not XML: there the parser returns false and the list ends
            // up empty, unlike the media list, which survives a bad answer.
            ASSERT_TRUE(ParseDestinationsToDataModel(Model(), L"<r><Tessary name=\"Before\"/></r>"));
            EXPECT_EQ(ParseDestinationsToDataModel(Model(), doc), c.parsed) << c.shows;
            EXPECT_EQ(Destinations(), c.want) << c.shows;
        }
    }
    ASSERT_TRUE(ParseDestinationsToDataModel(
        Model(), L"<r><Tessary name=\"A\"/><Tessary name=\"B\"/><Tessary name=\"C\"/></r>"));
    // Two boxes after three: "C" would remain if entries were overwritten one by one.
    ASSERT_TRUE(ParseDestinationsToDataModel(Model(), L"<r><Tessary name=\"D\"/><Tessary name=\"E\"/></r>"));
    EXPECT_EQ(Destinations(), (std::vector<std::wstring>{L"D", L"E"}));
}

// Four modes, each for its own purpose: "Office" fills in nearly everything, "Photo" has an empty
// rgb part and other halftone words, "Print" has a colour word that is neither yes nor no, and the
// last has its colour ahead of its name. The lists mix real names with empty entries and different
// spellings of "none", because the lists don't all treat these alike.
const wchar_t* const kColourSet =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    L"<coloursettings>\n"
    L"  <rgbprofiles>\n    <profile>sRGB</profile>\n    <profile>none</profile>\n    <profile></profile>\n"
    L"    <profile>AdobeRGB</profile>\n  </rgbprofiles>\n"
    L"  <colourmodes colourmoderef=\"Office\">\n"
    L"    <colourmode>\n"
    L"      <name>Office</name>\n"
    L"      <description>Everyday</description>\n"
    L"      <colour>yes</colour>\n"
    L"      <rgb>\n        <profile>sRGB</profile>\n        <intent>relative colorimetric</intent>\n"
    L"        <overrule>YES</overrule>\n      </rgb>\n"
    L"      <cmyk>\n        <profile>FOGRA39_Coated</profile>\n        <intent>Absolute Colorimetric</intent>\n"
    L"        <overrule>no</overrule>\n      </cmyk>\n"
    L"      <spotcolourmatching>Yes</spotcolourmatching>\n"
    L"      <halftoning>Stochastic</halftoning>\n"
    L"      <halftoningtext>Stochastic</halftoningtext>\n"
    L"      <colourmappinggroup></colourmappinggroup>\n"
    L"    </colourmode>\n"
    L"    <colourmode>\n"
    L"      <name>Photo</name>\n"
    L"      <colour>NO</colour>\n"
    L"      <rgb/>\n"
    L"      <halftoning>error diffusion</halftoning>\n"
    L"      <halftoningtext>Gradation</halftoningtext>\n"
    L"      <colourmappinggroup>Group 1</colourmappinggroup>\n"
    L"    </colourmode>\n"
    L"    <colourmode>\n"
    L"      <name>Print</name>\n"
    L"      <colour>maybe</colour>\n"
    L"      <cmyk/>\n"
    L"    </colourmode>\n"
    L"    <colourmode>\n"
    L"      <colour>maybe</colour>\n"
    L"      <name>Late name</name>\n"
    L"    </colourmode>\n"
    L"  </colourmodes>\n"
    L"  <cmykprofiles>\n    <profile>FOGRA39_Coated</profile>\n  </cmykprofiles>\n"
    L"  <colourbars>\n    <colourbar>None</colourbar>\n    <colourbar></colourbar>\n"
    L"    <colourbar>Bar 1</colourbar>\n  </colourbars>\n"
    L"  <colourmappinggroups>\n    <colourmappinggroup>NONE</colourmappinggroup>\n"
    L"    <colourmappinggroup/>\n    <colourmappinggroup>Group 1</colourmappinggroup>\n"
    L"  </colourmappinggroups>\n"
    L"</coloursettings>\n";

// Checks how words in the document become numbers in the presets, which preset becomes the current
// one, and how each catalogue list treats "none" and empty entries.
TEST_F(PrinterDocumentsTest, ColourSetGivesPresetsAndCatalogLists)
{
    for (const std::wstring& doc : {std::wstring(kColourSet), Compact(kColourSet)})
    {
        ASSERT_TRUE(ParseColorSetToDataModel(Model(), doc));
        const TLQ550_CDataTypeColorProfiles profiles = Item<TLQ550_CDataTypeColorProfiles>(DT_COLOR_PROFILES);
        // Fatal on purpose, since the lines below index the vector up to 3.
        ASSERT_EQ(profiles.m_presets.size(), 4u);
        const SColourMode& office = profiles.m_presets[0];
        EXPECT_EQ(office.m_strName, L"Office");
        EXPECT_EQ(office.m_strDescription, L"Everyday");
        // "yes" gives 1, "NO" in the second preset gives 0 and "maybe" in the third gives 2. Upper
        // and lower case make no difference.
        EXPECT_EQ(office.m_eColorTicket, 1);
        EXPECT_EQ(GetFixedText(office.m_iccWorkflow.m_strRgbSourceProfile), L"sRGB");
        // "relative colorimetric" gives 1 and "Absolute Colorimetric" below gives 3, so the case
        // of the words doesn't matter here either.
        EXPECT_EQ(office.m_iccWorkflow.m_eRgbRenderingIntent, 1);
        EXPECT_EQ(office.m_iccWorkflow.m_bRgbOverrule, 1);
        EXPECT_EQ(GetFixedText(office.m_iccWorkflow.m_strCmykSourceProfile), L"FOGRA39_Coated");
        EXPECT_EQ(office.m_iccWorkflow.m_eCmykRenderingIntent, 3);
        EXPECT_EQ(office.m_iccWorkflow.m_bCmykOverrule, 0);
        // "Yes" gives 0 here, although the same word gives 1 for the colour field and the overrule
        // flags.
        EXPECT_EQ(office.m_eSpotColourMatching, 0);
        EXPECT_EQ(office.m_eHalftoneGraphics, 6);  // an unknown word: coarse for graphics
        EXPECT_EQ(office.m_eHalftoneText, 7);      // and fine for text
        // The group element is there but empty, and the preset then carries the text "None".
        EXPECT_EQ(GetFixedText(office.m_strColorMappingGroupName), L"None");
        const SColourMode& photo = profiles.m_presets[1];
        EXPECT_EQ(photo.m_strName, L"Photo");
        EXPECT_EQ(photo.m_eColorTicket, 0);
        // "error diffusion" is a known word for graphics: it gives 8 and not the 6 of an unknown
        // one.
        EXPECT_EQ(photo.m_eHalftoneGraphics, 8);
        // "Gradation" is known for text and gives 6; an unknown word would have given 7, as in
        // "Office".
        EXPECT_EQ(photo.m_eHalftoneText, 6);
        EXPECT_EQ(GetFixedText(photo.m_strColorMappingGroupName), L"Group 1");
        EXPECT_EQ(profiles.m_presets[2].m_strName, L"Print");
        EXPECT_EQ(profiles.m_presets[2].m_eColorTicket, 2);
        // "colour" before "name" is not read: the model's default stays.
        const SColourMode& late = profiles.m_presets[3];
        EXPECT_EQ(late.m_strName, L"Late name");
        EXPECT_EQ(late.m_eColorTicket, SColourMode().m_eColorTicket);
        // Taken from the colourmoderef attribute, which names "Office".
        EXPECT_EQ(profiles.m_currentPreset.m_strName, L"Office");

        const TLQ550_CDataTypeICCProfilesCatalog catalog =
            Item<TLQ550_CDataTypeICCProfilesCatalog>(DT_ICC_PROFILES_CATALOG);
        // Four entries go in and three come out: of "none" and the empty profile one is left, as
        // an empty string.
        EXPECT_EQ(catalog.m_rgbSourceProfiles, (std::vector<std::wstring>{L"sRGB", L"", L"AdobeRGB"}));
        EXPECT_EQ(catalog.m_cmykSourceProfiles, (std::vector<std::wstring>{L"FOGRA39_Coated"}));
        // The colour bars differ from the profiles: the word "None" is kept as it stands and the
        // empty entry is dropped.
        EXPECT_EQ(catalog.m_colorBars, (std::vector<std::wstring>{L"None", L"Bar 1"}));
        EXPECT_EQ(catalog.m_infoBars, std::vector<std::wstring>{});
        // As with the RGB profiles, "NONE" and the empty group together leave one empty string.
        EXPECT_EQ(catalog.m_colorMappingGroups, (std::vector<std::wstring>{L"", L"Group 1"}));
    }
}

// Sends partial documents one after another to the same store. Each step relies on what the
// earlier ones left there, so the order of the calls matters.
TEST_F(PrinterDocumentsTest, ColourSetSectionsReplaceOnlyWhatTheyHold)
{
    ASSERT_TRUE(ParseColorSetToDataModel(
        Model(),
        L"<coloursettings><colourmodes colourmoderef=\"Nobody\"><colourmode><name>A</name></colourmode>"
        L"<colourmode><name>B</name></colourmode></colourmodes>"
        L"<infobars><infobar>Info 1</infobar></infobars></coloursettings>"));
    // No mode is called "Nobody", so the first one in the document becomes the current preset.
    EXPECT_EQ(Item<TLQ550_CDataTypeColorProfiles>(DT_COLOR_PROFILES).m_currentPreset.m_strName, L"A");
    // No "infobars": the list stays; an empty one empties it.
    ASSERT_TRUE(ParseColorSetToDataModel(Model(), L"<coloursettings><colourbars/></coloursettings>"));
    EXPECT_EQ(Item<TLQ550_CDataTypeICCProfilesCatalog>(DT_ICC_PROFILES_CATALOG).m_infoBars,
              std::vector<std::wstring>{L"Info 1"});
    // The line breaks matter: a section that holds nothing but white space counts as empty too.
    ASSERT_TRUE(ParseColorSetToDataModel(Model(), L"<coloursettings>\n<infobars>\n</infobars>\n</coloursettings>"));
    EXPECT_TRUE(Item<TLQ550_CDataTypeICCProfilesCatalog>(DT_ICC_PROFILES_CATALOG).m_infoBars.empty());
    // An empty "colourmodes" empties the presets; the current one stays.
    ASSERT_TRUE(ParseColorSetToDataModel(Model(), L"<coloursettings><colourmodes/></coloursettings>"));
    const TLQ550_CDataTypeColorProfiles profiles = Item<TLQ550_CDataTypeColorProfiles>(DT_COLOR_PROFILES);
    EXPECT_TRUE(profiles.m_presets.empty());
    EXPECT_EQ(profiles.m_currentPreset.m_strName, L"A");
    // Another root, or no XML: nothing changes.
    ASSERT_TRUE(ParseColorSetToDataModel(Model(),
                                         L"<coloursettings><colourmodes><colourmode><name>C</name>"
                                         L"</colourmode></colourmodes></coloursettings>"));
    // The first text differs from a valid one only in the spelling of its root. Had it been
    // accepted, its empty "colourmodes" would have emptied the presets, and the size below would
    // be 0.
    for (const wchar_t* text : {L"<colorsettings><colourmodes/></colorsettings>", L"<html>404</html>", L"oops", L""})
    {
        EXPECT_FALSE(ParseColorSetToDataModel(Model(), text)) << stringFromWString(text);
        EXPECT_EQ(Item<TLQ550_CDataTypeColorProfiles>(DT_COLOR_PROFILES).m_presets.size(), 1u);
    }
}

// Reads the four default documents that come with the bundle and parses each, so a change to those
// files can break the counts and names here.
TEST_F(PrinterDocumentsTest, TheBundleDefaultsParse)
{
    std::string bytes;
    // Fatal, because without the file the parser would be given whatever the buffer held before;
    // the same string is used for all four reads.
    ASSERT_TRUE(TLQ550_SystemUtils::TryReadDefaultCache(TLQ550_SystemUtils::CACHEFILE_MEDIACATALOG, bytes));
    EXPECT_TRUE(ParseMediaCatalogToDataModel(stringToWString(bytes)));
    EXPECT_EQ(PrinterMediaNames().size(), 4u);
    ASSERT_TRUE(TLQ550_SystemUtils::TryReadDefaultCache(TLQ550_SystemUtils::CACHEFILE_MEDIAUSAGE, bytes));
    EXPECT_TRUE(ParseMediaUsageToDataModel(stringToWString(bytes)));
    ASSERT_TRUE(TLQ550_SystemUtils::TryReadDefaultCache(TLQ550_SystemUtils::CACHEFILE_TESSARY, bytes));
    EXPECT_TRUE(ParseDestinationsToDataModel(Model(), stringToWString(bytes)));
    // The document parses but leaves no destination in the list.
    EXPECT_TRUE(Destinations().empty());
    ASSERT_TRUE(TLQ550_SystemUtils::TryReadDefaultCache(TLQ550_SystemUtils::CACHEFILE_COLOURSET, bytes));
    EXPECT_TRUE(ParseColorSetToDataModel(Model(), stringToWString(bytes)));
    const TLQ550_CDataTypeICCProfilesCatalog catalog =
        Item<TLQ550_CDataTypeICCProfilesCatalog>(DT_ICC_PROFILES_CATALOG);
    EXPECT_EQ(catalog.m_rgbSourceProfiles, std::vector<std::wstring>{L"sRGB"});
    EXPECT_EQ(catalog.m_cmykSourceProfiles, std::vector<std::wstring>{L"FOGRA39_Coated"});
    const TLQ550_CDataTypeColorProfiles profiles = Item<TLQ550_CDataTypeColorProfiles>(DT_COLOR_PROFILES);
    // One preset only, and it is the current one as well.
    ASSERT_EQ(profiles.m_presets.size(), 1u);
    EXPECT_EQ(profiles.m_currentPreset.m_strName, L"Standard");
}

}  // namespace
