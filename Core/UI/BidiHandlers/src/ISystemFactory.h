// The clients through which handlers reach the printer, the callbacks their
// wrappers call, and the factory that makes them.
#pragma once

#include <list>
#include <map>
#include <string>

#include "IBidiHandler.h"

class IHttpClient
{
public:
    virtual ~IHttpClient() = default;
    // One GET, repeated every 5 s until a document comes; main thread.
    virtual void GetData(const std::wstring& url) = 0;
};

class IHttpClientWrapperCallback
{
public:
    virtual ~IHttpClientWrapperCallback() = default;
    virtual void ReceivedHttpData(const std::wstring& data, const std::string& url) = 0;
    virtual void ConnectionTimeOut() = 0;
};

class ISnmpClient
{
public:
    virtual ~ISnmpClient() = default;
    // One request of all the OIDs, repeated every 5 s until data comes.
    // host is "name[:port]"; the last argument is not used.
    virtual void GetData(const std::list<std::string>& oids, const std::wstring& host, const std::string& community,
                         bool walk, unsigned int reserved) = 0;
};

class ISnmpClientWrapperCallback
{
public:
    virtual ~ISnmpClientWrapperCallback() = default;
    virtual void ReceivedSnmpData(const std::map<std::string, std::wstring>& data) = 0;
    virtual void ConnectionTimeOut() = 0;
};

class ISystemFactory
{
public:
    virtual ~ISystemFactory() = default;
    // A client that calls the handler back (not owned by the client). The
    // caller owns and deletes it; deleting it ends its requests, and the
    // handler is not called again.
    virtual IHttpClient* CreateHttpClient(IBidiHandler& handler) = 0;
    virtual ISnmpClient* CreateSnmpClient(IBidiHandler& handler) = 0;
};
