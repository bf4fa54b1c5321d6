/*
 * Reads whole files as UTF-8 text, replaces files through a temporary sibling, creates folder
 * chains and finds the user's cache folder. Both text readers load the bytes the same way; one
 * then picks a decoder by the byte order mark, the other accepts only bytes that already are
 * UTF-8. Failures come back as false or an empty string, and the readers set their output only on
 * success. The writer does not create folders, so the target's folder must exist beforehand.
 */
#include "PlatformFiles.h"

#include "PlatformString.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    // Tested on the open descriptor, so the file checked is the file read. A folder can also be
    // opened for reading and is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        return false;
    }
    std::string data;
    char chunk[65536];
    for (;;)
    {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal can interrupt the read before any byte arrives; that is no failure, so the read
        // is repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        data.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    bytes.swap(data);
    return true;
}

void AppendUtf32(std::wstring& out, uint32_t cp)
{
    out.push_back(static_cast<wchar_t>(cp));
}

// Decodes from start, just behind the mark, which must not lie beyond the end. An odd number of
// bytes or an unpaired surrogate fails the whole text; out may then hold the characters decoded so
// far.
bool DecodeUtf16(const std::string& bytes, size_t start, bool bigEndian, std::wstring& out)
{
    if ((bytes.size() - start) % 2 != 0)
        return false;
    auto unit = [&](size_t at) {
        uint32_t a = static_cast<unsigned char>(bytes[at]);
        uint32_t b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (size_t i = start; i < bytes.size(); i += 2)
    {
        uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF)
        {
            if (i + 3 >= bytes.size())
                return false;
            uint32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each surrogate carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The result needs a wchar_t of more than 16 bits.
            AppendUtf32(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            // Skips the low surrogate on top of the loop's own step; otherwise it would be met
            // again as an unpaired one.
            i += 2;
        }
        else if (u >= 0xDC00 && u <= 0xDFFF)
        {
            return false;
        }
        else
        {
            AppendUtf32(out, u);
        }
    }
    return true;
}

bool DecodeUtf32(const std::string& bytes, size_t start, bool bigEndian, std::wstring& out)
{
    if ((bytes.size() - start) % 4 != 0)
        return false;
    for (size_t i = start; i < bytes.size(); i += 4)
    {
        uint32_t b[4];
        for (int k = 0; k < 4; ++k)
            b[k] = static_cast<unsigned char>(bytes[i + k]);
        uint32_t cp =
            bigEndian ? (b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]) : (b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0]);
        // Values are not range-checked here; the caller still has to pass them through
        // stringWithStdWString, which can refuse the text.
        AppendUtf32(out, cp);
    }
    return true;
}

// The length is passed explicitly because the UTF-32 marks contain zero bytes, which would end a C
// string early.
bool StartsWith(const std::string& bytes, const char* prefix, size_t n)
{
    return bytes.size() >= n && bytes.compare(0, n, prefix, n) == 0;
}

}  // namespace

bool IsReadableFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

bool TryReadTextFile(const std::string& path, std::string& out)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    std::wstring chars;
    bool decoded;
    // The order of these tests matters: the little-endian UTF-32 mark FF FE 00 00 begins with the
    // UTF-16 mark FF FE, so the longer one has to be tried first.
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3))
    {
        std::optional<PlatformString> text = PlatformString::stringWithUTF8String(bytes.substr(3));
        if (!text)
            return false;
        out = text->UTF8String();
        return true;
    }
    else if (StartsWith(bytes, "\xFF\xFE\x00\x00", 4))
    {
        decoded = DecodeUtf32(bytes, 4, false, chars);
    }
    else if (StartsWith(bytes, "\x00\x00\xFE\xFF", 4))
    {
        decoded = DecodeUtf32(bytes, 4, true, chars);
    }
    else if (StartsWith(bytes, "\xFF\xFE", 2))
    {
        decoded = DecodeUtf16(bytes, 2, false, chars);
    }
    else if (StartsWith(bytes, "\xFE\xFF", 2))
    {
        decoded = DecodeUtf16(bytes, 2, true, chars);
    }
    else
    {
        // Without a mark the bytes must already be UTF-8; they are then handed over unchanged, not
        // re-encoded.
        std::optional<PlatformString> text = PlatformString::stringWithUTF8String(bytes);
        if (!text)
            return false;
        out.swap(bytes);
        return true;
    }
    if (!decoded)
        return false;
    std::optional<PlatformString> text = PlatformString::stringWithStdWString(chars);
    if (!text)
        return false;
    out = text->UTF8String();
    return true;
}

bool TryReadUtf8File(const std::string& path, std::string& out)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || !PlatformString::stringWithUTF8String(bytes))
        return false;
    out.swap(bytes);
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    std::string::size_type slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty())
        return false;
    // A leading "." keeps the half-written file out of folder listings.
    std::string pattern = (slash == std::string::npos ? std::string() : folder) + "." + base + ".XXXXXX";
    // mkstemp writes the final name over the X characters, so it needs a writable, zero-terminated
    // copy. For "/a/b.txt" the pattern is "/a/.b.txt.XXXXXX"; staying in the target's folder keeps
    // the later rename within one file system.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    bool ok = true;
    size_t written = 0;
    while (ok && written < bytes.size())
    {
        // write may take fewer bytes than offered, so the loop goes on from the count already
        // written.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on an incomplete file.
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(name.data(), path.c_str()) != 0)
        ok = false;
    // After any failure the temporary file is removed, and a file already at path keeps its old
    // content.
    if (!ok)
        ::unlink(name.data());
    return ok;
}

bool CreateFolderWithParents(const std::string& path)
{
    if (path.empty())
        return false;
    std::string::size_type at = 0;
    for (;;)
    {
        // Searching from at + 1 skips a leading slash: "/a/b" creates "/a", then "/a/b" once no
        // further slash is found and substr takes the whole path.
        at = path.find('/', at + 1);
        std::string part = path.substr(0, at);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (at == std::string::npos)
            break;
    }
    // EEXIST is also reported when a plain file has the name, so only this check proves that the
    // path is a folder.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string UserCacheHome()
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative value is ignored, as it would depend on the working directory.
    if (xdg && xdg[0] == '/')
        return xdg;
    struct passwd entry;
    struct passwd* found = nullptr;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to report; a fixed size is used then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    // A user without an entry is not an error for getpwuid_r: it returns 0 and leaves found null,
    // so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] != '/')
    {
        return std::string();
    }
    return std::string(found->pw_dir) + "/.cache";
}
