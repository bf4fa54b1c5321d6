// A page-programme record from a test's list of steps, step i of the list
// in step i of the record, as the page programmer fills it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <cups/ppd.h>

#include "DataTypesPageProgramme.h"
#include "IDataModel.h"
#include "StringServices.h"

struct ProgrammeRecordStep
{
    int process;
    int first, last;
    TLQ550_CMedia media;
    int repeat = 0;
};

inline std::unique_ptr<CDataTypePageProgrammer> ProgrammeRecord(const std::vector<ProgrammeRecordStep>& steps)
{
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        SPageProgramStepDataTag& s = programme->m_sPageProgram.aPageProgramStepDataVector[i];
        s.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(steps[i].process);
        s.sRangeMin = static_cast<int16_t>(steps[i].first);
        s.sRangeMax = static_cast<int16_t>(steps[i].last);
        s.mediaId = steps[i].media;
        s.sRepeatEnabled = static_cast<int16_t>(steps[i].repeat);
    }
    return programme;
}

// The settings a tab job reads beside "Page programmer used": the programme,
// the captions' record and the job's media, each as its settings text.
inline void PutProgrammeValues(const std::vector<ProgrammeRecordStep>& steps, CDataTypeTabCaption& captions,
                               TLQ550_CMedia jobMedia, DataModelValues& values)
{
    values["PageProgrammerDataTypeJSONString"] = stringToWString(ProgrammeRecord(steps)->SerializedString());
    values["SerializedTabCaptionDataType"] = stringToWString(captions.SerializedString());
    values["SelectedMediaJsonString"] = stringToWString(jobMedia.SerializedString());
}

// The job's page size of a tab job on A4, in points.
inline ppd_size_t A4PageSize()
{
    ppd_size_t size{};
    size.width = 595;
    size.length = 842;
    return size;
}
