// A printer for the dialog host to talk to: python's http.server and a real
// snmpd on one port number of 127.0.0.1 (TCP and UDP), so that the host name
// "127.0.0.1:<port>" reaches both. snmpd writes every packet it receives to
// its log, so a test can count the requests each peer saw.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "PeerServers.h"

namespace hosttest
{

// The document-box document, "/tessary/tessary.xml".
inline const std::string kBoxesPath = "tessary/tessary.xml";
inline std::string BoxesDocument(const std::vector<std::string>& names)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tessary>\n";
    for (const std::string& name : names)
        text += "  <Tessary name=\"" + name + "\"/>\n";
    return text + "</tessary>\n";
}

class HostPrinter
{
public:
    peers::HttpServer http;
    peers::SnmpAgent snmp;

    // Both peers on one free port; the agent answers the configuration string.
    bool Start(const std::string& community, const std::string& configuration)
    {
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const int port = peers::FreePort(SOCK_STREAM);
            if (http.Start(port) &&
                snmp.Start(community, peers::PrinterOverrides(configuration) + "[snmp] dumpPacket yes\n", port))
                return true;
            snmp.Stop();
        }
        return false;
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(http.port()); }
    // The agent started anew on the same port, reporting another configuration.
    bool Report(const std::string& community, const std::string& configuration)
    {
        snmp.Stop();
        return snmp.Start(community, peers::PrinterOverrides(configuration) + "[snmp] dumpPacket yes\n", http.port());
    }

    // The packets snmpd received so far.
    int SnmpRequests() const
    {
        return Count(peers::ReadFile(snmp.folder() + "/snmpd.log"), "Received [0-9]+ byte packet");
    }
    // The GETs the HTTP server logged so far, of one path or of any.
    int HttpGets(const std::string& path = "") const
    {
        return Count(http.log(),
                     "\"GET /" +
                         (path.empty() ? std::string("[^ ]*") : std::regex_replace(path, std::regex("[.]"), "[.]")) +
                         " ");
    }

private:
    static int Count(const std::string& text, const std::string& pattern)
    {
        const std::regex expression(pattern);
        return static_cast<int>(
            std::distance(std::sregex_iterator(text.begin(), text.end(), expression), std::sregex_iterator()));
    }
};

// Waits for a file the host writes (with "options") to mark a step of its
// script; false after the time limit.
inline bool WaitForFile(const std::string& path, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    struct stat info
    {
    };
    while (stat(path.c_str(), &info) != 0)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace hosttest
