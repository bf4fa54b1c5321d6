// Process parameters not yet described by the ticket: the processes every
// ticket has write their bare parameter resource, the others are left out.
#include "JDFTicket.h"

namespace
{
void BareParams(XMLMarkup* pMarkup, const wchar_t* element, const std::wstring& id)
{
    pMarkup->AddGroup(element);
    pMarkup->AddAttrib(L"ID", id);
    pMarkup->AddAttrib(L"Class", L"Parameter");
    pMarkup->AddAttrib(L"Status", L"Available");
    pMarkup->EndGroup();
}
}  // namespace

bool CJDFTicket::insertLayoutPreparationParams(XMLMarkup* pMarkup)
{
    if (pMarkup != nullptr)
        BareParams(pMarkup, L"LayoutPreparationParams", ProcessId(PROCESS_LAYOUT_PREPARATION));
    return true;
}

