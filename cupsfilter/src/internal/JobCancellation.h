// What a cancelled job must not leave behind. CUPS cancels a filter with
// SIGTERM (SIGINT and SIGHUP end it too); the handler removes the recorded
// temporary file, stops and reaps the recorded child and ends the process
// with status 1. One file and one child are recorded at a time: the filter
// has no more.
#pragma once

#include <csignal>
#include <string>
#include <sys/types.h>

namespace JobCancellation
{
// Installs the handler of SIGTERM, SIGINT and SIGHUP. The filter runs on one
// thread; a Hold holds the signals back on that thread only.
void Install();

// While a Hold lives, the signals above wait on the calling thread; change
// the records only under one, so that the handler never sees a file that
// exists but is not recorded, or a child that has been reaped.
class Hold
{
public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    sigset_t m_previous;
};

// False when the path is too long to record; nothing is recorded then.
bool RecordFile(const std::string& path);
// Forgets the file when it is the one recorded.
void ForgetFile(const std::string& path);
void RecordChild(pid_t pid);
// Forgets the child when it is the one recorded.
void ForgetChild(pid_t pid);
}  // namespace JobCancellation
