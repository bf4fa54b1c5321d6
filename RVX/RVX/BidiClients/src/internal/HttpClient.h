// The HTTP client a handler talks to: forwards each GET to its own wrapper
// and calls the handler back on the main thread with the one entry
// URL -> document.
#pragma once

#include <memory>

#include "ISystemFactory.h"
#include "TLQ550_MacHttpWrapper.h"

class HttpClient : public IHttpClient, public IHttpClientWrapperCallback
{
public:
    explicit HttpClient(IBidiHandler& handler, ui::IMainQueue* queue = nullptr);
    ~HttpClient() override;

    void GetData(const std::wstring& url) override;
    void ReceivedHttpData(const std::wstring& data, const std::string& url) override;
    void ConnectionTimeOut() override;

private:
    IBidiHandler& m_handler;
    std::shared_ptr<TLQ550_MacHttpWrapper> m_wrapper;
};
