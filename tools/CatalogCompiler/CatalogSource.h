#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TLQ550_APredicate.h"
#include "TLQ550_IDetector.h"

// A feature catalog in its readable source form (README.md), checked and ready
// to be built into a rule store.
class CatalogSource
{
public:
    // Reads the source text; on failure error() holds "name:line: message".
    bool TryParse(const std::string& text, const std::string& name);
    // Fills a fresh rule store: attributes in declaration order, labels in
    // declaration order followed by the undeclared ones in rule order.
    bool TryBuild(const std::shared_ptr<vek::iface::fcat::TLQ550_IBuilder>& builder);
    const std::string& error() const { return m_error; }

private:
    struct Token
    {
        std::string text;
        bool quoted;
    };
    struct Statement
    {
        int line;
        std::vector<Token> tokens;
    };
    struct Attribute
    {
        std::string name;
        bool symbolic;
        std::vector<std::pair<std::string, bool>> values;  // value, available
        int lower = 0;
        int upper = 0;
        int line = 0;
    };
    struct Condition
    {
        std::string attribute;
        std::vector<std::string> values;
        std::vector<std::pair<int, int>> ranges;
    };
    struct Rule
    {
        int type;
        std::string label;
        std::vector<Condition> conditions;
        int line;
        std::vector<std::shared_ptr<vek::ctlrsvc::fcat::TLQ550_APredicate>> predicates;  // sorted
    };

    bool fail(int line, const std::string& message);
    bool tokenize(const std::string& text, std::vector<Statement>& statements);
    bool parseStatement(const Statement& statement);
    bool parseSizes(const Statement& statement);
    const Attribute* findAttribute(const std::string& name) const;

    std::string m_name;
    std::string m_error;
    std::vector<Attribute> m_attributes;
    std::vector<std::string> m_labels;
    std::vector<Rule> m_rules;
};

// Compiles a source text into "FCAT 2.1" bytes with the catalog library's
// writer and checks that they read back whole. On failure returns false,
// leaves bytes untouched and sets error ("name:line: message").
bool TryCompileCatalogSource(const std::string& text, const std::string& name, std::string& bytes, std::string& error);
