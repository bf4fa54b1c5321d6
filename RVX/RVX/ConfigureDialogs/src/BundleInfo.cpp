/*
 * Looks up one string in a bundle's Info.plist with libxml2. Each call parses the file again,
 * finds the first dict below the root and walks its direct children for the wanted key. A missing
 * or unreadable file, dict or key gives nullopt.
 */
#include "BundleInfo.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

namespace
{

struct DocFree
{
    // Frees the whole tree, so node pointers are valid only while the document lives.
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

bool IsElement(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string TextOf(const xmlNode* node)
{
    // libxml2 returns an allocated copy here, which is freed once the string holds the text.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

const xmlNode* NextElement(const xmlNode* node)
{
    // Line breaks and indents between tags are text nodes of their own, so they are stepped over.
    for (node = node ? node->next : nullptr; node && node->type != XML_ELEMENT_NODE; node = node->next) {}
    return node;
}

}  // namespace

std::optional<std::string> BundleInfoValue(const std::string& bundle, const std::string& key)
{
    const std::string path = bundle + "/Contents/Info.plist";
    // The information file is the bundle's own, but it is still parsed offline.
    std::unique_ptr<xmlDoc, DocFree> doc(
        xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc)
        return std::nullopt;
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    const xmlNode* dict = root ? root->children : nullptr;
    while (dict && !IsElement(dict, "dict"))
        dict = dict->next;
    if (!dict)
        return std::nullopt;
    for (const xmlNode* node = dict->children; node; node = node->next)
    {
        if (!IsElement(node, "key") || TextOf(node) != key)
            continue;
        const xmlNode* value = NextElement(node);
        // The first matching key decides: if a true or integer element follows it, the result is
        // nullopt and later duplicates are not tried.
        if (IsElement(value, "string"))
            return TextOf(value);
        return std::nullopt;
    }
    return std::nullopt;
}
