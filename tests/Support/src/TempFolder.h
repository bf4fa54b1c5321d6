// Test helper: a fresh folder under /tmp, removed with its contents at the
// end of the scope.
#pragma once

#include <string>
#include <vector>

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty when the folder could not be created.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The names in a folder, without "." and "..", sorted; empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);
