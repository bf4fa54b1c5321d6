// The toner rules: the printer's marker, supply and colorant tables become
// the dynamic list "TonerStatus", one row per marker. TonerRuleLevel applies
// when the printer reports supply levels and colorants, TonerRuleStatus when
// it reports only the markers' states; at most one of them has complete data.
#pragma once

#include <map>
#include <string>

#include "BaseRule.h"

class TonerRule : public BaseRule
{
public:
    explicit TonerRule(IDataModel* pDataModel);

    // Rows filed under the name; 0 for an unknown name.
    int DetermineNumberOfValues(const std::string& name) const;
    // The rows in key order (text order) as "TonerStatus".
    bool WriteToDataStorage(const std::map<std::string, DataModelDynamicItem>& rows);

protected:
    // "TonerStateFull", "TonerStateLow" or "TonerStateEmpty"; false for any
    // other marker status.
    static bool TryGetState(const std::wstring& status, std::wstring& state);
};

class TonerRuleLevel : public TonerRule
{
public:
    using TonerRule::TonerRule;
    bool IsDataComplete() override;
    bool TryParseRequestedOIDs() override;
};

class TonerRuleStatus : public TonerRule
{
public:
    using TonerRule::TonerRule;
    bool IsDataComplete() override;
    bool TryParseRequestedOIDs() override;
};
