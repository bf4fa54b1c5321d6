// What the four printer documents served over HTTP have in common: on
// creation the handler fills the settings model from its per-user cache, or
// from the bundle default when the cache yields nothing; Configure asks the
// printer for the document; an answer of the right kind goes into the model
// and the cache. Everything runs on the main thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "IBidiHandler.h"
#include "IConfigureDataModel.h"
#include "IDataModel.h"
#include "ISystemFactory.h"
#include "LogToConsole.h"
#include "SystemUtils.h"

class HttpDocumentHandler : public IBidiHandler, public IConfigureDataModel
{
public:
    // Deletes the client: its request goes and nothing is called back.
    ~HttpDocumentHandler() override;
    HttpDocumentHandler(const HttpDocumentHandler&) = delete;
    HttpDocumentHandler& operator=(const HttpDocumentHandler&) = delete;

    // Each answer that is a document of this kind is parsed into the model
    // and then cached; anything else (an error page, another document) is
    // logged and changes neither.
    void OnDataReceived(const std::map<std::string, std::wstring>& data) override;
    // "BidiUnConnected", unless SNMP already reports "BidiConnected" (a
    // printer may lack one document); then the cache again where the
    // handler asks for it.
    void OnTimeOut() override;
    void Update() override {}
    // One GET of "http://" + host name + request path; nothing but a log line
    // when the host name is refused.
    void Configure() override;

    // Reads "HostName" and "ProductName"; an absent value leaves it empty.
    void SetHostname();
    // True when the cache file was read and is a document of this kind.
    bool ReadLocalCache();
    // True when the bundle default was read and is a document of this kind.
    bool LoadDefaults();

    const std::wstring& HostName() const { return m_hostName; }
    const std::wstring& ProductName() const { return m_productName; }
    std::wstring RequestAddress() const;

protected:
    struct Document
    {
        const char* name;  // for the log
        const wchar_t* requestPath;
        TLQ550_SystemUtils::ECacheFileTypes cacheKind;
        bool reloadCacheOnTimeOut;
    };

    // The client comes from factory, bound to this handler; the model is not
    // owned. The derived constructor loads the cache or the default.
    HttpDocumentHandler(IDataModel* pDataModel, ISystemFactory& factory, const Document& document);
    // ReadLocalCache, and LoadDefaults when that yields nothing.
    void LoadCacheOrDefaults();

    // Parses the text into the model; true when it is a document of this
    // kind, the only kind worth caching.
    virtual bool ParseToDataModel(const std::wstring& text) = 0;

    IDataModel* m_pDataModel;

private:
    std::unique_ptr<IHttpClient> m_pHttpClient;
    const Document m_document;
    std::wstring m_hostName;
    std::wstring m_productName;
    TLQ550_LogToConsole m_logger;
};
