// Paths of the built filter, its bundles and test PPDs, and the reference
// rule for what the filter's output must be.
#pragma once

#include <optional>
#include <spawn.h>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DocumentHeaderRule.h"

extern const std::vector<std::string> kFamilies;
// The family's model name as its PPD gives it.
std::string ModelNameOf(const std::string& family);
std::string BundleOf(const std::string& family);
std::string FilterOf(const std::string& family);
std::string TestPpdOf(const std::string& family);
// The family's test PPD with size as its *DefaultPageSize instead of A4,
// written into folder as <size>.ppd: its path, or empty when the PPD's
// default is not A4.
std::string TestPpdWithDefault(const std::string& family, const std::string& size, const std::string& folder);

// Runs the family's built filter with the CUPS arguments (queue, job id, user,
// title, copies, options[, file]) and the environment.
ChildResult RunFilter(const std::string& family, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& env, const std::string& stdinData = "");

// Starts the family's built filter as CUPS does (arguments from the queue
// name on, exactly the environment), its descriptors set up by actions. Its
// process id, or -1 when it cannot be started.
pid_t SpawnFilter(const std::string& family, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& env, const posix_spawn_file_actions_t& actions);

// Runs the real cupsfilter on the job file (in a folder others cannot write)
// with the family's test PPD, the extra arguments and then each option as -o;
// env adds to its environment (a LANG, say).
ChildResult RunCupsfilter(const std::string& family, const std::vector<std::string>& options, const std::string& job,
                          const std::vector<std::string>& extra = {}, const std::vector<std::string>& env = {});

// Splits a filter output into the ticket and the document, given the document.
// False when the output does not end with the document.
bool SplitOutput(const std::string& output, const std::string& document, std::string& ticket);

// True when the text is a JDF ticket that the JDF 1.3 schema accepts, apart
// from the messages of the ticket's allowlist; why lists what failed.
bool IsValidTicket(const std::string& ticket, std::string& why);

// The texts of what the XPath query selects in the ticket (prefixes "j" for
// JDF and "vek" for the extension namespace); nothing when the ticket does
// not parse.
std::vector<std::string> TicketValues(const std::string& ticket, const std::string& xpath);

// Letters and commas, as long as asked: an option value of any length.
std::string LettersAndCommas(std::size_t size);
// A short "name=value" option as the filter's log lines quote it: name="value".
std::string OptionAsLogged(const std::string& option);
// A print setting as the bridge writes it into a job option, unquoted:
// "com.vek.print.printsettings.<encoded key>=<value>".
std::string PrintSettingOption(const std::string& key, const std::string& value);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// A one-page PDF that draws a line with a graphics state of a name the page
// does not hold, asking for it uses times: poppler's converter says so, naming
// it, twice for each use. Its content is compressed, so a hundred thousand
// uses take under 1.5 KB.
std::string PdfNamingAMissingGraphicsState(const std::string& name, std::size_t uses = 1);
// A PDF whose catalogue holds keys entries whose keys are numbers, not
// names, and no pages: poppler's converter writes three lines for each entry,
// then names its fatal cause in its last two ("Syntax Error: Top-level pages
// object is wrong type (null)", "Command Line Error: Wrong page range
// given: ...") and exits with status 99. Ten thousand entries take 40 KB.
std::string PdfWithKeysThatAreNoNames(std::size_t keys);
// A small PostScript job and a small PDF.
std::string SamplePostScript();
std::string SamplePdf();
