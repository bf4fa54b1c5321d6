#include "TabCaptionTestSupport.h"

#include <memory>

#include "StringServices.h"

TLQ550_CMedia MediaNamed(const std::string& name)
{
    if (name.size() == 2 && name[0] == 'T')
        return TLQ550_CMedia(stringToWString(name), L"Tabs", L"White", 2230, 2970, 160, 0, name[1] - '0', true,
                             false);
    return TLQ550_CMedia(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);
}

std::wstring ProgrammeJson(const std::vector<ProgrammeStep>& steps)
{
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        SPageProgramStepDataTag& s = programme->m_sPageProgram.aPageProgramStepDataVector[i];
        s.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(steps[i].process);
        s.sRangeMin = static_cast<int16_t>(steps[i].first);
        s.sRangeMax = static_cast<int16_t>(steps[i].last);
        s.mediaId = MediaNamed(steps[i].media);
    }
    return stringToWString(programme->SerializedString());
}
