// The job's data through the PostScript parser and its injector chain. With
// injectors that add nothing, the output must be the ticket followed by the
// input from its header line on, byte for byte; with injectors that add
// text at every comment, the run must simply end.
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "DocumentHeaderRule.h"
#include "PostscriptParser.h"

namespace
{
class NoText : public IPostscriptInject
{
public:
    InjectData GetInjectString(PSInjectionPointEnum, int) override { return InjectData(); }
};

class Texts : public IPostscriptInject
{
public:
    InjectData GetInjectString(PSInjectionPointEnum point, int page) override
    {
        InjectData data;
        // Point and page decide together, so one kind of point gets text on some pages and not on
        // others: value 1 on page 3 sums to 4 and gets it, on page 4 it does not.
        if ((point + page) % 2 == 0)
            data.m_strBefore = "% before\n";
        // The explicit length 15 keeps the NUL and what follows it: 7 characters, the NUL, then 7
        // more with the newline. Built from the bare literal, the string would end at the NUL.
        if (point == PSINJECTIONPOINT_PAGE)
            data.m_strAfter = std::string("% after\0hidden\n", 15);
        return data;
    }
};

int MemoryFile(const uint8_t* data, size_t size)
{
    const int fd = memfd_create("fuzz", 0);
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes at done. An error or a zero
    // result ends it with a shorter file.
    while (done < size)
    {
        const ssize_t put = write(fd, data + done, size - done);
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

std::string ReadAll(int fd)
{
    lseek(fd, 0, SEEK_SET);
    std::string all;
    char block[65536];
    ssize_t got;
    while ((got = read(fd, block, sizeof block)) > 0)
        all.append(block, static_cast<size_t>(got));
    return all;
}

std::string Run(const uint8_t* data, size_t size, std::vector<IPostscriptInject*> chain,
                PostscriptParser::UpdateResult& result)
{
    const int input = MemoryFile(data, size);
    const int saved = memfd_create("out", 0);
    // Opened write-only, so ReadAll can get bytes from it only if its number refers to another
    // file once updateFile has returned.
    const int slot = open("/dev/null", O_WRONLY);
    std::string output;
    {
        PostscriptParser parser(chain, [](PostscriptParser::DocumentKind) { return std::string("<JDF/>"); });
        parser.SetStandardOutput(slot);
        result = parser.updateFile(input, saved, true);
    }
    // Without a header the output is looked for in saved, otherwise behind slot.
    if (result == PostscriptParser::UPDATE_NO_HEADER)
    {
        output = ReadAll(saved);
        close(saved);
    }
    else
    {
        output = ReadAll(slot);
    }
    close(slot);
    close(input);
    return output;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> document = DocumentFromHeader(input);
    const bool hasHeader = document.has_value();

    PostscriptParser::UpdateResult result;
    const std::string plain = Run(data, size, {new NoText, new NoText}, result);
    if (hasHeader != (result == PostscriptParser::UPDATE_DONE))
        __builtin_trap();
    // Input without a header must give no output at all, rather than pass through unchanged.
    if (hasHeader ? plain != "<JDF/>" + *document : !plain.empty())
        __builtin_trap();

    const std::string injected = Run(data, size, {new Texts, new NoText, new Texts}, result);
    // Both runs share input and ticket, so injected text can only lengthen the output.
    if (hasHeader && injected.size() < plain.size())
        __builtin_trap();
    return 0;
}
