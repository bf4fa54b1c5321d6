// One entry of the table of data keys that travel between the settings
// model and print settings, presets and job options.
#pragma once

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
        PRESET_RESTORES = 1,    // the plug-in restores the key from a preset
        FILTER_READS = 2        // the filter reads the key from the job's options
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

// The compressed forms of the page programme and tab captions: zlib at
// level 9, then form-URL encoded; and back.
std::optional<std::string> CompressAndEncode(const std::string& value);
std::optional<std::string> DecodeAndInflate(const std::string& value);
