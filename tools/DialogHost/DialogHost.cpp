// The print-dialog host program:
//   DialogHost --bundle <Family.bundle> --ppd <file> [--device-uri <uri>]
//              [--session <file>] [--cups-server <host:port> --queue <name>]
//              <script file>
// Plays the print dialog with the bundle's plug-in by the script (see
// HostScript.h); exit status 0 when every command ran, 1 otherwise.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "DialogHostSession.h"

namespace
{

const char kUsage[] =
    "usage: DialogHost --bundle <bundle> --ppd <ppd> [--device-uri <uri>] [--session <file>]\n"
    "                  [--cups-server <host:port> --queue <name>] <script>\n";

}  // namespace

int main(int argc, char** argv)
{
    // Over a file-size limit a write then fails instead of killing the host
    // half way through a save, so the temporary file is removed and the
    // failure reported.
    signal(SIGXFSZ, SIG_IGN);
    DialogHostConfig config;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (i + 1 < argc && arg == "--bundle")
            config.bundle = argv[++i];
        else if (i + 1 < argc && arg == "--ppd")
            config.ppd = argv[++i];
        else if (i + 1 < argc && arg == "--device-uri")
            config.deviceURI = argv[++i];
        else if (i + 1 < argc && arg == "--session")
            config.sessionFile = argv[++i];
        else if (i + 1 < argc && arg == "--cups-server")
            config.cupsServer = argv[++i];
        else if (i + 1 < argc && arg == "--queue")
            config.queue = argv[++i];
        else if (scriptPath.empty() && arg.compare(0, 2, "--") != 0)
            scriptPath = arg;
        else
        {
            std::cerr << kUsage;
            return 1;
        }
    }
    if (config.bundle.empty() || scriptPath.empty())
    {
        std::cerr << kUsage;
        return 1;
    }
    // A print dialog hands the plug-in an absolute bundle path, and the
    // plug-in builds file URLs from it.
    std::error_code error;
    std::filesystem::path bundle = std::filesystem::absolute(config.bundle, error).lexically_normal();
    if (error)
    {
        std::cerr << "error: cannot make " << config.bundle << " absolute: " << error.message() << "\n";
        return 1;
    }
    if (!bundle.has_filename())
        bundle = bundle.parent_path();
    config.bundle = bundle.string();
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in)
    {
        std::cerr << "error: cannot read " << scriptPath << "\n";
        return 1;
    }
    std::ostringstream script;
    script << in.rdbuf();
    DialogHostSession session(std::cout, std::cerr);
    if (!session.Open(config))
        return 1;
    const bool ran = session.RunScript(script.str());
    const bool finished = session.Finish();
    return ran && finished ? 0 : 1;
}
