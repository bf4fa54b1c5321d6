// Test helper: runs a program with an argument vector (no shell) and an
// exact environment, its output and errors captured, under a time limit.
#pragma once

#include <string>
#include <vector>

struct ChildResult
{
    bool started = false;
    bool timedOut = false;    // killed when the time limit passed
    int exitStatus = -1;      // -1 unless it exited normally
    int signal = 0;           // the signal that ended it, or 0
    long peakResidentKb = 0;  // its largest resident size (getrusage's ru_maxrss)
    std::string out;
    std::string err;
};

struct ChildOptions
{
    std::vector<std::string> env;  // exactly this environment
    std::string stdinData;         // bytes on standard input
    std::string workingDirectory;  // empty: the test's own
    int timeoutSeconds = 60;
    std::string program;  // empty: argv[0]; else run this with argv as given
    // At least 0: standard output is a pipe whose reading end is closed once
    // this many bytes have come (they are kept in out), as when the next
    // process in a chain goes away.
    long closeOutputAfter = -1;
    // At least 0: the largest file the child may write (RLIMIT_FSIZE), in bytes.
    long fileSizeLimit = -1;
};

ChildResult RunChild(const std::vector<std::string>& argv, const ChildOptions& options);
