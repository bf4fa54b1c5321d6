// Configuration and print delivery keys of the settings model.
#include "DataModel.h"

#include <algorithm>
#include <list>
#include <vector>

#include "DataStorage.h"
#include "ISystemCapabilities.h"
#include "LogToConsole.h"
#include "PrinterConfigurationServices.h"
#include "PrinterDriverSpecs.h"
#include "StringServices.h"

namespace
{
const char* const kModulesMember = "ConfigurationModulesValues";
const char* const kAutomaticLocation = "Automatic";

// The rows of "ConfigurationModules" under one member, as the key carries them.
class ModuleRows : public ISerializedObject
{
public:
    DynamicItemList m_rows;
    void Serialize(JsonSerializer& serializer) override { serializer.Serialize(kModulesMember, m_rows); }
};

ISystemCapabilities* Capabilities()
{
    return CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
}

// Each character's low 8 bits: location names are plain ASCII.
std::string NarrowBytes(const std::wstring& value)
{
    std::string narrow;
    narrow.reserve(value.size());
    for (wchar_t c : value)
        narrow.push_back(static_cast<char>(static_cast<unsigned char>(static_cast<uint32_t>(c) & 0xFF)));
    return narrow;
}

// The module a device code stands for. A code that several finisher modules
// report (two punch units may report the same code) goes to the one that,
// with the other reported modules, completes an option of a reported module;
// otherwise the family's own answer holds.
std::string ModuleOfDeviceCode(ISystemCapabilities& capabilities, const std::string& code, const std::string& reported)
{
    std::string module = capabilities.GetModuleIdentifier(code);
    if (module.empty())
        return module;
    const std::vector<CModuleSpecification> rows = capabilities.GetOutputFinisherModules();
    std::vector<std::string> candidates;
    const auto consider = [&](const std::string& name) {
        if (capabilities.GetSNMPIdentifier(name) == code &&
            std::find(candidates.begin(), candidates.end(), name) == candidates.end())
            candidates.push_back(name);
    };
    std::vector<std::string> parts;
    for (const CModuleSpecification& row : rows)
    {
        consider(row.m_strModuleName);
        for (const CModuleSpecification& option : row.m_vOptions)
        {
            parts.clear();
            StringServices<std::string>::SplitString(option.m_strModuleName,
                                                     PrinterConfigurationServices::SeparatorSymbol, parts, false);
            for (const std::string& part : parts)
                consider(part);
        }
    }
    if (candidates.size() < 2)
        return module;
    for (const CModuleSpecification& row : rows)
    {
        if (!PrinterConfigurationServices::ConfigurationContainsModule(reported, row.m_strModuleName))
            continue;
        for (const CModuleSpecification& option : row.m_vOptions)
        {
            parts.clear();
            StringServices<std::string>::SplitString(option.m_strModuleName,
                                                     PrinterConfigurationServices::SeparatorSymbol, parts, false);
            for (const std::string& candidate : candidates)
            {
                if (std::find(parts.begin(), parts.end(), candidate) == parts.end())
                    continue;
                const bool completes = std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
                    return part == candidate ||
                           PrinterConfigurationServices::ConfigurationContainsModule(reported, part);
                });
                if (completes)
                    return candidate;
            }
        }
    }
    return module;
}

// Hands the module choices of the JSON text to the module write-back.
bool ApplyModuleValues(const std::wstring& value, TLQ550_DataStorage& store)
{
    ModuleRows rows;
    // Refusals of the text are logged by the serializer.
    if (!rows.SerializeFromString(stringFromWString(value)))
        return false;
    std::list<DataModelDynamicItem> items;
    for (const auto& row : rows.m_rows)
    {
        DataModelDynamicItem item;
        auto current = row.second.m_propertyBag.find("CURRENT_KEY");
        item.m_propertyBag[stringFromWString(row.first)] =
            current != row.second.m_propertyBag.end() ? current->second : std::wstring();
        items.push_back(item);
    }
    return store.TrySetDynamicItems("ConfigurationModules", items);
}
}  // namespace

void DataModel::RegisterConfigurationKeys(ConverterTable& table)
{
    table.Read("CurrentPrinterConfiguration", &DataModel::convertCurrentPrinterConfiguration);
    table.Write("CurrentPrinterConfiguration", &DataModel::convertCurrentPrinterConfiguration);
    table.Read("AutoDetect", &DataModel::convertAutoDetect);
    table.Write("AutoDetect", &DataModel::convertAutoDetect);
    table.Read("ConfigurationModulesValues", &DataModel::convertConfigurationModulesValues);
    table.Write("ConfigurationModulesValues", &DataModel::convertConfigurationModulesValues);
    table.Read("ConfigurationDescription", &DataModel::convertConfigurationDescription);
    table.Read("PrintDelivery", &DataModel::convertPrintDelivery);
    table.Write("PrintDelivery", &DataModel::convertPrintDelivery);
}

bool DataModel::convertCurrentPrinterConfiguration(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeCurrentPrinterConfiguration record;
    if (!store.getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record))
        return false;
    value = stringToWString(GetFixedText(record.m_szConfigurationAsSet));
    return true;
}

bool DataModel::convertCurrentPrinterConfiguration(const std::wstring& value, TLQ550_DataStorage& store,
                                                   DATASRC eSource) const
{
    CDataTypeCurrentPrinterConfiguration record;
    if (!store.getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record))
        return false;
    const std::string narrow = stringFromWString(value);
    std::vector<std::string> deviceCodes;
    StringServices<std::string>::SplitString(narrow, PrinterConfigurationServices::SeparatorSymbol, deviceCodes, false);
    ISystemCapabilities* pCapabilities = Capabilities();
    std::string configuration;
    // Codes that name no module are skipped; they may hide a real module
    // (a blank after a comma), so the warning names them.
    std::string skipped;
    if (pCapabilities != nullptr)
    {
        std::string reported;
        for (const std::string& code : deviceCodes)
            PrinterConfigurationServices::AppendToConfigurationIdentifier(reported,
                                                                          pCapabilities->GetModuleIdentifier(code));
        for (const std::string& code : deviceCodes)
        {
            const std::string module = ModuleOfDeviceCode(*pCapabilities, code, reported);
            if (module.empty())
                skipped += (skipped.empty() ? "" : ", ") + LogQuoted(code);
            else
                PrinterConfigurationServices::AppendToConfigurationIdentifier(configuration, module);
        }
    }
    // The printer repeats its report every few seconds: a text is warned
    // about once, and again only after another configuration was taken.
    const auto warnOnce = [&](const std::string& message) {
        if (m_lastWarnedConfiguration == narrow)
            return;
        m_lastWarnedConfiguration = narrow;
        TLQ550_LogToConsole("DataModel").warning("%s", message.c_str());
    };
    // A text that names none of the family's modules (unknown names,
    // garbage, an empty or blank text) would leave a printer without any
    // finisher module, and one whose modules make no configuration of the
    // family would leave the panes without trays or finishing choices: no
    // catalog describes either, so the model keeps the configuration it has.
    if (pCapabilities != nullptr)
    {
        std::string complete = GetFixedText(record.m_szEngineConfiguration);
        PrinterConfigurationServices::AppendToConfigurationIdentifier(complete,
                                                                      GetFixedText(record.m_szPaperInputConfiguration));
        PrinterConfigurationServices::AppendToConfigurationIdentifier(complete, configuration);
        const bool namesNoModule = configuration.empty();
        if (namesNoModule || !pCapabilities->IsKnownConfiguration(complete))
        {
            warnOnce("The printer configuration " + LogQuoted(narrow) + " " +
                     (namesNoModule ? "names no module of this printer" : "is no configuration of this printer") +
                     "; the configuration stays as it is.");
            // The item written back unchanged still resolves what the batch
            // wrote before this key, as every other write of the key does.
            store.setDataItem(eSource, DT_CURRENT_PRINTER_CONFIGURATION, record);
            return false;
        }
    }
    if (!skipped.empty())
        warnOnce("The printer configuration " + LogQuoted(narrow) +
                 " holds codes that name no module of this printer (" + skipped + "); they are skipped.");
    SetFixedText(record.m_szFinisherConfiguration, configuration, 256);
    SetFixedText(record.m_szConfigurationAsSet, narrow, 256);
    if (!store.setDataItem(eSource, DT_CURRENT_PRINTER_CONFIGURATION, record))
        return false;
    if (skipped.empty())
        m_lastWarnedConfiguration.reset();
    return true;
}

bool DataModel::convertAutoDetect(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeAutoDetectedConfiguration record;
    if (!store.getDataItem(DT_AUTO_DETECTED_CONFIGURATION, record))
        return false;
    value = record.m_eAutoDetect == CDataTypeAutoDetectedConfiguration::AUTODETECT_ON ? L"Yes" : L"No";
    return true;
}

bool DataModel::convertAutoDetect(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeAutoDetectedConfiguration record;
    if (!store.getDataItem(DT_AUTO_DETECTED_CONFIGURATION, record))
        return false;
    record.m_eAutoDetect = value == L"No" ? CDataTypeAutoDetectedConfiguration::AUTODETECT_OFF
                                          : CDataTypeAutoDetectedConfiguration::AUTODETECT_ON;
    return store.setDataItem(eSource, DT_AUTO_DETECTED_CONFIGURATION, record);
}

bool DataModel::convertConfigurationModulesValues(TLQ550_DataStorage&, std::wstring& value) const
{
    ModuleRows rows;
    TryGetDynamicItems("ConfigurationModules", rows.m_rows);
    value = stringToWString(rows.SerializedString());
    return true;
}

bool DataModel::convertConfigurationModulesValues(const std::wstring& value, TLQ550_DataStorage& store,
                                                  DATASRC eSource) const
{
    const bool applied = ApplyModuleValues(value, store);
    // The write-back stores only a configuration it knows, with a source of its
    // own; this unchanged write resolves a batch that earlier keys opened.
    CDataTypeCurrentPrinterConfiguration configuration;
    if (store.getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, configuration))
        store.setDataItem(eSource, DT_CURRENT_PRINTER_CONFIGURATION, configuration);
    return applied;
}

bool DataModel::convertConfigurationDescription(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypePrinterConfigurationDescription record;
    if (!store.getDataItem(DT_PRINTER_CONFIGURATION_DESCRIPTION, record))
        return false;
    value = GetFixedText(record.m_strDescription);
    return true;
}

bool DataModel::convertPrintDelivery(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeOutputDevice record;
    if (!store.getDataItem(DT_OUTPUT_DEVICE, record))
        return false;
    // Each byte widened to one character.
    value.clear();
    for (char c : GetFixedText(record.m_szOutputIdentifier))
        value.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return true;
}

bool DataModel::convertPrintDelivery(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeOutputDevice record;
    if (!store.getDataItem(DT_OUTPUT_DEVICE, record))
        return false;
    const std::string location = NarrowBytes(value).substr(0, 256);
    if (location == kAutomaticLocation)
    {
        // The printer chooses the tray: the ticket names no tray of an earlier choice.
        const CDataTypeOutputDevice automatic;
        SetFixedText(record.m_szOutputIdentifier, automatic.m_szOutputIdentifier);
        SetFixedText(record.m_strOutputBin, automatic.m_strOutputBin);
        return store.setDataItem(eSource, DT_OUTPUT_DEVICE, record);
    }
    ISystemCapabilities* pCapabilities = Capabilities();
    if (pCapabilities == nullptr || pCapabilities->GetJDFNameForOutputLocation(location).empty())
    {
        LogRefusedValue("PrintDelivery", value, "is no output location of this printer");
        store.setDataItem(eSource, DT_OUTPUT_DEVICE, record);
        return false;
    }
    TLQ550_CDataTypeProxyOutputDevice::SetCurrentValue(eSource, location);
    return true;
}
