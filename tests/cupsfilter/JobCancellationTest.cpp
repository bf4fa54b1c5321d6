// The cancellation handler in a process of its own, with a converter that
// ignores SIGTERM: each signal CUPS may cancel with ends the process with
// status 1 at once, and the converter is gone with it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ChildProgram.h"
#include "JobCancellation.h"

namespace
{
// Runs in the forked job: starts the converter, reports its pid on report,
// then is cancelled with signalNumber.
[[noreturn]] void CancelledJob(int report, int signalNumber)
{
    JobCancellation::Install();
    ChildProgram converter;
    std::string error;
    if (!converter.Start({"/bin/sh", "-c", "trap '' TERM; echo $$; exec sleep 600"}, error))
        _exit(2);
    // The pid line comes once the converter ignores SIGTERM.
    char line[32];
    ssize_t got = 0;
    for (ssize_t n; got < static_cast<ssize_t>(sizeof line) && (n = read(converter.Output(), line + got, 1)) == 1;)
        if (line[got++] == '\n')
            break;
    if (got <= 0 || write(report, line, static_cast<std::size_t>(got)) != got)
        _exit(3);
    raise(signalNumber);
    _exit(4);
}

TEST(JobCancellationTest, ACancelledJobKillsAConverterThatIgnoresSigterm)
{
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
    {
        const std::string name = strsignal(signalNumber);
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t job = fork();
        ASSERT_GE(job, 0);
        if (job == 0)
        {
            close(report[0]);
            CancelledJob(report[1], signalNumber);
        }
        close(report[1]);
        std::string line;
        char c;
        while (read(report[0], &c, 1) == 1)
            line += c;
        close(report[0]);
        const pid_t converter = line.empty() ? -1 : static_cast<pid_t>(std::stol(line));

        int status = 0;
        pid_t ended = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((ended = waitpid(job, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ended != job)
        {
            if (converter > 0)
                kill(converter, SIGKILL);
            kill(job, SIGKILL);
            waitpid(job, nullptr, 0);
            ADD_FAILURE() << name << ": the cancelled job waits for its converter";
            continue;
        }
        ASSERT_GT(converter, 0) << name << ": the converter did not start, wait status " << status;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << name << ": wait status " << status;
        // Reaped by the job before it ended.
        EXPECT_TRUE(kill(converter, 0) != 0 && errno == ESRCH) << name << ": converter " << converter << " left";
    }
}
}  // namespace
