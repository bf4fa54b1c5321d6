// Printer connection and status keys of the settings model.
#include "DataModel.h"

#include "DataStorage.h"
#include "PrinterDriverSpecs.h"

namespace
{
// Indexed by the stored connection code, so the order of the entries is part of the data format.
// Both status converters use a literal 3 as the length; a new state needs those bounds changed as
// well.
const wchar_t* const kConnectionStates[] = {L"BidiUnConnected", L"BidiConnecting", L"BidiConnected"};

// "Attention" when any entry is low (1) or empty (2).
template <class Entries>
const wchar_t* StatusSummary(const Entries& entries)
{
    // The first entry in state 1 or 2 settles the answer. Other states count as fine, and a
    // collection without entries gives "OK".
    for (const auto& entry : entries)
        if (entry.m_eState == 1 || entry.m_eState == 2)
            return L"Attention";
    return L"OK";
}

// Shared by the three template keys. It copies just the current template out of the collection
// record, and leaves the caller's object untouched when the record cannot be read.
bool ReadTemplate(TLQ550_DataStorage& store, TemplateSpecification& current)
{
    CDataTypeTemplateCollection record;
    if (!store.getDataItem(DT_TEMPLATE_COLLECTION, record))
        return false;
    current = record.m_currentTemplate;
    return true;
}
}  // namespace

// Binds each key to its converters. Most names are overloaded, and the parameter types that Read
// and Write expect pick the matching overload. Keys with a Read line alone get no write converter
// here.
void DataModel::RegisterPrinterKeys(ConverterTable& table)
{
    table.Read("HostName", &DataModel::convertHostname);
    table.Write("HostName", &DataModel::convertHostname);
    table.Read("EnableSNMP", &DataModel::convertEnableSnmp);
    table.Write("EnableSNMP", &DataModel::convertEnableSnmp);
    table.Read("SNMPCommunityName", &DataModel::convertSnmpCommunityName);
    table.Write("SNMPCommunityName", &DataModel::convertSnmpCommunityName);
    table.Read("PrinterLocation", &DataModel::convertBidiPrinterLocation);
    table.Write("PrinterLocation", &DataModel::convertBidiPrinterLocation);
    table.Read("BidiConnectionStatus", &DataModel::convertBidiConnectionStatus);
    table.Write("BidiConnectionStatus", &DataModel::convertBidiConnectionStatus);
    table.Read("ProductName", &DataModel::convertProductName);
    table.Write("ProductName", &DataModel::convertProductName);
    // Read only, although the name sits in the same driver context record as the product name and
    // the language, which can both be written.
    table.Read("PrinterName", &DataModel::convertPrinterName);
    table.Read("UILanguage", &DataModel::convertUiLanguage);
    table.Write("UILanguage", &DataModel::convertUiLanguage);
    table.Read("PrinterVersionNumber", &DataModel::convertPrinterVersionNumber);
    table.Read("PrinterAboutDescription", &DataModel::convertPrinterAboutDescription);
    table.Read("DeviceStatus", &DataModel::convertDeviceStatus);
    table.Read("TonerStatus", &DataModel::convertTonerStatus);
    table.Read("StapleStatus", &DataModel::convertStapleStatus);
    table.Read("CurrentTemplateName", &DataModel::convertCurrentTemplateName);
    table.Read("CurrentTemplateCustom", &DataModel::convertCurrentTemplateCustom);
    table.Read("CurrentTemplateReadOnly", &DataModel::convertCurrentTemplateReadonly);
}

// ---- connection ------------------------------------------------------------------------

bool DataModel::convertHostname(TLQ550_DataStorage& store, std::wstring& value) const
{
    // Host name, community name, SNMP switch and connection state all live in this one record, so
    // four keys read and write DT_ENABLE_SNMP.
    CDataTypeEnableSNMP record;
    if (!store.getDataItem(DT_ENABLE_SNMP, record))
        return false;
    value = GetFixedText(record.m_strHostName);
    return true;
}

bool DataModel::convertHostname(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The whole record is fetched before one field is changed, because setDataItem takes the
    // record as a unit. Starting from a fresh record would overwrite the community name, the
    // switch and the connection state with initial values.
    CDataTypeEnableSNMP record;
    if (!store.getDataItem(DT_ENABLE_SNMP, record))
        return false;
    // The limit belongs to the field: 40 here, 20 for the community name and 100 for the printer
    // location. It has to be kept in step with the field's declared size.
    SetFixedText(record.m_strHostName, value, 40);
    return store.setDataItem(eSource, DT_ENABLE_SNMP, record);
}

bool DataModel::convertEnableSnmp(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeEnableSNMP record;
    if (!store.getDataItem(DT_ENABLE_SNMP, record))
        return false;
    // A code that is neither of the two leaves the text as the caller passed it, and the read
    // still reports success.
    if (record.m_eEnableSNMP == CDataTypeEnableSNMP::SNMP_OFF)
        value = L"No";
    else if (record.m_eEnableSNMP == CDataTypeEnableSNMP::SNMP_ON)
        value = L"Yes";
    return true;
}

bool DataModel::convertEnableSnmp(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeEnableSNMP record;
    if (!store.getDataItem(DT_ENABLE_SNMP, record))
        return false;
    // Only the exact text "Yes" switches SNMP on. "No", "yes" and an empty text all switch it off.
    record.m_eEnableSNMP = value == L"Yes" ? CDataTypeEnableSNMP::SNMP_ON : CDataTypeEnableSNMP::SNMP_OFF;
    store.setDataItem(eSource, DT_ENABLE_SNMP, record);
    return true;
}

bool DataModel::convertSnmpCommunityName(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeEnableSNMP record;
    if (!store.getDataItem(DT_ENABLE_SNMP, record))
        return false;
    value = GetFixedText(record.m_strCommunity);
    return true;
}

bool DataModel::convertSnmpCommunityName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Read, change and write back, as for the host name, so that the other fields of the shared
    // SNMP record survive.
    CDataTypeEnableSNMP record;
    if (!store.getDataItem(DT_ENABLE_SNMP, record))
        return false;
    SetFixedText(record.m_strCommunity, value, 20);
    store.setDataItem(eSource, DT_ENABLE_SNMP, record);
    return true;
}

bool DataModel::convertBidiPrinterLocation(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeBidiPrinterInformation record;
    if (!store.getDataItem(DT_BIDI_PRINTER_INFORMATION, record))
        return false;
    value = GetFixedText(record.m_strPrinterLocation);
    return true;
}

bool DataModel::convertBidiPrinterLocation(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // The location comes from the bidi information record, not the SNMP one, so writing it leaves
    // the connection settings alone.
    CDataTypeBidiPrinterInformation record;
    if (!store.getDataItem(DT_BIDI_PRINTER_INFORMATION, record))
        return false;
    SetFixedText(record.m_strPrinterLocation, value, 100);
    store.setDataItem(eSource, DT_BIDI_PRINTER_INFORMATION, record);
    return true;
}

bool DataModel::convertBidiConnectionStatus(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeEnableSNMP record;
    if (!store.getDataItem(DT_ENABLE_SNMP, record))
        return false;
    // The range test protects the table lookup. Code 2 gives "BidiConnected"; a code outside 0 to
    // 2 leaves the text unchanged.
    if (record.m_eConnectionStatus >= 0 && record.m_eConnectionStatus < 3)
        value = kConnectionStates[record.m_eConnectionStatus];
    return true;
}

// Turns the text back into its position in kConnectionStates, so "BidiConnecting" becomes 1. The
// caller's source is deliberately left unnamed, since the write below always uses DS_COINITIATOR.
bool DataModel::convertBidiConnectionStatus(const std::wstring& value, TLQ550_DataStorage& store, DATASRC) const
{
    CDataTypeEnableSNMP record;
    if (!store.getDataItem(DT_ENABLE_SNMP, record))
        return false;
    // A text that matches no state keeps the stored code, and the record is then written back with
    // that code.
    for (int32_t state = 0; state < 3; ++state)
        if (value == kConnectionStates[state])
            record.m_eConnectionStatus = state;
    // A state report never starts a resolution of its own.
    return store.setDataItem(DS_COINITIATOR, DT_ENABLE_SNMP, record);
}

// ---- driver context --------------------------------------------------------------------

bool DataModel::convertProductName(TLQ550_DataStorage& store, std::wstring& value) const
{
    // Product name, printer name and language share the driver context record. Its texts are
    // assigned directly, without the length limits of the SNMP fields.
    CDataTypeDriverContext record;
    if (!store.getDataItem(DT_DRIVER_CONTEXT, record))
        return false;
    value = record.m_strProductName;
    return true;
}

bool DataModel::convertProductName(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Fetched first so that the printer name and the language stay as they are when only the
    // product name changes.
    CDataTypeDriverContext record;
    if (!store.getDataItem(DT_DRIVER_CONTEXT, record))
        return false;
    record.m_strProductName = value;
    return store.setDataItem(eSource, DT_DRIVER_CONTEXT, record);
}

bool DataModel::convertPrinterName(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeDriverContext record;
    if (!store.getDataItem(DT_DRIVER_CONTEXT, record))
        return false;
    value = record.m_strPrinterName;
    return true;
}

bool DataModel::convertUiLanguage(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeDriverContext record;
    if (!store.getDataItem(DT_DRIVER_CONTEXT, record))
        return false;
    value = record.m_strUiLanguage;
    return true;
}

bool DataModel::convertUiLanguage(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeDriverContext record;
    if (!store.getDataItem(DT_DRIVER_CONTEXT, record))
        return false;
    // Stored as given, with no check against a list of known languages. The result of the store's
    // write is passed on to the caller.
    record.m_strUiLanguage = value;
    return store.setDataItem(eSource, DT_DRIVER_CONTEXT, record);
}

// This and the description below come from the driver specs singleton, not from the store, so they
// are the same whichever store is passed and have no failing path of their own.
bool DataModel::convertPrinterVersionNumber(TLQ550_DataStorage&, std::wstring& value) const
{
    value = CPrinterDriverSpecs::GetInstance()->m_csPrinterVersionNumber;
    return true;
}

bool DataModel::convertPrinterAboutDescription(TLQ550_DataStorage&, std::wstring& value) const
{
    value = CPrinterDriverSpecs::GetInstance()->m_csPrinterAboutDescription;
    return true;
}

// ---- status ----------------------------------------------------------------------------

bool DataModel::convertDeviceStatus(TLQ550_DataStorage&, std::wstring& value) const
{
    DynamicItemList rows;
    TryGetDeviceStatusDynamicItems(rows);
    for (const auto& row : rows)
        value = row.first;
    return true;
}

bool DataModel::convertTonerStatus(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeTonerStatus record;
    if (!store.getDataItem(DT_TONER_STATUS, record))
        return false;
    // One toner in state 1 or 2 is enough for "Attention", however many others are fine. The
    // staple key applies the same rule to its own record.
    value = StatusSummary(record.m_toners);
    return true;
}

bool DataModel::convertStapleStatus(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeStapleStatus record;
    if (!store.getDataItem(DT_STAPLE_STATUS, record))
        return false;
    value = StatusSummary(record.m_staples);
    return true;
}

bool DataModel::convertCurrentTemplateName(TLQ550_DataStorage& store, std::wstring& value) const
{
    // Each template key reads the collection afresh, so it reflects the template that is current
    // at the time of the call.
    TemplateSpecification current;
    if (!ReadTemplate(store, current))
        return false;
    value = current.m_strName;
    return true;
}

bool DataModel::convertCurrentTemplateCustom(TLQ550_DataStorage& store, std::wstring& value) const
{
    TemplateSpecification current;
    if (!ReadTemplate(store, current))
        return false;
    // Flags become the keywords "Yes" and "No", as with EnableSNMP. The device default keys for
    // resolution and halftone use "true" and "false" instead, so the two styles must not be mixed.
    value = current.m_bCustom ? L"Yes" : L"No";
    return true;
}

bool DataModel::convertCurrentTemplateReadonly(TLQ550_DataStorage& store, std::wstring& value) const
{
    TemplateSpecification current;
    if (!ReadTemplate(store, current))
        return false;
    value = current.m_bReadOnly ? L"Yes" : L"No";
    return true;
}
