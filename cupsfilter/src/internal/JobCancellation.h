// What a cancelled job must not leave behind. CUPS cancels a filter with
// SIGTERM (SIGINT and SIGHUP end it too); the handler kills and reaps the
// recorded child, lets the relay of standard error log what it holds (see
// LogRelay.h) and ends the process with status 1. One child is recorded
// at a time: the filter has no more. Temporary files need no record: a copy
// of the document has no name while it is used.
#pragma once

#include <csignal>
#include <sys/types.h>

namespace JobCancellation
{
// Installs the handler of SIGTERM, SIGINT and SIGHUP. The filter runs on one
// thread; a Hold holds the signals back on that thread only.
void Install();

// While a Hold lives, the signals above wait on the calling thread; change
// the record only under one, so that the handler never misses a child that
// runs or signals one that has been reaped.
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

void RecordChild(pid_t pid);
// Forgets the child when it is the one recorded.
void ForgetChild(pid_t pid);
}  // namespace JobCancellation
