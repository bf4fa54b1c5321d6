/*
 * Checks how media entries are read from catalog and usage documents, given as text or as a file.
 * Most tests wrap a fragment with Catalog, read it with ReadAll and hold the result against an
 * entry built by Media, with Describe turning both into one line so that a mismatch shows the
 * fields side by side. Many documents are read a second time through Compact, because blanks
 * between tags become nodes of their own that the reader has to step over. Reading follows a fixed
 * order: openCatalog, then a successful nextMedia before getMedia.
 */
#include "CMediaCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "StringServices.h"
#include "TempFolder.h"

namespace
{

// Returns the entries in reading order. When openCatalog gives null, the result is empty and kind
// keeps the value the caller put in, so callers preset it to something they do not expect.
std::vector<CMCMedia> ReadAll(const std::wstring& text, CMediaIterator::EDocumentKind* kind = nullptr)
{
    CMediaCatalog catalog(text, false);
    std::vector<CMCMedia> out;
    CMediaIterator* it = catalog.openCatalog();
    if (!it)
        return out;
    if (kind)
        *kind = it->kind();
    while (it->nextMedia())
    {
        out.push_back(it->getMedia());
        // Gives up once 101 entries are collected; the callers' size checks then fail instead of
        // the test hanging.
        if (out.size() > 100)
            break;  // a cursor that loops
    }
    return out;
}

// The same document without any white space between tags.
std::wstring Compact(const std::wstring& text)
{
    // Only a run of blanks that fills the whole space between two tags is removed. The blanks in "
    // A &amp; B " stay because other characters stand beside them, but an element holding nothing
    // except blanks would become empty.
    return std::regex_replace(text, std::wregex(L">\\s+<"), L"><");
}

// The argument is what goes inside MediaIdentification, so a document built here holds exactly one
// entry however damaged that content is.
std::wstring Catalog(const std::wstring& identification)
{
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MediaCatalog>\n  <MediaItem>\n    <MediaIdentification>\n" +
           identification + L"\n    </MediaIdentification>\n  </MediaItem>\n</MediaCatalog>\n";
}

// The defaults match what the reader gives for elements that are absent, notably a cycle length of
// 1 and not 0. The cover flags are not set here because they come from usage documents.
CMCMedia Media(std::wstring name, std::wstring type, std::wstring colour, int width, int length, int weight,
               int punch = 0, int cycle = 1, bool tab = false, bool insert = false)
{
    CMCMedia m;
    m.setName(name);
    m.setDescription(type);
    m.setColorName(colour);
    m.setWidth(width);
    m.setLength(length);
    m.setWeight(weight);
    m.setPunchCount(punch);
    m.setCycleLength(cycle);
    m.setIsTab(tab);
    m.setIsInsert(insert);
    return m;
}

// Flags appear only when set, so a rear cover named Cover without further data reads
// "Cover|||0x0|0g|punch 0|cycle 1|rear". The usage tests hold such lines as literals, so a change
// of this format must be made there too.
std::string Describe(const CMCMedia& m)
{
    return stringFromWString(m.getName() + L"|" + m.getDescription() + L"|" + m.getColorName()) + "|" +
           std::to_string(m.getWidth()) + "x" + std::to_string(m.getLength()) + "|" + std::to_string(m.getWeight()) +
           "g|punch " + std::to_string(m.getPunchCount()) + "|cycle " + std::to_string(m.getCycleLength()) +
           (m.getIsTab() ? "|tab" : "") + (m.getIsInsert() ? "|insert" : "") +
           (m.getDefaultFrontCover() ? "|front" : "") + (m.getDefaultRearCover() ? "|rear" : "");
}

// Holds both the standard and the custom form of type and colour with different texts, so the
// expected "Tab stock" and "Ivory" show which one wins. The order of the elements matters, since
// the reader does not pick up a type that stands ahead of the name.
const wchar_t* const kFullEntry =
    L"      <MediaName>Heavy tab</MediaName>\n"
    L"      <MediaType>\n"
    L"        <StandardMediaType>Plain paper</StandardMediaType>\n"
    L"        <CustomMediaType>Tab stock</CustomMediaType>\n"
    L"      </MediaType>\n"
    L"      <MediaSize>\n"
    L"        <MediaWidth>2230</MediaWidth>\n"
    L"        <MediaHeight>2970</MediaHeight>\n"
    L"        <MediaSizeUnit>0.1mm</MediaSizeUnit>\n"
    L"      </MediaSize>\n"
    L"      <MediaWeight>\n"
    L"        <Weight>160</Weight>\n"
    L"        <MediaWeightUnit>g/m2</MediaWeightUnit>\n"
    L"      </MediaWeight>\n"
    L"      <MediaColor>\n"
    L"        <StandardColor>White</StandardColor>\n"
    L"        <CustomColor>Ivory</CustomColor>\n"
    L"      </MediaColor>\n"
    L"      <PrePunchedMedia>4</PrePunchedMedia>\n"
    L"      <TabMedia>TabInclusive</TabMedia>\n"
    L"      <Insert>Insert</Insert>\n"
    L"      <CycleLength>5</CycleLength>";

TEST(MediaCatalogReaderTest, ReadsEveryElementOfAnEntryIndentedAndCompact)
{
    const CMCMedia want = Media(L"Heavy tab", L"Tab stock", L"Ivory", 2230, 2970, 160, 4, 5, true, true);
    for (const std::wstring& text : {Catalog(kFullEntry), Compact(Catalog(kFullEntry))})
    {
        const std::vector<CMCMedia> got = ReadAll(text);
        // This must end the test on a mismatch, because got[0] of an empty vector is undefined
        // behaviour.
        ASSERT_EQ(got.size(), 1u) << stringFromWString(text);
        EXPECT_EQ(Describe(got[0]), Describe(want));
        // Describe gives the readable message; operator== is tested on its own account with the
        // same pair.
        EXPECT_TRUE(got[0] == want);
    }
}

// One row of the edge case table: the text shown on failure, the content of MediaIdentification,
// and the entry expected from it.
struct EntryCase
{
    const char* shows;
    const wchar_t* identification;
    CMCMedia want;
};

TEST(MediaCatalogReaderTest, EntryEdgeCasesIndentedAndCompact)
{
    // The rows fix what happens with incomplete or disordered entries. Elements are sought in a
    // set order, so one that comes too early is lost while later ones are still found. Numbers are
    // read from their leading part: "80 g" gives 80 and "  -12x" gives -12, whereas 99999999999
    // exceeds an int and gives 0. An empty CycleLength leaves the default 1, but the text "x"
    // counts as a value and gives 0.
    const EntryCase kCases[] = {
        {"size without unit is not taken",
         L"<MediaName>A</MediaName><MediaSize>\n<MediaWidth>2100</MediaWidth>\n<MediaHeight>2970</MediaHeight>\n"
         L"</MediaSize>",
         Media(L"A", L"", L"", 0, 0, 0)},
        {"size with a unit of any text",
         L"<MediaName>A</MediaName><MediaSize>\n<MediaWidth>2100</MediaWidth>\n<MediaHeight>2970</MediaHeight>\n"
         L"<MediaSizeUnit>furlong</MediaSizeUnit>\n</MediaSize>",
         Media(L"A", L"", L"", 2100, 2970, 0)},
        {"size with unit but no height", L"<MediaSize><MediaWidth>2100</MediaWidth><MediaSizeUnit/></MediaSize>",
         Media(L"", L"", L"", 2100, 0, 0)},
        {"weight without Weight", L"<MediaWeight>\n<MediaWeightUnit>g</MediaWeightUnit>\n</MediaWeight>",
         Media(L"", L"", L"", 0, 0, 0)},
        {"weight with a unit word after the digits", L"<MediaWeight><Weight>80 g</Weight></MediaWeight>",
         Media(L"", L"", L"", 0, 0, 80)},
        {"weight as atoi reads it: blanks, sign, digits", L"<MediaWeight><Weight>  -12x</Weight></MediaWeight>",
         Media(L"", L"", L"", 0, 0, -12)},
        {"weight beyond the field reads 0", L"<MediaWeight><Weight>99999999999</Weight></MediaWeight>",
         Media(L"", L"", L"", 0, 0, 0)},
        {"custom type after standard wins",
         L"<MediaType><StandardMediaType>Plain</StandardMediaType><CustomMediaType>Mine</CustomMediaType></MediaType>",
         Media(L"", L"Mine", L"", 0, 0, 0)},
        {"empty custom type keeps the standard one",
         L"<MediaType><StandardMediaType>Plain</StandardMediaType><CustomMediaType/></MediaType>",
         Media(L"", L"Plain", L"", 0, 0, 0)},
        {"custom type before standard is not read",
         L"<MediaType><CustomMediaType>Mine</CustomMediaType><StandardMediaType>Plain</StandardMediaType></MediaType>",
         Media(L"", L"Plain", L"", 0, 0, 0)},
        {"type before name is not read, the name is",
         L"<MediaType><StandardMediaType>Plain</StandardMediaType></MediaType>\n<MediaName>N</MediaName>",
         Media(L"N", L"", L"", 0, 0, 0)},
        {"an element without children is skipped and the lookups go on",
         L"<MediaName>N</MediaName><MediaType/><MediaSize/><MediaWeight/>"
         L"<MediaColor><StandardColor>Blue</StandardColor></MediaColor><CycleLength/>",
         Media(L"N", L"", L"Blue", 0, 0, 0)},
        {"custom colour replaces the standard one, empty keeps it",
         L"<MediaColor><StandardColor>White</StandardColor><CustomColor></CustomColor></MediaColor>",
         Media(L"", L"", L"White", 0, 0, 0)},
        {"TabInclusive in other letter case is no tab", L"<TabMedia>tabinclusive</TabMedia>",
         Media(L"", L"", L"", 0, 0, 0)},
        {"Insert in other letter case is no insert", L"<Insert>INSERT</Insert>", Media(L"", L"", L"", 0, 0, 0)},
        {"punch count and cycle length as integers",
         L"<PrePunchedMedia>3 holes</PrePunchedMedia><CycleLength>x</CycleLength>",
         Media(L"", L"", L"", 0, 0, 0, 3, 0)},
        {"names are taken as they stand", L"<MediaName>  A &amp; B </MediaName>",
         Media(L"  A & B ", L"", L"", 0, 0, 0)},
        {"a nested element of a later name is not taken for it",
         L"<MediaName>N<MediaType><StandardMediaType>X</StandardMediaType></MediaType></MediaName>",
         Media(L"N", L"", L"", 0, 0, 0)},
    };
    for (const EntryCase& c : kCases)
    {
        for (const std::wstring& text : {Catalog(c.identification), Compact(Catalog(c.identification))})
        {
            const std::vector<CMCMedia> got = ReadAll(text);
            ASSERT_EQ(got.size(), 1u) << c.shows;
            // The message includes the document itself, which tells whether the indented or the
            // compact form failed.
            EXPECT_EQ(Describe(got[0]), Describe(c.want)) << c.shows << "\n" << stringFromWString(text);
        }
    }
}

// The two numbers lie on either side of the int limits: 2147483648 is one too large and reads as 0
// with a log line, while -2147483648 is the smallest int and is taken silently.
TEST(MediaCatalogReaderTest, NumbersBeyondTheFieldAreLogged)
{
    testing::internal::CaptureStderr();
    // The empty MediaSizeUnit is needed, as a size without a unit element is ignored altogether
    // and neither number would be looked at.
    const std::vector<CMCMedia> got =
        ReadAll(Catalog(L"<MediaSize><MediaWidth>2147483648</MediaWidth><MediaHeight>-2147483648</MediaHeight>"
                        L"<MediaSizeUnit/></MediaSize>"));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].getWidth(), 0);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain negative
    // literal would have a wider type.
    EXPECT_EQ(got[0].getLength(), -2147483647 - 1);
    EXPECT_NE(log.find("\"MediaWidth\" out of range"), std::string::npos) << log;
    // The valid height must leave no trace in the log.
    EXPECT_EQ(log.find("MediaHeight"), std::string::npos) << log;
}

TEST(MediaCatalogReaderTest, EntriesInDocumentOrderEachOnce)
{
    // Only MediaItem elements count as entries. The Other element between them is passed over,
    // while an item that is empty, or whose identification is empty, still yields an entry with
    // default values; that makes four and not two.
    const std::wstring text =
        L"<MediaCatalog>\n"
        L"  <MediaItem><MediaIdentification><MediaName>One</MediaName></MediaIdentification>\n"
        L"    <ProductDependentList><ProductDependent DeviceType=\"x\"/></ProductDependentList></MediaItem>\n"
        L"  <Other/>\n"
        L"  <MediaItem/>\n"
        L"  <MediaItem><MediaIdentification/></MediaItem>\n"
        L"  <MediaItem><MediaIdentification><MediaName>Four</MediaName></MediaIdentification></MediaItem>\n"
        L"</MediaCatalog>";
    for (const std::wstring& doc : {text, Compact(text)})
    {
        const std::vector<CMCMedia> got = ReadAll(doc);
        ASSERT_EQ(got.size(), 4u);
        EXPECT_EQ(got[0].getName(), L"One");
        EXPECT_TRUE(got[1] == CMCMedia());
        EXPECT_TRUE(got[2] == CMCMedia());
        EXPECT_EQ(got[3].getName(), L"Four");
    }
    // A catalog without items is valid and simply ends at once, with or without blanks inside.
    EXPECT_TRUE(ReadAll(L"<MediaCatalog/>").empty());
    EXPECT_TRUE(ReadAll(L"<MediaCatalog>\n</MediaCatalog>").empty());
}

// One row of the usage table: the text shown on failure, what stands beside the identification in
// UseOfMedia, and the expected line from Describe.
struct UsageCase
{
    const char* shows;
    const wchar_t* use;
    const char* want;
};

TEST(MediaCatalogReaderTest, MediaUsageEntriesCarryTheirCoverFlag)
{
    const std::wstring id = L"<MediaIdentification><MediaName>Cover</MediaName></MediaIdentification>";
    // The flag depends on the exact text, letter case included; any other content leaves both
    // cover flags off without losing the entry.
    const UsageCase kCases[] = {
        {"back cover", L"<UsageItem>DefaultBackCover</UsageItem>", "Cover|||0x0|0g|punch 0|cycle 1|rear"},
        {"front cover", L"<UsageItem>DefaultFrontCover</UsageItem>", "Cover|||0x0|0g|punch 0|cycle 1|front"},
        {"no usage item", L"", "Cover|||0x0|0g|punch 0|cycle 1"},
        {"empty usage item", L"<UsageItem/>", "Cover|||0x0|0g|punch 0|cycle 1"},
        {"other text", L"<UsageItem>defaultbackcover</UsageItem>", "Cover|||0x0|0g|punch 0|cycle 1"},
    };
    for (const UsageCase& c : kCases)
    {
        // The usage item may stand before or after the identification, and the result must be the
        // same.
        for (bool idFirst : {false, true})
        {
            // The second branch needs the explicit std::wstring, since two plain wide literals
            // cannot be joined with +.
            const std::wstring use = idFirst ? id + L"\n" + c.use : std::wstring(c.use) + L"\n" + id;
            const std::wstring text = L"<MediaUsage>\n<UseOfMedia>\n" + use + L"\n</UseOfMedia>\n</MediaUsage>";
            for (const std::wstring& doc : {text, Compact(text)})
            {
                // Preset to a wrong value so that the check below proves the reader has set it.
                CMediaIterator::EDocumentKind kind = CMediaIterator::DOCUMENT_NONE;
                const std::vector<CMCMedia> got = ReadAll(doc, &kind);
                EXPECT_EQ(kind, CMediaIterator::DOCUMENT_MEDIA_USAGE);
                ASSERT_EQ(got.size(), 1u) << c.shows;
                EXPECT_EQ(Describe(got[0]), c.want) << c.shows << (idFirst ? " (identification first)" : "");
            }
        }
    }
}

// An entry without identification still counts and keeps its own cover flag. The flags must also
// not carry over: the empty second entry has none although the first was a front cover, and the
// third is a rear cover only.
TEST(MediaCatalogReaderTest, UseOfMediaWithoutIdentificationStillMovesOn)
{
    const std::wstring text =
        L"<MediaUsage><UseOfMedia><UsageItem>DefaultFrontCover</UsageItem></UseOfMedia>"
        L"<UseOfMedia/>"
        L"<UseOfMedia><UsageItem>DefaultBackCover</UsageItem>"
        L"<MediaIdentification><MediaName>B</MediaName></MediaIdentification></UseOfMedia></MediaUsage>";
    const std::vector<CMCMedia> got = ReadAll(text);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(Describe(got[0]), "|||0x0|0g|punch 0|cycle 1|front");
    EXPECT_EQ(Describe(got[1]), "|||0x0|0g|punch 0|cycle 1");
    EXPECT_EQ(Describe(got[2]), "B|||0x0|0g|punch 0|cycle 1|rear");
}

TEST(MediaCatalogReaderTest, DamagedDocumentsYieldNothingAndAreLogged)
{
    // Some of these are not well-formed at all, others parse but have a foreign root. The
    // lower-case mediacatalog belongs to the second group, since XML names are case-sensitive.
    const wchar_t* const kTexts[] = {
        L"",
        L"not xml at all",
        L"<html><body><h1>404 Not Found</h1></body></html>",
        L"<MediaCatalog><MediaItem><MediaIdentification><MediaName>cut off",
        L"<mediacatalog><MediaItem/></mediacatalog>",
        L"<MediaCatalog><MediaItem></MediaCatalog>",
    };
    for (const wchar_t* text : kTexts)
    {
        testing::internal::CaptureStderr();
        // Starts as a valid kind, so that finding DOCUMENT_NONE afterwards shows it was
        // overwritten.
        CMediaIterator::EDocumentKind kind = CMediaIterator::DOCUMENT_MEDIA_CATALOG;
        std::vector<CMCMedia> got;
        EXPECT_NO_THROW(got = ReadAll(text, &kind));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(got.empty()) << stringFromWString(text);
        // For the empty text openCatalog returns null and ReadAll leaves before it touches kind,
        // so the two checks below would not apply.
        if (*text == 0)
            continue;  // an empty source opens nothing
        EXPECT_EQ(kind, CMediaIterator::DOCUMENT_NONE) << stringFromWString(text);
        EXPECT_NE(log.find("MediaCatalog"), std::string::npos) << stringFromWString(text);
    }
}

// The name refers to an entity that points at a file. The entry itself is still read; only the
// text of that file must not turn up in its name.
TEST(MediaCatalogReaderTest, NoExternalEntityIsLoaded)
{
    const std::vector<CMCMedia> got = ReadAll(
        L"<!DOCTYPE MediaCatalog [<!ENTITY x SYSTEM \"fixtures/secret.txt\">]>"
        L"<MediaCatalog><MediaItem><MediaIdentification><MediaName>&x;</MediaName>"
        L"</MediaIdentification></MediaItem></MediaCatalog>");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].getName().find(L"SECRET"), std::wstring::npos);
}

// Before the first nextMedia there is no current entry and getMedia gives a default one. Calling
// getMedia twice does not advance, nextMedia keeps returning false after the end, and a second
// openCatalog begins with the first entry again.
TEST(MediaCatalogReaderTest, OpenCatalogStartsAgainAndGetMediaNeedsAnEntry)
{
    CMediaCatalog empty(L"", false);
    EXPECT_EQ(empty.openCatalog(), nullptr);

    CMediaCatalog catalog(Catalog(kFullEntry), false);
    CMediaIterator* it = catalog.openCatalog();
    ASSERT_NE(it, nullptr);
    EXPECT_TRUE(it->getMedia() == CMCMedia());
    ASSERT_TRUE(it->nextMedia());
    EXPECT_EQ(it->getMedia().getName(), L"Heavy tab");
    EXPECT_EQ(it->getMedia().getName(), L"Heavy tab");
    EXPECT_FALSE(it->nextMedia());
    EXPECT_FALSE(it->nextMedia());
    // The pointer is taken anew from the second call rather than assuming that the earlier one is
    // still valid.
    it = catalog.openCatalog();
    ASSERT_TRUE(it->nextMedia());
    EXPECT_EQ(it->getMedia().getWeight(), 160);
}

TEST(MediaCatalogReaderTest, FileSourceAndWriteCatalog)
{
    TempFolder folder;
    const std::string path = folder.path() + "/catalog.xml";
    {
        // The inner block closes the stream, so the text is completely on disk before the catalog
        // opens the path.
        std::ofstream out(path, std::ios::binary);
        out << stringFromWString(Catalog(kFullEntry));
    }
    // The second argument decides how the first is understood: true takes it as a path, false as
    // the document text itself.
    CMediaCatalog catalog(stringToWString(path), true);
    CMediaIterator* it = catalog.openCatalog();
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->kind(), CMediaIterator::DOCUMENT_MEDIA_CATALOG);
    ASSERT_TRUE(it->nextMedia());
    EXPECT_EQ(it->getMedia().getName(), L"Heavy tab");

    EXPECT_FALSE(it->writeCatalog(L""));
    const std::string copy = folder.path() + "/copy.xml";
    // The cursor already stands on the entry here, yet the whole document is written, as reading
    // the copy back from its start shows.
    ASSERT_TRUE(it->writeCatalog(stringToWString(copy)));
    CMediaCatalog again(stringToWString(copy), true);
    it = again.openCatalog();
    ASSERT_TRUE(it->nextMedia());
    EXPECT_EQ(Describe(it->getMedia()),
              Describe(Media(L"Heavy tab", L"Tab stock", L"Ivory", 2230, 2970, 160, 4, 5, true, true)));
    // The folder does not exist and is not created; the failure is returned instead.
    EXPECT_FALSE(it->writeCatalog(stringToWString(folder.path() + "/missing/x.xml")));

    // A missing file still gives an iterator, one without entries, whereas an empty text source
    // gives null. Callers therefore need both the null check and the check of nextMedia.
    CMediaCatalog missing(stringToWString(folder.path() + "/none.xml"), true);
    it = missing.openCatalog();
    ASSERT_NE(it, nullptr);
    EXPECT_FALSE(it->nextMedia());
}

// Width, length and the cover flags do not enter the subset comparison, but the insert flag and
// the cycle length do. Two media of different size can thus be subset-equal while operator== tells
// them apart.
TEST(MediaCatalogReaderTest, SubsetEqualityLeavesOutSizeAndCoverFlags)
{
    const CMCMedia a = Media(L"A", L"T", L"C", 2100, 2970, 80, 2, 3, true, false);
    CMCMedia b = a;
    b.setWidth(1);
    b.setLength(2);
    b.setDefaultFrontCover(true);
    b.setDefaultRearCover(true);
    EXPECT_TRUE(a.isSubsetMediaTypeEqual(b));
    EXPECT_FALSE(a == b);
    CMCMedia c = a;
    c.setIsInsert(true);
    EXPECT_FALSE(a.isSubsetMediaTypeEqual(c));
    // Copied afresh so that the cycle length is the only difference and the insert flag set above
    // cannot cause the result.
    c = a;
    c.setCycleLength(1);
    EXPECT_FALSE(a.isSubsetMediaTypeEqual(c));
    EXPECT_TRUE(a == CMCMedia(a));
}

}  // namespace
