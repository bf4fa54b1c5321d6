#include "InjectionTestSupport.h"

#include <memory>

#include "DataModelKey.h"
#include "DataTypesPageProgramme.h"
#include "ProgrammeRecord.h"
#include "SystemUtils.h"

std::string SettingOption(const std::string& key, const std::string& value)
{
    return "com.vek.print.printsettings." + TLQ550_SystemUtils::EncodeString(key) + "='" + value + "'";
}

std::string ProgrammeOptions(const std::vector<ProgrammeStep>& steps, const std::vector<std::wstring>& captions)
{
    const TLQ550_CMedia tab(L"Tab", L"Tabs", L"White", 2230, 2970, 160, 0, 5, true, false);
    const TLQ550_CMedia plain(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);
    std::vector<ProgrammeRecordStep> record;
    for (const ProgrammeStep& step : steps)
        record.push_back({step.process, step.first, step.last, step.tab ? tab : plain, step.repeat});
    const auto programme = ProgrammeRecord(record);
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

std::string SquaresDocument()
{
    std::string ps =
        "%!PS-Adobe-3.0\n%%Pages: 4\n%%EndComments\n%%BeginProlog\n"
        "/Square { 100 mul 700 40 40 rectfill } def\n%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
    for (int p = 1; p <= 4; ++p)
        ps += "%%Page: " + std::to_string(p) + " " + std::to_string(p) + "\n%%BeginPageSetup\n%%EndPageSetup\n" +
              std::to_string(p) + " Square showpage\n%%PageTrailer\n";
    return ps + "%%Trailer\n%%EOF\n";
}

int DocumentPageOf(const RenderedPage& page)
{
    int found = 0;
    for (int p = 1; p <= 4; ++p)
    {
        if (page.InkIn(100 * p + 5, 705, 100 * p + 35, 735) < 500)
            continue;
        if (found != 0)
            return 0;
        found = p;
    }
    return found;
}
