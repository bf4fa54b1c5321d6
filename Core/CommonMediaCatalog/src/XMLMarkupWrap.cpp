/*
 * Writes XML through a libxml2 text writer into a memory buffer and reads XML through a cursor
 * over a parsed tree. The two halves share no state: writer calls append to m_buffer and never
 * touch m_document, and reader calls never see what was written. Writing has to follow document
 * order, with attributes before the element is closed and EndElem before GetBuffer. Reading starts
 * with Load or SetDoc, which put the cursor on the root, and the Find and Into calls then move it.
 */
#include "XMLMarkupWrap.h"

#include "LogToConsole.h"
#include "StringServices.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <cstring>
#include <type_traits>
#include <libxml/parser.h>

namespace
{

// With errors and warnings silenced, a broken document shows only as the null result that Parsed
// turns into false.
const int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Logged, never printed: standard output carries the job.
void Fail(const char* message)
{
    // Created at the first failure and never deleted, so all later failures share one logger.
    static TLQ550_LogToConsole* log = new TLQ550_LogToConsole("XMLMarkup");
    log->error("%s", message);
}

bool IsXmlChar(wchar_t ch)
{
    // The detour through the unsigned type keeps a signed wchar_t from being sign-extended. 0xD800
    // to 0xDFFF, 0xFFFE and 0xFFFF fall between the accepted ranges.
    unsigned long u = static_cast<unsigned long>(static_cast<std::make_unsigned<wchar_t>::type>(ch));
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD) ||
           (u >= 0x10000 && u <= 0x10FFFF);
}

// Filters before converting, while each character is still one code to test: "a", 0x1, "b" becomes
// "ab".
std::string XmlText(const std::wstring& text)
{
    std::wstring kept;
    kept.reserve(text.size());
    for (wchar_t ch : text)
    {
        if (IsXmlChar(ch))
            kept += ch;
    }
    return stringFromWString(kept);
}

// A comment may not hold "--" nor end with "-".
std::string CommentText(const std::wstring& text)
{
    std::string kept = XmlText(text);
    std::string out;
    for (char c : kept)
    {
        // Compares with the output, not the input, so runs of any length are split: "a--b-"
        // becomes "a- -b-", and the closing check below makes it "a- -b- ".
        if (c == '-' && !out.empty() && out.back() == '-')
            out += ' ';
        out += c;
    }
    if (!out.empty() && out.back() == '-')
        out += ' ';
    return out;
}

// The pointer lives only as long as the string. A temporary passed within a library call lasts
// until that call returns, but the result must not be stored.
const xmlChar* X(const std::string& s)
{
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

}  // namespace

XMLMarkup::XMLMarkup()
{
    m_buffer = xmlBufferCreate();
    if (!m_buffer)
    {
        Fail("XMLMarkup :: Error creating the xml buffer");
        return;
    }
    m_writer = xmlNewTextWriterMemory(m_buffer, 0);
    if (!m_writer)
    {
        Fail("XMLMarkup :: Error creating the xml writer");
        return;
    }
    if (xmlTextWriterStartDocument(m_writer, "1.0", "UTF-8", nullptr) < 0)
    {
        Fail("XMLMarkup :: Error at StartDocument");
        return;
    }
    xmlTextWriterSetIndent(m_writer, 1);
}

XMLMarkup::~XMLMarkup()
{
    m_cursor = nullptr;
    // The writer goes before the buffer because freeing it may still flush output into that
    // buffer.
    if (m_writer)
        xmlFreeTextWriter(m_writer);
    if (m_buffer)
        xmlBufferFree(m_buffer);
    if (m_document)
        xmlFreeDoc(m_document);
}

bool XMLMarkup::AddElem(const std::wstring& name)
{
    if (!m_writer || xmlTextWriterStartElement(m_writer, X(stringFromWString(name))) < 0)
    {
        Fail("XMLMarkup :: Error at AddElem");
        return false;
    }
    return true;
}

bool XMLMarkup::AddGroup(const std::wstring& name)
{
    // The empty text means nothing is held back, so EndGroup can close the element.
    return AddChildElem(name, std::wstring());
}

bool XMLMarkup::AddChildElem(const std::wstring& name, const std::wstring& text)
{
    if (!m_writer || xmlTextWriterStartElement(m_writer, X(stringFromWString(name))) < 0)
    {
        Fail("XMLMarkup :: Error at AddChildElem");
        return false;
    }
    // There is a single held-back text, not one per element: a child with text must be closed
    // before the next one with text is opened.
    if (!text.empty())
        m_pendingText = text;
    return true;
}

bool XMLMarkup::AddAttrib(const std::wstring& name, const std::wstring& value)
{
    const std::string narrowName = stringFromWString(name);
    if (!m_writer || xmlTextWriterWriteAttribute(m_writer, X(narrowName), X(XmlText(value))) < 0)
    {
        Fail("XMLMarkup :: Error at AddAttrib");
        if (m_writer)
        {
            // Writing the comment ends the open start tag, so this element takes no further
            // attributes.
            xmlTextWriterWriteComment(m_writer, X("Error: attribute not inserted: " + CommentText(name)));
        }
        return false;
    }
    return true;
}

bool XMLMarkup::AddChildAttrib(const std::wstring& name, const std::wstring& value)
{
    // On failure the element stays open and its text stays held back.
    if (!AddAttrib(name, value))
    {
        Fail("XMLMarkup :: Error at AddChildAttrib - could not write attribute");
        return false;
    }
    return EndChildElem();
}

bool XMLMarkup::EndChildElem()
{
    if (!m_pendingText.empty())
    {
        if (!m_writer || xmlTextWriterWriteString(m_writer, X(XmlText(m_pendingText))) < 0)
        {
            Fail("XMLMarkup :: Error at AddChildAttrib - could not write element content");
            return false;
        }
        // Cleared so that the next EndChildElem does not write the same text again.
        m_pendingText.clear();
    }
    if (!m_writer || xmlTextWriterEndElement(m_writer) < 0)
    {
        Fail("XMLMarkup :: Error at AddChildAttrib - could not end element");
        return false;
    }
    return true;
}

bool XMLMarkup::EndGroup()
{
    if (!m_writer || xmlTextWriterEndElement(m_writer) < 0)
    {
        Fail("XMLMarkup :: Error at EndGroup");
        return false;
    }
    return true;
}

bool XMLMarkup::AddComment(const std::wstring& text)
{
    if (!m_writer || xmlTextWriterWriteComment(m_writer, X(CommentText(text))) < 0)
    {
        Fail("XMLMarkup :: Error at AddComment");
        return false;
    }
    return true;
}

bool XMLMarkup::EndElem()
{
    // The flush moves what the writer still holds into m_buffer, where GetBuffer reads it.
    if (!m_writer || xmlTextWriterEndDocument(m_writer) < 0 || xmlTextWriterFlush(m_writer) < 0)
    {
        Fail("XMLMarkup :: Error at EndElem");
        return false;
    }
    return true;
}

std::string XMLMarkup::GetBuffer() const
{
    if (!m_buffer || !xmlBufferContent(m_buffer))
        return std::string();
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)),
                       static_cast<size_t>(xmlBufferLength(m_buffer)));
}

void XMLMarkup::FreeDocument()
{
    // The cursor points into the tree and would dangle once the document is freed.
    m_cursor = nullptr;
    if (m_document)
        xmlFreeDoc(m_document);
    m_document = nullptr;
}

// Takes ownership of the document; FreeDocument must have run first, or the previous one would
// leak.
bool XMLMarkup::Parsed(xmlDocPtr doc)
{
    if (!doc)
        return false;
    m_document = doc;
    m_cursor = xmlDocGetRootElement(doc);
    return true;
}

bool XMLMarkup::Load(const std::wstring& path)
{
    // The old document goes first, so a failed load leaves the reader empty rather than on the
    // earlier document.
    FreeDocument();
    // Read here rather than by libxml2, which prints its I/O errors.
    const std::string narrowPath = stringFromWString(path);
    std::ifstream in(narrowPath, std::ios::binary);
    if (!in)
        return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // xmlReadMemory takes its size as an int; a larger text would be cut or turn negative in the
    // cast.
    if (in.bad() || text.size() > INT_MAX)
        return false;
    return Parsed(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), narrowPath.c_str(), nullptr, kParseOptions));
}

bool XMLMarkup::SetDoc(const std::wstring& xml)
{
    FreeDocument();
    const std::string text = stringFromWString(xml);
    if (text.size() > INT_MAX)
        return false;
    // The text came from wide characters, so it is UTF-8 whatever it declares.
    return Parsed(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kParseOptions));
}

bool XMLMarkup::Save(const std::wstring& path)
{
    if (!m_document)
        return false;
    const char* encoding = m_document->encoding ? reinterpret_cast<const char*>(m_document->encoding) : "UTF-8";
    xmlChar* text = nullptr;
    int size = 0;
    // Dumped before the file is opened, so a failed dump leaves an existing file as it was.
    xmlDocDumpMemoryEnc(m_document, &text, &size, encoding);
    if (!text)
        return false;
    std::FILE* file = std::fopen(stringFromWString(path).c_str(), "wb");
    bool written = file && std::fwrite(text, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here.
    if (file && std::fclose(file) != 0)
        written = false;
    xmlFree(text);
    return written;
}

bool XMLMarkup::GetStrBuffer(std::string& out)
{
    if (!m_document)
        return false;
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemory(m_document, &text, &size);
    if (!text)
        return false;
    out.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    xmlFree(text);
    return true;
}

bool XMLMarkup::ResetPos()
{
    if (!m_document)
        return false;
    xmlNodePtr root = xmlDocGetRootElement(m_document);
    if (!root)
        return false;
    m_cursor = root;
    return true;
}

namespace
{

bool IsElementNamed(xmlNodePtr node, const std::wstring& name)
{
    // The type is checked because libxml2 names its text nodes "text", which a search for an
    // element of that name would otherwise match.
    return node->type == XML_ELEMENT_NODE && CompareXmlCharWstring(node->name, name) == 0;
}

// Looks at the starting node and its later siblings, never deeper; a null start finds nothing.
xmlNodePtr FirstNamed(xmlNodePtr from, const std::wstring& name)
{
    for (xmlNodePtr node = from; node; node = node->next)
    {
        if (IsElementNamed(node, name))
            return node;
    }
    return nullptr;
}

}  // namespace

bool XMLMarkup::FindElem(const std::wstring& name)
{
    if (!m_cursor)
        return false;
    // Starts at the cursor itself, so repeating the call finds the same element again;
    // FindNextElem moves on.
    xmlNodePtr found = FirstNamed(m_cursor, name);
    if (!found)
        return false;
    m_cursor = found;
    return true;
}

bool XMLMarkup::FindChildElem(const std::wstring& name)
{
    if (!m_cursor)
        return false;
    xmlNodePtr found = FirstNamed(m_cursor->children, name);
    // Lets calls in a row walk siblings without OutOfElement: under A with children B and C,
    // finding B and then C searches B's children first, then finds C behind B. A C inside B would
    // win.
    if (!found)
        found = FirstNamed(m_cursor->next, name);
    if (!found)
        return false;
    m_cursor = found;
    return true;
}

bool XMLMarkup::FindNextElem(const std::wstring& name)
{
    if (!m_cursor)
        return false;
    xmlNodePtr found = FirstNamed(m_cursor->next, name);
    if (!found)
        return false;
    m_cursor = found;
    return true;
}

bool XMLMarkup::IntoElement()
{
    if (!m_cursor || !m_cursor->children)
        return false;
    m_cursor = m_cursor->children;
    return true;
}

bool XMLMarkup::OutOfElement()
{
    // The document node has no parent, so climbing stops there.
    if (!m_cursor || !m_cursor->parent)
        return false;
    m_cursor = m_cursor->parent;
    return true;
}

bool XMLMarkup::GetChildData(std::wstring& out)
{
    // Only the first child counts: a leading comment or CDATA section gives false even when text
    // follows.
    if (!m_cursor || !m_cursor->children || m_cursor->children->type != XML_TEXT_NODE)
        return false;
    ConvertXmlCharToWstring(m_cursor->children->content, out);
    return true;
}

bool XMLMarkup::GetChildAttrib(const std::wstring& name, std::wstring& out)
{
    // Only elements carry a property list; after OutOfElement from the root the cursor is the
    // document node, whose structure differs there.
    if (!m_cursor || m_cursor->type != XML_ELEMENT_NODE)
        return false;
    for (xmlAttrPtr attr = m_cursor->properties; attr; attr = attr->next)
    {
        if (CompareXmlCharWstring(attr->name, name) != 0)
            continue;
        // The library allocates the value, hence the xmlFree. A null value becomes an empty text
        // and still answers true, since the attribute exists.
        xmlChar* value = xmlNodeListGetString(m_document, attr->children, 1);
        ConvertXmlCharToWstring(value, out);
        xmlFree(value);
        return true;
    }
    return false;
}

void ConvertXmlCharToWstring(const xmlChar* text, std::wstring& out)
{
    out = stringToWString(text ? reinterpret_cast<const char*>(text) : "");
}

int CompareXmlCharWstring(const xmlChar* text, const std::wstring& s)
{
    return std::strcmp(text ? reinterpret_cast<const char*>(text) : "", stringFromWString(s).c_str());
}
