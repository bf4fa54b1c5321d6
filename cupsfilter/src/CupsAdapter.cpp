#include "CupsAdapter.h"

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

std::optional<CupsPageSize> CupsAdapter::LookUpPageSize(const std::string& ppdPath, const std::string& name)
{
    if (ppdPath.empty())
        return std::nullopt;
    ppd_file_t* ppd = ppdOpenFile(ppdPath.c_str());
    if (!ppd)
        return std::nullopt;
    std::optional<CupsPageSize> result;
    if (ppd_size_t* size = ppdPageSize(ppd, name.c_str()))
    {
        CupsPageSize record;
        record.name = size->name;
        record.width = size->width;
        record.length = size->length;
        record.left = size->left;
        record.bottom = size->bottom;
        record.right = size->right;
        record.top = size->top;
        result = record;
    }
    ppdClose(ppd);
    return result;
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

std::optional<std::string> CupsAdapter::DefaultPageSizeName(const std::string& ppdPath)
{
    return ReadFromPpd(ppdPath, [](ppd_file_t* ppd) -> const char* {
        const ppd_option_t* option = ppdFindOption(ppd, "PageSize");
        return option ? option->defchoice : nullptr;
    });
}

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
