// Services the core takes from the operating system and zlib: the codec that
// carries settings as job options, text compression, small conversions, the
// driver bundle's resources and the per-user printer caches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <libxml/tree.h>
#include <libxml/xpath.h>

class PlatformBundle;

class TLQ550_SystemUtils
{
public:
    enum EFeatureSubItem : int32_t
    {
        FEATURESUBITEM_OPTITEMS = 0,
        FEATURESUBITEM_FEATURELIST = 1,
        FEATURESUBITEM_VALIDTEMPLATEKEYS = 2,
        FEATURESUBITEM_DEVICESPECIFICSETTINGS = 3,
        FEATURESUBITEM_FEATURES = 4,
        FEATURESUBITEM_TRANSLATIONS = 5,
    };

    enum ECacheFileTypes : int32_t
    {
        CACHEFILE_MEDIACATALOG = 0,
        CACHEFILE_MEDIAUSAGE = 1,
        CACHEFILE_TESSARY = 2,
        CACHEFILE_COLOURSET = 3,
    };

    TLQ550_SystemUtils() = delete;

    // Form-URL encoding: letters, digits and "-._~" stay, a blank becomes "+",
    // every other byte "%xx" in lower-case hex. The result has no zero byte.
    static std::string EncodeString(std::string text);
    // Reverses EncodeString; a "%" without two characters after it is dropped.
    static std::string DecodeString(std::string text);
    static char from_hex(char ch);

    // zlib streams (not gzip, not raw). Both throw std::runtime_error on failure;
    // DecompressString also as soon as the inflated text would exceed
    // maxInflated bytes, before holding more than that.
    static std::string CompressString(const std::string& str, int compressionlevel);
    static std::string DecompressString(const std::string& str, std::size_t maxInflated);

    // UTF-8 to wide text, each broken sequence giving one "?". out is replaced.
    static void utf8ToWstring(const std::string& utf8, std::wstring& out);
    static std::wstring utf8ToWstring(const std::string& utf8);
    // Keeps the low 8 bits of each character; no encoding.
    static std::string wstringToString(const std::wstring& text);
    // The decimal integer at the start of the text (as atoi reads it), clamped
    // to the range of int; 0 when there are no digits.
    static int wstringToInt(const std::wstring& text);
    // -1, 0 or 1 ignoring case; -1 when either text holds a value that is no
    // Unicode character.
    static int CompareWStringNoCase(const std::wstring& a, const std::wstring& b);
    static bool isMetricSystem();
    // Always false: no value is treated as hex-encoded.
    static bool IsHexString(const std::wstring& text);

    // Where the driver's resources are. Set once at start-up, before any
    // resource is read: the plug-in sets appBundle (not owned), the filter
    // appBundlePath; appBundle wins when set.
    static const PlatformBundle* appBundle;
    static std::string appBundlePath;

    // Reads Contents/Resources/<name>.<type> of the bundle as UTF-8 text.
    // Throws PlatformException ("Failed to load: <path> from bundle") when
    // there is no readable file; false, out untouched, when it is no text.
    static bool ReadResourceFromDisk(const std::wstring& name, const std::wstring& type, std::string& out);
    // The resource of a kind (the feature list, the driver settings or the
    // translation file of the user's language), always of type "xml"; false
    // for kinds without a file. Throws as above.
    static bool ReadResourceFromDisk(EFeatureSubItem kind, const std::wstring& type, std::string& out);
    // Adds the key/value attributes of the kind's entries to out (a later
    // entry with the same key wins). Throws as above for a missing file.
    static bool TryGetResource(EFeatureSubItem kind, std::map<std::string, std::wstring>& out);
    static bool TryParseXMLResults(const std::string& xml, EFeatureSubItem kind,
                                   std::map<std::string, std::wstring>& out);
    // The caller frees the result with xmlXPathFreeObject; null when none.
    static xmlXPathObjectPtr evaluateXpathExpression(const xmlChar* xpath, xmlDocPtr doc);
    static bool parseXpathResult(xmlDocPtr doc, xmlXPathObjectPtr result, std::map<std::string, std::wstring>& out);

    // The bundle's default cache of a kind; false when it is missing.
    static bool TryReadDefaultCache(ECacheFileTypes kind, std::string& out);
    // Per-user printer caches, written atomically. Product and host names are
    // refused (false) when empty, "." or "..", or holding "/" or a zero.
    static bool TryWriteLocalCache(ECacheFileTypes kind, const std::wstring& content, const std::wstring& hostname,
                                   const std::wstring& productname);
    static bool ReadLocalCache(ECacheFileTypes kind, std::wstring& content, const std::wstring& hostname,
                               const std::wstring& productname);
};

// "<user cache folder>/vek/<product>/<host>"; nothing when either name is refused.
std::optional<std::string> ResolveUserCacheFolder(const std::wstring& productname, const std::wstring& hostname);
// The kind's cache file in folder; nothing for a kind outside the table.
std::optional<std::string> ResolveFileName(TLQ550_SystemUtils::ECacheFileTypes kind, const std::string& folder);
