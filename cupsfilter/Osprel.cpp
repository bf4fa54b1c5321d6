// The print filter Osprel: CUPS runs it once per job.
#include <string>
#include <unistd.h>

#include "FilterMain.h"

int main(int argc, char* argv[])
{
    // The driver's resources are found from the program's own resolved
    // path, whatever name CUPS ran it under.
    std::string path = "/proc/self/exe";
    char resolved[4096];
    const ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    if (length > 0)
        path.assign(resolved, static_cast<std::size_t>(length));
    return OsprelMain(argc, argv, path);
}

// For the sanitizer build's leak checker: fontconfig keeps what it matched
// for tab captions for the life of the process, and cairo's PostScript font
// subsetting keeps a little when a surface is finished.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libcairo.so\n";
}

// Nor does it list the suppressions it used at exit: a leak it finds is
// still reported, but the filter's standard error otherwise carries only the
// filter's own log lines.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
