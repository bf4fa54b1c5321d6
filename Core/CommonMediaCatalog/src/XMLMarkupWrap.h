// XMLMarkup: a streaming XML writer into memory (the job ticket is written
// with it) and, in the same object, a reader with a cursor over a parsed
// document (printer answers are walked with it). Names and values are wide
// strings; the document is UTF-8. Failures are logged and answered false.
#pragma once

#include <string>

#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

class XMLMarkup
{
public:
    // Starts the document with the declaration for version "1.0" and encoding
    // "UTF-8", indented. If that fails, every writer call fails.
    XMLMarkup();
    ~XMLMarkup();
    XMLMarkup(const XMLMarkup&) = delete;
    XMLMarkup& operator=(const XMLMarkup&) = delete;

    // Writer. Characters that XML 1.0 forbids are dropped from values, texts
    // and comments.
    bool AddElem(const std::wstring& name);
    bool AddGroup(const std::wstring& name);
    // Opens an element; a non-empty text is held back and written when
    // EndChildElem closes it, so attributes may still follow.
    bool AddChildElem(const std::wstring& name, const std::wstring& text);
    // On the element whose start tag is still open. A failure leaves the
    // comment "Error: attribute not inserted: <name>" in the document.
    bool AddAttrib(const std::wstring& name, const std::wstring& value);
    // AddAttrib, then EndChildElem.
    bool AddChildAttrib(const std::wstring& name, const std::wstring& value);
    bool EndChildElem();
    // Closes the innermost element without writing the held-back text.
    bool EndGroup();
    bool AddComment(const std::wstring& text);
    // Closes every open element and flushes; the writer is finished.
    bool EndElem();
    // The written UTF-8 text; complete after EndElem.
    std::string GetBuffer() const;

    // Reader. Each call answers false and leaves the cursor and its output
    // as they were when it finds nothing. Names compare exactly with the
    // local name. Files and text are parsed without network access.
    bool Load(const std::wstring& path);
    bool SetDoc(const std::wstring& xml);
    // Writes the document in its declared encoding (UTF-8 when none).
    bool Save(const std::wstring& path);
    bool GetStrBuffer(std::string& out);
    bool ResetPos();
    // The current node itself or a following sibling.
    bool FindElem(const std::wstring& name);
    // A child of the current node, else a following sibling of it.
    bool FindChildElem(const std::wstring& name);
    // A following sibling of the current node, never the node itself.
    bool FindNextElem(const std::wstring& name);
    // The first child node of any kind (often the blank text before an element).
    bool IntoElement();
    // The parent; from the root element that is the document node.
    bool OutOfElement();
    // The text of the current node's first child when that is a text node.
    bool GetChildData(std::wstring& out);
    bool GetChildAttrib(const std::wstring& name, std::wstring& out);

private:
    void FreeDocument();
    bool Parsed(xmlDocPtr doc);

    std::wstring m_pendingText;
    xmlTextWriterPtr m_writer = nullptr;
    xmlBufferPtr m_buffer = nullptr;
    xmlDocPtr m_document = nullptr;
    xmlNodePtr m_cursor = nullptr;
};

// UTF-8 of the library (null counts as empty) to a wide string.
void ConvertXmlCharToWstring(const xmlChar* text, std::wstring& out);
// 0 when the UTF-8 text equals the wide string, else the byte-wise order.
int CompareXmlCharWstring(const xmlChar* text, const std::wstring& s);
