/*
 * Turns the short step lists of the tests into the JSON text the logic reads, with a medium built
 * for each step.
 */
#include "TabCaptionTestSupport.h"

#include <memory>

#include "ProgrammeRecord.h"
#include "StringServices.h"

TLQ550_CMedia MediaNamed(const std::string& name)
{
    // The digit is the set size: "T5" gives '5' - '0' = 5, "T0" gives 0. Other names become plain
    // paper.
    if (name.size() == 2 && name[0] == 'T')
        return TLQ550_CMedia(stringToWString(name), L"Tabs", L"White", 2230, 2970, 160, 0, name[1] - '0', true, false);
    return TLQ550_CMedia(L"Plain", L"Plain", L"White", 2100, 2970, 80, 0, 1, false, false);
}

std::wstring ProgrammeJson(const std::vector<ProgrammeStep>& steps)
{
    std::vector<ProgrammeRecordStep> record;
    for (const ProgrammeStep& step : steps)
        record.push_back({step.process, step.first, step.last, MediaNamed(step.media)});
    const auto programme = ProgrammeRecord(record);
    return stringToWString(programme->SerializedString());
}
