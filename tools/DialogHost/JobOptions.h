// The job's CUPS options written from the print session, exactly as the
// plug-in saved them, and the ways they reach the filter.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "HostCallback.h"

struct JobOptions
{
    int copies = 1;
    // Name and value, in the session's key order, then sides, Collate and PageSize.
    std::vector<std::pair<std::string, std::string>> options;
};

// Every driver entry of the session as an option of the same name (except
// the community name, a secret the filter has no use for), the platform's
// copies as the copies argument, duplexing as "sides", collation as
// "Collate", and the page size when given.
JobOptions JobOptionsFromSession(const HostCallback::Settings& settings, const std::string& pageSize);

// A value quoted so that cupsParseOptions gives it back byte for byte.
std::string QuoteOptionValue(const std::string& value);
// One "name=value" per option, for cupsfilter's -o.
std::vector<std::string> OptionArguments(const JobOptions& job);
// All options in one text, as CUPS hands them to a filter.
std::string OptionsArgument(const JobOptions& job);

struct FilterRun
{
    bool started = false;
    int exitStatus = -1;
    std::string output;
    std::string errors;
};

// Runs the bundle's filter directly with the CUPS arguments (PPD in the
// environment) or through cupsfilter with the PPD; the job file is the input.
FilterRun RunFilterDirectly(const std::string& filter, const std::string& ppd, const JobOptions& job,
                            const std::string& jobFile);
FilterRun RunThroughCupsfilter(const std::string& ppd, const JobOptions& job, const std::string& jobFile);
// Prints the job with lp on the queue of the scheduler at server
// ("host:port"), waits until the queue is empty and gives what the queue's
// file device received. Options whose value begins with "{" are left out:
// lp would send them as collections.
FilterRun RunThroughLp(const std::string& server, const std::string& queue, const JobOptions& job,
                       const std::string& jobFile);
