/*
 * Turns the print session into CUPS job options and runs the programs that consume them.
 * JobOptionsFromSession picks and translates the settings, and the quoting functions turn the
 * result into arguments. The three RunThrough and RunFilterDirectly functions build an argument
 * list and a small fixed environment and leave the process work to Run, which returns the captured
 * output, errors and exit status. RunThroughLp goes on to wait for the queue and replaces the
 * captured output with the contents of the queue's device file.
 */
#include "JobOptions.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "HostNumberReader.h"
#include "SessionSettings.h"

extern char** environ;

namespace
{

const char kCommunitySetting[] = "com.vek.print.printsettings.SNMPCommunityName";

// Reads a setting that may be stored as a number or as text; a boolean, unreadable text or a value
// out of range gives the fallback.
int WholeNumber(const PDEPluginCallback::SettingValue& value, int fallback)
{
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined. The cast drops the fraction, so 2.7 gives 2.
    if (value.type == PDEPluginCallback::SettingValue::Number && std::isfinite(value.number) &&
        std::fabs(value.number) < 1e9)
        return static_cast<int>(value.number);
    if (value.type == PDEPluginCallback::SettingValue::Text)
    {
        int parsed = 0;
        if (TryReadWholeNumber(value.text, parsed) && parsed > -1000000000 && parsed < 1000000000)
            return parsed;
    }
    return fallback;
}

// Runs argv with exactly env, no shell, both outputs captured.
FilterRun Run(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    FilterRun run;
    int out[2], err[2];
    // Close-on-exec keeps the child from inheriting these descriptors; the copies made by dup2 as
    // 1 and 2 do not carry the flag and stay open in it.
    if (pipe2(out, O_CLOEXEC) != 0)
        return run;
    if (pipe2(err, O_CLOEXEC) != 0)
    {
        close(out[0]);
        close(out[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // Both arrays point into the strings of argv and env, which outlive the spawn, and end with
    // the null pointer that exec expects.
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // The host ignores SIGXFSZ for its own saves; the child gets the default
    // back, as CUPS would start it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] has to be the program's path.
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, &attributes, args.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or the reads below would never see the end of the
    // output.
    close(out[1]);
    close(err[1]);
    if (spawned == 0)
    {
        run.started = true;
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        std::string* sinks[2] = {&run.output, &run.errors};
        int open = 2;
        // Both pipes are drained together: reading one to its end first could block for good once
        // the child had filled the other.
        while (open > 0)
        {
            if (poll(fds, 2, -1) < 0)
                break;
            for (int i = 0; i < 2; ++i)
            {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                char buffer[65536];
                const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0)
                {
                    sinks[i]->append(buffer, static_cast<size_t>(n));
                }
                else
                {
                    // poll skips negative descriptors, so a finished pipe drops out of the set.
                    // The descriptor itself is closed at the end through out and err.
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
        int status = 0;
        // A child ended by a signal leaves exitStatus at -1, although started is true.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.exitStatus = WEXITSTATUS(status);
    }
    close(out[0]);
    close(err[0]);
    return run;
}

}  // namespace

JobOptions JobOptionsFromSession(const HostCallback::Settings& settings, const std::string& pageSize)
{
    JobOptions job;
    const std::string prefix = kDriverSettingsPrefix;
    for (const auto& entry : settings)
    {
        // A key shorter than the prefix compares unequal as well, so it is skipped like a foreign
        // one.
        if (entry.first.compare(0, prefix.size(), prefix) != 0 || entry.first == kCommunitySetting)
            continue;
        // Only text entries are passed on; driver entries holding a number or a boolean are left
        // out.
        if (entry.second.type != PDEPluginCallback::SettingValue::Text)
            continue;
        job.options.emplace_back(entry.first, entry.second.text);
    }
    auto copies = settings.find(kCopiesSetting);
    job.copies = copies == settings.end() ? 1 : WholeNumber(copies->second, 1);
    auto duplex = settings.find(kDuplexingSetting);
    // 2 and 3 choose the two-sided modes; a missing, unreadable or other value ends as
    // "one-sided".
    const int duplexing = duplex == settings.end() ? 1 : WholeNumber(duplex->second, 1);
    job.options.emplace_back("sides", duplexing == 2   ? "two-sided-long-edge"
                                      : duplexing == 3 ? "two-sided-short-edge"
                                                       : "one-sided");
    auto collate = settings.find(kCollateSetting);
    bool collated = true;
    if (collate != settings.end())
    {
        if (collate->second.type == PDEPluginCallback::SettingValue::Bool)
            collated = collate->second.flag;
        else
            collated = WholeNumber(collate->second, 1) != 0;
    }
    job.options.emplace_back("Collate", collated ? "True" : "False");
    if (!pageSize.empty())
        job.options.emplace_back("PageSize", pageSize);
    return job;
}

// Puts a backslash before quotes and backslashes, so that neither ends the value early: a"b
// becomes "a\"b" with its outer quotes.
std::string QuoteOptionValue(const std::string& value)
{
    std::string quoted = "\"";
    for (char c : value)
    {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::vector<std::string> OptionArguments(const JobOptions& job)
{
    std::vector<std::string> arguments;
    for (const auto& option : job.options)
        arguments.push_back(option.first + "=" + QuoteOptionValue(option.second));
    return arguments;
}

// Joins the arguments with single blanks, as in sides="one-sided" Collate="True"; blanks inside a
// value are covered by its quotes.
std::string OptionsArgument(const JobOptions& job)
{
    std::string text;
    for (const std::string& option : OptionArguments(job))
        text += (text.empty() ? "" : " ") + option;
    return text;
}

// The argument order is the CUPS filter convention: job id, user, title, copies, options, file.
// The filter's path stands first because Run starts argv[0].
FilterRun RunFilterDirectly(const std::string& filter, const std::string& ppd, const JobOptions& job,
                            const std::string& jobFile)
{
    return Run(
        {filter, "1", "dialoghost", "dialog host job", std::to_string(job.copies), OptionsArgument(job), jobFile},
        {"PPD=" + ppd, "PATH=/usr/sbin:/usr/bin:/sbin:/bin"});
}

FilterRun RunThroughCupsfilter(const std::string& ppd, const JobOptions& job, const std::string& jobFile)
{
    std::vector<std::string> argv = {"/usr/sbin/cupsfilter", "-p", ppd,  "-m",
                                     "printer/osprel",       "-e", "-n", std::to_string(job.copies)};
    // Options go one by one behind their own -o. No shell is involved, so the quotes added to the
    // values arrive as written.
    for (const std::string& option : OptionArguments(job))
    {
        argv.push_back("-o");
        argv.push_back(option);
    }
    argv.push_back(jobFile);
    return Run(argv, {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"});
}

FilterRun RunThroughLp(const std::string& server, const std::string& queue, const JobOptions& job,
                       const std::string& jobFile)
{
    const std::vector<std::string> env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
    std::vector<std::string> argv = {"/usr/bin/lp", "-h", server, "-d", queue, "-n", std::to_string(job.copies)};
    for (const auto& option : job.options)
    {
        if (!option.second.empty() && option.second[0] == '{')
            continue;
        argv.push_back("-o");
        argv.push_back(option.first + "=" + QuoteOptionValue(option.second));
    }
    argv.push_back(jobFile);
    FilterRun run = Run(argv, env);
    // When lp itself failed there is no job to wait for, and its own result is returned.
    if (!run.started || run.exitStatus != 0)
        return run;

    // Done when the queue holds no job; a filter that fails stops the queue
    // with the job still in it.
    bool done = false;
    // Looks every 100 ms, up to 1200 times, so it gives up after at least two minutes.
    for (int attempt = 0; attempt < 1200 && !done; ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const FilterRun jobs = Run({"/usr/bin/lpstat", "-h", server, "-o", queue}, env);
        // Empty output counts only with exit status 0; a failed lpstat may print nothing on its
        // output too.
        done = jobs.started && jobs.exitStatus == 0 && jobs.output.empty();
    }
    if (!done)
    {
        // lp had succeeded, so the status is overwritten to let the caller see the failure.
        run.exitStatus = 1;
        run.errors += "the job did not leave the queue\n";
        return run;
    }
    // "device for q: file:///path" (lpstat may give the path alone)
    const FilterRun device = Run({"/usr/bin/lpstat", "-h", server, "-v", queue}, env);
    const std::string label = "device for " + queue + ": ";
    const size_t at = device.output.find(label);
    std::string path = at == std::string::npos ? std::string() : device.output.substr(at + label.size());
    // Drops the line end. If nothing else is left, find_last_not_of gives npos, the addition wraps
    // to 0 and the path becomes empty, which is refused below.
    path.erase(path.find_last_not_of("\r\n") + 1);
    if (path.compare(0, 7, "file://") == 0)
        path.erase(0, 7);
    if (path.empty() || path[0] != '/')
    {
        run.exitStatus = 1;
        run.errors += "the queue has no file device: " + device.output + device.errors + "\n";
        return run;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The device's bytes take the place of the message lp printed.
    run.output = bytes.str();
    run.errors += device.errors;
    return run;
}
