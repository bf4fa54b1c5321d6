#include "CMediaCatalog.h"

#include <cstdint>

#include "LogToConsole.h"
#include "NumberReader.h"
#include "StringServices.h"
#include "XMLChildScope.h"

namespace
{

TLQ550_LogToConsole& Log()
{
    static TLQ550_LogToConsole* log = new TLQ550_LogToConsole("MediaCatalog");
    return *log;
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// As atoi reads it: leading blanks, a sign, the leading digits; no digits
// give 0. A number beyond the field's range is refused and reads 0 too.
int32_t ReadInteger(const std::wstring& text, const char* element)
{
    int32_t number = 0;
    if (NumberReader::TryReadLeadingWholeNumber(text, number))
        return number;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    if (i < text.size() && text[i] >= L'0' && text[i] <= L'9')
    {
        Log().error("\"%s\" out of range: %s, read as 0", element, LogQuoted(stringFromWString(text), 40).c_str());
    }
    return 0;
}

// The text of the named child found next; false, text untouched, when the
// child is absent or holds no text.
bool FindText(XMLChildScope& scope, const wchar_t* name, std::wstring& text)
{
    return scope.Find(name) && scope.Text(text);
}

}  // namespace

CMediaIterator::CMediaIterator(const std::wstring& source, bool isFile)
{
    const bool parsed = isFile ? m_markup.Load(source) : m_markup.SetDoc(source);
    if (!parsed)
    {
        Log().error("media document does not parse as XML; no media read");
        return;
    }
    if (m_markup.FindElem(L"MediaCatalog"))
    {
        m_kind = DOCUMENT_MEDIA_CATALOG;
    }
    else if (m_markup.FindElem(L"MediaUsage"))
    {
        m_kind = DOCUMENT_MEDIA_USAGE;
    }
    else
    {
        Log().error("media document has neither root \"MediaCatalog\" nor \"MediaUsage\"; no media read");
    }
}

bool CMediaIterator::nextMedia()
{
    if (m_kind == DOCUMENT_NONE || m_finished)
        return false;
    const wchar_t* entry = m_kind == DOCUMENT_MEDIA_CATALOG ? L"MediaItem" : L"UseOfMedia";
    bool found;
    if (!m_started)
    {
        m_started = true;
        // The root is entered once and never left: the iterator ends inside it.
        found = m_markup.IntoElement() && m_markup.FindElem(entry);
    }
    else
    {
        found = m_onEntry && m_markup.FindNextElem(entry);
    }
    m_onEntry = found;
    m_finished = !found;
    return found;
}

CMCMedia CMediaIterator::getMedia()
{
    CMCMedia media;
    if (!m_onEntry)
        return media;
    if (m_kind == DOCUMENT_MEDIA_USAGE)
    {
        XMLChildScope entry(m_markup);
        std::wstring usage;
        if (FindText(entry, L"UsageItem", usage))
        {
            if (usage == L"DefaultFrontCover")
                media.setDefaultFrontCover(true);
            if (usage == L"DefaultBackCover")
                media.setDefaultRearCover(true);
        }
    }
    // The identification may stand before or after the usage item.
    parseMediaIdentification(media);
    return media;
}

void CMediaIterator::parseMediaIdentification(CMCMedia& media)
{
    if (!m_onEntry)
        return;
    XMLChildScope entry(m_markup);
    if (!entry.Find(L"MediaIdentification"))
        return;
    XMLChildScope id(m_markup);
    std::wstring text;

    if (FindText(id, L"MediaName", text))
        media.setName(text);

    if (id.Find(L"MediaType"))
    {
        XMLChildScope type(m_markup);
        if (FindText(type, L"StandardMediaType", text))
            media.setDescription(text);
        // An empty custom type keeps the standard one.
        if (FindText(type, L"CustomMediaType", text))
            media.setDescription(text);
    }

    if (id.Find(L"MediaSize"))
    {
        XMLChildScope size(m_markup);
        std::wstring width, height;
        FindText(size, L"MediaWidth", width);
        FindText(size, L"MediaHeight", height);
        // The unit is not interpreted, but a size without one is not taken.
        if (size.Find(L"MediaSizeUnit"))
        {
            media.setWidth(ReadInteger(width, "MediaWidth"));
            media.setLength(ReadInteger(height, "MediaHeight"));
        }
    }

    if (id.Find(L"MediaWeight"))
    {
        XMLChildScope weight(m_markup);
        std::wstring grams;
        FindText(weight, L"Weight", grams);
        media.setWeight(ReadInteger(grams, "Weight"));
    }

    if (id.Find(L"MediaColor"))
    {
        XMLChildScope color(m_markup);
        if (FindText(color, L"StandardColor", text))
            media.setColorName(text);
        if (FindText(color, L"CustomColor", text))
            media.setColorName(text);
    }

    // Numbers are taken only from a text; an empty element keeps the default.
    if (FindText(id, L"PrePunchedMedia", text))
        media.setPunchCount(ReadInteger(text, "PrePunchedMedia"));
    if (id.Find(L"TabMedia"))
        media.setIsTab(id.Text(text) && text == L"TabInclusive");
    if (id.Find(L"Insert"))
        media.setIsInsert(id.Text(text) && text == L"Insert");
    if (FindText(id, L"CycleLength", text))
        media.setCycleLength(ReadInteger(text, "CycleLength"));
}

bool CMediaIterator::writeCatalog(const std::wstring& path)
{
    if (path.empty())
        return false;
    return m_markup.Save(path);
}

CMediaCatalog::CMediaCatalog(const std::wstring& source, bool isFile) : m_source(source), m_isFile(isFile) {}

CMediaCatalog::~CMediaCatalog() = default;

CMediaIterator* CMediaCatalog::openCatalog()
{
    m_iterator.reset();
    if (m_source.empty())
        return nullptr;
    m_iterator.reset(new CMediaIterator(m_source, m_isFile));
    return m_iterator.get();
}
