#include "CupsAdapter.h"

#include <cctype>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <fcntl.h>

// The PPD calls are deprecated in libcups 2 but are the only way to read a
// queue's PPD from a filter.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

CupsOptionList CupsAdapter::ParseOptions(const std::string& text)
{
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(text.c_str(), 0, &options);
    CupsOptionList list;
    for (int i = 0; i < count; ++i)
        list.emplace_back(options[i].name, options[i].value ? options[i].value : "");
    cupsFreeOptions(count, options);
    return list;
}

std::optional<CupsPpdPageSizes> CupsAdapter::ReadPageSizes(const std::string& ppdPath)
{
    if (ppdPath.empty())
        return std::nullopt;
    ppd_file_t* ppd = ppdOpenFile(ppdPath.c_str());
    if (!ppd)
        return std::nullopt;
    CupsPpdPageSizes found;
    for (int i = 0; i < ppd->num_sizes; ++i)
    {
        const ppd_size_t& size = ppd->sizes[i];
        CupsPageSize record;
        record.name = size.name;
        record.width = size.width;
        record.length = size.length;
        record.left = size.left;
        record.bottom = size.bottom;
        record.right = size.right;
        record.top = size.top;
        found.sizes.push_back(record);
    }
    if (const ppd_option_t* option = ppdFindOption(ppd, "PageSize"); option && option->defchoice[0])
        found.defaultName = option->defchoice;
    ppdClose(ppd);
    return found;
}

namespace
{
std::string InCase(const std::string& name, bool upperFirst, bool upperRest)
{
    std::string spelled = name;
    for (std::size_t i = 0; i < spelled.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(spelled[i]);
        spelled[i] = static_cast<char>((i == 0 ? upperFirst : upperRest) ? std::toupper(c) : std::tolower(c));
    }
    return spelled;
}

const pwg_media_t* MediaOfName(const std::string& name)
{
    const pwg_media_t* media = pwgMediaForPWG(name.c_str());
    if (!media)
        media = pwgMediaForLegacy(name.c_str());
    if (!media)
        media = pwgMediaForPPD(name.c_str());
    return media;
}
}  // namespace

std::optional<CupsPageSize> CupsAdapter::PwgMediaSize(const std::string& name)
{
    // libcups matches names in their own case only. PWG and legacy names are
    // lower case; its PPD names are mostly capitals and digits ("A2",
    // "ISOB5") or one capitalised word ("Postcard").
    const pwg_media_t* media = MediaOfName(name);
    if (!media)
        media = MediaOfName(InCase(name, false, false));
    if (!media)
        media = MediaOfName(InCase(name, true, true));
    if (!media)
        media = MediaOfName(InCase(name, true, false));
    if (!media)
        return std::nullopt;
    // Hundredths of a millimetre.
    CupsPageSize size;
    size.width = static_cast<float>(media->width * 72.0 / 2540.0);
    size.length = static_cast<float>(media->length * 72.0 / 2540.0);
    return size;
}

namespace
{
// One text of the PPD, read while it is open; nothing when it cannot be opened.
std::optional<std::string> ReadFromPpd(const std::string& ppdPath, const char* (*text)(ppd_file_t* ppd))
{
    if (ppdPath.empty())
        return std::nullopt;
    ppd_file_t* ppd = ppdOpenFile(ppdPath.c_str());
    if (!ppd)
        return std::nullopt;
    std::optional<std::string> found;
    if (const char* value = text(ppd); value && *value)
        found = value;
    ppdClose(ppd);
    return found;
}
}  // namespace

std::optional<std::string> CupsAdapter::ModelName(const std::string& ppdPath)
{
    return ReadFromPpd(ppdPath, [](ppd_file_t* ppd) -> const char* { return ppd->modelname; });
}

int CupsAdapter::TemporaryFile(std::string& path)
{
    char name[1024];
    const int fd = cupsTempFd(name, sizeof name);
    if (fd < 0)
        return -1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    path = name;
    return fd;
}
