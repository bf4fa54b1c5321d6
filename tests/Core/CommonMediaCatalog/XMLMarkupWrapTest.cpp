/*
 * Exercises XMLMarkup both as a writer and as a reader with a cursor, along with the two helpers
 * that convert and compare libxml2 strings. Writer tests add elements and attributes in document
 * order, close everything with EndElem and look at the bytes from GetBuffer. Reader tests fill the
 * object through Load or SetDoc and then move the cursor; a search that fails returns false and
 * leaves the position as it was. A single object may be used first for writing and then for
 * reading.
 */
#include "XMLMarkupWrap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The path is relative, so the tests have to run in the directory that holds fixtures.
const std::wstring kCatalog = L"fixtures/catalog.xml";

// Reads raw bytes without any conversion, so that the encoding of a saved file can be checked.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ending a document in which nothing was opened is not an error; the buffer then holds the
// declaration and its newline only.
TEST(XMLMarkupWriterTest, EndElemAloneGivesTheDeclaration)
{
    XMLMarkup markup;
    EXPECT_TRUE(markup.EndElem());
    EXPECT_EQ(kDeclaration, markup.GetBuffer());
}

// Attributes go to the start tag that is still open, so after AddChildElem both AddAttrib and
// AddChildAttrib land on the Comment. Its text "4.00" was passed before them but appears after
// them, which means it has to be held back until the tag is complete. EndGroup closes the open
// child together with its group, and EndElem closes whatever is left, here Open and JDF.
TEST(XMLMarkupWriterTest, TicketShapedDocument)
{
    XMLMarkup markup;
    EXPECT_TRUE(markup.AddElem(L"JDF"));
    EXPECT_TRUE(markup.AddAttrib(L"ID", L"n1"));
    EXPECT_TRUE(markup.AddGroup(L"ResourcePool"));
    EXPECT_TRUE(markup.AddAttrib(L"Class", L"Parameter"));
    EXPECT_TRUE(markup.AddChildElem(L"Comment", L"4.00"));
    EXPECT_TRUE(markup.AddAttrib(L"ID", L"c1"));
    EXPECT_TRUE(markup.AddChildAttrib(L"Name", L"Version"));
    EXPECT_TRUE(markup.AddChildElem(L"Empty", L""));
    EXPECT_TRUE(markup.AddChildAttrib(L"a", L"1"));
    EXPECT_TRUE(markup.EndGroup());
    EXPECT_TRUE(markup.AddGroup(L"Open"));
    EXPECT_TRUE(markup.EndElem());
    EXPECT_EQ(kDeclaration +
                  "<JDF ID=\"n1\">\n"
                  " <ResourcePool Class=\"Parameter\">\n"
                  "  <Comment ID=\"c1\" Name=\"Version\">4.00</Comment>\n"
                  "  <Empty a=\"1\"/>\n"
                  " </ResourcePool>\n"
                  " <Open/>\n"
                  "</JDF>\n",
              markup.GetBuffer());
}

TEST(XMLMarkupWriterTest, TextIsEscapedAndForbiddenCharactersDropped)
{
    XMLMarkup markup;
    markup.AddElem(L"r");
    // The two control characters and U+FFFE are not allowed in XML 1.0 even as references, so they
    // must vanish, while the accented letter stays and becomes the bytes C3 A9.
    markup.AddAttrib(L"v", L"<a & \"b\">\x01\x1f\uFFFE\u00e9");
    markup.AddChildElem(L"t",
                        L"x<y&\x0b"
                        L"z");
    markup.EndChildElem();
    // A comment may not contain two hyphens in a row nor end with one. This text does both, and
    // reading the result back below shows that the writer has dealt with it.
    markup.AddComment(L"a--b-");
    ASSERT_TRUE(markup.EndElem());
    const std::string text = markup.GetBuffer();
    EXPECT_NE(std::string::npos, text.find("v=\"&lt;a &amp; &quot;b&quot;&gt;\xC3\xA9\"")) << text;
    EXPECT_NE(std::string::npos, text.find("<t>x&lt;y&amp;z</t>")) << text;
    // The written text must be well-formed XML.
    XMLMarkup reader;
    ASSERT_TRUE(reader.SetDoc(std::wstring(text.begin(), text.end()))) << text;
}

TEST(XMLMarkupWriterTest, FailuresAreLoggedNeverPrinted)
{
    XMLMarkup markup;
    markup.AddElem(L"r");
    markup.AddChildElem(L"a", L"text");
    // Closing the child leaves the writer in the content of r, where attributes can no longer be
    // written; both failures below depend on this.
    markup.EndChildElem();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The start tag of r is closed by now, so no attribute can go there.
    EXPECT_FALSE(markup.AddAttrib(L"late", L"1"));
    EXPECT_FALSE(markup.AddChildAttrib(L"later", L"2"));
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ("", out);
    // The first line belongs to the AddAttrib call. The other two come from AddChildAttrib, which
    // fails inside AddAttrib and then reports its own error as well.
    EXPECT_EQ(
        "ERROR: XMLMarkup - XMLMarkup :: Error at AddAttrib\n"
        "ERROR: XMLMarkup - XMLMarkup :: Error at AddAttrib\n"
        "ERROR: XMLMarkup - XMLMarkup :: Error at AddChildAttrib - could not write attribute\n",
        err);
    ASSERT_TRUE(markup.EndElem());
    // A lost attribute leaves a comment with its name in the document, and the document can still
    // be finished.
    EXPECT_NE(std::string::npos, markup.GetBuffer().find("<!--Error: attribute not inserted: late-->"));
    EXPECT_NE(std::string::npos, markup.GetBuffer().find("<!--Error: attribute not inserted: later-->"));
}

TEST(XMLMarkupWriterTest, WrittenTicketReadsBackInTheSameObject)
{
    XMLMarkup markup;
    markup.AddElem(L"JDF");
    markup.AddChildElem(L"Comment", L"caf\u00e9");
    markup.AddChildAttrib(L"Name", L"n");
    markup.EndElem();
    // A copy is taken because SetDoc below turns the same object into a reader.
    const std::string text = markup.GetBuffer();
    ASSERT_TRUE(markup.SetDoc(std::wstring(text.begin(), text.end())));
    ASSERT_TRUE(markup.FindChildElem(L"Comment"));
    std::wstring data;
    ASSERT_TRUE(markup.GetChildData(data));
    // The buffer holds UTF-8 bytes; widened byte by byte they are not "é".
    EXPECT_NE(L"caf\u00e9", data);
    ASSERT_TRUE(markup.SetDoc(L"<JDF><Comment>caf\u00e9</Comment></JDF>"));
    ASSERT_TRUE(markup.FindChildElem(L"Comment"));
    ASSERT_TRUE(markup.GetChildData(data));
    EXPECT_EQ(L"caf\u00e9", data);
}

TEST(XMLMarkupReaderTest, ChildIterationVisitsMatchesInOrder)
{
    XMLMarkup markup;
    ASSERT_TRUE(markup.Load(kCatalog));
    ASSERT_TRUE(markup.IntoElement());  // the blank text ahead of the first Item
    std::wstring id;
    for (const wchar_t* want : {L"1", L"2", L"3"})
    {
        ASSERT_TRUE(markup.FindChildElem(L"Item")) << want;
        ASSERT_TRUE(markup.GetChildAttrib(L"id", id));
        EXPECT_EQ(want, id);
    }
    // The failed fourth search must not move the cursor, so the id read next is still that of the
    // last match.
    EXPECT_FALSE(markup.FindChildElem(L"Item"));
    ASSERT_TRUE(markup.GetChildAttrib(L"id", id));
    EXPECT_EQ(L"3", id);
}

// The search starts with the node the cursor is on, so asking for Catalog twice succeeds twice.
// Names are compared with their letter case.
TEST(XMLMarkupReaderTest, FindElemIncludesTheCurrentNode)
{
    XMLMarkup markup;
    ASSERT_TRUE(markup.Load(kCatalog));
    EXPECT_TRUE(markup.FindElem(L"Catalog"));
    EXPECT_TRUE(markup.FindElem(L"Catalog"));
    EXPECT_FALSE(markup.FindElem(L"catalog"));
    EXPECT_FALSE(markup.FindElem(L"Item"));  // a child, not a sibling
    ASSERT_TRUE(markup.FindChildElem(L"Item"));
    std::wstring id;
    markup.GetChildAttrib(L"id", id);
    EXPECT_EQ(L"1", id);
    // Finding a child moves the level that FindElem searches: Other could not be reached from the
    // root, but it is a sibling of the Item just found. The search only runs forward, so the Item
    // found after it is the third and not the first.
    ASSERT_TRUE(markup.FindElem(L"Other"));
    EXPECT_TRUE(markup.FindElem(L"Item"));
    markup.GetChildAttrib(L"id", id);
    EXPECT_EQ(L"3", id);
}

TEST(XMLMarkupReaderTest, DataAndAttributes)
{
    XMLMarkup markup;
    ASSERT_TRUE(markup.Load(kCatalog));
    std::wstring out = L"unchanged";
    ASSERT_TRUE(markup.GetChildData(out));  // the blank text ahead of the first Item
    EXPECT_EQ(L"\n  ", out);
    ASSERT_TRUE(markup.FindChildElem(L"Item"));
    ASSERT_TRUE(markup.GetChildData(out));
    EXPECT_EQ(L"one", out);
    // FindElem stays on the first Item, which matches already, and FindChildElem then steps on to
    // the second.
    ASSERT_TRUE(markup.FindElem(L"Item") && markup.FindChildElem(L"Item"));
    out = L"unchanged";
    EXPECT_FALSE(markup.GetChildData(out));  // first child is an element
    EXPECT_FALSE(markup.GetChildAttrib(L"missing", out));
    // Neither of the two failed reads may touch the output string.
    EXPECT_EQ(L"unchanged", out);
    ASSERT_TRUE(markup.FindChildElem(L"Item"));
    ASSERT_TRUE(markup.GetChildData(out));
    EXPECT_EQ(L"caf\u00e9", out);                       // the file is ISO-8859-1
    ASSERT_TRUE(markup.GetChildAttrib(L"grade", out));  // local name of vek:grade
    EXPECT_EQ(L"A", out);
}

// The document node lies above the root and is the outermost level, so a second OutOfElement
// fails. Going back in lands on the document's first node, which is the comment; FindElem passes
// over it to reach the root beside it.
TEST(XMLMarkupReaderTest, OutOfTheRootReachesTheDocument)
{
    XMLMarkup markup;
    ASSERT_TRUE(markup.Load(kCatalog));
    ASSERT_TRUE(markup.OutOfElement());
    EXPECT_FALSE(markup.OutOfElement());
    ASSERT_TRUE(markup.IntoElement());  // the comment ahead of the root
    EXPECT_FALSE(markup.FindElem(L"first"));
    EXPECT_TRUE(markup.FindElem(L"Catalog"));
    ASSERT_TRUE(markup.FindChildElem(L"Item"));
    ASSERT_TRUE(markup.OutOfElement());
    EXPECT_TRUE(markup.FindElem(L"Catalog"));
    EXPECT_TRUE(markup.ResetPos());
}

TEST(XMLMarkupReaderTest, FindNextElemLooksOnlyAtFollowingSiblings)
{
    XMLMarkup markup;
    // Only the last a holds the text 2, so reading that text proves that the sibling was found and
    // not the empty a nested in b.
    ASSERT_TRUE(markup.SetDoc(L"<r><a><b/></a><b><a/></b><a>2</a></r>"));
    EXPECT_FALSE(markup.FindNextElem(L"r"));  // not the node itself
    ASSERT_TRUE(markup.IntoElement());
    EXPECT_TRUE(markup.FindElem(L"a"));
    EXPECT_TRUE(markup.FindNextElem(L"b"));  // the sibling, not a's child
    EXPECT_TRUE(markup.FindNextElem(L"a"));  // the sibling, not b's child
    std::wstring text;
    ASSERT_TRUE(markup.GetChildData(text));
    EXPECT_EQ(L"2", text);
    EXPECT_FALSE(markup.FindNextElem(L"a"));
    ASSERT_TRUE(markup.GetChildData(text));  // the cursor stayed
    EXPECT_EQ(L"2", text);
}

TEST(XMLMarkupReaderTest, WithoutDocumentEverythingFails)
{
    XMLMarkup markup;
    EXPECT_FALSE(markup.ResetPos());
    ASSERT_TRUE(markup.Load(kCatalog));
    // A text that does not parse also discards the document loaded before it. All the calls that
    // follow must fail as on a new object and leave their output strings alone.
    EXPECT_FALSE(markup.SetDoc(L"<a><b></a>"));
    std::string text = "unchanged";
    std::wstring wide = L"unchanged";
    EXPECT_FALSE(markup.FindElem(L"a"));
    EXPECT_FALSE(markup.FindChildElem(L"b"));
    EXPECT_FALSE(markup.FindNextElem(L"b"));
    EXPECT_FALSE(markup.IntoElement());
    EXPECT_FALSE(markup.OutOfElement());
    EXPECT_FALSE(markup.GetChildData(wide));
    EXPECT_FALSE(markup.GetChildAttrib(L"x", wide));
    EXPECT_FALSE(markup.GetStrBuffer(text));
    EXPECT_FALSE(markup.ResetPos());
    EXPECT_FALSE(markup.Save(L"/tmp/never-written.xml"));
    EXPECT_EQ("unchanged", text);
    EXPECT_EQ(L"unchanged", wide);
    EXPECT_FALSE(markup.Load(L"fixtures/none.xml"));
}

TEST(XMLMarkupReaderTest, SaveKeepsTheDeclaredEncoding)
{
    XMLMarkup markup;
    ASSERT_TRUE(markup.Load(kCatalog));
    // mkstemp replaces the six X characters in place, so the path must be a writable array. It
    // also creates and opens the file; only the name is needed here, hence the close.
    char path[] = "/tmp/xmlmarkupXXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // sizeof counts the terminating NUL, which must not become part of the path.
    ASSERT_TRUE(markup.Save(std::wstring(path, path + sizeof path - 1)));
    const std::string saved = ReadFile(path);
    unlink(path);
    // The byte E9 is the accented letter in ISO-8859-1; in UTF-8 it would be the two bytes C3 A9.
    EXPECT_NE(std::string::npos, saved.find("caf\xe9</Item>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<Item id=\"1\">one</Item>\n\n  <Item id=\"2\">")) << saved;
    std::string text;
    ASSERT_TRUE(markup.GetStrBuffer(text));
    EXPECT_NE(std::string::npos, text.find("<Other/>"));
    EXPECT_FALSE(markup.Save(L"/nonexistent-folder/x.xml"));
}

TEST(XMLMarkupReaderTest, ExternalEntitiesAreNotLoaded)
{
    XMLMarkup markup;
    ASSERT_TRUE(markup.SetDoc(L"<!DOCTYPE r [<!ENTITY x SYSTEM \"fixtures/secret.txt\">]><r><a>&x;</a></r>"));
    std::string text;
    ASSERT_TRUE(markup.GetStrBuffer(text));
    EXPECT_EQ(std::string::npos, text.find("SECRET"));
    ASSERT_TRUE(markup.FindChildElem(L"a"));
    std::wstring data;
    // Whether the unresolved reference counts as text is left open: both results are accepted, as
    // long as the content of the file does not show up.
    if (markup.GetChildData(data))
    {
        EXPECT_EQ(std::wstring::npos, data.find(L"SECRET"));
    }
}

TEST(XMLMarkupHelpersTest, ConvertAndCompare)
{
    std::wstring out;
    ConvertXmlCharToWstring(reinterpret_cast<const xmlChar*>("caf\xC3\xA9"), out);
    EXPECT_EQ(L"caf\u00e9", out);
    // The string still holds the previous result, so this shows that a null input clears it.
    ConvertXmlCharToWstring(nullptr, out);
    EXPECT_EQ(L"", out);
    EXPECT_EQ(0, CompareXmlCharWstring(reinterpret_cast<const xmlChar*>("caf\xC3\xA9"), L"caf\u00e9"));
    EXPECT_NE(0, CompareXmlCharWstring(reinterpret_cast<const xmlChar*>("Item"), L"item"));
    // The sign gives the order as with strcmp, so the result can serve for sorting as well as for
    // equality.
    EXPECT_LT(CompareXmlCharWstring(reinterpret_cast<const xmlChar*>("a"), L"b"), 0);
}

}  // namespace
