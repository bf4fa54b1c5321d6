// The current printer configuration identifier, put together from the pieces
// kept in the current printer configuration item, and the per-module choices
// of the configuration pane.
#include <climits>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "DataStorage.h"
#include "LogToConsole.h"
#include "NumberReader.h"
#include "ISystemCapabilities.h"
#include "PrinterConfigurationServices.h"
#include "PrinterDriverSpecs.h"
#include "StringServices.h"

namespace
{
CDataTypeCurrentPrinterConfiguration ReadConfiguration()
{
    CDataTypeCurrentPrinterConfiguration configuration;
    TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE)
        ->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, configuration);
    return configuration;
}

// Whether one part of the configuration item names the module, as the
// identifier made from the parts would: its names trimmed of blanks and line
// ends, empty ones skipped.
bool PartNamesModule(const std::string& part, const std::string& module)
{
    static const char* const kBlanks = " \r\n";
    const std::string separator = PrinterConfigurationServices::SeparatorSymbol;
    std::string::size_type start = 0;
    while (start <= part.size())
    {
        std::string::size_type end = part.find(separator, start);
        if (end == std::string::npos)
            end = part.size();
        const std::string::size_type first = part.find_first_not_of(kBlanks, start);
        if (first < end)
        {
            const std::string::size_type last = part.find_last_not_of(kBlanks, end - 1);
            if (!module.empty() && part.compare(first, last - first + 1, module) == 0)
                return true;
        }
        start = end + separator.size();
    }
    return false;
}

// The decimal count at the start of the text (after white space), or -1.
// A count too large to read is beyond every module's instances; one too far
// below zero counts none.
long LeadingCount(const std::string& text)
{
    const std::wstring wide(text.begin(), text.end());
    int32_t count = 0;
    if (NumberReader::TryReadLeadingWholeNumber(wide, count))
        return count;
    const std::size_t at = wide.find_first_not_of(L" \t\n\v\f\r");
    if (at == std::wstring::npos)
        return -1;
    const std::size_t digit = wide[at] == L'+' ? at + 1 : at;
    return digit < wide.size() && wide[digit] >= L'0' && wide[digit] <= L'9' ? LONG_MAX : -1;
}

// The value a module's row reads in a configuration; the choices of a
// module with options are looked for in `options`.
std::string SelectedValueIn(const CModuleSpecification& module, const std::string& configuration,
                            const std::string& options)
{
    std::string selected = "Disable";
    // A combination entry names a punch unit with its kit (and perhaps the
    // saddle stitcher) joined by "$": it is installed when all its modules
    // are. Read as one module name it would never be, and the pane, which
    // commits every row as shown, would drop it at the next change.
    if (!PrinterConfigurationServices::ConfigurationContainsAllModules(configuration, module.m_strModuleName))
        return selected;
    switch (module.m_iModuleKind)
    {
        case CModuleSpecification::MODULEKIND_SINGLE: selected = "Enable"; break;
        case CModuleSpecification::MODULEKIND_INSTANCES:
            for (std::size_t i = 1; i <= module.m_vInstances.size(); ++i)
                if (PrinterConfigurationServices::ConfigurationContainsModule(
                        configuration, module.m_vInstances[i - 1].m_strModuleName))
                    selected = std::to_string(i);
            break;
        case CModuleSpecification::MODULEKIND_OPTIONS: {
            selected = "Enable";
            int best = -1;
            for (const CModuleSpecification& option : module.m_vOptions)
            {
                if (!PrinterConfigurationServices::ConfigurationContainsAllModules(options, option.m_strModuleName))
                    continue;
                const int count = PrinterConfigurationServices::CountNumberOfModules(option.m_strModuleName);
                if (count >= best)
                {
                    best = count;
                    selected = option.m_strModuleName;
                }
            }
            break;
        }
        default: break;
    }
    return selected;
}
}  // namespace

std::string TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId()
{
    const CDataTypeCurrentPrinterConfiguration configuration = ReadConfiguration();
    std::string identifier = GetFixedText(configuration.m_szEngineConfiguration);
    PrinterConfigurationServices::AppendToConfigurationIdentifier(
        identifier, GetFixedText(configuration.m_szPaperInputConfiguration));
    PrinterConfigurationServices::AppendToConfigurationIdentifier(
        identifier, GetFixedText(configuration.m_szFinisherConfiguration));
    return identifier;
}

std::string TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentEngineConfigurationId()
{
    return PrinterConfigurationServices::NormalizeConfigurationIdentifier(
        GetFixedText(ReadConfiguration().m_szEngineConfiguration));
}

std::string TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentFinisherConfigurationId()
{
    return PrinterConfigurationServices::NormalizeConfigurationIdentifier(
        GetFixedText(ReadConfiguration().m_szFinisherConfiguration));
}

int32_t TLQ550_CDataTypeProxyPrinterConfiguration::GetNumberOfStackers()
{
    return PrinterConfigurationServices::CountNumberOfStackerModules(GetCurrentPrinterConfigurationId());
}

bool TLQ550_CDataTypeProxyPrinterConfiguration::PrinterConfigurationContainsAllModules(const std::string& modules)
{
    return PrinterConfigurationServices::ConfigurationContainsAllModules(GetCurrentPrinterConfigurationId(), modules);
}

std::vector<std::string> TLQ550_CDataTypeProxyPrinterConfiguration::GetModuleValues(CModuleSpecification module)
{
    std::vector<std::string> values = {"Disable"};
    switch (module.m_iModuleKind)
    {
        case CModuleSpecification::MODULEKIND_SINGLE: values.push_back("Enable"); break;
        case CModuleSpecification::MODULEKIND_INSTANCES:
            for (std::size_t i = 1; i <= module.m_vInstances.size(); ++i)
                values.push_back(std::to_string(i));
            break;
        case CModuleSpecification::MODULEKIND_OPTIONS:
            if (!module.m_bRequiresOption)
                values.push_back("Enable");
            for (const CModuleSpecification& option : module.m_vOptions)
                values.push_back(option.m_strModuleName);
            break;
        default: break;
    }
    return values;
}

std::string TLQ550_CDataTypeProxyPrinterConfiguration::GetSelectedModuleValue(CModuleSpecification module,
                                                                              const std::string& configuration)
{
    const bool hasOptions = module.m_iModuleKind == CModuleSpecification::MODULEKIND_OPTIONS;
    return SelectedValueIn(module, configuration, hasOptions ? GetCurrentPrinterConfigurationId() : configuration);
}

bool TLQ550_CDataTypeProxyPrinterConfiguration::SetModuleValues(const std::map<std::string, std::wstring>& values)
{
    ISystemCapabilities* pCapabilities = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
    if (pCapabilities == nullptr)
        return false;
    const std::vector<CModuleSpecification> modules = pCapabilities->GetOutputFinisherModules();

    // Each chosen row with the modules it adds, to check it against the rest.
    struct Choice
    {
        const CModuleSpecification* module;
        std::string value;
        std::list<std::string> names;
    };
    std::vector<Choice> choices;
    std::list<std::string> names;
    for (const auto& entry : values)
    {
        const std::string value = stringFromWString(entry.second);
        for (const CModuleSpecification& module : modules)
        {
            if (module.m_strModuleName != entry.first)
                continue;
            Choice choice{&module, value, {}};
            if (value != "Disable")
            {
                switch (module.m_iModuleKind)
                {
                    case CModuleSpecification::MODULEKIND_SINGLE:
                        // A combination entry adds each of its modules.
                        StringServices<std::string>::SplitString(
                            module.m_strModuleName, PrinterConfigurationServices::SeparatorSymbol, choice.names, false);
                        break;
                    case CModuleSpecification::MODULEKIND_INSTANCES: {
                        // A count beyond the instances the module has adds them all.
                        long count = LeadingCount(value);
                        if (count > static_cast<long>(module.m_vInstances.size()))
                            count = static_cast<long>(module.m_vInstances.size());
                        for (long n = count; n >= 1; --n)
                            choice.names.push_back(
                                module.m_vInstances[static_cast<std::size_t>(n - 1)].m_strModuleName);
                        break;
                    }
                    case CModuleSpecification::MODULEKIND_OPTIONS:
                        choice.names.push_back(module.m_strModuleName);
                        if (value != "Enable")
                            StringServices<std::string>::SplitString(
                                value, PrinterConfigurationServices::SeparatorSymbol, choice.names, false);
                        break;
                    default: break;
                }
            }
            names.insert(names.end(), choice.names.begin(), choice.names.end());
            choices.push_back(std::move(choice));
        }
    }

    const std::string finisher = PrinterConfigurationServices::CreateConfigurationIdentifier(names);
    names.push_back(GetCurrentEngineConfigurationId());
    const std::string complete = PrinterConfigurationServices::CreateConfigurationIdentifier(names);
    if (finisher.empty())
        return false;
    // Rows overlap (a punch unit with its kit, the same with the saddle
    // stitcher): a row switched off whose modules another row still adds
    // would read on again, and the configuration would not be the one the
    // rows show. Such a choice is refused rather than guessed at.
    for (const Choice& choice : choices)
    {
        const std::string own = PrinterConfigurationServices::CreateConfigurationIdentifier(choice.names);
        const std::string chosen = SelectedValueIn(*choice.module, own, own);
        const std::string read = SelectedValueIn(*choice.module, complete, complete);
        if (chosen != read)
        {
            TLQ550_LogToConsole("PrinterConfiguration")
                .warning(
                    "module \"%s\" set to %s, but the other choices make it %s; the configuration "
                    "stays as it is.",
                    choice.module->m_strModuleName.c_str(), LogQuoted(choice.value).c_str(), LogQuoted(read).c_str());
            return false;
        }
    }
    if (pCapabilities->GetConfiguration(complete) == nullptr)
        return false;

    CDataTypeCurrentPrinterConfiguration configuration = ReadConfiguration();
    SetFixedText(configuration.m_szFinisherConfiguration, finisher.c_str(), 256);
    return TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE)
        ->setDataItem(DS_DIALOG, DT_CURRENT_PRINTER_CONFIGURATION, configuration);
}

bool TLQ550_CDataTypeProxyPrinterConfiguration::PrinterConfigurationContains(std::string module)
{
    return PrinterConfigurationServices::ConfigurationContainsModule(GetCurrentPrinterConfigurationId(), module);
}

int32_t TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentValue(EEnableModule& value, const std::string& selector,
                                                                   EValueType) const
{
    // Asked for every module at each check of the settings: the item is read
    // once, and the parts are searched without joining them into an identifier.
    const CDataTypeCurrentPrinterConfiguration configuration = ReadConfiguration();
    const bool contained = PartNamesModule(GetFixedText(configuration.m_szEngineConfiguration), selector) ||
                           PartNamesModule(GetFixedText(configuration.m_szPaperInputConfiguration), selector) ||
                           PartNamesModule(GetFixedText(configuration.m_szFinisherConfiguration), selector);
    value = contained ? MODULE_ENABLED : MODULE_DISABLED;
    // The writers edit the finisher part only: a module of the engine or
    // paper-input part cannot be switched from here.
    if (PrinterConfigurationServices::ConfigurationContainsModule(GetFixedText(configuration.m_szEngineConfiguration),
                                                                  selector) ||
        PrinterConfigurationServices::ConfigurationContainsModule(
            GetFixedText(configuration.m_szPaperInputConfiguration), selector))
        return 2;
    return selector == GetFixedText(configuration.m_szLastSwitchedModule) ? 1 : 0;
}

bool TLQ550_CDataTypeProxyPrinterConfiguration::SetCurrentValue(EEnableModule& value, const std::string& selector) const
{
    if (value == MODULE_ENABLED)
        return AddFinisherModule(DS_CONSTRAINT, selector);
    return RemoveFinisherModule(DS_CONSTRAINT, selector);
}

namespace
{
// Stores the edited finisher identifier; see AddFinisherModule.
bool StoreFinisherIdentifier(DATASRC eSource, CDataTypeCurrentPrinterConfiguration& configuration,
                             const std::string& identifier, const std::string& module)
{
    const std::size_t capacity = sizeof(configuration.m_szFinisherConfiguration) - 1;
    if (identifier.size() > capacity || (IsUserTrigger(eSource) && module.size() > capacity))
    {
        TLQ550_LogToConsole("PrinterConfiguration")
            .error("module %s not switched: the configuration identifier would exceed %zu characters",
                   LogQuoted(module).c_str(), capacity);
        return false;
    }
    SetFixedText(configuration.m_szFinisherConfiguration, identifier.c_str());
    if (IsUserTrigger(eSource))
        SetFixedText(configuration.m_szLastSwitchedModule, module.c_str());
    TLQ550_DataStorage* pStore = TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE);
    // Keeps one backup per change set of the configuration item.
    CDataTypeCurrentPrinterConfiguration scratch;
    pStore->popDataItemBackup(DT_CURRENT_PRINTER_CONFIGURATION, scratch, 1);
    return pStore->setDataItem(eSource, DT_CURRENT_PRINTER_CONFIGURATION, configuration);
}
}  // namespace

bool TLQ550_CDataTypeProxyPrinterConfiguration::AddFinisherModule(DATASRC eSource, std::string module)
{
    CDataTypeCurrentPrinterConfiguration configuration = ReadConfiguration();
    std::string identifier = GetFixedText(configuration.m_szFinisherConfiguration);
    if (PrinterConfigurationServices::ConfigurationContainsModule(identifier, module))
        return true;
    PrinterConfigurationServices::AppendToConfigurationIdentifier(identifier, module);
    return StoreFinisherIdentifier(eSource, configuration, identifier, module);
}

bool TLQ550_CDataTypeProxyPrinterConfiguration::RemoveFinisherModule(DATASRC eSource, std::string module)
{
    CDataTypeCurrentPrinterConfiguration configuration = ReadConfiguration();
    std::string identifier = GetFixedText(configuration.m_szFinisherConfiguration);
    if (!PrinterConfigurationServices::ConfigurationContainsModule(identifier, module))
        return true;
    PrinterConfigurationServices::RemoveFromConfigurationIdentifier(identifier, module);
    return StoreFinisherIdentifier(eSource, configuration, identifier, module);
}
