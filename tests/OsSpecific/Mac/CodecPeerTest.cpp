// The job-option codec and the compression must match what other tools
// produce: checked against Python's urllib.parse and zlib.
#include "SystemUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. RunProgram hands it to the child, which thus sees
// the same environment as the test.
extern char** environ;

namespace
{

using Utils = TLQ550_SystemUtils;

// For each input N: checks our encoding and our deflate stream of it, and
// writes Python's own encoding (N.penc) and stream (N.pz) for us to decode.
const char kPeerScript[] = R"PY(
import re, sys, urllib.parse, zlib
folder, count = sys.argv[1], int(sys.argv[2])
def read(name):
    with open(folder + "/" + name, "rb") as f:
        return f.read()
def write(name, data):
    with open(folder + "/" + name, "wb") as f:
        f.write(data)
bad = 0
for n in range(count):
    raw = read("%d.in" % n)
    ours_enc = read("%d.enc" % n).decode("ascii")
    theirs = urllib.parse.quote_plus(raw, safe="")
    lowered = re.sub(r"%[0-9A-F]{2}", lambda m: m.group(0).lower(), theirs)
    if ours_enc != lowered:
        print("encoding differs for input", n, ours_enc, lowered); bad += 1
    if urllib.parse.unquote_to_bytes(ours_enc.replace("+", " ")) != raw:
        print("python cannot decode input", n); bad += 1
    if zlib.decompress(read("%d.z" % n)) != raw:
        print("python cannot inflate input", n); bad += 1
    write("%d.penc" % n, theirs.encode("ascii"))
    write("%d.pz" % n, zlib.compress(raw, 9))
sys.exit(1 if bad else 0)
)PY";

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes are on file before
    // the Python process starts to read them.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the file and keeps NUL bytes. A file that cannot be opened gives an
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs argv without a shell; the exit status, or -1 when it did not exit.
int RunProgram(std::vector<std::string> args)
{
    // The pointers lead into the strings of args, which is a copy owned by this call and is not
    // changed while they are in use.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    // posix_spawnp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(CodecPeerTest, MatchesPythonUrllibAndZlib)
{
    // A writable array, because mkdtemp replaces the X characters in place with the name it
    // created.
    char folderTemplate[] = "/tmp/codecpeerXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folderTemplate));
    const std::string folder = folderTemplate;

    std::string everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += static_cast<char>(i);
    // Each of the 2000 entries ends with a comma; the closing empty object keeps the text valid
    // JSON.
    std::string json = "{\"pages\":[";
    for (int i = 0; i < 2000; ++i)
        json += "{\"from\":" + std::to_string(i) + ",\"media\":\"Gr\xC3\xBCn Paper\"},";
    json += "{}]}";
    // The explicit length 3 keeps the leading NUL, at which a plain literal would end.
    const std::vector<std::string> inputs = {
        "", "Paper size", "a+b/c~d_e.f-g", "100% \xC3\xA9t\xC3\xA9", std::string("\0\n\r", 3), everyByte, json};
    for (size_t n = 0; n < inputs.size(); ++n)
    {
        const std::string base = folder + "/" + std::to_string(n);
        WriteFile(base + ".in", inputs[n]);
        WriteFile(base + ".enc", Utils::EncodeString(inputs[n]));
        WriteFile(base + ".z", Utils::CompressString(inputs[n], 9));
    }

    // The decoding below needs the .penc and .pz files that the script writes, so a failure ends
    // the test here. Python's escapes are upper case and ours lower case; the script evens that
    // out for its comparison, but .penc keeps the upper case for DecodeString to read.
    ASSERT_EQ(0, RunProgram({"python3", "-c", kPeerScript, folder, std::to_string(inputs.size())}));

    for (size_t n = 0; n < inputs.size(); ++n)
    {
        const std::string base = folder + "/" + std::to_string(n);
        EXPECT_EQ(inputs[n], Utils::DecodeString(ReadFile(base + ".penc"))) << n;
        EXPECT_EQ(inputs[n], Utils::DecompressString(ReadFile(base + ".pz"), size_t(1) << 30)) << n;
        for (const char* ext : {".in", ".enc", ".z", ".penc", ".pz"})
            unlink((base + ext).c_str());
    }
    // rmdir removes only an empty folder, so the five files of each input have to be unlinked
    // first.
    rmdir(folder.c_str());
}

}  // namespace
