// Every call the filter makes into libcups, in one place.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The job's options in the order CUPS parsed them (a later duplicate wins
// in CUPS, so lookups take the last).
typedef std::vector<std::pair<std::string, std::string>> CupsOptionList;

// The PPD page-size record: name, then sizes in PostScript points.
struct CupsPageSize
{
    std::string name;
    float width = 0;
    float length = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

class CupsAdapter
{
public:
    CupsAdapter() = delete;

    // Parses the options argument as CUPS does (name=value, quotes, ...).
    static CupsOptionList ParseOptions(const std::string& text);
    // The PPD's record for the size name; nothing when the PPD cannot be
    // opened or has no such size.
    static std::optional<CupsPageSize> LookUpPageSize(const std::string& ppdPath, const std::string& name);
    // The PPD's *DefaultPageSize; nothing when the PPD cannot be opened or
    // names none.
    static std::optional<std::string> DefaultPageSizeName(const std::string& ppdPath);
    // The PPD's *ModelName; nothing when the PPD cannot be opened or has none.
    static std::optional<std::string> ModelName(const std::string& ppdPath);
    // A new private temporary file in CUPS's temporary folder: its descriptor
    // (close-on-exec), with its path in path; -1 on failure (errno says why).
    static int TemporaryFile(std::string& path);
};
