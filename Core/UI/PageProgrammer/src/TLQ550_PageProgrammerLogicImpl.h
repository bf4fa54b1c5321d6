// The page programmer logic over a working copy of the job's page programme.
// Runs on the main thread; borrows the settings model and the translator.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataDefinitions.h"
#include "IDataModel.h"
#include "IPageProgrammerLogic.h"
#include "ITranslate.h"

// An undo snapshot.
struct SPageProgrammerBackup
{
    // The programme is kept as text, not as a second CDataTypePageProgrammer, so a snapshot copies
    // freely and shares nothing with the live programme.
    std::wstring strPageProgram;
    std::wstring strPageRanges;  // the range text typed for the change it precedes
    std::vector<int> vSelectedSteps;
    EPageProgrammerMode eMode = PP_MODE_ADD;
};

// Two neighbouring steps (first, second) by process, staple tag and offset flag.
class CMergeRule
{
public:
    // Uses one pair of numbers for all three attributes, so whichever pair of getters is read
    // gives the same answer. CMergeRule(1, 2) answers 1 from GetProcess1, GetSubsetStaple1 and
    // GetOffsetStacked1, and 2 from their counterparts.
    CMergeRule(int first, int second)
        : m_eProcess1(first), m_eProcess2(second), m_eSubsetStaple1(first), m_eSubsetStaple2(second),
          m_eOffsetStacked1(first), m_eOffsetStacked2(second)
    {
    }
    // The arguments are grouped by attribute, not by step. CMergeRule(1, 2, 3, 4, 5, 6) describes
    // a first step with process 1, staple 3 and offset 5, and a second step with 2, 4 and 6. All
    // six are plain ints, so the compiler accepts a wrong order.
    CMergeRule(int process1, int process2, int staple1, int staple2, int offset1, int offset2)
        : m_eProcess1(process1), m_eProcess2(process2), m_eSubsetStaple1(staple1), m_eSubsetStaple2(staple2),
          m_eOffsetStacked1(offset1), m_eOffsetStacked2(offset2)
    {
    }
    int GetProcess1() const { return m_eProcess1; }
    int GetProcess2() const { return m_eProcess2; }
    int GetSubsetStaple1() const { return m_eSubsetStaple1; }
    int GetSubsetStaple2() const { return m_eSubsetStaple2; }
    int GetOffsetStacked1() const { return m_eOffsetStacked1; }
    int GetOffsetStacked2() const { return m_eOffsetStacked2; }

private:
    // There are no setters, so a stored rule changes only when a whole rule is assigned over it.
    int m_eProcess1, m_eProcess2, m_eSubsetStaple1, m_eSubsetStaple2, m_eOffsetStacked1, m_eOffsetStacked2;
};

// The inline button overrides hold no logic: each passes an action number to ButtonStaple,
// ButtonOffset, ButtonProcess or ButtonSheet. The programme being edited is a single object owned
// through m_pageProgram, and the selection, the last added index, the mode and the undo snapshots
// are kept beside it.
class TLQ550_PageProgrammerLogicImpl : public IPageProgrammerLogic
{
public:
    using Step = SPageProgramStepDataTag;

    // plexity: "simplex", "duplex", or anything else to read "Plexity".
    TLQ550_PageProgrammerLogicImpl(IDataModel& dataModel, const ITranslate& translate, const std::wstring& plexity);
    ~TLQ550_PageProgrammerLogicImpl() override;
    // The owning pointer and the reference members already rule out a plain copy. Declaring the
    // copy operations also stops the compiler from generating moves, so an instance stays where it
    // was built.
    TLQ550_PageProgrammerLogicImpl(const TLQ550_PageProgrammerLogicImpl&) = delete;
    TLQ550_PageProgrammerLogicImpl& operator=(const TLQ550_PageProgrammerLogicImpl&) = delete;

    int AddModifyPageRanges(std::wstring pageRanges, std::wstring mediaJson) override;
    void SetRepeatPageProgram(bool on) override;
    void ResetToDefault() override;
    std::wstring Undo() override;
    int SetSelectedMedia(const std::wstring& mediaJson) override;
    void SetLastAddedStepIndex(int index) override;
    void SetSelectedStepIndexes(const std::vector<int>& indexes) override;
    // Only stores the mode: steps, selection and undo snapshots stay as they are.
    void SwitchMode(EPageProgrammerMode mode) override { m_mode = mode; }
    EPageProgrammerMode Mode() const override { return m_mode; }
    // An action number has a meaning only within its own Button method: 0 is single staple here,
    // offset stacking in ButtonOffset, single sided in ButtonProcess and "before" in ButtonSheet.
    // Renumbering one means changing the caller and the method together.
    void SingleStaple() override { ButtonStaple(0); }
    void DoubleStaple() override { ButtonStaple(1); }
    void RemoveStaple() override { ButtonStaple(2); }
    void OffsetStacked() override { ButtonOffset(0); }
    void RemoveOffsetStacked() override { ButtonOffset(1); }
    void SingleSided() override { ButtonProcess(0); }
    void DoubleSided() override { ButtonProcess(1); }
    void ForceToFront() override { ButtonProcess(2); }
    void ForceToBack() override { ButtonProcess(3); }
    int AddSheetBefore() override { return ButtonSheet(0); }
    int AddSheetAfter() override { return ButtonSheet(1); }
    // Shares ButtonSheet with the two add actions but drops its result, since this override
    // returns nothing.
    void DeleteSheet() override { ButtonSheet(2); }
    void CombinePageRanges() override;
    bool IsRepeatPageProgramOn() const override;
    bool IsChangeRangeAllowedOnSelection() const override;
    std::wstring GetSerializedPageProgrammer() const override;
    int GetPageProgrammerStepCountForUI() const override;
    std::vector<SPageProgramReadableStepData> GetPageProgramStepsData() const override;
    int GetCyclicMediaUsageInfoCountForUI() const override;
    std::vector<SCyclicMediaUsageInfo> GetCyclicMediaUsageInfo() const override;
    int GetLastAddedStepIndex() const override { return m_lastAddedStepIndex; }
    // Hands out a copy, so changing the returned list does not change the selection; that takes
    // SetSelectedStepIndexes.
    std::vector<int> GetSelectedStepIndexes() const override { return m_selectedSteps; }
    std::wstring GetCurrentSelectedMedia() const override;
    SPageProgrammerStates GetPageProgrammerStates() const override;
    bool CommitSettingsToDataModel() override;
    bool RollbackSession() override { return true; }

    // The working programme, read-only, for callers that check it.
    const CDataTypePageProgrammer& PageProgram() const { return *m_pageProgram; }
    // Holds the invariants every operation keeps (contiguous page steps from
    // page 1 with the open step last, anchored sheets, tags in range, repeat
    // only when repeatable); why not, in reason, when it does not.
    static bool IsSoundProgram(const CDataTypePageProgrammer& program, std::string& reason);

    // Programme helpers over the used steps.
    static int FindStep(const CDataTypePageProgrammer& program, int page);
    static int FindStepWithoutSheets(const CDataTypePageProgrammer& program, int page);
    // The programme is passed in, so these static helpers work on any programme, not just the
    // working one. They have no access to m_selectedSteps or m_lastAddedStepIndex, so a caller
    // that shifts steps must look after those indexes itself.
    static bool insertStep(CDataTypePageProgrammer& program, const Step& step, int index);
    static bool deleteStep(CDataTypePageProgrammer& program, int index);
    static bool isPageProgrammerOn(const CDataTypePageProgrammer& program);

private:
    using Run = std::pair<int, int>;

    // Construction and job settings.
    void SetPlexityOnPageProgrammer(const std::wstring& plexity);
    void InitializePageProgrammer();
    void InitCombineRules();
    void EnforceJobSettingsOnPageProgrammer();
    void EnforceMediaOnPageProgrammer();
    void EnforcePlexityOnPageProgrammer();
    void EnforceStaplesOnPageProgrammer();
    TLQ550_CMedia GetMediaToEnforceOnPageProgrammer() const;
    // The three methods with a DataModelValues reference put their changes in the caller's object,
    // so what one of them writes is visible to the next.
    void EnforcePageProgrammerSettingsOnJob(DataModelValues& values);
    void EnforcePageProgrammerMediaOnJob(DataModelValues& values);
    void EnforcePageProgrammerStaplesOnJob(DataModelValues& values) const;
    std::wstring ReadSetting(const std::string& key) const;
    bool IsTabDuplexAllowed() const;
    bool IsTabStapleAllowed() const;

    // Ranges.
    int CheckSteps(const std::wstring& text) const;
    int IsValidStep(const std::wstring& range) const;
    void AddSteps(const std::wstring& text, const std::wstring& mediaJson);

    // Merging and combining.
    int MergeStep(int first, int last, const TLQ550_CMedia& media);
    int ChangeRangeForSelectedStep(int first, int last, int selected);
    // The older programme comes in as an argument because the working one may already differ from
    // it. The value is returned, not written, so the caller decides which step receives it.
    int CalculateProcessForStep(const Step& step, const CDataTypePageProgrammer& old) const;
    int CalculateOffsetStackingForStep(const Step& step, const CDataTypePageProgrammer& old) const;
    void CorrectStapleSettingsAfterMergeOnPageProgram(int index, int delta);
    bool IsCombinePossible(const CMergeRule& rule) const;
    void CombineSteps();

    // Operations.
    void ButtonStaple(int action);
    void ButtonOffset(int action);
    void ButtonProcess(int action);
    // The only Button method with a result, because AddSheetBefore and AddSheetAfter pass it on to
    // their callers.
    int ButtonSheet(int action);
    void PerformStapleAction(int action, const std::vector<int>& selection);
    void ValidateAndApplyStapleAction(int action, Run run);
    void ApplyStapleAction(int action, Run run);
    void FixInterval(Run gap);
    void FixStaple(const std::vector<int>& indexes);
    void PerformOffsetAction(int action, const std::vector<int>& selection);
    void PerformProcessAction(int action, const std::vector<int>& selection);
    int PerformExtraSheetAction(int action);
    int ExtraSheetAction(int action, int index);
    void SetRepeat(bool on);
    void CheckSettingsAffectingCompletePP();

    // Predicates.
    int StepCount() const { return m_pageProgram->getNumberOfSteps(); }
    // The index goes straight to the subscript without a check, so rule out -1 first. Writing
    // through the reference changes the working programme at once and takes no undo snapshot.
    Step& At(int index) { return m_pageProgram->m_sPageProgram.aPageProgramStepDataVector[index]; }
    // A const unique_ptr still gives write access to what it points at, so const methods are not
    // kept from editing the programme by the pointer. Returning a const reference is what makes
    // steps read-only here.
    const Step& At(int index) const { return m_pageProgram->m_sPageProgram.aPageProgramStepDataVector[index]; }
    // Takes the list by value, so it can be reordered inside without disturbing the caller's
    // selection.
    static std::vector<Run> ConvertIndexesToInterval(std::vector<int> indexes);
    bool IsStartOfSet(int index) const;
    int GetIndexOfLastPage() const;
    int GetNumberOfSheets(Run run) const;
    int GetNumberOfSheets(const std::vector<int>& indexes) const;
    bool IsValidRun(Run run) const;
    bool RunHasTabMedia(Run run) const;
    std::pair<int, int> GetSubsetStapleState(Run run) const;
    bool IsMixedOffsetStack(Run run) const;
    bool IsCompleteSubsetStaple(Run run) const;
    std::vector<int> GetProcessState(Run run) const;
    bool IsPageProgrammerRepeatable() const;
    std::vector<std::pair<int, std::wstring>> GetCyclicMediaUsage() const;
    bool PageProgrammerHasIncompleteCycle() const;
    std::vector<std::wstring> GetUsedMediaIdList() const;
    // The private overload judges the steps it is given, while the public one takes no indexes.
    SPageProgrammerStates GetPageProgrammerStates(const std::vector<int>& indexes) const;

    // Undo.
    SPageProgrammerBackup GetCurrentBackupData() const;
    void RestoreWithBackupData(const SPageProgrammerBackup& backup);
    // Needs both states, so the caller must take the first snapshot before its first edit; taken
    // later, it would already contain part of the change.
    void PerformBackup(const SPageProgrammerBackup& before, const SPageProgrammerBackup& after);

    // Rows.
    int GetSubsetImageIdentfier(int index, bool dimmed) const;
    std::wstring GetPageSummaryForUI(int index, int offset, bool dimmed) const;
    std::wstring GetPageSummaryForChangeInUI(int index) const;

    // Both references are borrowed and cannot be rebound, so the model and the translator must
    // outlive this object.
    IDataModel& m_dataModel;
    const ITranslate& m_translate;
    // PageProgram(), StepCount() and At() dereference this without a null check, so it must hold a
    // programme whenever they are called.
    std::unique_ptr<CDataTypePageProgrammer> m_pageProgram;
    std::vector<SPageProgrammerBackup> m_backups;
    std::wstring m_initialJson;
    std::string m_initialSerialized;
    // -1 is no valid index; it stands until a step index is recorded.
    int m_lastAddedStepIndex = -1;
    std::vector<int> m_selectedSteps;
    int m_jobProcess = 0;
    // The three lists share one element type and each rule carries all three pairs, so the
    // compiler cannot notice a rule placed in the wrong list.
    std::vector<CMergeRule> m_processRules;
    std::vector<CMergeRule> m_subsetStapleRules;
    std::vector<CMergeRule> m_offsetStackedRules;
    EPageProgrammerMode m_mode = PP_MODE_ADD;
    // Drawing state of the subset images while one table is built.
    mutable bool m_bIsDark = false;
    // Being mutable, these flags can be written by const methods, so a const call may still change
    // the object.
    mutable bool m_bOffSetStacked = false;
};
