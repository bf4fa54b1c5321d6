// The driver bundle: a folder whose resources live in Contents/Resources.
#pragma once

#include <string>

class PlatformBundle
{
public:
    explicit PlatformBundle(const std::string& bundlePath) : m_bundlePath(bundlePath) {}

    const std::string& BundlePath() const { return m_bundlePath; }

    // Path of the resource "<name>.<type>" in Contents/Resources, or empty when
    // the bundle holds no such file.
    std::string PathForResource(const std::string& name, const std::string& type) const;

private:
    std::string m_bundlePath;
};

// The bundle folder of a program inside a bundle: the part of its path ahead
// of "/Contents/Resources/". False, with folder untouched, when the path has
// no such part.
bool TryGetBundleFolderOfPath(const std::string& programPath, std::string& folder);

// The same for the running program, from its resolved path (/proc/self/exe).
bool TryGetBundleFolderOfExecutable(std::string& folder);
