#include "MacDataModelInterface.h"

#include <list>

#include "DataStorage.h"
#include "INewConstraintHandler.h"
#include "JobPaperSize.h"
#include "JobTicketText.h"
#include "PlatformBundle.h"
#include "PlatformException.h"
#include "PrinterDriverSpecs.h"
#include "ProductFamilies.h"
#include "SystemUtils.h"

namespace
{
INewConstraintHandler* ConstraintHandler()
{
    return CPrinterDriverSpecs::GetInstance()->m_pConstraintHandler;
}

std::wstring WideFromUtf8(const std::string& utf8)
{
    return PlatformValue::String(utf8).string().wString();
}

std::string Utf8FromWide(const std::wstring& wide)
{
    return PlatformString::stringReplacingIllFormed(wide).UTF8String();
}

// Keys whose values never reach a log.
bool IsSecretKey(const std::string& key)
{
    return key == "SNMPCommunityName";
}

}  // namespace

void MacDataModelObserver::OnModelUpdated()
{
    if (m_owner)
        m_owner->DataModelDidUpdate();
}

std::string DescribeSettings(const PlatformDictionary& settings)
{
    std::string text;
    for (const auto& entry : settings.entries())
    {
        text += entry.first + " = ";
        if (IsSecretKey(entry.first))
            text += "(not shown)";
        else if (entry.second.isString())
            text += LogQuoted(entry.second.string().UTF8String());
        text += "\n";
    }
    return text;
}

void LogSettings(TLQ550_LogToConsole& log, const char* heading, const PlatformDictionary& settings)
{
    if (!log.debugEnabled())
        return;
    log.debug("%s", heading);
    const std::string text = DescribeSettings(settings);
    for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos; from = end + 1)
        log.debug("  %s", text.substr(from, end - from).c_str());
}

MacDataModelInterface::MacDataModelInterface(const std::string& modelName, const std::string& bundlePath,
                                             IPrinterCommunicationFactory* communication)
    : m_pCommunication(communication), m_logger("MacDataModelInterface")
{
    TLQ550_SystemUtils::appBundlePath = bundlePath;
    Initialise(modelName);
}

MacDataModelInterface::MacDataModelInterface(const std::string& modelName, const PlatformBundle* bundle,
                                             IPrinterCommunicationFactory* communication)
    : m_pCommunication(communication), m_logger("MacDataModelInterface")
{
    if (!bundle)
        throw PlatformException("iDataModelException", "iDataModel invalid");
    TLQ550_SystemUtils::appBundle = bundle;
    TLQ550_SystemUtils::appBundlePath = bundle->BundlePath();
    Initialise(modelName);
}

void MacDataModelInterface::Initialise(const std::string& modelName)
{
    TLQ550_DataStorage* store = TLQ550_DataStorage::GetInstance(WideFromUtf8(modelName));
    if (!store)
        throw PlatformException("iDataModelException", "iDataModel invalid");
    m_pDataModel = store;
    m_pStore = store;
    m_pModelObserver.reset(new MacDataModelObserver(this));
    m_pDataModel->Subscribe(m_pModelObserver.get());

    if (m_pCommunication)
    {
        m_pColorSetInputValidator = m_pCommunication->CreateColorSetInputValidator();
        if (m_pColorSetInputValidator && ConstraintHandler())
            ConstraintHandler()->SetAdditionalConstraint(m_pColorSetInputValidator);
    }

    m_validFeatureList = ReadFeatureList();
    InitializeDataKeys();
    // Reading every setting back as text (the page programme as JSON among
    // them) costs more than the rest of the start-up; only a debug log wants it.
    if (m_logger.debugEnabled())
        LogSettings(m_logger, "Settings Loaded at startup:", RetrieveAllSettings());
}

MacDataModelInterface::~MacDataModelInterface()
{
    if (m_pColorSetInputValidator)
    {
        if (ConstraintHandler())
            ConstraintHandler()->RemoveAdditionalConstraint(m_pColorSetInputValidator);
        delete m_pColorSetInputValidator;
        m_pColorSetInputValidator = nullptr;
    }
    // Handlers go before the store they write into.
    StopBidi();
    if (m_pDataModel)
    {
        m_pDataModel->Unsubscribe(m_pModelObserver.get());
        TLQ550_DataStorage::DestroyInstance();
        m_pDataModel = nullptr;
        m_pStore = nullptr;
    }
    m_pModelObserver.reset();
}

std::optional<std::string> MacDataModelInterface::TryGetDataItemforKey(const std::string& key) const
{
    DataModelValues values;
    if (!m_pDataModel->TryGetDataItems(std::list<std::string>{key}, values))
        return std::nullopt;
    if (values.size() > 1)
        throw PlatformException("DataModel Error", "The DataModel Returned to much settings for key: " + key);
    auto it = values.find(key);
    if (it == values.end())
        return std::nullopt;
    return Utf8FromWide(it->second);
}

bool MacDataModelInterface::TrySetDataItems(const PlatformDictionary& items)
{
    DataModelValues values;
    if (!items.cMapFromDictionary(&values))
        return false;
    return m_pDataModel->TrySetDataItems(values);
}

bool MacDataModelInterface::TrySetDataItemsNamingRefused(const PlatformDictionary& items,
                                                         std::vector<RefusedSetting>& refused)
{
    DataModelValues values;
    if (!items.cMapFromDictionary(&values) || !m_pStore)
        return false;
    std::vector<RefusedDataItem> refusedItems;
    const bool result = m_pStore->TrySetDataItemsNamingRefused(values, refusedItems);
    for (const RefusedDataItem& item : refusedItems)
        refused.push_back({item.key, item.held ? std::optional<std::string>(Utf8FromWide(*item.held)) : std::nullopt});
    return result;
}

PlatformDictionary MacDataModelInterface::RetrieveAllSettings() const
{
    PlatformDictionary settings;
    for (const auto& entry : m_dataKeys)
    {
        std::optional<std::string> value = TryGetDataItemforKey(entry->iDataKey);
        if (value)
            settings.setString(entry->iDataKey, *value);
    }
    return settings;
}

bool MacDataModelInterface::IsValidSettingValue(const std::string& keyword, const std::string& key) const
{
    DataModelValues values;
    PlatformDictionary({{key, PlatformValue::String(keyword)}}).cMapFromDictionary(&values);
    return m_pDataModel->IsValidSetting(values);
}

std::optional<std::vector<std::pair<std::string, MacViewModelDynamicItem>>>
MacDataModelInterface::TryGetDynamicItemsforGroupKey(const std::string& groupKey) const
{
    DynamicItemList rows;
    if (!m_pDataModel->TryGetDynamicItems(groupKey, rows))
        return std::nullopt;
    std::vector<std::pair<std::string, MacViewModelDynamicItem>> items;
    for (const auto& row : rows)
    {
        MacViewModelDynamicItem item;
        item.title = Utf8FromWide(row.second.m_title);
        item.iconIds = row.second.m_iconIds;
        item.propertyBag = PlatformDictionary::dictionaryWithCMap(&row.second.m_propertyBag);
        items.emplace_back(Utf8FromWide(row.first), item);
    }
    return items;
}

bool MacDataModelInterface::TrySetDynamicItems(const PlatformDictionary& items, const std::string& groupKey)
{
    DataModelValues values;
    if (!items.cMapFromDictionary(&values))
        return false;
    std::list<DataModelDynamicItem> rows;
    for (const auto& entry : values)
    {
        DataModelDynamicItem row;
        row.m_propertyBag.insert(entry);
        rows.push_back(row);
    }
    return m_pDataModel->TrySetDynamicItems(groupKey, rows);
}

const DataModelKeyTable& MacDataModelInterface::GetDataKeys()
{
    if (m_dataKeys.empty())
        InitializeDataKeys();
    return m_dataKeys;
}

void MacDataModelInterface::InitializeDataKeys()
{
    m_dataKeys = BuildDataModelKeyTable();
}

PlatformDictionary MacDataModelInterface::TryGetSettingsForPreset() const
{
    PlatformDictionary preset;
    for (const auto& entry : m_dataKeys)
    {
        if (!entry->isWriteToPreset)
            continue;
        std::optional<std::string> value = TryGetDataItemforKey(entry->iDataKey);
        if (value)
        {
            if (entry->processDataForPreset)
                value = entry->processDataForPreset(*value);
            if (value)
                preset.setString(entry->iDataKey, *value);
        }
        else if (entry->defaultVal)
        {
            preset.setString(entry->iDataKey, *entry->defaultVal);
        }
    }
    return preset;
}

void MacDataModelInterface::SaveCurrentSettingsAsDefault()
{
    const PlatformDictionary current = TryGetAllSettings();
    for (const auto& entry : m_dataKeys)
    {
        std::string value;
        if (current.TryGetString(entry->iDataKey, value))
            entry->defaultVal = value;
    }
}

void MacDataModelInterface::ResetToDefaults()
{
    PlatformDictionary defaults;
    for (const auto& entry : m_dataKeys)
    {
        if ((entry->presetToDM & (DataModelKey::PRESET_RESTORES | DataModelKey::FILTER_READS)) && entry->defaultVal)
            defaults.setString(entry->iDataKey, *entry->defaultVal);
    }
    if (!defaults.empty())
        TrySetDataItems(defaults);
}

void MacDataModelInterface::SubscribeForDataModelUpdates(UpdateSubscriber subscriber)
{
    m_updateClients.push_back(std::move(subscriber));
}

void MacDataModelInterface::DataModelDidUpdate()
{
    for (const UpdateSubscriber& client : m_updateClients)
        client();
}

bool MacDataModelInterface::InitNetworking()
{
    m_pSnmpHandler = m_pMediaCatalogHandler = m_pMediaUsageHandler = nullptr;
    m_pDestinationsHandler = m_pColorPresetsHandler = nullptr;
    if (!m_pCommunication || !BidiEnabledInDataModel())
        return false;
    m_pSnmpHandler = m_pCommunication->CreateSnmpHandler(m_pDataModel);
    m_pMediaCatalogHandler = m_pCommunication->CreateMediaCatalogHandler();
    m_pMediaUsageHandler = m_pCommunication->CreateMediaUsageHandler();
    if (DestinationHandlerSupported())
        m_pDestinationsHandler = m_pCommunication->CreateDestinationsHandler();
    const std::string colourPane = "ColorPDE";
    if (IsValidPDE(&colourPane))
        m_pColorPresetsHandler = m_pCommunication->CreateColorPresetsHandler();
    return true;
}

void MacDataModelInterface::StartBidi()
{
    for (IConfigureDataModel* handler :
         {m_pMediaCatalogHandler, m_pMediaUsageHandler, m_pDestinationsHandler, m_pColorPresetsHandler, m_pSnmpHandler})
    {
        if (handler)
            handler->Configure();
    }
}

void MacDataModelInterface::StopBidi()
{
    for (IConfigureDataModel** handler : {&m_pMediaCatalogHandler, &m_pMediaUsageHandler, &m_pDestinationsHandler,
                                          &m_pColorPresetsHandler, &m_pSnmpHandler})
    {
        delete *handler;
        *handler = nullptr;
    }
}

std::vector<IConfigureDataModel*> MacDataModelInterface::Handlers() const
{
    return {m_pSnmpHandler, m_pMediaCatalogHandler, m_pMediaUsageHandler, m_pDestinationsHandler,
            m_pColorPresetsHandler};
}

bool MacDataModelInterface::BidiEnabledInDataModel() const
{
    CDataTypeEnableSNMP snmp;
    return static_cast<TLQ550_DataStorage*>(m_pDataModel)->getDataItem(DT_ENABLE_SNMP, snmp) &&
           snmp.m_eEnableSNMP == CDataTypeEnableSNMP::SNMP_ON;
}

bool MacDataModelInterface::DestinationHandlerSupported() const
{
    CDataTypeEnableMailbox mailbox;
    return static_cast<TLQ550_DataStorage*>(m_pDataModel)->getDataItem(DT_ENABLE_MAILBOX, mailbox) &&
           mailbox.m_eTessaryDestinationsOff == 0;
}

PlatformDictionary MacDataModelInterface::ReadFeatureList() const
{
    std::map<std::string, std::wstring> features;
    TLQ550_SystemUtils::TryGetResource(TLQ550_SystemUtils::FEATURESUBITEM_FEATURELIST, features);
    PlatformDictionary list;
    for (const auto& feature : features)
    {
        if (feature.second != L"false")
            list.setObject(feature.first,
                           PlatformValue::String(PlatformString::stringReplacingIllFormed(feature.second)));
    }
    return list;
}

bool MacDataModelInterface::IsValidPDE(const std::string* paneName) const
{
    if (!paneName)
        return false;
    for (const auto& feature : m_validFeatureList.entries())
    {
        if (feature.second.isString() && feature.second.string().UTF8String() == *paneName)
            return true;
    }
    return false;
}

bool MacDataModelInterface::IsValidFeature(const std::string& featureId, const std::string& paneName) const
{
    std::string pane;
    return m_validFeatureList.TryGetString(featureId, pane) && pane == paneName;
}

std::string MacDataModelInterface::getJDFTicket() const
{
    return JobTicketText(JOBTICKET_NO_DOCUMENT_FORMAT);
}

void MacDataModelInterface::quicky() const
{
    CDataTypePrinterModel model;
    static_cast<TLQ550_DataStorage*>(m_pDataModel)->getDataItem(DT_PRINTER_MODEL, model);
    const char* name = "unknown printer type";
    for (const ProductFamily& family : ProductFamilies())
        if (family.printerType == model.m_ePrinterType)
            name = family.printerTypeName;
    m_logger.info("FILTER: %s", name);
}

bool MacDataModelInterface::TrySetJobPaperSize(const std::string& name, double widthPoints, double lengthPoints)
{
    return m_pStore && ::TrySetJobPaperSize(*m_pStore, WideFromUtf8(name), widthPoints, lengthPoints);
}

bool MacDataModelInterface::TryGetLargestSheet(double& shorterPoints, double& longerPoints) const
{
    return m_pStore && ::TryGetLargestSheet(*m_pStore, shorterPoints, longerPoints);
}

bool MacDataModelInterface::TryGetPaperTableSize(const std::string& name, double& widthPoints, double& lengthPoints)
{
    return ::TryGetPaperTableSize(WideFromUtf8(name), widthPoints, lengthPoints);
}
