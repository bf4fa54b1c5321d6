// The SNMP client a handler talks to: forwards each request to its own
// wrapper and calls the handler back on the main thread.
#pragma once

#include <memory>

#include "ISystemFactory.h"
#include "TLQ550_MacSnmpWrapper.h"

class SnmpClient : public ISnmpClient, public ISnmpClientWrapperCallback
{
public:
    // The handler is not owned and must outlive the client.
    explicit SnmpClient(IBidiHandler& handler, ui::IMainQueue* queue = nullptr);
    // Stops the wrapper: pending requests go and the handler is not called again.
    ~SnmpClient() override;

    void GetData(const std::list<std::string>& oids, const std::wstring& host, const std::string& community, bool walk,
                 unsigned int reserved) override;
    void ReceivedSnmpData(const std::map<std::string, std::wstring>& data) override;
    void ConnectionTimeOut() override;

    // Repeat interval of the requests placed from now on, in seconds.
    static const int kRepeatSeconds = 5;

private:
    IBidiHandler& m_handler;
    std::shared_ptr<TLQ550_MacSnmpWrapper> m_wrapper;
};
