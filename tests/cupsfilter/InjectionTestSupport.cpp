#include "InjectionTestSupport.h"

#include <memory>

#include "DataModelKey.h"
#include "DataTypesPageProgramme.h"
#include "SystemUtils.h"

std::string SettingOption(const std::string& key, const std::string& value)
{
    return "com.vek.print.printsettings." + TLQ550_SystemUtils::EncodeString(key) + "='" + value + "'";
}

std::string ProgrammeOptions(const std::vector<ProgrammeStep>& steps, const std::vector<std::wstring>& captions)
{
    const TLQ550_CMedia tab(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, 5, true, false);
    const TLQ550_CMedia plain(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        SPageProgramStepDataTag& s = programme->m_sPageProgram.aPageProgramStepDataVector[i];
        s.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(steps[i].process);
        s.sRangeMin = static_cast<int16_t>(steps[i].first);
        s.sRangeMax = static_cast<int16_t>(steps[i].last);
        s.mediaId = steps[i].tab ? tab : plain;
        s.sRepeatEnabled = static_cast<int16_t>(steps[i].repeat);
    }
    auto value = std::make_unique<CDataTypeTabCaption>();
    value->setCaptionsFormSerialization(captions);
    value->m_iCaptions = static_cast<int32_t>(captions.size());
    value->m_iFontSize = 18;
    return "com.vek.print.printsettings.PageProgrammerDataTypeJSONString=" +
           *CompressAndEncode(programme->SerializedString()) +
           " com.vek.print.printsettings.SerializedTabCaptionDataType=" + *CompressAndEncode(value->SerializedString());
}

int TabInk(const RenderedPage& page, int tab)
{
    const int top = 841 - (tab - 1) * 168;
    return page.InkIn(596, top - 168, 632, top);
}

int CentreInk(const RenderedPage& page)
{
    return page.InkIn(200, 321, 395, 521);
}
