/*
 * Backs the test helpers: an object changes the process environment or makes a folder when
 * constructed, and undoes it when it leaves scope. The environment belongs to the whole process,
 * so overlapping scopes have to end in reverse order.
 */
#include "ScopedEnv.h"
#include "TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <system_error>

ScopedEnv::ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values)
    : ScopedEnv(std::vector<std::pair<const char*, const char*>>(values))
{
}

ScopedEnv::ScopedEnv(const std::vector<std::pair<const char*, const char*>>& values)
{
    for (const auto& v : values)
    {
        const char* old = std::getenv(v.first);
        // Copied before the change, because setenv and unsetenv may invalidate what getenv
        // returned. The flag tells an unset variable from an empty one.
        m_saved.push_back({v.first, old != nullptr, old ? old : ""});
        if (v.second)
            setenv(v.first, v.second, 1);
        else
            unsetenv(v.first);
    }
}

ScopedEnv::~ScopedEnv()
{
    // Restore in reverse, so a name given twice ends as it began.
    for (auto s = m_saved.rbegin(); s != m_saved.rend(); ++s)
    {
        if (s->set)
            setenv(s->name.c_str(), s->value.c_str(), 1);
        else
            unsetenv(s->name.c_str());
    }
}

TempFolder::TempFolder()
{
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/osprel-testXXXXXX";
    if (mkdtemp(pattern))
        m_path = pattern;
}

TempFolder::~TempFolder()
{
    if (m_path.empty())
        return;
    // Takes file system errors that would otherwise be thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    // readdir promises no order.
    std::sort(names.begin(), names.end());
    return names;
}
