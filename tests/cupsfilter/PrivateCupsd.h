// A private CUPS scheduler for tests: a free port on 127.0.0.1, a file
// device, and all its state, and what it runs, under one folder its user can
// reach.
#pragma once

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "BuildFolder.h"
#include "ChildProcess.h"
#include "FilterTestSupport.h"

namespace cupstest
{

// A fresh folder for a private scheduler and what it runs (the installed
// filters, bundles and PPDs, the jobs, the device file), removed with its
// contents at the end of the scope. The scheduler runs the filters as its own
// user, who may not enter the checkout (a clone in root's home, mode 0700),
// so the folder lies in /tmp, mode 0755; TMPDIR may be as private.
class SchedulerFolder : public BuildFolder
{
public:
    SchedulerFolder() : BuildFolder("/tmp/osprel-cupsd-XXXXXX") {}
};

// A private scheduler on a free loopback port, its state under one folder.
class PrivateCupsd
{
public:
    explicit PrivateCupsd(const std::string& root) : m_root(root) {}
    ~PrivateCupsd() { Stop(); }

    bool Start(std::string& why)
    {
        m_port = FreePort();
        const struct group* lp = getgrnam("lp");
        const struct passwd* lpUser = getpwnam("lp");
        if (!lp || !lpUser || m_port == 0)
        {
            why = "no lp user or group, or no free port";
            return false;
        }
        // Else every job stops with nothing in the log but a failed exec.
        for (std::string folder = m_root; folder.size() > 1; folder = folder.substr(0, folder.rfind('/')))
        {
            struct stat info;
            if (stat(folder.c_str(), &info) != 0 || !(info.st_mode & S_IXOTH))
            {
                why = "the scheduler's user lp cannot enter " + folder + ": give it a SchedulerFolder";
                return false;
            }
        }
        for (const char* sub : {"/etc", "/etc/ppd", "/state", "/cache", "/spool", "/spool/tmp", "/log"})
            mkdir((m_root + sub).c_str(), 0755);
        chown((m_root + "/spool").c_str(), 0, lp->gr_gid);
        chmod((m_root + "/spool").c_str(), 0710);
        chown((m_root + "/spool/tmp").c_str(), 0, lp->gr_gid);
        chmod((m_root + "/spool/tmp").c_str(), 01770);
        chown((m_root + "/cache").c_str(), 0, lp->gr_gid);
        chmod((m_root + "/cache").c_str(), 0770);
        chown((m_root + "/state").c_str(), 0, lp->gr_gid);
        // cupsd runs the filters from ServerBin: the installed filters, and
        // its own helper programs from the system.
        const std::string serverBin = m_root + "/usr/lib/cups";
        symlink("/usr/lib/cups/daemon", (serverBin + "/daemon").c_str());
        symlink("/usr/lib/cups/backend", (serverBin + "/backend").c_str());
        WriteFile(m_root + "/etc/cupsd.conf",
                  "Listen 127.0.0.1:" + std::to_string(m_port) +
                      "\nLogLevel debug\nWebInterface No\nBrowsing Off\nDefaultShared No\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        WriteFile(m_root + "/etc/cups-files.conf",
                  "FileDevice Yes\nUser lp\nGroup lp\nSystemGroup root\nServerRoot " + m_root + "/etc\nStateDir " +
                      m_root + "/state\nCacheDir " + m_root + "/cache\nRequestRoot " + m_root + "/spool\nTempDir " +
                      m_root + "/spool/tmp\nServerBin " + serverBin + "\nAccessLog " + m_root +
                      "/log/access_log\nErrorLog " + m_root + "/log/error_log\nPageLog " + m_root + "/log/page_log\n");
        m_pid = fork();
        if (m_pid == 0)
        {
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            const std::string conf = m_root + "/etc/cupsd.conf";
            const std::string files = m_root + "/etc/cups-files.conf";
            execl("/usr/sbin/cupsd", "/usr/sbin/cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int attempt = 0; attempt < 400; ++attempt)
        {
            if (Accepts())
                return true;
            int status;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                why = "cupsd ended: " + ReadFile(m_root + "/log/error_log");
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        why = "cupsd does not answer";
        return false;
    }

    void Stop()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

    // Installs the build under <root>/usr as cmake --install lays it out,
    // starts the scheduler over it and adds its queue "q" on the installed
    // Dovrin PPD, printing into the file <root>/out. Empty when all is set
    // up, else what failed.
    std::string StartWithTheInstalledQueue()
    {
        ChildOptions tool;
        tool.env = {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"};
        tool.timeoutSeconds = 120;
        const ChildResult install =
            RunChild({CMAKE_COMMAND, "--install", OSPREL_BINARY_DIR, "--prefix", m_root + "/usr"}, tool);
        if (install.exitStatus != 0)
            return "install: " + install.out + install.err;
        std::string why;
        if (!Start(why))
            return why;
        const std::string out = m_root + "/out";
        WriteFile(out, "");
        chmod(out.c_str(), 0666);
        const ChildResult add = RunChild({"/usr/sbin/lpadmin", "-h", Host(), "-p", "q", "-E", "-v", "file://" + out,
                                          "-P", m_root + "/usr/share/ppd/osprel/Dovrin.ppd"},
                                         tool);
        return add.exitStatus == 0 ? std::string() : "lpadmin: " + add.err;
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    pid_t Pid() const { return m_pid; }
    // Where it has its filters make their temporary files.
    std::string TempDir() const { return m_root + "/spool/tmp"; }
    std::string ErrorLog() const { return ReadFile(m_root + "/log/error_log"); }

    // Why jobs did not print, for a failure's message: every job of the
    // queue "q" that has not completed, with its state and the scheduler's
    // reason (job-printer-state-message), then the last lines its log has on jobs.
    std::string Report() const
    {
        std::string report;
        http_t* http = httpConnect2("127.0.0.1", m_port, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     ("ipp://" + Host() + "/printers/q").c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        const char* const wanted[] = {"job-id", "job-state", "job-printer-state-message"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
        ipp_t* response = http ? cupsDoRequest(http, request, "/") : (ippDelete(request), nullptr);
        for (ipp_attribute_t* a = response ? ippFirstAttribute(response) : nullptr; a; a = ippNextAttribute(response))
        {
            if (ippGetName(a) && std::string(ippGetName(a)) == "job-id")
            {
                int id = ippGetInteger(a, 0);
                int state = 0;
                std::string message;
                for (a = ippNextAttribute(response); a && ippGetName(a); a = ippNextAttribute(response))
                {
                    if (std::string(ippGetName(a)) == "job-state")
                        state = ippGetInteger(a, 0);
                    else if (std::string(ippGetName(a)) == "job-printer-state-message")
                        message = ippGetString(a, 0, nullptr) ? ippGetString(a, 0, nullptr) : "";
                }
                if (state != IPP_JSTATE_COMPLETED)
                    report += "job " + std::to_string(id) + ": " + ippEnumString("job-state", state) +
                              ", job-printer-state-message \"" + message + "\"\n";
                if (!a)
                    break;
            }
        }
        ippDelete(response);
        if (http)
            httpClose(http);
        std::vector<std::string> lines;
        const std::string log = ErrorLog();
        for (std::string::size_type at = 0, end; at < log.size(); at = end + 1)
        {
            end = log.find('\n', at);
            if (end == std::string::npos)
                end = log.size();
            const std::string line = log.substr(at, end - at);
            if (line.find("[Job ") != std::string::npos)
                lines.push_back(line);
        }
        report += "the scheduler's log on jobs ends:\n";
        for (std::size_t n = lines.size() > 30 ? lines.size() - 30 : 0; n < lines.size(); ++n)
            report += lines[n] + "\n";
        return report;
    }

private:
    static int FreePort()
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(s);
        return port;
    }

    bool Accepts() const
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(m_port));
        const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(s);
        return ok;
    }

    std::string m_root;
    int m_port = 0;
    pid_t m_pid = -1;
};

}  // namespace cupstest
