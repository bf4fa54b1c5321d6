/*
 * Converts and packs text, loads bundled resources and keeps cache files per product and host. A
 * resource goes from name to bundle path to file text and, for feature data, through libxml2 and
 * an XPath query into a key/value map. A cache file goes from product and host through
 * ResolveUserCacheFolder and ResolveFileName to a read or an atomic write. Resource reads depend
 * on the shared appBundle or, while that is null, on appBundlePath, so one of them has to be set
 * first. Most failures come back as false or nullopt; missing resources throw PlatformException
 * and zlib errors throw std::runtime_error.
 */
#include "SystemUtils.h"

#include "LogToConsole.h"
#include "PlatformBundle.h"
#include "PlatformException.h"
#include "PlatformFiles.h"
#include "PlatformLocale.h"
#include "PlatformString.h"
#include "StringServices.h"

#include <array>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <libxml/parser.h>
#include <zlib.h>

// Takes precedence over appBundlePath when set; nothing here frees it.
const PlatformBundle* TLQ550_SystemUtils::appBundle = nullptr;
std::string TLQ550_SystemUtils::appBundlePath;

namespace
{

// Size of the stack buffer both zlib loops drain into. It does not limit the result, which grows
// chunk by chunk.
const size_t kChunk = 32768;

// Created on first use and never deleted, so code running while static objects are destroyed can
// still log.
TLQ550_LogToConsole& Log()
{
    static TLQ550_LogToConsole* log = new TLQ550_LogToConsole("SystemUtils");
    return *log;
}

// zlib may leave its message null, which must not be appended to a std::string, hence the empty
// text instead.
std::string ZlibError(const char* what, int result, const char* message)
{
    return std::string(what) + " (" + std::to_string(result) + ") " + (message ? message : "");
}

// localName is the file in the user's cache folder; defaultResource is the bundled file's name
// without the extension "Vek", which TryReadDefaultCache adds.
struct CacheFile
{
    const char* localName;
    const char* defaultResource;
};

// Indexed directly by ECacheFileTypes, so the rows have to follow the order of the enumerators.
const CacheFile kCacheFiles[] = {
    {"mediacatalog.xml", "Cat"},
    {"mediausage.xml", "Mus"},
    {"tessary.xml", "Qmx"},
    {"colourset.xml", "Col"},
};

const CacheFile* CacheFileOf(TLQ550_SystemUtils::ECacheFileTypes kind)
{
    // The kind becomes a raw array index, so both ends are checked: with four rows, 0 to 3 pass
    // and the rest give null.
    if (kind < 0 || static_cast<size_t>(kind) >= sizeof kCacheFiles / sizeof kCacheFiles[0])
        return nullptr;
    return &kCacheFiles[kind];
}

// '//' matches the element at any depth. Null means the kind has no query, and TryParseXMLResults
// then fails.
const char* XpathOf(TLQ550_SystemUtils::EFeatureSubItem kind)
{
    switch (kind)
    {
        case TLQ550_SystemUtils::FEATURESUBITEM_OPTITEMS: return "//Optitem";
        case TLQ550_SystemUtils::FEATURESUBITEM_FEATURELIST: return "//Feature";
        case TLQ550_SystemUtils::FEATURESUBITEM_VALIDTEMPLATEKEYS: return "//ValidTemplateKey";
        case TLQ550_SystemUtils::FEATURESUBITEM_DEVICESPECIFICSETTINGS: return "//Settings";
        case TLQ550_SystemUtils::FEATURESUBITEM_FEATURES: return "//Feature";
        default: return nullptr;
    }
}

struct Translation
{
    const char* language;
    const char* file;
};

const Translation kTranslations[] = {
    {"zh-Hans", "translations-CN_IDS"}, {"cs", "translations-CZ_IDS"},    {"de", "translations-DE_IDS"},
    {"da", "translations-DK_IDS"},      {"es", "translations-ES_IDS"},    {"fi", "translations-FI_IDS"},
    {"fr", "translations-FR_IDS"},      {"en-GB", "translations-GB_IDS"}, {"hu", "translations-HU_IDS"},
    {"it", "translations-IT_IDS"},      {"ja", "translations-JA_IDS"},    {"nl", "translations-NL_IDS"},
    {"nb", "translations-NO_IDS"},      {"pl", "translations-PL_IDS"},    {"pt", "translations-PT_IDS"},
    {"ru", "translations-RU_IDS"},      {"sv", "translations-SE_IDS"},    {"ko", "translations-KO_IDS"},
    {"en-US", "translations-US_IDS"},
};

// Tries the first preferred language only, and by exact match: "de" finds "translations-DE_IDS",
// while "de-AT" and an empty list both end at the US English file.
const char* TranslationFileOf(const std::vector<std::string>& languages)
{
    if (!languages.empty())
    {
        for (const Translation& t : kTranslations)
        {
            if (languages.front() == t.language)
                return t.file;
        }
    }
    return "translations-US_IDS";
}

// A product or host name becomes one folder name; anything that could leave
// or alias the cache folder is refused.
bool IsSafePathComponent(const std::wstring& name)
{
    // A zero character is refused because it would cut the path short in a C file function.
    return !name.empty() && name != L"." && name != L".." && name.find(L'/') == std::wstring::npos &&
           name.find(L'\0') == std::wstring::npos;
}

}  // namespace

// Bytes that EncodeString keeps as they are: letters, digits, "-._~".
constexpr std::array<bool, 256> kKeptBytes = [] {
    // The empty braces matter: before C++20 a constexpr function may not declare an uninitialised
    // variable.
    std::array<bool, 256> kept{};
    for (int c = 0; c < 256; ++c)
        kept[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                  c == '_' || c == '~';
    return kept;
}();

// Both codecs write through a pointer into a buffer of the longest result:
// every job looks up each of the hundred-odd option names this way.
std::string TLQ550_SystemUtils::EncodeString(std::string text)
{
    static const char kHex[] = "0123456789abcdef";
    // Three output bytes per input byte is the worst case, so the writes below need no bounds
    // check. "a b/c" reserves 15 bytes and is cut to the 7 of "a+b%2fc" at the end.
    std::string out(text.size() * 3, '\0');
    char* at = &out[0];
    const char* const end = text.data() + text.size();
    for (const char* from = text.data(); from != end; ++from)
    {
        // A plain char can be negative from 0x80 up, which would index outside the table.
        const unsigned char c = static_cast<unsigned char>(*from);
        // '+' is not among the kept bytes and becomes "%2b", so DecodeString can tell it from an
        // encoded space.
        if (kKeptBytes[c])
        {
            *at++ = *from;
        }
        else if (c == ' ')
        {
            *at++ = '+';
        }
        else
        {
            *at++ = '%';
            *at++ = kHex[c >> 4];
            *at++ = kHex[c & 0xF];
        }
    }
    out.resize(static_cast<size_t>(at - out.data()));
    return out;
}

// Reverses EncodeString and accepts hex digits in either case. Decoding never lengthens the text,
// so a buffer of the input's size is enough.
std::string TLQ550_SystemUtils::DecodeString(std::string text)
{
    std::string out(text.size(), '\0');
    char* at = &out[0];
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '+')
        {
            *at++ = ' ';
        }
        else if (c == '%')
        {
            // In "%2f" i + 2 is 2 and the size is 3, so the escape is complete and gives 16 * 2 +
            // 15 = 47, a '/'. A '%' with fewer than two characters behind it is dropped and those
            // are copied as they are: "a%4" gives "a4".
            if (i + 2 < text.size())
            {
                *at++ = static_cast<char>(16 * from_hex(text[i + 1]) + from_hex(text[i + 2]));
                // Stops on the second digit; the loop's own ++i then steps past it.
                i += 2;
            }
        }
        else
        {
            *at++ = c;
        }
    }
    out.resize(static_cast<size_t>(at - out.data()));
    return out;
}

// Expects a hex digit. 'a' is 97, so subtracting 87 gives 10; 'F' is lowered to 'f' first and
// gives 15.
char TLQ550_SystemUtils::from_hex(char ch)
{
    if (ch >= '0' && ch <= '9')
        return static_cast<char>(ch - '0');
    char lower = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    return static_cast<char>(lower - 87);
}

// Builds one complete zlib stream that DecompressString can read back. Once deflateInit has
// succeeded, deflateEnd has to run before leaving, since it frees the stream's internal state.
std::string TLQ550_SystemUtils::CompressString(const std::string& str, int compressionlevel)
{
    z_stream zs;
    // Zeroed allocator fields make zlib use its own default allocator.
    std::memset(&zs, 0, sizeof zs);
    if (deflateInit(&zs, compressionlevel) != Z_OK)
        throw std::runtime_error("deflateInit failed while compressing.");
    // avail_in is an unsigned int, so a larger size would be truncated and only part of the text
    // compressed.
    if (str.size() > UINT_MAX)
    {
        deflateEnd(&zs);
        throw std::runtime_error(ZlibError("Exception during zlib compression:", Z_BUF_ERROR, "input too large"));
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(str.data()));
    zs.avail_in = static_cast<uInt>(str.size());
    std::string out;
    char buffer[kChunk];
    int result;
    do
    {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        // All input is already there, so Z_FINISH is right from the first call. Z_OK then means
        // the buffer filled before the stream was complete, and the loop goes on with an empty
        // one.
        result = deflate(&zs, Z_FINISH);
        out.append(buffer, sizeof buffer - zs.avail_out);
    } while (result == Z_OK);
    std::string message = zs.msg ? zs.msg : "";
    deflateEnd(&zs);
    if (result != Z_STREAM_END)
    {
        throw std::runtime_error(ZlibError("Exception during zlib compression:", result, message.c_str()));
    }
    return out;
}

// maxInflated caps the result, because a short input can inflate to many times its size. Input
// that stops early, the empty string included, makes inflate return Z_BUF_ERROR, which ends the
// loop and throws.
std::string TLQ550_SystemUtils::DecompressString(const std::string& str, size_t maxInflated)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit(&zs) != Z_OK)
        throw std::runtime_error("inflateInit failed while decompressing.");
    if (str.size() > UINT_MAX)
    {
        inflateEnd(&zs);
        throw std::runtime_error(ZlibError("Exception during zlib decompression:", Z_BUF_ERROR, "input too large"));
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(str.data()));
    zs.avail_in = static_cast<uInt>(str.size());
    std::string out;
    char buffer[kChunk];
    int result;
    do
    {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        result = inflate(&zs, Z_NO_FLUSH);
        const size_t got = sizeof buffer - zs.avail_out;
        // Tested before appending, so out never exceeds the limit and the subtraction cannot wrap.
        // With a limit of 40000, a full first chunk of 32768 leaves 7232, and a larger second
        // chunk throws.
        if (got > maxInflated - out.size())
        {
            inflateEnd(&zs);
            const std::string why = "inflated text exceeds " + std::to_string(maxInflated) + " bytes";
            throw std::runtime_error(ZlibError("Exception during zlib decompression:", Z_MEM_ERROR, why.c_str()));
        }
        out.append(buffer, got);
    } while (result == Z_OK);
    std::string message = zs.msg ? zs.msg : "";
    inflateEnd(&zs);
    if (result != Z_STREAM_END)
    {
        throw std::runtime_error(ZlibError("Exception during zlib decompression:", result, message.c_str()));
    }
    return out;
}

// Decodes in one pass: expected counts the continuation bytes still due and cp gathers their bits.
// C3 A9 starts with cp 3 and expected 1, then gives (3 << 6) | 0x29 = 233, which is U+00E9. Broken
// sequences become '?' instead of failing the call.
void TLQ550_SystemUtils::utf8ToWstring(const std::string& utf8, std::wstring& out)
{
    out.clear();
    int expected = 0;
    unsigned long cp = 0;
    for (char ch : utf8)
    {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80)
        {
            // A sequence cut off by an ASCII byte yields one '?' and the byte is kept: E2 82 41
            // gives "?A".
            if (expected)
                out += L'?';
            out += static_cast<wchar_t>(c);
            expected = 0;
        }
        else if (c < 0xC0)
        {
            if (expected)
            {
                cp = (cp << 6) | (c & 0x3F);
                if (--expected == 0)
                    out += static_cast<wchar_t>(cp);
            }
            else
            {
                out += L'?';
            }
        }
        else if (c < 0xF8)
        {
            if (expected)
                out += L'?';
            // The lead byte's range tells how many bytes follow, and the mask keeps its five, four
            // or three payload bits.
            if (c < 0xE0)
            {
                expected = 1;
                cp = c & 0x1F;
            }
            else if (c < 0xF0)
            {
                expected = 2;
                cp = c & 0x0F;
            }
            else
            {
                expected = 3;
                cp = c & 0x07;
            }
        }
        else
        {
            if (expected)
                out += L'?';
            out += L'?';
            expected = 0;
        }
    }
    // The text ended inside a sequence, which would otherwise vanish without a trace.
    if (expected)
        out += L'?';
}

std::wstring TLQ550_SystemUtils::utf8ToWstring(const std::string& utf8)
{
    std::wstring out;
    utf8ToWstring(utf8, out);
    return out;
}

// Keeps the low byte of each character, so only U+0000 to U+00FF survive; the result is Latin-1
// rather than UTF-8.
std::string TLQ550_SystemUtils::wstringToString(const std::wstring& text)
{
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(text[i] & 0xFF);
    return out;
}

// Skips white space, takes one optional sign and reads digits up to the first other character: "
// -42px" gives -42, and text without digits gives 0.
int TLQ550_SystemUtils::wstringToInt(const std::wstring& text)
{
    std::string narrow = wstringToString(text);
    size_t i = 0;
    while (i < narrow.size() && (narrow[i] == ' ' || (narrow[i] >= '\t' && narrow[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < narrow.size() && (narrow[i] == '+' || narrow[i] == '-'))
        negative = narrow[i++] == '-';
    long long value = 0;
    // The negative side reaches one further, to 2147483648, and INT_MIN is widened first because
    // negating it as an int would overflow. Clamping after each digit keeps value * 10 + 9 within
    // long long however many digits follow.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < narrow.size() && narrow[i] >= '0' && narrow[i] <= '9'; ++i)
    {
        value = value * 10 + (narrow[i] - '0');
        if (value > limit)
            value = limit;
    }
    return static_cast<int>(negative ? -value : value);
}

int TLQ550_SystemUtils::CompareWStringNoCase(const std::wstring& a, const std::wstring& b)
{
    std::optional<PlatformString> left = PlatformString::stringWithWideCharString(a.c_str());
    std::optional<PlatformString> right = PlatformString::stringWithWideCharString(b.c_str());
    // -1 also reports a failed conversion, so it does not prove that a sorts before b.
    if (!left || !right)
        return -1;
    return left->caseInsensitiveCompare(*right);
}

bool TLQ550_SystemUtils::isMetricSystem()
{
    return UsesMetricSystem();
}

bool TLQ550_SystemUtils::IsHexString(const std::wstring&)
{
    return false;
}

bool TLQ550_SystemUtils::ReadResourceFromDisk(const std::wstring& name, const std::wstring& type, std::string& out)
{
    std::string path;
    if (appBundle)
    {
        path = appBundle->PathForResource(stringFromWString(name), stringFromWString(type));
        // "(null)" only words the message; it must not name a file to read.
        if (path.empty())
        {
            const std::string message = "Failed to load: (null) from bundle";
            throw PlatformException(message, message);
        }
    }
    else
    {
        // Follows the macOS bundle layout: name "Cat" and type "Vek" give
        // "/Contents/Resources/Cat.Vek" below appBundlePath.
        path = appBundlePath + "/Contents/Resources/" + stringFromWString(name) + "." + stringFromWString(type);
    }
    // An unreadable path throws, while a read that fails after this test returns false; callers
    // have to handle both.
    if (!IsReadableFile(path))
    {
        std::string message = "Failed to load: " + path + " from bundle";
        throw PlatformException(message, message);
    }
    return TryReadTextFile(path, out);
}

bool TLQ550_SystemUtils::ReadResourceFromDisk(EFeatureSubItem kind, const std::wstring&, std::string& out)
{
    switch (kind)
    {
        case FEATURESUBITEM_FEATURELIST: return ReadResourceFromDisk(L"FeatureListMac", L"xml", out);
        case FEATURESUBITEM_DEVICESPECIFICSETTINGS: return ReadResourceFromDisk(L"DeviceSpecificSettings", L"xml", out);
        case FEATURESUBITEM_TRANSLATIONS:
            return ReadResourceFromDisk(stringToWString(TranslationFileOf(PreferredLanguages())), L"xml", out);
        default: return false;
    }
}

// Needs a kind with both a file and a query: FEATURELIST reads FeatureListMac.xml and collects
// "//Feature". A PlatformException from the read passes through to the caller.
bool TLQ550_SystemUtils::TryGetResource(EFeatureSubItem kind, std::map<std::string, std::wstring>& out)
{
    std::string text;
    if (!ReadResourceFromDisk(kind, L"xml", text))
        return false;
    return TryParseXMLResults(text, kind, out);
}

// Adds to out without clearing it, so earlier entries stay unless the XML has the same key. A
// query that matches nothing counts as failure.
bool TLQ550_SystemUtils::TryParseXMLResults(const std::string& xml, EFeatureSubItem kind,
                                            std::map<std::string, std::wstring>& out)
{
    // xmlReadMemory takes the length as an int.
    if (xml.size() > INT_MAX)
        return false;
    // XML_PARSE_NONET forbids network access during parsing; the other two flags silence libxml2's
    // own messages.
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return false;
    const char* xpath = XpathOf(kind);
    if (!xpath)
    {
        xmlFreeDoc(doc);
        return false;
    }
    xmlXPathObjectPtr result = evaluateXpathExpression(reinterpret_cast<const xmlChar*>(xpath), doc);
    if (!result || !result->nodesetval || result->nodesetval->nodeNr == 0)
    {
        if (result)
            xmlXPathFreeObject(result);
        xmlFreeDoc(doc);
        return false;
    }
    parseXpathResult(doc, result, out);
    // The node set points at nodes owned by doc, so it has to be freed before the document.
    xmlXPathFreeObject(result);
    xmlFreeDoc(doc);
    return true;
}

// The caller owns the result and frees it with xmlXPathFreeObject. A query that yields something
// other than a node set is freed here and reported as null.
xmlXPathObjectPtr TLQ550_SystemUtils::evaluateXpathExpression(const xmlChar* xpath, xmlDocPtr doc)
{
    if (!xpath || !doc)
        return nullptr;
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    if (!context)
        return nullptr;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(xpath, context);
    xmlXPathFreeContext(context);
    if (result && result->type != XPATH_NODESET)
    {
        xmlXPathFreeObject(result);
        return nullptr;
    }
    return result;
}

bool TLQ550_SystemUtils::parseXpathResult(xmlDocPtr, xmlXPathObjectPtr result, std::map<std::string, std::wstring>& out)
{
    if (!result || !result->nodesetval)
        return true;
    for (int i = 0; i < result->nodesetval->nodeNr; ++i)
    {
        xmlNodePtr node = result->nodesetval->nodeTab[i];
        if (!node || node->type != XML_ELEMENT_NODE)
            continue;
        xmlChar* key = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>("key"));
        xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>("value"));
        // An element lacking either attribute is skipped, and a repeated key keeps the value of
        // the later node. Both strings are allocated copies, so they are freed whichever of them
        // was found.
        if (key && value)
        {
            out[reinterpret_cast<const char*>(key)] = utf8ToWstring(reinterpret_cast<const char*>(value));
        }
        xmlFree(key);
        xmlFree(value);
    }
    return true;
}

bool TLQ550_SystemUtils::TryReadDefaultCache(ECacheFileTypes kind, std::string& out)
{
    const CacheFile* file = CacheFileOf(kind);
    if (!file)
        return false;
    try
    {
        return ReadResourceFromDisk(stringToWString(file->defaultResource), L"Vek", out);
    }
    catch (const PlatformException& e)
    {
        // A missing default only means there is nothing to show yet.
        Log().warning("%s", e.Reason().c_str());
        return false;
    }
}

// Takes the host before the product, whereas ResolveUserCacheFolder takes the product first; both
// are wide strings, so the compiler would not notice a swap.
bool TLQ550_SystemUtils::TryWriteLocalCache(ECacheFileTypes kind, const std::wstring& content,
                                            const std::wstring& hostname, const std::wstring& productname)
{
    std::optional<std::string> folder = ResolveUserCacheFolder(productname, hostname);
    if (!folder)
        return false;
    std::optional<std::string> path = ResolveFileName(kind, *folder);
    if (!path)
        return false;
    std::optional<PlatformString> text = PlatformString::stringWithStdWString(content);
    if (!text)
        return false;
    // Runs once names and content are accepted, so a refused write creates no folders, and before
    // the write, which needs the folder.
    CreateFolderWithParents(*folder);
    return WriteFileAtomically(*path, text->UTF8String());
}

bool TLQ550_SystemUtils::ReadLocalCache(ECacheFileTypes kind, std::wstring& content, const std::wstring& hostname,
                                        const std::wstring& productname)
{
    std::optional<std::string> folder = ResolveUserCacheFolder(productname, hostname);
    if (!folder)
        return false;
    std::optional<std::string> path = ResolveFileName(kind, *folder);
    std::string bytes;
    if (!path || !TryReadUtf8File(*path, bytes))
        return false;
    std::optional<PlatformString> text = PlatformString::stringWithUTF8String(bytes);
    if (!text)
        return false;
    // Assigned last, so a failed read leaves the caller's content as it was.
    content = text->wString();
    return true;
}

// With a cache home of "/c", product "P" and host "h" the result is "/c/vek/P/h". The path is only
// composed here; TryWriteLocalCache creates the folder.
std::optional<std::string> ResolveUserCacheFolder(const std::wstring& productname, const std::wstring& hostname)
{
    if (!IsSafePathComponent(productname) || !IsSafePathComponent(hostname))
    {
        Log().error("refused cache folder for product %s and host %s",
                    LogQuoted(stringFromWString(productname)).c_str(), LogQuoted(stringFromWString(hostname)).c_str());
        return std::nullopt;
    }
    std::string home = UserCacheHome();
    if (home.empty())
    {
        Log().error("no cache folder: neither XDG_CACHE_HOME nor a home folder is known");
        return std::nullopt;
    }
    return home + "/vek/" + stringFromWString(productname) + "/" + stringFromWString(hostname);
}

// Appends the kind's localName, such as "mediausage.xml", to a folder already resolved; an unknown
// kind gives nullopt.
std::optional<std::string> ResolveFileName(TLQ550_SystemUtils::ECacheFileTypes kind, const std::string& folder)
{
    const CacheFile* file = CacheFileOf(kind);
    if (!file)
        return std::nullopt;
    return folder + "/" + file->localName;
}
