/*
 * Loads the plug-in's texts from an XML resource into a map while the object is constructed and
 * answers lookups from that map afterwards. A lookup by number first turns the number into a
 * string id through the second table and then follows the same path as a lookup by id. A missing
 * resource or an unknown id does not raise an error here: the first leaves the map empty, the
 * second gives a marked text.
 */
#include "TranslateServices.h"

#include <climits>
#include <new>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include "LogToConsole.h"
#include "PlatformException.h"
#include "StringIdTable.h"
#include "SystemUtils.h"

namespace
{

const char kEmptyId[] = "IDS_SYMBOLS_EMPTY";

TLQ550_LogToConsole& Log()
{
    static TLQ550_LogToConsole log("TranslateServices");
    return log;
}

// Direct text and CDATA children; an entity reference adds what it stands for.
bool TextOfElement(xmlNodePtr element, std::string& text)
{
    // Kept apart from text so that an element without a text, CDATA or entity child returns false,
    // and ParseTranslations then adds no entry for its id.
    bool hasText = false;
    // Only direct children count: "<PTXT>a<b>c</b>d</PTXT>" gives "ad".
    for (xmlNodePtr child = element->children; child; child = child->next)
    {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
        {
            hasText = true;
            if (child->content)
                text += reinterpret_cast<const char*>(child->content);
        }
        else if (child->type == XML_ENTITY_REF_NODE)
        {
            // References remain as nodes because the document is parsed without XML_PARSE_NOENT.
            // xmlNodeGetContent returns a copy, which has to be freed here.
            hasText = true;
            if (xmlChar* content = xmlNodeGetContent(child))
            {
                text += reinterpret_cast<const char*>(content);
                xmlFree(content);
            }
        }
    }
    return hasText;
}

}  // namespace

TranslateServices::TranslateServices()
{
    FillStringIdTable(m_idsValues);
    parselanguageResources();
}

TranslateServices::~TranslateServices() = default;

std::wstring TranslateServices::getTranslation(const std::string& stringId, const std::string&) const
{
    std::wstring result;
    // Tested before the map, so an entry for this id in the translation file has no effect.
    if (stringId == kEmptyId)
        return result;
    try
    {
        auto found = m_translations.find(stringId);
        if (found != m_translations.end())
        {
            result = found->second;
        }
        else
        {
            result = L"[X] " + TLQ550_SystemUtils::utf8ToWstring(stringId);
        }
    }
    catch (const std::bad_alloc&)
    {
        result = L"An error occurred: out of memory";
    }
    return result;
}

std::wstring TranslateServices::getTranslation(int idsValue, const std::string& unused) const
{
    return getTranslation(IdsValueToStringId(idsValue), unused);
}

std::string TranslateServices::IdsValueToStringId(int idsValue) const
{
    // The map is walked in key order, so if two ids share a number, the alphabetically first one
    // is returned.
    for (const auto& entry : m_idsValues)
    {
        if (entry.second == idsValue)
            return entry.first;
    }
    return std::string();
}

int TranslateServices::StringIdToIdsValue(const std::string& stringId) const
{
    auto found = m_idsValues.find(stringId);
    return found == m_idsValues.end() ? 0 : found->second;
}

void TranslateServices::parselanguageResources()
{
    std::string xml;
    try
    {
        TLQ550_SystemUtils::ReadResourceFromDisk(TLQ550_SystemUtils::FEATURESUBITEM_TRANSLATIONS, L"xml", xml);
    }
    catch (const PlatformException& languageMissing)
    {
        // A bundle without the language's file still shows US texts.
        Log().warning("%s", languageMissing.Reason().c_str());
        // Drops whatever the failed read may have left, so that it cannot mix with the fallback
        // text.
        xml.clear();
        try
        {
            TLQ550_SystemUtils::ReadResourceFromDisk(L"translations-US_IDS", L"xml", xml);
        }
        catch (const PlatformException& fallbackMissing)
        {
            Log().error("%s", fallbackMissing.Reason().c_str());
            return;
        }
    }
    ParseTranslations(xml, m_translations);
}

void TranslateServices::ParseTranslations(const std::string& xml, std::map<std::string, std::wstring>& out)
{
    // xmlReadMemory takes the length as an int; a larger size would not survive the cast below.
    if (xml.empty() || xml.size() > INT_MAX)
        return;
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return;
    xmlXPathObjectPtr result =
        TLQ550_SystemUtils::evaluateXpathExpression(reinterpret_cast<const xmlChar*>("//PTXT"), doc);
    // The node set can be null when nothing matches; the result object itself still has to be
    // freed further down.
    if (result && result->nodesetval)
    {
        const bool trace = Log().debugEnabled();
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
        {
            xmlNodePtr node = result->nodesetval->nodeTab[i];
            if (!node || node->type != XML_ELEMENT_NODE)
                continue;
            std::string text;
            // The text is fetched before the id, so this early continue has no id copy to free.
            if (!TextOfElement(node, text))
                continue;
            xmlChar* id = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>("ID"));
            if (!id)
                continue;
            const std::string key = reinterpret_cast<const char*>(id);
            xmlFree(id);
            if (trace)
                Log().debug("%s%s", text.c_str(), key.c_str());
            out[key] = TLQ550_SystemUtils::utf8ToWstring(text);
        }
    }
    // The node set points into the document's tree, so it is released before the document.
    if (result)
        xmlXPathFreeObject(result);
    xmlFreeDoc(doc);
}
