// The page programmer dialog's model: the job's exception pages as steps,
// edited through typed page ranges and the dialog's buttons, committed
// through the settings model. Logic objects report by result code only.
#pragma once

#include <string>
#include <vector>

enum EPageProgrammerErrors
{
    PP_SUCCESS = 0,
    PP_INVALID_PAGE_RANGE = 1,
    PP_TOO_MANY_STEPS = 2,
    PP_RANGE_BEYOND_REPEAT = 3,
    PP_TOO_MANY_MEDIA = 4,
};

enum EPageProgrammerMode
{
    PP_MODE_ADD = 0,     // typed ranges become new steps
    PP_MODE_CHANGE = 1,  // the typed range replaces the selected step's range
};

// One row of the step table.
struct SPageProgramReadableStepData
{
    std::wstring strSetNumber;
    int iSubsetImage = 0;
    int iProcessImage = 0;
    std::wstring strPageSummary;
    std::wstring strPageRange;
    std::wstring strMediaName;
};

// One row of the media usage table.
struct SCyclicMediaUsageInfo
{
    std::wstring strUsage;
    std::wstring strCycle;
};

// 1 where the dialog's control may be used.
struct SPageProgrammerStates
{
    int iSingleStaple = 0;
    int iDoubleStaple = 0;
    int iNoStaple = 0;
    int iOffsetStack = 0;
    int iNoOffsetStack = 0;
    int iSingleSided = 0;
    int iDoubleSided = 0;
    int iForceToFront = 0;
    int iForceToBack = 0;
    int iSheetBefore = 0;
    int iSheetAfter = 0;
    int iDeleteSheets = 0;
    int iCombine = 0;
    int iRepeat = 0;
    int iUndo = 0;
};

class IPageProgrammerLogic
{
public:
    virtual ~IPageProgrammerLogic() = default;

    // Range text such as "3,5-9" and the medium's JSON text; 0, 1, 2 or 3.
    virtual int AddModifyPageRanges(std::wstring pageRanges, std::wstring mediaJson) = 0;
    virtual void SetRepeatPageProgram(bool on) = 0;
    virtual void ResetToDefault() = 0;
    // The range text typed for the undone change; empty when none.
    virtual std::wstring Undo() = 0;
    // 0, or 4 when a thirteenth medium would be used.
    virtual int SetSelectedMedia(const std::wstring& mediaJson) = 0;
    virtual void SetLastAddedStepIndex(int index) = 0;
    virtual void SetSelectedStepIndexes(const std::vector<int>& indexes) = 0;
    virtual void SwitchMode(EPageProgrammerMode mode) = 0;
    virtual EPageProgrammerMode Mode() const = 0;
    virtual void SingleStaple() = 0;
    virtual void DoubleStaple() = 0;
    virtual void RemoveStaple() = 0;
    virtual void OffsetStacked() = 0;
    virtual void RemoveOffsetStacked() = 0;
    virtual void SingleSided() = 0;
    virtual void DoubleSided() = 0;
    virtual void ForceToFront() = 0;
    virtual void ForceToBack() = 0;
    // 0, or 2 when a sheet does not fit.
    virtual int AddSheetBefore() = 0;
    virtual int AddSheetAfter() = 0;
    virtual void DeleteSheet() = 0;
    virtual void CombinePageRanges() = 0;
    virtual bool IsRepeatPageProgramOn() const = 0;
    virtual bool IsChangeRangeAllowedOnSelection() const = 0;
    virtual std::wstring GetSerializedPageProgrammer() const = 0;
    virtual int GetPageProgrammerStepCountForUI() const = 0;
    virtual std::vector<SPageProgramReadableStepData> GetPageProgramStepsData() const = 0;
    virtual int GetCyclicMediaUsageInfoCountForUI() const = 0;
    virtual std::vector<SCyclicMediaUsageInfo> GetCyclicMediaUsageInfo() const = 0;
    virtual int GetLastAddedStepIndex() const = 0;
    virtual std::vector<int> GetSelectedStepIndexes() const = 0;
    virtual std::wstring GetCurrentSelectedMedia() const = 0;
    virtual SPageProgrammerStates GetPageProgrammerStates() const = 0;
    virtual bool CommitSettingsToDataModel() = 0;
    virtual bool RollbackSession() = 0;
};
