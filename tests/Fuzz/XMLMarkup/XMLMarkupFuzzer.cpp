// A printer answer: an XML document set from memory and walked with every
// cursor operation, looking for the element and attribute names that occur
// in its text.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "StringServices.h"
#include "XMLMarkupWrap.h"

namespace
{

const size_t kMaxNames = 16;
const int kMaxSteps = 32;

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// Words after "<" (element names) and before "=" (attribute names); a prefix
// and its local name count as two words.
void CollectNames(const std::string& text, std::vector<std::wstring>& elements, std::vector<std::wstring>& attributes)
{
    std::set<std::string> seenElements;
    std::set<std::string> seenAttributes;
    for (size_t at = 0; at < text.size();)
    {
        if (!IsNameChar(text[at]))
        {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && IsNameChar(text[end]))
            ++end;
        const std::string word = text.substr(at, end - at);
        const char before = at > 0 ? text[at - 1] : ' ';
        const char after = end < text.size() ? text[end] : ' ';
        if ((before == '<' || before == ':') && seenElements.size() < kMaxNames && seenElements.insert(word).second)
            elements.push_back(stringToWString(word));
        if (after == '=' && seenAttributes.size() < kMaxNames && seenAttributes.insert(word).second)
            attributes.push_back(stringToWString(word));
        at = end;
    }
}

void Visit(XMLMarkup& markup, const std::vector<std::wstring>& attributes)
{
    std::wstring out;
    markup.GetChildData(out);
    for (const std::wstring& name : attributes)
        markup.GetChildAttrib(name, out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    XMLMarkup markup;
    if (!markup.SetDoc(stringToWString(text)))
        return 0;
    std::string written;
    markup.GetStrBuffer(written);

    std::vector<std::wstring> elements;
    std::vector<std::wstring> attributes;
    CollectNames(text, elements, attributes);
    elements.push_back(L"");

    for (const std::wstring& name : elements)
    {
        // Along the named children and their siblings.
        markup.ResetPos();
        for (int step = 0; step < kMaxSteps && markup.FindChildElem(name); ++step)
            Visit(markup, attributes);

        // Down the first children, then back up past the document node.
        markup.ResetPos();
        Visit(markup, attributes);
        int depth = 0;
        for (; depth < kMaxSteps && markup.IntoElement(); ++depth)
        {
            markup.FindElem(name);
            Visit(markup, attributes);
        }
        for (int step = 0; step <= depth + 1 && markup.OutOfElement(); ++step)
        {
            Visit(markup, attributes);
            markup.FindChildElem(name);
            markup.FindElem(name);
        }
    }
    return 0;
}
