/*
 * Maps resource names to files below a bundle folder, and recovers that folder from a program's
 * path by cutting it at the first resources part. An empty string or false means nothing was
 * found.
 */
#include "PlatformBundle.h"

#include "PlatformFiles.h"

#include <climits>
#include <unistd.h>
#include <vector>

std::string PlatformBundle::PathForResource(const std::string& name, const std::string& type) const
{
    std::string path = m_bundlePath + "/Contents/Resources/" + name + "." + type;
    return IsReadableFile(path) ? path : std::string();
}

bool TryGetBundleFolderOfPath(const std::string& programPath, std::string& folder)
{
    std::string::size_type at = programPath.find("/Contents/Resources/");
    if (at == std::string::npos)
        return false;
    folder = programPath.substr(0, at);
    return true;
}

bool TryGetBundleFolderOfExecutable(std::string& folder)
{
    std::vector<char> buffer(PATH_MAX + 1);
    // readlink neither ends the text with a zero nor reports truncation, so a result that fills
    // the buffer counts as cut off.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
        return false;
    return TryGetBundleFolderOfPath(std::string(buffer.data(), static_cast<size_t>(n)), folder);
}
