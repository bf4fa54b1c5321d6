// What printer communication calls back: a handler hears every answer and a
// time-out, always on the main thread.
#pragma once

#include <map>
#include <string>

class IBidiHandler
{
public:
    virtual ~IBidiHandler() = default;
    // SNMP: returned OID text -> value; HTTP: the one entry URL -> document.
    virtual void OnDataReceived(const std::map<std::string, std::wstring>& data) = 0;
    // The request was given up after its third failed run.
    virtual void OnTimeOut() = 0;
    virtual void Update() = 0;
};
