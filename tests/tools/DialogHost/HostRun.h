// Running the dialog host on a built bundle in a private home, and the
// small text helpers its tests share.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FilterTestSupport.h"
#include "TempFolder.h"

namespace hosttest
{

inline const std::string kPrefix = "com.vek.print.printsettings.";
// The script line that turns printer communication off.
inline const std::string kNoSnmp = "setting " + kPrefix + "EnableSNMP No\n";

// One host run in a private home: its script, session file and outputs.
class HostRun
{
public:
    std::string bundle = BundleOf("Dovrin");
    std::string ppd = TestPpdOf("Dovrin");
    std::string uri = "file:///dev/null";
    // More host options, such as --cups-server and --queue.
    std::vector<std::string> extraArguments;
    // At least 0: the largest file the host may write, in bytes.
    long fileSizeLimit = -1;
    // Empty: the test's own.
    std::string workingDirectory;
    std::string Path(const std::string& name) const { return m_home.path() + "/" + name; }

    ChildResult Run(const std::string& script)
    {
        WriteFile(Path("script"), script);
        ChildOptions options;
        options.env = {"HOME=" + m_home.path(), "XDG_CACHE_HOME=" + m_home.path() + "/cache",
                       "PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LANG=C"};
        options.timeoutSeconds = 120;
        options.fileSizeLimit = fileSizeLimit;
        options.workingDirectory = workingDirectory;
        std::vector<std::string> argv = {DIALOG_HOST,    "--bundle", bundle,      "--ppd",        ppd,
                                         "--device-uri", uri,        "--session", Path("session")};
        argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
        argv.push_back(Path("script"));
        return RunChild(argv, options);
    }

private:
    TempFolder m_home;
};

// The ticket ahead of the sample document in a printed output; the test
// fails when the output does not end with the document.
inline std::string TicketOf(const std::string& output)
{
    std::string ticket;
    EXPECT_TRUE(SplitOutput(output, SamplePostScript(), ticket));
    return ticket;
}

inline bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A value quoted for a script line.
inline std::string Quoted(const std::string& value)
{
    std::string quoted = "\"";
    for (char c : value)
    {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (c == '\n')
        {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

// The page programme's preset form: zlib, then every byte percent-encoded.
inline std::string Compressed(const std::string& text)
{
    uLongf length = compressBound(text.size());
    std::string packed(length, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &length, reinterpret_cast<const Bytef*>(text.data()), text.size(),
              9);
    std::string encoded;
    for (size_t i = 0; i < length; ++i)
    {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(packed[i]));
        encoded += hex;
    }
    return encoded;
}

}  // namespace hosttest
