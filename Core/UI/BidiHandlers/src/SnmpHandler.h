// Connects the SNMP rule engine to the printer: asks, through an SNMP
// client, for every OID the rules need, hands the answer to the rules and
// keeps "BidiConnectionStatus" up to date. The bridge starts it with
// Configure and stops it by deleting it; everything runs on the main thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "IBidiHandler.h"
#include "IConfigureDataModel.h"
#include "IDataModel.h"
#include "ISystemFactory.h"
#include "LogToConsole.h"
#include "RuleEngine.h"

class SnmpHandler : public IBidiHandler, public IConfigureDataModel
{
public:
    // Takes its client from the factory (used only here) and builds the rule
    // engine, which decides now whether the configuration is detected.
    // Writes "BidiConnecting". The model is not owned.
    SnmpHandler(IDataModel* pDataModel, ISystemFactory& factory);
    // Deletes the client (its request goes, nothing is called back), then the engine.
    ~SnmpHandler() override;
    SnmpHandler(const SnmpHandler&) = delete;
    SnmpHandler& operator=(const SnmpHandler&) = delete;

    void OnDataReceived(const std::map<std::string, std::wstring>& data) override;
    void OnTimeOut() override;
    void Update() override;
    // Places one walk request of all the rules' OIDs; "BidiUnConnected" and
    // nothing else without a valid host name or with SNMP disabled.
    void Configure() override;

    void UpdateSnmpConnectionStatus(const std::wstring& state);

private:
    std::unique_ptr<ISnmpClient> m_pSnmpClient;
    IDataModel* m_pDataModel;
    std::unique_ptr<RuleEngine> m_pRuleEngine;
    TLQ550_LogToConsole m_logger;
};
