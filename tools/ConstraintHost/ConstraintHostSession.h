// The constraint host's command loop over the settings store of one printer
// model: each command line changes or reads settings through the string-keyed
// model and reports what the constraint resolution made of it.
//
//   config <identifier>    the printer configuration (module names joined by "$")
//   set Key=Keyword ...    one change set, as the print dialog writes it
//   get Key ...            the current values
//   dump                   the constraint attributes, one line each
//   sweep <identifier> ... each configuration with default settings
//
// Words are separated by blanks; double quotes keep blanks in a word, as in
// get "Pages per sheet". After each change: the result's name, then "changed:" and the feature keys
// whose values changed, in name order.
#pragma once

#include <iosfwd>
#include <map>
#include <string>

class TLQ550_DataStorage;

class ConstraintHostSession
{
public:
    explicit ConstraintHostSession(TLQ550_DataStorage* pStore);

    // Runs every line of in; false when a line was refused (the rest still run).
    bool Run(std::istream& in, std::ostream& out);
    // One command line; false for an unknown command or malformed arguments.
    bool Execute(const std::string& line, std::ostream& out);

private:
    std::map<std::string, std::wstring> Snapshot() const;
    void ReportChange(int result, const std::map<std::string, std::wstring>& before, std::ostream& out) const;
    int SelectConfiguration(const std::string& identifier);

    TLQ550_DataStorage* m_pStore;
};
