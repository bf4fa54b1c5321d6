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

struct CupsPpdPageSizes
{
    std::vector<CupsPageSize> sizes;
    std::string defaultName;
};

class CupsAdapter
{
public:
    CupsAdapter() = delete;

    // Parses the options argument as CUPS does (name=value, quotes, ...).
    static CupsOptionList ParseOptions(const std::string& text);
    // The PPD's page sizes and its *DefaultPageSize (empty when it names
    // none), read in one opening; nothing when the PPD cannot be opened.
    static std::optional<CupsPpdPageSizes> ReadPageSizes(const std::string& ppdPath);
    // The size libcups's PWG media tables give a name: a self-describing PWG
    // name (iso_a4_210x297mm), a legacy IPP name (tabloid) or a PPD name
    // (A5, 11x17). PWG and legacy names are read in any case, PPD names as
    // libcups spells them, in capitals or capitalised. The record has no
    // name; nothing when no table knows it.
    static std::optional<CupsPageSize> PwgMediaSize(const std::string& name);
    // The PPD's *ModelName; nothing when the PPD cannot be opened or has none.
    static std::optional<std::string> ModelName(const std::string& ppdPath);
    // A new private temporary file in CUPS's temporary folder: its descriptor
    // (close-on-exec), with its path in path; -1 on failure (errno says why).
    static int TemporaryFile(std::string& path);
};
