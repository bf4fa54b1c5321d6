// The bookkeeping every rule shares: its requests by OID, and the values of
// the answers filed by request name and table row, kept from answer to
// answer until ClearData.
#pragma once

#include <map>
#include <string>

#include "IDataModel.h"
#include "IRule.h"

class BaseRule : public IRule
{
public:
    // Row index text (the last sub-identifier, compared as text) -> value.
    typedef std::map<std::string, std::wstring> Rows;

    explicit BaseRule(IDataModel* pDataModel) : m_pDataModel(pDataModel) {}

    bool TryParse(const SnmpAnswer& answer) override;
    std::list<RuleOIDRequest> RetrieveOIDToQuery() override;
    void ClearData() override;

    virtual bool IsDataComplete() { return true; }
    virtual bool TryParseRequestedOIDs() = 0;

    // Filed rows of a request name; empty for an unknown name.
    const Rows& RowsOf(const std::string& name) const;

protected:
    // Registers a request; an OID or a name registered already is kept.
    void InitialiseOID(const RuleOIDRequest& request);
    void FilterRequestedOIDs(const SnmpAnswer& answer);

    IDataModel* m_pDataModel;  // not owned
    std::map<std::string, RuleOIDRequest> m_RequestedOIDs;
    std::map<std::string, Rows> m_ReceivedValues;
};

// A walked request with the given OID and name.
IRule::RuleOIDRequest WalkedRequest(const std::string& oid, const std::string& name);
