// One entry of the table of data keys that travel between the settings
// model and print settings, presets and job options.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DataModelKey
{
public:
    // Flags of presetToDM.
    enum : unsigned
    {
        PRESET_RESTORES = 1,  // the plug-in restores the key from a preset
        FILTER_READS = 2      // the filter reads the key from the job's options
    };

    // Turns a value (UTF-8) into another form. Nothing when the result is
    // not valid UTF-8; a value that does not decode or inflate throws
    // std::runtime_error.
    typedef std::function<std::optional<std::string>(const std::string&)> ValueBlock;

    // isWriteToPreset true, presetToDM 3, no default, no blocks.
    static std::shared_ptr<DataModelKey> initDataKey(const std::string& key);
    static std::shared_ptr<DataModelKey> initDataKey(const std::string& key, bool writeToPreset, unsigned presetToDM);

    std::string iDataKey;
    bool isWriteToPreset = true;
    unsigned presetToDM = PRESET_RESTORES | FILTER_READS;
    std::optional<std::string> defaultVal;
    ValueBlock processDataForPreset;
    ValueBlock processDataForDataModel;
};

typedef std::vector<std::shared_ptr<DataModelKey>> DataModelKeyTable;

// The table of every exchanged key, in its fixed order.
DataModelKeyTable BuildDataModelKeyTable();

// "com.vek.print.printsettings." followed by the form-URL encoded key.
std::string FQDNForDataKey(const std::string& key);

// The longest JSON text DecodeAndInflate accepts. The largest value the
// model can hold is the page programme: 250 steps, each with a media record
// of three 40-character texts, with every number at its longest and every
// character in the longest form the JSON writer gives one (a six-byte
// escape of a control character), comes to 399 KB; the tab captions (125 of
// at most 82 characters, likewise) to 63 KB. Even a writer that spelled
// every character as an escaped surrogate pair (12 bytes) would stay below
// 600 KB.
constexpr std::size_t kMaxInflatedValueBytes = 1024 * 1024;

// The compressed forms of the page programme and tab captions: zlib at
// level 9, then form-URL encoded; and back. Inflating stops past
// kMaxInflatedValueBytes (std::runtime_error), before the text is checked or
// parsed.
std::optional<std::string> CompressAndEncode(const std::string& value);
std::optional<std::string> DecodeAndInflate(const std::string& value);
