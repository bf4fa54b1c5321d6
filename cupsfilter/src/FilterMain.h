// The filter's job flow from its arguments to its exit status.
#pragma once

#include <string>

// Runs one job as CUPS starts the filter: argv[0] to argv[5] (queue, job id,
// user, title, copies, options) and an optional input file argv[6];
// executablePath is the running program's resolved path, whose bundle holds
// the driver's resources. Writes the ticket and the document to standard
// output and log lines to standard error. Answers the exit status: 0 when
// the job was printed, 1 when it was not (an "ERROR:" line says why).
// Throws nothing.
int OsprelMain(int argc, char* argv[], const std::string& executablePath);
