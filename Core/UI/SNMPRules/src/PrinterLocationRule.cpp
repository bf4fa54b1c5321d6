/*
 * Writes the walked location text to the model, the last row winning, and reports false without
 * writing while no row is filed.
 */
#include "PrinterLocationRule.h"

PrinterLocationRule::PrinterLocationRule(IDataModel* pDataModel) : BaseRule(pDataModel)
{
    InitialiseOID(WalkedRequest("1.3.6.1.2.1.1.6", "PrinterLocation"));
}

bool PrinterLocationRule::TryParseRequestedOIDs()
{
    DataModelValues values;
    for (const auto& row : RowsOf("PrinterLocation"))
        values["PrinterLocation"] = row.second;
    if (values.empty())
        return false;
    return m_pDataModel->TrySetDataItems(values);
}
