/*
 * Runs one query cycle between the rule engine and the printer: Configure collects the OIDs the
 * rules want and sends them through the client, and the answer returns through OnDataReceived to
 * the same engine. Each stage also writes the connection status into the model, where other
 * handlers can read it.
 */
#include "SnmpHandler.h"

#include <list>

#include "PrinterHostName.h"
#include "StringServices.h"

SnmpHandler::SnmpHandler(IDataModel* pDataModel, ISystemFactory& factory)
    : m_pSnmpClient(factory.CreateSnmpClient(*this)), m_pDataModel(pDataModel),
      m_pRuleEngine(new RuleEngine(pDataModel)), m_logger("SnmpHandler")
{
    UpdateSnmpConnectionStatus(L"BidiConnecting");
}

SnmpHandler::~SnmpHandler()
{
    // The client must go before the engine, since OnDataReceived uses the engine.
    m_pSnmpClient.reset();
    m_pRuleEngine.reset();
}

void SnmpHandler::UpdateSnmpConnectionStatus(const std::wstring& state)
{
    m_pDataModel->TrySetDataItems({{"BidiConnectionStatus", state}});
}

void SnmpHandler::OnDataReceived(const std::map<std::string, std::wstring>& data)
{
    // Any answer counts as a connection, whether or not the rules can use its content.
    UpdateSnmpConnectionStatus(L"BidiConnected");
    m_pRuleEngine->TryToParse(data);
}

void SnmpHandler::OnTimeOut()
{
    UpdateSnmpConnectionStatus(L"BidiUnConnected");
}

void SnmpHandler::Update()
{
    // Data from the earlier answer is dropped before the new request is placed.
    m_pRuleEngine->ClearData();
    Configure();
}

void SnmpHandler::Configure()
{
    DataModelValues settings;
    m_pDataModel->TryGetDataItems({"HostName", "SNMPCommunityName", "EnableSNMP"}, settings);
    const std::wstring host = settings["HostName"];
    // Only the exact text "Yes" enables SNMP; an absent setting reads as empty and therefore
    // disables it.
    if (host.empty() || settings["EnableSNMP"] != L"Yes")
    {
        UpdateSnmpConnectionStatus(L"BidiUnConnected");
        return;
    }
    if (!IsValidPrinterHostName(host))
    {
        m_logger.error("host name refused: %s", LogQuoted(stringFromWString(host)).c_str());
        UpdateSnmpConnectionStatus(L"BidiUnConnected");
        return;
    }
    // Each character keeps its low 8 bits.
    std::string community;
    for (wchar_t c : settings["SNMPCommunityName"])
        community += static_cast<char>(c & 0xff);

    std::list<std::string> gets;
    std::list<std::string> walks;
    // Each OID goes into exactly one list, because walk is an argument of the whole request and
    // cannot differ within it.
    for (const IRule::RuleOIDRequest& request : m_pRuleEngine->RetrieveOIDListToQuery())
        (request.walk ? walks : gets).push_back(request.oid);
    if (!m_pSnmpClient)
        return;
    // An empty list sends nothing, so a cycle places zero, one or two requests.
    if (!gets.empty())
        m_pSnmpClient->GetData(gets, host, community, false, 0);
    if (!walks.empty())
        m_pSnmpClient->GetData(walks, host, community, true, 0);
}
