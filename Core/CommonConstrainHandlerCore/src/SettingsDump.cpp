/*
 * Appends diagnostic text to a dump file in the user's cache folder when an environment variable
 * turns that on. Append tests the switch, builds the path, creates the folder, opens the file and
 * checks what it opened before it writes the escaped text. A failure on the way ends the dump
 * without telling the caller.
 */
#include "SettingsDump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LogToConsole.h"
#include "PlatformFiles.h"

namespace SettingsDump
{
bool IsEnabled()
{
    const char* value = std::getenv("MERIVANE_DUMP_SETTINGS");
    // Unset, empty and exactly "0" mean off; other values, even "00", mean on.
    return value != nullptr && value[0] != 0 && std::string(value) != "0";
}

std::string Path()
{
    const std::string home = UserCacheHome();
    return home.empty() ? std::string() : home + "/vek/dumpsettings.txt";
}

namespace
{
TLQ550_LogToConsole& Log()
{
    static TLQ550_LogToConsole* log = new TLQ550_LogToConsole("SettingsDump");
    return *log;
}

std::string Escaped(const std::string& text)
{
    // Control bytes become visible text, 0x1B for example the four characters \x1B, while newlines
    // and bytes from 0x80 up pass unchanged, so UTF-8 text survives.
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
    // Non-blocking, so that a FIFO at the path cannot hold the dialog.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        Log().error("settings dump %s cannot be opened (%s); nothing dumped", path.c_str(), std::strerror(errno));
        return;
    }
    struct stat info;
    // Asked of the descriptor, not the path, so the file checked is the one written.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        Log().error("settings dump %s is no regular file; nothing dumped", path.c_str());
        close(fd);
        return;
    }
    const std::string escaped = Escaped(text);
    // Text that would push the file past kMaxBytes, counted after escaping, is dropped whole.
    if (info.st_uid == geteuid() && static_cast<std::size_t>(info.st_size) + escaped.size() <= kMaxBytes)
    {
        // A file someone else created wider stays private to the user.
        if ((info.st_mode & 0077) != 0)
            fchmod(fd, 0600);
        const char* data = escaped.data();
        std::size_t left = escaped.size();
        // write may take only part of the data, so the rest is offered again until it is done or
        // fails.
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
