/*
 * Turns the printer's XML texts into settings. Media catalog and media usage are read through a
 * CMediaCatalog iterator and go to the static media proxy, while document boxes and the colour set
 * are walked with an XMLMarkup cursor and go to the model passed in. Nested XMLChildScope objects
 * share that one cursor, so the order of lookups and the lifetime of each scope matter. Rows are
 * collected first, and each list is then written in a single call. A text of the wrong kind is
 * logged or has been logged by the reader, and the parser answers false.
 */
#include "PrinterDocuments.h"

#include <list>
#include <map>
#include <vector>

#include "CMediaCatalog.h"
#include "DataStorage.h"
#include "DataTypesProxy.h"
#include "IDataModel.h"
#include "LogToConsole.h"
#include "SystemUtils.h"
#include "XMLChildScope.h"
#include "XMLMarkupWrap.h"

namespace
{
typedef TLQ550_CDataTypeProxyMediaCollection MediaProxy;
typedef std::map<std::string, std::wstring> Properties;

TLQ550_LogToConsole& Log()
{
    // Built on first use and deliberately left undeleted, so the log stays usable while other
    // static objects are being destroyed at exit.
    static TLQ550_LogToConsole* log = new TLQ550_LogToConsole("PrinterDocuments");
    return *log;
}

// The reader has logged a text that is no media document; the other kind
// is logged here.
bool IsMediaDocument(CMediaIterator* iterator, CMediaIterator::EDocumentKind kind, const char* root)
{
    if (iterator != nullptr && iterator->kind() == kind)
        return true;
    // Null is tested before kind() is called. A media usage text given to the catalog parser, for
    // example, has a valid but different kind, so it is logged here and refused.
    if (iterator == nullptr || iterator->kind() != CMediaIterator::DOCUMENT_NONE)
        Log().error("refused: no \"%s\" document", root);
    return false;
}

// The arguments are positional, so keep width before length and punch count before cycle length.
// The cover flags are not carried over; ParseMediaUsageToDataModel reads them from the entry
// itself.
TLQ550_CMedia MediaRecord(const CMCMedia& entry)
{
    return TLQ550_CMedia(entry.getName(), entry.getDescription(), entry.getColorName(), entry.getWidth(),
                         entry.getLength(), entry.getWeight(), entry.getPunchCount(), entry.getCycleLength(),
                         entry.getIsTab(), entry.getIsInsert());
}

bool SameNoCase(const std::wstring& a, const wchar_t* b)
{
    return TLQ550_SystemUtils::CompareWStringNoCase(a, b) == 0;
}

DataModelDynamicItem Row(const Properties& properties)
{
    DataModelDynamicItem row;
    row.m_propertyBag = properties;
    return row;
}

// ---- colour set ---------------------------------------------------------------

const wchar_t* ColourTicket(const std::wstring& text)
{
    if (SameNoCase(text, L"Yes"))
        return L"Color";
    if (SameNoCase(text, L"No"))
        return L"BlackAndWhite";
    // Empty or unknown text ends up here, unlike the overrule and spot colour flags, where
    // anything but "Yes" counts as off.
    return L"Default";
}

const wchar_t* RenderingIntent(const std::wstring& text)
{
    if (SameNoCase(text, L"Relative Colorimetric"))
        return L"Relative";
    if (SameNoCase(text, L"Saturation"))
        return L"Saturation";
    if (SameNoCase(text, L"Absolute Colorimetric"))
        return L"Absolute";
    // Covers "Perceptual" itself as well as empty and unknown text.
    return L"Perceptual";
}

// The caller picks the fallback because graphics and text differ: an unknown value becomes
// HalftoneCoarse for graphics and HalftoneFine for text.
const wchar_t* Halftone(const std::wstring& text, const wchar_t* fallBack)
{
    if (SameNoCase(text, L"Gradation"))
        return L"HalftoneCoarse";
    if (SameNoCase(text, L"Resolution"))
        return L"HalftoneFine";
    if (SameNoCase(text, L"Error Diffusion"))
        return L"HalftoneVeryFine";
    return fallBack;
}

// The text of the named child found next; an element without text counts as
// empty. False when there is no such child.
bool FindText(XMLChildScope& scope, const wchar_t* name, std::wstring& text)
{
    if (!scope.Find(name))
        return false;
    // Callers reuse one string for several lookups and the result of Text() is not checked.
    // Without clearing, an element without text could pass on the value of the child read before
    // it.
    text.clear();
    scope.Text(text);
    return true;
}

// "profile", "intent" and "overrule" of an "rgb" or "cmyk" element.
void ReadWorkflow(XMLMarkup& markup, const char* profileKey, const char* intentKey, const char* overruleKey,
                  Properties& row)
{
    // Opens on the element the caller has just found, so call this directly after a successful
    // Find. The scope ends on return, and the caller goes on among the children of its own
    // element.
    XMLChildScope scope(markup);
    std::wstring text;
    // A missing child leaves its key out of the row, while an empty one is still stored: an empty
    // profile as empty text, an empty intent as "Perceptual".
    if (FindText(scope, L"profile", text))
        row[profileKey] = text;
    if (FindText(scope, L"intent", text))
        row[intentKey] = RenderingIntent(text);
    if (FindText(scope, L"overrule", text))
        row[overruleKey] = SameNoCase(text, L"Yes") ? L"true" : L"false";
}

Properties ReadColourMode(XMLMarkup& markup, const std::wstring& defaultName)
{
    Properties row;
    XMLChildScope scope(markup);
    std::wstring text;
    if (FindText(scope, L"name", text))
    {
        row["ColorPresetName"] = text;
        // This match is case-sensitive, unlike the keyword comparisons. The key is added only to a
        // matching row, so other presets have no "DefaultColorPreset" at all rather than a "No".
        if (text == defaultName)
            row["DefaultColorPreset"] = L"Yes";
    }
    if (FindText(scope, L"description", text))
        row["ColorPresetDescription"] = text;
    if (FindText(scope, L"colour", text))
        row["colorTicket"] = ColourTicket(text);
    if (scope.Find(L"rgb"))
        ReadWorkflow(markup, "RgbSourceProfile", "RgbRenderingIntent", "RgbOverrule", row);
    if (scope.Find(L"cmyk"))
        ReadWorkflow(markup, "CmykSourceProfile", "CmykRenderingIntent", "CmykOverrule", row);
    if (FindText(scope, L"spotcolourmatching", text))
        row["SpotColourMatching"] = SameNoCase(text, L"Yes") ? L"On" : L"Off";
    if (FindText(scope, L"halftoning", text))
        row["Halftone graphics"] = Halftone(text, L"HalftoneCoarse");
    if (FindText(scope, L"halftoningtext", text))
        row["Halftone text"] = Halftone(text, L"HalftoneFine");
    // An empty group becomes "None", and a missing element leaves the key out. The catalog list of
    // groups drops "None", so a preset can name a group that the list does not offer.
    if (FindText(scope, L"colourmappinggroup", text))
        row["ColorMappingGroupName"] = text.empty() ? L"None" : text;
    return row;
}

void ParseAndSetColorPresetsToDataModel(IDataModel& model, XMLMarkup& markup)
{
    XMLChildScope root(markup);
    // Without the section the existing presets stay; a section without any modes goes on and
    // writes an empty list.
    if (!root.Find(L"colourmodes"))
        return;
    std::wstring defaultName;
    // Read while the cursor is still on "colourmodes", before the inner scope moves it down to the
    // single modes.
    markup.GetChildAttrib(L"colourmoderef", defaultName);
    std::list<DataModelDynamicItem> rows;
    {
        XMLChildScope modes(markup);
        while (modes.Find(L"colourmode"))
            rows.push_back(Row(ReadColourMode(markup, defaultName)));
    }
    model.TrySetDynamicItems("colorPresets", rows);
}

// The two rules are not interchangeable. SKIP_NONE_NAME drops "None" in any letter case but keeps
// empty text; SKIP_EMPTY drops empty text but keeps "None".
enum ESkip
{
    SKIP_NONE_NAME,
    SKIP_EMPTY
};

// The wide strings are names looked up in the XML, the narrow ones are keys in the settings model.
// One more catalog list of this shape needs only another table row.
struct CatalogSection
{
    const wchar_t* section;
    const wchar_t* entry;
    ESkip skip;
    const char* property;
    const char* list;
};

// ParseandSetRGBProfilesToDataModel, ParseandSetCMYKProfilesToDataModel,
// ParseandSetColorBarsToDataModel, ParseandSetInformationBarsToDataModel and
// ParseandSetColorMappingGroupsToDataModel, in this order.
const CatalogSection kCatalogSections[] = {
    {L"rgbprofiles", L"profile", SKIP_NONE_NAME, "RgbSourceProfile", "RgbSourceProfiles"},
    {L"cmykprofiles", L"profile", SKIP_NONE_NAME, "CmykSourceProfile", "CmykSourceProfiles"},
    {L"colourbars", L"colourbar", SKIP_EMPTY, "ColorBar", "ColorBarList"},
    {L"infobars", L"infobar", SKIP_EMPTY, "InfoBar", "InfoBarList"},
    {L"colourmappinggroups", L"colourmappinggroup", SKIP_NONE_NAME, "ColorMappingGroupName", "ColorMappingGroup"},
};

bool ParseAndSetCatalogToDataModel(IDataModel& model, XMLMarkup& markup, const CatalogSection& catalog)
{
    XMLChildScope root(markup);
    // A missing section returns before the write, so the list in the model keeps its earlier rows.
    if (!root.Find(catalog.section))
        return false;
    std::list<DataModelDynamicItem> rows;
    {
        XMLChildScope section(markup);
        std::wstring text;
        while (FindText(section, catalog.entry, text))
        {
            const bool skipped = catalog.skip == SKIP_EMPTY ? text.empty() : SameNoCase(text, L"None");
            if (!skipped)
                rows.push_back(Row({{catalog.property, text}}));
        }
    }
    // Runs even when each entry was skipped, so a section holding only "None" profiles empties the
    // list.
    model.TrySetDynamicItems(catalog.list, rows);
    return true;
}

// The limit is inclusive and counts wide characters: a name of 100 is kept, one of 101 is skipped
// with a warning.
const std::size_t kLongestBoxName = 100;
}  // namespace

bool ParseMediaCatalogToDataModel(const std::wstring& text)
{
    CMediaCatalog catalog(text, false);
    // The iterator comes from the local catalog and is not deleted here, so use it only while that
    // object is alive.
    CMediaIterator* iterator = catalog.openCatalog();
    if (!IsMediaDocument(iterator, CMediaIterator::DOCUMENT_MEDIA_CATALOG, "MediaCatalog"))
        return false;
    std::vector<TLQ550_CMedia> media;
    while (iterator->nextMedia())
        media.push_back(MediaRecord(iterator->getMedia()));
    // The records are handed over together, after the whole document has been read, and not one at
    // a time.
    MediaProxy::AddMediaFromBiDi(media);
    return true;
}

bool ParseMediaUsageToDataModel(const std::wstring& text)
{
    CMediaCatalog usage(text, false);
    CMediaIterator* iterator = usage.openCatalog();
    if (!IsMediaDocument(iterator, CMediaIterator::DOCUMENT_MEDIA_USAGE, "MediaUsage"))
        return false;
    while (iterator->nextMedia())
    {
        const CMCMedia entry = iterator->getMedia();
        // The front flag is tested first, so an entry with both flags sets only the front cover.
        // Entries with neither flag are passed over, and a document without cover entries still
        // counts as read.
        if (entry.getDefaultFrontCover())
            MediaProxy::SetDefaultFrontCoverMedia(MediaRecord(entry), DS_INIT);
        else if (entry.getDefaultRearCover())
            MediaProxy::SetDefaultBackCoverMedia(MediaRecord(entry), DS_INIT);
    }
    return true;
}

bool ParseDestinationsToDataModel(IDataModel& model, const std::wstring& text)
{
    XMLMarkup markup;
    const bool parsed = markup.SetDoc(text);
    std::list<DataModelDynamicItem> rows;
    if (parsed)
    {
        XMLChildScope root(markup);
        while (root.Find(L"Tessary"))
        {
            std::wstring name;
            // Reads the attribute of the "Tessary" element just found. The name is cleared on each
            // pass because it is declared inside the loop, so a box without one is skipped and
            // does not repeat the previous name.
            markup.GetChildAttrib(L"name", name);
            if (!name.empty() && name.size() <= kLongestBoxName)
                rows.push_back(Row({{"name", name}}));
            else
                Log().warning("document box skipped: name empty or longer than %zu characters", kLongestBoxName);
        }
    }
    else
    {
        Log().error("document boxes refused: not XML");
    }
    // Stands outside the branch on purpose: a text that fails to parse still replaces the boxes
    // with an empty list, although the function then answers false.
    model.TrySetDynamicItems("destinations", rows);
    return parsed;
}

bool ParseColorSetToDataModel(IDataModel& model, const std::wstring& text)
{
    XMLMarkup markup;
    // The short circuit keeps FindElem from running on a text that did not parse. It also leaves
    // the cursor on the root element, where the preset parser starts.
    if (!markup.SetDoc(text) || !markup.FindElem(L"coloursettings"))
    {
        Log().error("colour set refused: no \"coloursettings\" document");
        return false;
    }
    ParseAndSetColorPresetsToDataModel(model, markup);
    for (const CatalogSection& catalog : kCatalogSections)
    {
        // Each lookup leaves the cursor where it stopped. Starting over lets the sections stand in
        // any order, for example "colourbars" ahead of "rgbprofiles".
        markup.ResetPos();
        ParseAndSetCatalogToDataModel(model, markup, catalog);
    }
    // Missing sections do not count as failure: the right root element is enough for true.
    return true;
}
