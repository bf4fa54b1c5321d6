// A private CUPS scheduler for tests: a free port on 127.0.0.1, a file
// device, and all its state under one folder in the build tree.
#pragma once

#include <arpa/inet.h>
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

#include "BuildFolder.h"
#include "ChildProcess.h"
#include "FilterTestSupport.h"

namespace cupstest
{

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

    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    pid_t Pid() const { return m_pid; }
    // Where it has its filters make their temporary files.
    std::string TempDir() const { return m_root + "/spool/tmp"; }
    std::string ErrorLog() const { return ReadFile(m_root + "/log/error_log"); }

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
