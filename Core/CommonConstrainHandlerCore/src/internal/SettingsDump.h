// The debugging dump of the constraint attributes. Written only while the
// environment variable MERIVANE_DUMP_SETTINGS is set to a value other than
// "" or "0": appended to "dumpsettings.txt" in the user's cache folder
// ("<cache>/vek/dumpsettings.txt"), a regular file of mode 0600 that is never
// reached through a symbolic link and never grows beyond 1 MiB.
#pragma once

#include <cstddef>
#include <string>

namespace SettingsDump
{
const std::size_t kMaxBytes = 1024 * 1024;

bool IsEnabled();
// Empty when no cache folder is known.
std::string Path();
// Control characters other than line feeds become "\xNN"; text that would
// take the file beyond kMaxBytes is dropped whole. A path that cannot be
// opened without waiting, or holds anything but a regular file, gets one log
// line; other failures are silent. The dump never affects a run.
void Append(const std::string& text);
}  // namespace SettingsDump
