// One SNMP rule: names the OIDs it needs and turns the values that come back
// into settings of the model.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

// An SNMP answer: returned OID text (no leading dot) to value text.
typedef std::map<std::string, std::wstring> SnmpAnswer;

class IRule
{
public:
    struct RuleOIDRequest
    {
        std::string oid;   // dotted decimal, no leading dot
        std::string name;  // the rule's name for the values of this OID
        bool walk = true;  // walk the subtree, or one GET
        int32_t reserved = 0;
    };

    virtual ~IRule() = default;
    // Files the answer's variables that belong to the rule and, when its
    // data is complete, parses them into the model; true when it wrote.
    virtual bool TryParse(const SnmpAnswer& answer) = 0;
    virtual std::list<RuleOIDRequest> RetrieveOIDToQuery() = 0;
    // Forgets every filed value.
    virtual void ClearData() = 0;
};
