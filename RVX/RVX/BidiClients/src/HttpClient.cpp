/*
 * Passes a handler's GET requests to the wrapper and the wrapper's results back to the handler.
 */
#include "HttpClient.h"

#include "Utf8.h"

HttpClient::HttpClient(IBidiHandler& handler, ui::IMainQueue* queue)
    : m_handler(handler), m_wrapper(TLQ550_MacHttpWrapper::Create(queue))
{
}

HttpClient::~HttpClient()
{
    // Stopped before release, because the wrapper was given this object as a raw callback pointer.
    m_wrapper->stop();
    m_wrapper.reset();
}

void HttpClient::GetData(const std::wstring& url)
{
    std::string text;
    AppendUtf8(url, text);
    m_wrapper->fetchXMLFrom(text, this);
}

void HttpClient::ReceivedHttpData(const std::wstring& data, const std::string& url)
{
    m_handler.OnDataReceived({{url, data}});
}

void HttpClient::ConnectionTimeOut()
{
    m_handler.OnTimeOut();
}
