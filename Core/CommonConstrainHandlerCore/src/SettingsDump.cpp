#include "SettingsDump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "PlatformFiles.h"

namespace SettingsDump
{
bool IsEnabled()
{
    const char* value = std::getenv("MERIVANE_DUMP_SETTINGS");
    return value != nullptr && value[0] != 0 && std::string(value) != "0";
}

std::string Path()
{
    const std::string home = UserCacheHome();
    return home.empty() ? std::string() : home + "/vek/dumpsettings.txt";
}

namespace
{
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
    {
        if ((c < 0x20 && c != '\n') || c == 0x7F)
        {
            char buffer[8];
            std::snprintf(buffer, sizeof(buffer), "\\x%02X", c);
            out += buffer;
        }
        else
        {
            out += static_cast<char>(c);
        }
    }
    return out;
}
}  // namespace

void Append(const std::string& text)
{
    if (!IsEnabled())
        return;
    const std::string path = Path();
    if (path.empty() || !CreateFolderWithParents(path.substr(0, path.rfind('/'))))
        return;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat info;
    const std::string escaped = Escaped(text);
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
        static_cast<std::size_t>(info.st_size) + escaped.size() <= kMaxBytes)
    {
        // A file someone else created wider stays private to the user.
        if ((info.st_mode & 0077) != 0)
            fchmod(fd, 0600);
        const char* data = escaped.data();
        std::size_t left = escaped.size();
        while (left > 0)
        {
            const ssize_t written = write(fd, data, left);
            if (written <= 0)
                break;
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    close(fd);
}
}  // namespace SettingsDump
