// Test helper: a fresh folder under /tmp, removed with its contents at the
// end of the scope.
#pragma once

#include <string>

class TempFolder {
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
