/*
 * Drives one PostscriptParser run per call and gathers its result, output, page count and ticket
 * kinds in a ParserRun. RunParser offers the input as a rewound memory file, RunParserThroughPipe
 * as a pipe that a second thread fills, and both hand the descriptor to Run, which sets up the
 * parser and reads the output back once the parser is gone. The functions that open the input also
 * close it.
 */
#include "ParserHarness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

const char kTestTicket[] = "<JDF/>";

namespace
{
// Writes in a loop because write may take fewer bytes than offered, then rewinds so that the
// reader starts at the first byte. The caller closes the descriptor.
int MemoryFile(const std::string& bytes)
{
    const int fd = memfd_create("parser-test", 0);
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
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
        all.append(block, static_cast<std::size_t>(got));
    return all;
}

ParserRun Run(int input, std::vector<IPostscriptInject*> injectors, IPdfConverter* converter,
              const PageSelection& selection = PageSelection())
{
    ParserRun run;
    const int saved = memfd_create("parser-out", 0);
    // Opened for writing only. Reading it back after a ticket works because this descriptor number
    // then stands for the memory file.
    const int slot = open("/dev/null", O_WRONLY);
    {
        std::vector<PostscriptParser::DocumentKind>* kinds = &run.ticketKinds;
        PostscriptParser parser(injectors, [kinds](PostscriptParser::DocumentKind kind) {
            kinds->push_back(kind);
            return std::string(kTestTicket);
        });
        parser.SetStandardOutput(slot);
        parser.SetPdfConverter(converter);
        parser.SetPageSelection(selection);
        run.result = parser.updateFile(input, saved, true);
        run.pages = parser.PageCount();
    }
    // After a ticket the slot is the saved output; else nothing reached it.
    run.output = run.ticketKinds.empty() ? ReadAll(saved) : ReadAll(slot);
    if (run.ticketKinds.empty())
        close(saved);
    close(slot);
    return run;
}
}  // namespace

ParserRun RunParser(const std::string& input, std::vector<IPostscriptInject*> injectors, IPdfConverter* converter,
                    const PageSelection& selection)
{
    const int fd = MemoryFile(input);
    ParserRun run = Run(fd, std::move(injectors), converter, selection);
    close(fd);
    return run;
}

ParserRun RunParserThroughPipe(const std::string& input, const std::vector<std::size_t>& chunks)
{
    int fds[2];
    if (pipe(fds) != 0)
        return ParserRun{PostscriptParser::UPDATE_READ_FAILED, "", {}, 0};
    // A pipe holds a limited number of bytes, so a large input written on this thread would block
    // before the parser read anything.
    std::thread writer([&] {
        std::size_t done = 0;
        std::size_t turn = 0;
        while (done < input.size())
        {
            // Sizes are cycled: {1, 7} writes 1, 7, 1, 7 bytes and so on. The list must not be
            // empty, as its size is the divisor.
            std::size_t size = chunks[turn++ % chunks.size()];
            if (size > input.size() - done)
                size = input.size() - done;
            const ssize_t put = write(fds[1], input.data() + done, size);
            if (put <= 0)
                break;
            done += static_cast<std::size_t>(put);
        }
        close(fds[1]);
    });
    ParserRun run = Run(fds[0], {}, nullptr);
    writer.join();
    close(fds[0]);
    return run;
}

void ExpectWarning(const std::string& log, const char* warning, const std::string& name)
{
    if (warning)
        EXPECT_NE(log.find(std::string("WARNING: cupsfilter - ") + warning), std::string::npos) << name << "\n" << log;
    else
        EXPECT_EQ(log.find("WARNING:"), std::string::npos) << name << "\n" << log;
}
