// Test peers on 127.0.0.1, each on a free port with its state in a temporary
// folder: a real unprivileged snmpd, python3's http.server, and a listener
// that accepts connections and never answers.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SnmpOids.h"
#include "TempFolder.h"

namespace peers
{
// A port that was free a moment ago (type SOCK_DGRAM or SOCK_STREAM).
inline int FreePort(int type)
{
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts a program with an argument vector, its output in a file.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& outputPath)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(out, 2);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    execve(args[0], args.data(), envp.data());
    _exit(127);
}

inline void Stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

// Lines that give an OID a value, e.g. Override("1.3.6.1.2.1.1.6.0", "octet_str", "\"Room 4\"").
inline std::string Override(const std::string& oid, const std::string& type, const std::string& value)
{
    return "override " + oid + " " + type + " " + value + "\n";
}

// The printer of the acceptance case: toner black 80 and cyan 10, trays
// Plain 250/500 and 0/500 and Glossy 100/200 (the second tray's level can be
// changed), stapler 101 with code 12, a general alert 504 (power down),
// location "Room 4" and the given configuration string.
inline std::string PrinterOverrides(const std::string& configuration, const std::string& secondTrayLevel = "0")
{
    const std::string p = "1.3.6.1.2.1.43.";
    const std::string media = TLQ550_PRIVATE_SUBTREE ".22.10.2.43.8.2.1.12.1.";
    std::string conf;
    conf += Override(TLQ550_PRIVATE_SUBTREE ".22.10.2.43.9.2.1.9.1.1", "octet_str", "\"" + configuration + "\"");
    conf += Override(p + "10.2.1.15.1.1", "integer", "0") + Override(p + "10.2.1.15.1.2", "integer", "8");
    conf += Override(p + "11.1.1.2.1.1", "integer", "1") + Override(p + "11.1.1.2.1.2", "integer", "2");
    conf += Override(p + "11.1.1.9.1.1", "integer", "80") + Override(p + "11.1.1.9.1.2", "integer", "10");
    conf += Override(p + "12.1.1.2.1.1", "integer", "1") + Override(p + "12.1.1.2.1.2", "integer", "2");
    conf += Override(p + "12.1.1.4.1.1", "octet_str", "black") + Override(p + "12.1.1.4.1.2", "octet_str", "cyan");
    conf += Override(p + "7.1.1.4.1.1", "integer", "106");
    conf += Override(p + "8.2.1.10.1.1", "integer", "250") + Override(p + "8.2.1.10.1.2", "integer", secondTrayLevel) +
            Override(p + "8.2.1.10.1.3", "integer", "100");
    conf += Override(p + "8.2.1.9.1.1", "integer", "500") + Override(p + "8.2.1.9.1.2", "integer", "500") +
            Override(p + "8.2.1.9.1.3", "integer", "200");
    conf += Override(media + "1", "octet_str", "Plain") + Override(media + "2", "octet_str", "Plain") +
            Override(media + "3", "octet_str", "Glossy");
    // Alert 1: the printer as a whole (group 5, index 1) is powering down;
    // alert 2: stapler 101 almost out of staples.
    conf += Override(p + "18.1.1.4.1.1", "integer", "5") + Override(p + "18.1.1.5.1.1", "integer", "1") +
            Override(p + "18.1.1.7.1.1", "integer", "504");
    conf += Override(p + "18.1.1.4.1.2", "integer", "30") + Override(p + "18.1.1.5.1.2", "integer", "101") +
            Override(p + "18.1.1.7.1.2", "integer", "12");
    conf += Override("1.3.6.1.2.1.1.6.0", "octet_str", "\"Room 4\"");
    return conf;
}

// A real snmpd, unprivileged, answering only 127.0.0.1.
class SnmpAgent
{
public:
    ~SnmpAgent() { Stop(); }

    // Starts snmpd with the community and the configuration lines, on the
    // given UDP port or else a free one; false when it did not come up
    // within 10 s.
    bool Start(const std::string& community, const std::string& lines, int port = 0)
    {
        m_port = port != 0 ? port : FreePort(SOCK_DGRAM);
        m_community = community;
        const std::string conf = m_folder.path() + "/snmpd.conf";
        std::ofstream(conf) << "agentAddress udp:127.0.0.1:" << m_port << "\n"
                            << "rocommunity " << community << " 127.0.0.1\n"
                            << lines;
        m_log = m_folder.path() + "/snmpd.log";
        m_pid = Spawn({"/usr/sbin/snmpd", "-f", "-Lo", "-C", "-c", conf},
                      {"SNMP_PERSISTENT_DIR=" + m_folder.path(), "MIBS=", "PATH=/usr/bin:/bin"}, m_log);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            if (ReadFile(m_log).find("NET-SNMP version") != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void Stop() { peers::Stop(m_pid); }

    int port() const { return m_port; }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
    const std::string& folder() const { return m_folder.path(); }

private:
    TempFolder m_folder;
    std::string m_community;
    std::string m_log;
    int m_port = 0;
    pid_t m_pid = -1;
};

inline bool WaitForTcp(int port, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline)
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        const bool up = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (up)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// python3's http.server serving the files of its own folder, which can be
// told to answer late or to reset connections, as a slow or failing printer.
class HttpServer
{
public:
    ~HttpServer() { peers::Stop(m_pid); }

    // name may hold "/": the folders are made.
    void AddFile(const std::string& name, const std::string& bytes)
    {
        for (std::string::size_type slash = name.find('/'); slash != std::string::npos;
             slash = name.find('/', slash + 1))
            mkdir((m_folder.path() + "/" + name.substr(0, slash)).c_str(), 0700);
        std::ofstream(m_folder.path() + "/" + name, std::ios::binary) << bytes;
    }
    void RemoveFile(const std::string& name) { std::remove((m_folder.path() + "/" + name).c_str()); }
    // From the next request on, each GET waits this long before it is
    // answered or reset; 0: none.
    void SetDelay(double seconds) { std::ofstream(m_control + "/delay") << seconds; }
    // From the next request on, each connection is reset (TCP RST) once its
    // request was read, instead of answered.
    void SetReset(bool reset) { std::ofstream(m_control + "/reset") << (reset ? "1" : ""); }
    // On the given TCP port or else a free one.
    bool Start(int port = 0)
    {
        m_port = port != 0 ? port : FreePort(SOCK_STREAM);
        m_pid = Spawn({"/usr/bin/python3", "-c", kServer, std::to_string(m_port), m_folder.path(), m_control},
                      {"PATH=/usr/bin:/bin"}, m_folder.path() + "/server.log");
        return WaitForTcp(m_port, 10);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int port() const { return m_port; }
    // The server's request log, one line per request.
    std::string log() const { return ReadFile(m_folder.path() + "/server.log"); }

private:
    // python3 -m http.server with the two behaviours above, read from the
    // control folder at each request.
    static constexpr const char* kServer = R"(
import functools, http.server, os, socket, struct, sys, time
port, root, control = int(sys.argv[1]), sys.argv[2], sys.argv[3]
def read(name):
    try:
        with open(os.path.join(control, name)) as f:
            return f.read().strip()
    except OSError:
        return ''
class Handler(http.server.SimpleHTTPRequestHandler):
    reset = False
    def do_GET(self):
        delay = read('delay')
        if delay:
            time.sleep(float(delay))
        if read('reset'):
            self.reset = True
            self.log_request('reset')
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
            self.connection.close()
            self.close_connection = True
            return
        super().do_GET()
    def finish(self):
        if not self.reset:
            super().finish()
http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=root)).serve_forever()
)";

    TempFolder m_folder;
    TempFolder m_controlFolder;
    const std::string m_control = m_controlFolder.path();
    int m_port = 0;
    pid_t m_pid = -1;
};

// Binds fd to a free loopback port, listening when asked; the port, or 0
// when the socket could not be set up.
inline int BindLoopback(int fd, bool listening)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || (listening && listen(fd, 16) != 0) ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

// A UDP socket that takes datagrams and never answers: a printer that is
// switched off, as far as its SNMP agent goes.
class SilentUdpPeer
{
public:
    SilentUdpPeer()
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        m_port = BindLoopback(m_fd, false);
    }
    ~SilentUdpPeer() { close(m_fd); }
    int port() const { return m_port; }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
    // The datagrams received so far.
    int Datagrams()
    {
        char buffer[65536];
        while (recv(m_fd, buffer, sizeof buffer, 0) >= 0)
            ++m_datagrams;
        return m_datagrams;
    }

private:
    int m_fd = -1;
    int m_port = 0;
    int m_datagrams = 0;
};

// A loopback port that is bound but never listens: every connection to it
// is refused, and no other program takes the port meanwhile.
class RefusingPort
{
public:
    RefusingPort()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        m_port = BindLoopback(m_fd, false);
    }
    ~RefusingPort() { close(m_fd); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return m_port; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Accepts connections (the kernel completes them) and never answers.
class SilentListener
{
public:
    SilentListener()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        m_port = BindLoopback(m_fd, true);
    }
    ~SilentListener() { close(m_fd); }
    int port() const { return m_port; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    int m_fd = -1;
    int m_port = 0;
};
}  // namespace peers
