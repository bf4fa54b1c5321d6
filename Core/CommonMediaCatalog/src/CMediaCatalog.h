// The media catalog reader: turns the printer's media catalog ("MediaCatalog")
// or media usage ("MediaUsage") document into media entries, in document
// order. The kind follows the document's root, not the caller. Runs on the
// caller's thread and keeps no state between documents.
//
//   CMediaCatalog catalog(text, false);
//   if (CMediaIterator* it = catalog.openCatalog())
//     while (it->nextMedia()) use(it->getMedia());
#pragma once

#include <memory>
#include <string>

#include "CMCMedia.h"
#include "XMLMarkupWrap.h"

class CMediaIterator
{
public:
    enum EDocumentKind
    {
        DOCUMENT_NONE,
        DOCUMENT_MEDIA_CATALOG,
        DOCUMENT_MEDIA_USAGE
    };

    // Parses the text, or loads the file at the path when isFile. A source
    // that does not parse, or has neither root, is logged and yields nothing.
    CMediaIterator(const std::wstring& source, bool isFile);

    EDocumentKind kind() const { return m_kind; }
    // Moves to the next "MediaItem" or "UseOfMedia"; false after the last.
    bool nextMedia();
    // The entry nextMedia moved to; a default entry when there is none.
    CMCMedia getMedia();
    // Fills media from the "MediaIdentification" child of the current entry.
    void parseMediaIdentification(CMCMedia& media);
    // Saves the parsed document; false for an empty path or a failed save.
    bool writeCatalog(const std::wstring& path);

private:
    XMLMarkup m_markup;
    EDocumentKind m_kind = DOCUMENT_NONE;
    bool m_started = false;  // the root was entered (when it has children)
    bool m_onEntry = false;  // the cursor stands on an entry
    bool m_finished = false;
};

class CMediaCatalog
{
public:
    // Keeps the source (the XML text, or a file path when isFile); opens nothing.
    CMediaCatalog(const std::wstring& source, bool isFile);
    ~CMediaCatalog();
    CMediaCatalog(const CMediaCatalog&) = delete;
    CMediaCatalog& operator=(const CMediaCatalog&) = delete;

    // A new iterator on the source, replacing any opened before; null for an
    // empty source. The catalog owns it until the next openCatalog or its own end.
    CMediaIterator* openCatalog();

private:
    std::wstring m_source;
    bool m_isFile;
    std::unique_ptr<CMediaIterator> m_iterator;
};
