/*
 * Builds the set of rules once, joins their requests into one list and passes each answer to all
 * of them, so one variable can serve several rules.
 */
#include "RuleEngine.h"

#include "ConfigurationRule.h"
#include "DeviceStatusRule.h"
#include "MediaRule.h"
#include "PrinterLocationRule.h"
#include "StapleRule.h"
#include "TonerRule.h"

RuleEngine::RuleEngine(IDataModel* pDataModel) : m_pDataModel(pDataModel)
{
    DataModelValues values;
    // If the model supplies no value, the lookup below yields an empty text and the configuration
    // rule stays out.
    m_pDataModel->TryGetDataItems({"AutoDetect"}, values);
    if (values["AutoDetect"] == L"Yes")
        m_Rules.push_back(new ConfigurationRule(m_pDataModel));
    m_Rules.push_back(new TonerRuleLevel(m_pDataModel));
    m_Rules.push_back(new TonerRuleStatus(m_pDataModel));
    m_Rules.push_back(new MediaRule(m_pDataModel));
    m_Rules.push_back(new StapleRule(m_pDataModel));
    m_Rules.push_back(new DeviceStatusRule(m_pDataModel));
    m_Rules.push_back(new PrinterLocationRule(m_pDataModel));
}

RuleEngine::~RuleEngine()
{
    for (IRule* rule : m_Rules)
        delete rule;
}

std::list<IRule::RuleOIDRequest> RuleEngine::RetrieveOIDListToQuery()
{
    std::list<IRule::RuleOIDRequest> requests;
    for (IRule* rule : m_Rules)
        requests.splice(requests.end(), rule->RetrieveOIDToQuery());
    return requests;
}

bool RuleEngine::TryToParse(const SnmpAnswer& answer)
{
    bool wrote = false;
    // TryParse stands left of the "||" on purpose: the other way round, the first rule that wrote
    // would keep the later ones from seeing the answer.
    for (IRule* rule : m_Rules)
        wrote = rule->TryParse(answer) || wrote;
    return wrote;
}

void RuleEngine::ClearData()
{
    for (IRule* rule : m_Rules)
        rule->ClearData();
}
