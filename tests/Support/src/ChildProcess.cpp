/*
 * Forks and executes one program, waits for it under a deadline and gathers its output, exit
 * status and peak memory. Standard input and errors, and normally standard output, are in-memory
 * files, so neither side blocks on a full pipe and the parent reads them only after the child has
 * ended. When output is to be cut off, a pipe replaces the output file and the wait loop itself
 * drains it between checks on the child.
 */
#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// Rewinds first: the descriptor shares its file offset with the child's copy, which the child's
// writes have moved to the end.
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

int MemoryFile(const char* name, const std::string& bytes)
{
    // Close-on-exec keeps this descriptor out of the program; the copies dup2 makes on 0, 1 and 2
    // do not inherit the flag.
    const int fd = memfd_create(name, MFD_CLOEXEC);
    size_t done = 0;
    while (fd >= 0 && done < bytes.size())
    {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
    if (fd >= 0)
        lseek(fd, 0, SEEK_SET);
    return fd;
}

// Reads from the pipe what has come, waiting up to 5 ms; closes it (and
// returns -1) once enough has come or the writer has closed its end.
int TakeFromPipe(int fd, size_t enough, std::string& taken)
{
    if (taken.size() < enough)
    {
        struct pollfd ready = {fd, POLLIN, 0};
        if (poll(&ready, 1, 5) <= 0)
            return fd;
        char block[4096];
        // Never takes more than asked: with enough at 5000, a full first read takes 4096 bytes and
        // the next at most 904.
        const size_t want = enough - taken.size();
        const ssize_t got = read(fd, block, want < sizeof block ? want : sizeof block);
        if (got < 0)
            return fd;
        taken.append(block, static_cast<size_t>(got));
        if (got > 0 && taken.size() < enough)
            return fd;
    }
    close(fd);
    return -1;
}
}  // namespace

ChildResult RunChild(const std::vector<std::string>& argv, const ChildOptions& options)
{
    ChildResult result;
    if (argv.empty())
        return result;
    const int in = MemoryFile("child-in", options.stdinData);
    const bool piped = options.closeOutputAfter >= 0;
    int outPipe[2] = {-1, -1};
    if (piped && pipe2(outPipe, O_CLOEXEC) != 0)
        return result;
    const int out = piped ? outPipe[1] : MemoryFile("child-out", "");
    const int err = MemoryFile("child-err", "");
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const std::string& e : options.env)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // An ignored SIGPIPE would survive execve, and the program would then not be ended by
        // writing to the closed pipe.
        signal(SIGPIPE, SIG_DFL);
        if (options.fileSizeLimit >= 0)
        {
            const struct rlimit limit = {static_cast<rlim_t>(options.fileSizeLimit),
                                         static_cast<rlim_t>(options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
            _exit(127);
        execve(options.program.empty() ? args[0] : options.program.c_str(), args.data(), env.data());
        // A failed chdir or execve thus shows as exit status 127 with started still true, since
        // started only records that fork succeeded.
        _exit(127);
    }
    int reader = outPipe[0];
    // While the parent held a writing end, the pipe would never report end of file.
    if (piped)
        close(outPipe[1]);
    std::string taken;
    if (pid > 0)
    {
        result.started = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
        int status = 0;
        struct rusage usage = {};
        for (;;)
        {
            const pid_t done = wait4(pid, &status, WNOHANG, &usage);
            if (done == pid)
                break;
            if (reader >= 0)
                reader = TakeFromPipe(reader, static_cast<size_t>(options.closeOutputAfter), taken);
            if (std::chrono::steady_clock::now() > deadline)
            {
                result.timedOut = true;
                kill(pid, SIGKILL);
                // Blocks until the killed child is reaped, which also fills status and usage for
                // the result.
                wait4(pid, &status, 0, &usage);
                break;
            }
            // With the pipe open, the poll in TakeFromPipe paces the loop instead.
            if (reader < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (WIFEXITED(status))
            result.exitStatus = WEXITSTATUS(status);
        if (WIFSIGNALED(status))
            result.signal = WTERMSIG(status);
        result.peakResidentKb = usage.ru_maxrss;
        result.out = piped ? taken : ReadAll(out);
        result.err = ReadAll(err);
    }
    if (reader >= 0)
        close(reader);
    close(in);
    if (!piped)
        close(out);
    close(err);
    return result;
}
