// One program run as a child of the filter, with a fixed argument vector and
// no shell: its standard input is /dev/null, its standard output a pipe this
// process reads, its standard error this process's (which the filter relays
// through its log, see LogRelay.h), and descriptor 3 one
// it may be handed. The child starts with the default action for SIGPIPE
// whatever this process does with it, so a child whose reader has gone away
// ends instead of writing on. While it runs, a cancelled job stops it
// (JobCancellation).
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class ChildProgram
{
public:
    ChildProgram() = default;
    // A child still running is finished (pipe closed, then waited for).
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // The child's descriptor of what it is handed, as a path it can open.
    static constexpr const char* kHandedOnPath = "/dev/fd/3";

    // Starts arguments[0], a path (never looked up in PATH), with the
    // arguments and this process's environment. False, with the reason in
    // error, when it cannot be started (a missing program included).
    bool Start(const std::vector<std::string>& arguments, std::string& error);
    // The same, with handedOn (an open descriptor of this process) open in
    // the child as its descriptor 3, which kHandedOnPath names.
    bool Start(const std::vector<std::string>& arguments, int handedOn, std::string& error);
    // The read end of the child's standard output; -1 when not running.
    int Output() const { return m_output; }
    // Whether the child's output has been read to its end: every writer has
    // closed it and nothing is left in the pipe.
    bool OutputEnded() const;
    // Ends a running child with SIGKILL; Finish still waits for it. Safe from
    // another thread between Start and Finish.
    void Kill() const;
    // Closes the pipe and waits for the child. True when it exited with
    // status 0; otherwise how it ended ("exited with status 3", "was ended
    // by signal 9 (Killed)") is in how.
    bool Finish(std::string& how);

private:
    pid_t m_pid = -1;
    int m_output = -1;
};
