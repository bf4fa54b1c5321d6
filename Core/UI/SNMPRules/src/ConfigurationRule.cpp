/*
 * Copies one walked column into a single model setting with each "," turned into "$"; it waits for
 * at least one row, and of several the last in text order wins.
 */
#include "ConfigurationRule.h"

#include "SnmpOids.h"
#include "StringServices.h"

ConfigurationRule::ConfigurationRule(IDataModel* pDataModel) : BaseRule(pDataModel)
{
    InitialiseOID(WalkedRequest(TLQ550_PRIVATE_SUBTREE ".22.10.2.43.9.2.1.9.1", "SnmpConfiguration"));
}

bool ConfigurationRule::IsDataComplete()
{
    return !RowsOf("SnmpConfiguration").empty();
}

bool ConfigurationRule::TryParseRequestedOIDs()
{
    std::wstring text;
    for (const auto& row : RowsOf("SnmpConfiguration"))
        text = row.second;
    return m_pDataModel->TrySetDataItems({{"CurrentPrinterConfiguration", Replace(text, L",", L"$")}});
}
