// Test helper: a fresh folder in the build tree, removed with its contents at
// the end of the scope. CUPS refuses jobs and filters below a folder that
// others may write, such as /tmp, so its tests work here.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "ChildProcess.h"

class BuildFolder
{
public:
    BuildFolder() : BuildFolder(std::string(OSPREL_BINARY_DIR) + "/cups-test-XXXXXX") {}
    ~BuildFolder()
    {
        if (!m_path.empty())
            RunChild({"/bin/rm", "-rf", m_path}, ChildOptions());
    }
    BuildFolder(const BuildFolder&) = delete;
    BuildFolder& operator=(const BuildFolder&) = delete;

    // Empty when the folder could not be created.
    const std::string& path() const { return m_path; }

protected:
    // A folder of mode 0755 named by a mkdtemp pattern.
    explicit BuildFolder(std::string pattern)
    {
        if (mkdtemp(&pattern[0]))
            m_path = pattern;
        chmod(m_path.c_str(), 0755);
    }

private:
    std::string m_path;
};
