// Text by string id, for core logic that runs in the dialog plug-in.
// Objects are never destroyed through this interface: its holders borrow it.
#pragma once

#include <string>

class ITranslate
{
public:
    // The text of a string id ("IDS_..." or "IDC_..."). The second argument is
    // ignored; callers pass the empty string.
    virtual std::wstring getTranslation(const std::string& stringId, const std::string& unused) const = 0;
    // The text of a numeric id; the second argument is ignored likewise.
    virtual std::wstring getTranslation(int idsValue, const std::string& unused) const = 0;

protected:
    ~ITranslate() = default;
};
