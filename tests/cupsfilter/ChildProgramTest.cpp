// The child-process runner and the PDF converter on top of it: fixed
// arguments, no shell, the exit status checked, SIGPIPE back at its default.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ChildProgram.h"
#include "FilterTestSupport.h"
#include "PdfConverter.h"
#include "PostscriptStreams.h"
#include "TempFolder.h"

namespace
{
// A read error ends the loop just as end of file does, so a caller gets whatever came before it.
// On a pipe this blocks until the last writer has closed its end.
std::string ReadAll(int fd)
{
    std::string all;
    char block[4096];
    for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;)
        all.append(block, static_cast<std::size_t>(got));
    return all;
}

// A document on a descriptor read from its start, as the filter's input is;
// -1 when it cannot be made.
int DocumentInput(const std::string& document)
{
    // Writing leaves the offset at the end of the document, so it is set back to zero; a read
    // would otherwise find nothing.
    const int input = memfd_create("pdf", 0);
    if (input < 0 || write(input, document.data(), document.size()) != static_cast<ssize_t>(document.size()) ||
        lseek(input, 0, SEEK_SET) != 0)
        return -1;
    return input;
}

TEST(ChildProgramTest, RunsTheProgramAndTellsHowItEnded)
{
    struct Case
    {
        // When starts is false, how is a fragment sought in the error from Start; otherwise it is
        // sought in the text from Finish.
        std::vector<std::string> arguments;
        bool starts;
        const char* output;
        bool succeeds;
        const char* how;
    };
    // The first row comes back unchanged because no shell sees it: a shell would cut the command
    // at the semicolon and expand $HOME. A program that does not exist has to be reported by Start
    // itself, not later by Finish as an exit status. A bare name is refused rather than looked up
    // in PATH, and an empty list gets the same message.
    const Case kCases[] = {
        {{"/bin/echo", "a;b", "$HOME"}, true, "a;b $HOME\n", true, ""},
        // Standard input is empty, whatever the test's is.
        {{"/bin/cat"}, true, "", true, ""},
        {{"/bin/false"}, true, "", false, "exited with status 1"},
        {{"/bin/sh", "-c", "kill -9 $$"}, true, "", false, "was ended by signal 9"},
        {{"/nonexistent/pdftops"}, false, "", false, "cannot be started: No such file or directory"},
        {{"pdftops"}, false, "", false, "not given by an absolute path"},
        {{}, false, "", false, "not given by an absolute path"},
    };
    for (const Case& c : kCases)
    {
        const std::string name = c.arguments.empty() ? "(none)" : c.arguments[0];
        ChildProgram child;
        std::string error;
        // An ASSERT, because the steps below depend on whether a child is running; a mismatch ends
        // the whole test, not just this row.
        ASSERT_EQ(child.Start(c.arguments, error), c.starts) << name << ": " << error;
        if (!c.starts)
        {
            EXPECT_NE(error.find(c.how), std::string::npos) << name << ": " << error;
            EXPECT_EQ(child.Output(), -1);
            continue;
        }
        // The output is read to its end before Finish, so the child ends by itself and Finish
        // reports the child's own status. Finishing with output unread can end a child by a
        // signal, as the next test shows.
        EXPECT_EQ(ReadAll(child.Output()), c.output) << name;
        std::string how;
        EXPECT_EQ(child.Finish(how), c.succeeds) << name;
        EXPECT_NE(how.find(c.how), std::string::npos) << name << ": " << how;
    }
}

// The filter ignores SIGPIPE; its child must not, or a converter whose
// reader has gone away would go on writing, or fail in its own way.
TEST(ChildProgramTest, AChildWhoseReaderIsGoneEndsBySigpipe)
{
    // An ignored signal stays ignored across exec, so the child would inherit this setting unless
    // the runner put the default back. The previous action is kept because the signal setting
    // belongs to the whole test process.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    ChildProgram child;
    std::string error;
    // This program writes without end, so a signal is what has to stop it.
    ASSERT_TRUE(child.Start({"/usr/bin/yes", "page"}, error)) << error;
    char some[16];
    // Getting some bytes proves that the child is running and writing before its reader goes away.
    ASSERT_GT(read(child.Output(), some, sizeof some), 0);
    std::string how;
    // Finish has to give up the reading end while the child still writes; the next write then
    // raises SIGPIPE, which is signal 13.
    EXPECT_FALSE(child.Finish(how));
    EXPECT_NE(how.find("signal 13"), std::string::npos) << how;
    sigaction(SIGPIPE, &previous, nullptr);
}

// The converter with a temporary-file maker of the test's own.
struct ConverterRun
{
    // Negative when Start failed. Tests look at its sign alone, since Finish has already been
    // called when they get it.
    int fd = -1;
    std::string output;
    bool finished = false;
    std::string failure;
    std::string temporary;  // the path it was given
    bool temporaryLeft = false;
};

// Runs one whole conversion: the document goes on a descriptor, its first line is taken off as the
// header, Start gets that header with the reader for the rest, and the output is drained before
// Finish. A failed start still goes through Finish, so its false result and the failure text can
// be checked as well.
ConverterRun Convert(const std::string& program, const std::string& document, const std::string& folder,
                     bool makerFails = false)
{
    ConverterRun run;
    std::string* temporary = &run.temporary;
    PdfConverter converter(program, [folder, temporary, makerFails](std::string& path) {
        if (makerFails)
        {
            // The converter's message ends with the text for errno, so the failing maker must set
            // it: EACCES becomes "Permission denied".
            errno = EACCES;
            return -1;
        }
        path = folder + "/pdf-XXXXXX";
        *temporary = path;
        return mkostemp(&path[0], O_CLOEXEC);
    });
    const int input = DocumentInput(document);
    if (input < 0)
    {
        ADD_FAILURE() << "the document could not be put on a descriptor";
        return run;
    }
    {
        // The inner block ends the reader's life before its descriptor is closed.
        PostscriptInput reader(input);
        const char* data;
        std::size_t length;
        // This line is now consumed from the reader, so it has to be passed to Start separately or
        // the copy would lack its beginning.
        reader.NextLine(1023, data, length);
        const std::string header(data, length);
        run.fd = converter.Start(header, reader);
        if (run.fd >= 0)
            run.output = ReadAll(run.fd);
        run.finished = converter.Finish();
    }
    close(input);
    run.failure = converter.Failure();
    struct stat info;
    run.temporaryLeft = !run.temporary.empty() && stat(run.temporary.c_str(), &info) == 0;
    return run;
}

TEST(PdfConverterTest, ConvertsThroughATemporaryFileItRemoves)
{
    TempFolder folder;
    const std::string pdf = ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/two-pages.pdf");
    ASSERT_FALSE(pdf.empty());
    const ConverterRun run = Convert("/usr/bin/pdftops", pdf, folder.path());
    ASSERT_GE(run.fd, 0) << run.failure;
    EXPECT_TRUE(run.finished) << run.failure;
    // Searching backwards from position 0 can match at the very start alone, so this is a "starts
    // with" check.
    EXPECT_EQ(run.output.rfind("%!PS-Adobe-3.0", 0), 0u) << run.output.substr(0, 100);
    // The second page's comment shows that the conversion went past the first page.
    EXPECT_NE(run.output.find("%%Page: 2 2"), std::string::npos);
    EXPECT_FALSE(run.temporary.empty());
    EXPECT_FALSE(run.temporaryLeft);
}

// A converter of the test's own shows what it finds: the temporary folder
// while it runs, and the copy through what it is handed.
TEST(PdfConverterTest, TheCopyHasNoNameWhileTheConverterReadsIt)
{
    // The script has a folder of its own, so that it does not turn up in its own listing of the
    // temporary folder.
    TempFolder folder, programFolder;
    const std::string program = programFolder.path() + "/converter";
    // The script exits with status 5 unless its second argument is /dev/fd/3. It then lists the
    // temporary folder, prints a separator and copies the document out. A file still having a name
    // there would be printed before the separator.
    WriteFile(program, "#!/bin/sh\n[ \"$2\" = /dev/fd/3 ] || exit 5\nls -A '" + folder.path() +
                           "'\necho ---\nexec cat \"$2\"\n");
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    // At 200016 bytes the document exceeds the 64 KiB a Linux pipe holds by default, so the
    // converter can finish only while its output is being read.
    const std::string pdf = "%PDF-1.4\n" + std::string(200000, 'x') + "\n%%EOF\n";
    const ConverterRun run = Convert(program, pdf, folder.path());
    ASSERT_GE(run.fd, 0) << run.failure;
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_EQ(run.output.substr(0, 4), "---\n") << run.output.substr(0, 200);
    // The size is checked first because substr throws when its start lies beyond the end of the
    // string.
    EXPECT_TRUE(run.output.size() >= 4 && run.output.substr(4) == pdf) << run.output.size() << " bytes";
    EXPECT_FALSE(run.temporary.empty());
    EXPECT_FALSE(run.temporaryLeft);
}

// A converter whose PostScript nobody reads any more is killed: when the
// reader gives up before its end, or when the job's output loses its reader
// while the parser waits for the converter.
TEST(PdfConverterTest, AConverterNobodyReadsIsKilledAtOnce)
{
    TempFolder folder, programFolder;
    const std::string program = programFolder.path() + "/converter";
    // With exec the sleep takes over the shell's process, so the kill reaches it directly and no
    // grandchild keeps the output pipe open.
    WriteFile(program, "#!/bin/sh\necho '%!PS-Adobe-3.0'\nexec sleep 60\n");
    ASSERT_EQ(chmod(program.c_str(), 0700), 0);
    const std::string pdf = "%PDF-1.4\n%%EOF\n";
    for (const bool outputGoes : {false, true})
    {
        SCOPED_TRACE(outputGoes ? "the job's output goes away" : "the reader gives up");
        int jobOutput[2];
        // This pipe plays the job's output: the converter gets the writing end, and closing the
        // reading end is the reader going away. Close-on-exec matters, since a copy of the reading
        // end in the child would keep the pipe's reader alive.
        ASSERT_EQ(pipe2(jobOutput, O_CLOEXEC), 0);
        PdfConverter converter(
            program,
            [&folder](std::string& path) {
                path = folder.path() + "/pdf-XXXXXX";
                return mkostemp(&path[0], O_CLOEXEC);
            },
            jobOutput[1]);
        const int input = DocumentInput(pdf);
        ASSERT_GE(input, 0);
        PostscriptInput reader(input);
        const char* data;
        std::size_t length;
        ASSERT_TRUE(reader.NextLine(1023, data, length));
        const int fd = converter.Start(std::string(data, length), reader);
        ASSERT_GE(fd, 0) << converter.Failure();
        char line[16];
        // The script's line is 15 bytes with its newline and fits in this buffer, so nothing of it
        // is left for the later read to the end.
        ASSERT_GT(read(fd, line, sizeof line), 0);
        if (outputGoes)
        {
            // Without the kill, the read below would wait out the 60 seconds of sleep, and Finish
            // would then see a normal exit.
            close(jobOutput[0]);
            // The watch kills the converter: its output ends.
            EXPECT_EQ(ReadAll(fd), "");
        }
        EXPECT_FALSE(converter.Finish());
        // The sleeping child writes nothing, so a closed pipe alone would never stop it; signal 9
        // shows that it was killed.
        EXPECT_EQ(converter.Failure(), "the PDF converter " + program + " was ended by signal 9 (Killed)");
        EXPECT_EQ(converter.OutputGone(), outputGoes);
        // In the other pass this end is closed already, and a second close could hit a descriptor
        // that has since reused the number.
        if (!outputGoes)
            close(jobOutput[0]);
        close(jobOutput[1]);
        close(input);
    }
}

TEST(PdfConverterTest, EveryFailureNamesTheConverter)
{
    TempFolder folder;
    const std::string pdf = ReadFile(std::string(OSPREL_TEST_DIR) + "/documents/two-pages.pdf");
    struct Case
    {
        const char* name;
        std::string program;
        std::string document;
        bool makerFails;
        bool starts;
        // Compared as a prefix, so the damaged document's row can leave out the exact status
        // pdftops exits with.
        const char* failure;
    };
    // The first two rows fail inside Start, one at the program and one at the temporary file, and
    // give no descriptor. The last two start properly, and their failure is known only from the
    // exit status that Finish sees.
    const Case kCases[] = {
        {"missing", "/nonexistent/pdftops", pdf, false, false,
         "the PDF converter /nonexistent/pdftops cannot be started: No such file or directory"},
        {"no temporary file", "/usr/bin/pdftops", pdf, true, false,
         "no temporary file for the PDF document, so /usr/bin/pdftops cannot convert it: Permission denied"},
        {"a damaged document", "/usr/bin/pdftops", "%PDF-1.4\nnothing else\n", false, true,
         "the PDF converter /usr/bin/pdftops exited with status"},
        {"a converter that fails", "/bin/false", pdf, false, true, "the PDF converter /bin/false exited with status 1"},
    };
    for (const Case& c : kCases)
    {
        const ConverterRun run = Convert(c.program, c.document, folder.path(), c.makerFails);
        EXPECT_EQ(run.fd >= 0, c.starts) << c.name;
        EXPECT_FALSE(run.finished) << c.name;
        EXPECT_EQ(run.failure.rfind(c.failure, 0), 0u) << c.name << ": " << run.failure;
        EXPECT_FALSE(run.temporaryLeft) << c.name;
    }
}
}  // namespace
