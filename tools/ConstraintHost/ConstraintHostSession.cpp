/*
 * Reads command lines, applies them to one settings store and prints what the constraint
 * resolution returned together with the keys whose values moved. A reported change runs in a fixed
 * order: Snapshot, constraint handler off, write, handler on, then ReportChange, which takes a
 * second Snapshot and compares the two. Since the writes fall between off and on, they are
 * resolved as one change. The store is borrowed: it has to outlive the calls made here, and main
 * destroys it after Run has returned.
 */
#include "ConstraintHostSession.h"

#include <istream>
#include <list>
#include <ostream>
#include <vector>

#include "CNewConstraintHandler.h"
#include "DataModel.h"
#include "DataStorage.h"
#include "PrinterConfigurationServices.h"
#include "StringServices.h"
#include "TLQ550_CResolver.h"

ConstraintHostSession::ConstraintHostSession(TLQ550_DataStorage* pStore) : m_pStore(pStore) {}

bool ConstraintHostSession::Run(std::istream& in, std::ostream& out)
{
    bool ok = true;
    std::string line;
    // Execute stands left of &&, so a line still runs after an earlier one failed; with the
    // operands swapped, the first false would skip the rest.
    while (std::getline(in, line))
        ok = Execute(line, out) && ok;
    return ok;
}

std::map<std::string, std::wstring> ConstraintHostSession::Snapshot() const
{
    std::map<std::string, std::wstring> values;
    for (const auto& entry : DataModel::KnownKeys())
    {
        if (!entry.second.readable)
            continue;
        DataModelValues one;
        // The result is not checked: a readable key gets an entry in the snapshot even when this
        // read fails, so before and after hold comparable keys.
        m_pStore->TryGetDataItems({entry.first}, one);
        values[entry.first] = one[entry.first];
    }
    return values;
}

// The state after the change is read here, so call it once the handler is on again. With A=1, B=2
// before and A=1, B=3 now, the second line is "changed: B".
void ConstraintHostSession::ReportChange(int result, const std::map<std::string, std::wstring>& before,
                                         std::ostream& out) const
{
    out << TLQ550_CResolver::ToString(static_cast<ResolverResultEnum>(result)) << "\nchanged:";
    for (const auto& entry : Snapshot())
    {
        auto found = before.find(entry.first);
        if (found == before.end() || found->second != entry.second)
            out << ' ' << entry.first;
    }
    out << '\n';
}

// Writes the identifier's modules beyond the engine and paper-input parts as
// the finisher configuration, through the store's gate.
int ConstraintHostSession::SelectConfiguration(const std::string& identifier)
{
    CDataTypeCurrentPrinterConfiguration record;
    m_pStore->getDataItem(DT_CURRENT_PRINTER_CONFIGURATION, record);
    // Starts as the whole identifier and loses the parts the store already records: from E$F$P,
    // with E as engine and P as paper input, F remains.
    std::string finisher = identifier;
    for (const std::string& part :
         {GetFixedText(record.m_szEngineConfiguration), GetFixedText(record.m_szPaperInputConfiguration)})
    {
        std::vector<std::string> modules;
        StringServices<std::string>::SplitString(part, std::string("$"), modules, false);
        for (const std::string& module : modules)
            PrinterConfigurationServices::RemoveFromConfigurationIdentifier(finisher, module);
    }
    SetFixedText(record.m_szFinisherConfiguration, finisher.c_str());
    // Keeps the write below from being resolved alone. From sweep the handler is already off here,
    // and the one enable below must end both calls.
    m_pStore->DisableConstraintHandler();
    m_pStore->setDataItem(DS_DIALOG, DT_CURRENT_PRINTER_CONFIGURATION, record);
    return m_pStore->EnableConstraintHandler(DS_DIALOG, DT_CURRENT_PRINTER_CONFIGURATION, false);
}

namespace
{
// Words separated by blanks; double quotes group blanks into a word
// ("Pages per sheet=VEKBOOKLET"). False for an unclosed quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words)
{
    std::string word;
    // Kept apart from word so that a pair of quotes with nothing between them still gives an empty
    // word.
    bool inWord = false;
    bool quoted = false;
    for (char c : line)
    {
        if (c == '"')
        {
            quoted = !quoted;
            inWord = true;
        }
        else if (!quoted && (c == ' ' || c == '\t' || c == '\r'))
        {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        }
        else
        {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return !quoted;
}
}  // namespace

bool ConstraintHostSession::Execute(const std::string& line, std::ostream& out)
{
    std::vector<std::string> arguments;
    if (!SplitWords(line, arguments))
    {
        out << "error: unclosed quote in \"" << line << "\"\n";
        return false;
    }
    // Quotes are split before this test, so a # line with an unclosed quote is still an error.
    if (arguments.empty() || arguments[0][0] == '#')
        return true;
    const std::string command = arguments[0];
    arguments.erase(arguments.begin());

    if (command == "config" && arguments.size() == 1)
    {
        const auto before = Snapshot();
        ReportChange(SelectConfiguration(arguments[0]), before, out);
        return true;
    }
    if (command == "set" && !arguments.empty())
    {
        DataModelValues values;
        for (const std::string& argument : arguments)
        {
            // Splits at the first equals sign: A=B=C sets A to "B=C", A= sets an empty value, and
            // =B is an error. The store is untouched until the whole line has parsed.
            const std::size_t equals = argument.find('=');
            if (equals == std::string::npos || equals == 0)
            {
                out << "error: expected Key=Keyword, got \"" << argument << "\"\n";
                return false;
            }
            values[argument.substr(0, equals)] = stringToWString(argument.substr(equals + 1));
        }
        const auto before = Snapshot();
        m_pStore->DisableConstraintHandler();
        const bool accepted = m_pStore->TrySetDataItems(values);
        // Runs even after a refusal, so the handler is not left off; a refused set still returns
        // true, as its arguments were well formed.
        const int result = m_pStore->EnableConstraintHandler(DS_DIALOG, DT_ALL, false);
        if (!accepted)
            out << "refused\n";
        ReportChange(result, before, out);
        return true;
    }
    if (command == "get" && !arguments.empty())
    {
        for (const std::string& key : arguments)
        {
            DataModelValues one;
            if (m_pStore->TryGetDataItems({key}, one))
                out << key << '=' << stringFromWString(one[key]) << '\n';
            else
                out << key << ": cannot be read\n";
        }
        return true;
    }
    if (command == "dump" && arguments.empty())
    {
        auto* pHandler = dynamic_cast<CNewConstraintHandler*>(TLQ550_DataStorage::GetConstraintHandler());
        if (pHandler == nullptr)
        {
            out << "error: no catalog constraint handler\n";
            return false;
        }
        for (const auto& entry : pHandler->GetSettings().GetContainers())
        {
            CAttributeContainerBase& container = *entry.second;
            // A flag that is not set leaves its blank behind, so with neither flag three blanks
            // stand between value and status.
            out << entry.first << " = "
                << (container.IsSymbolicAttribute() ? container.GetSymbolicValue()
                                                    : std::to_string(container.GetNumericValue()))
                << ' ' << (container.IsInitiator() ? "[INIT]" : "") << ' ' << (container.IsAutomatic() ? "[AUTO]" : "")
                << ' ' << container.GetValueStatus() << '\n';
        }
        return true;
    }
    if (command == "sweep" && !arguments.empty())
    {
        for (const std::string& identifier : arguments)
        {
            // Every setting back to its default and the configuration chosen,
            // resolved once as one change: the catalogs of the default
            // configuration are not loaded in between.
            m_pStore->DisableConstraintHandler();
            m_pStore->setDataItemToDefault(DS_INIT, DT_ALL);
            out << identifier << ' '
                << TLQ550_CResolver::ToString(static_cast<ResolverResultEnum>(SelectConfiguration(identifier))) << '\n';
        }
        return true;
    }
    out << "error: unknown command \"" << line << "\"\n";
    return false;
}
