/*
 * Moves a printer document between three sources and the settings model: the local cache, the
 * bundle default and an HTTP answer all end in the derived class's ParseToDataModel. The host and
 * product names read at construction select the cache and form the request address, so a later
 * change in the model counts only after SetHostname is called again.
 */
#include "HttpDocumentHandler.h"

#include "PrinterHostName.h"
#include "StringServices.h"

HttpDocumentHandler::HttpDocumentHandler(IDataModel* pDataModel, ISystemFactory& factory, const Document& document)
    : m_pDataModel(pDataModel), m_pHttpClient(factory.CreateHttpClient(*this)), m_document(document),
      m_logger(document.name)
{
    // Needed before the derived constructor loads the cache, which is looked up by host and
    // product name.
    SetHostname();
}

HttpDocumentHandler::~HttpDocumentHandler()
{
    // The client goes first, while the members its callbacks use still exist.
    m_pHttpClient.reset();
}

void HttpDocumentHandler::LoadCacheOrDefaults()
{
    if (!ReadLocalCache())
        LoadDefaults();
}

void HttpDocumentHandler::SetHostname()
{
    DataModelValues values;
    m_pDataModel->TryGetDataItems({"HostName", "ProductName"}, values);
    // A value missing from the model is created empty by the map's operator[], so no old name
    // survives.
    m_hostName = values["HostName"];
    m_productName = values["ProductName"];
}

std::wstring HttpDocumentHandler::RequestAddress() const
{
    return L"http://" + m_hostName + m_document.requestPath;
}

void HttpDocumentHandler::Configure()
{
    if (!IsValidPrinterHostName(m_hostName))
    {
        m_logger.error("no request: host name refused: %s", LogQuoted(stringFromWString(m_hostName)).c_str());
        return;
    }
    if (m_pHttpClient)
        m_pHttpClient->GetData(RequestAddress());
}

void HttpDocumentHandler::OnDataReceived(const std::map<std::string, std::wstring>& data)
{
    for (const auto& answer : data)
    {
        // Parsing comes before caching, so that a refused answer cannot replace a good cached
        // document.
        if (!ParseToDataModel(answer.second))
        {
            m_logger.error("answer from %s not cached: no %s document", LogQuoted(answer.first, 200).c_str(),
                           m_document.name);
            continue;
        }
        if (!TLQ550_SystemUtils::TryWriteLocalCache(m_document.cacheKind, answer.second, m_hostName, m_productName))
            m_logger.warning("%s not cached", m_document.name);
    }
}

void HttpDocumentHandler::OnTimeOut()
{
    DataModelValues status;
    // A failed read of the status counts as not connected.
    if (!m_pDataModel->TryGetDataItems({"BidiConnectionStatus"}, status) ||
        status["BidiConnectionStatus"] != L"BidiConnected")
        m_pDataModel->TrySetDataItems({{"BidiConnectionStatus", L"BidiUnConnected"}});
    if (m_document.reloadCacheOnTimeOut)
        ReadLocalCache();
}

bool HttpDocumentHandler::ReadLocalCache()
{
    std::wstring text;
    if (!TLQ550_SystemUtils::ReadLocalCache(m_document.cacheKind, text, m_hostName, m_productName))
        return false;
    // A cache file that was read but does not parse also gives false, which makes
    // LoadCacheOrDefaults go on to the bundle default.
    return ParseToDataModel(text);
}

bool HttpDocumentHandler::LoadDefaults()
{
    std::string bytes;
    if (!TLQ550_SystemUtils::TryReadDefaultCache(m_document.cacheKind, bytes))
        return false;
    return ParseToDataModel(stringToWString(bytes));
}
