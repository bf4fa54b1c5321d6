// The one tab caption logic. Runs on the main thread; borrows the settings
// model, the translator and (optionally) the capability object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataDefinitions.h"
#include "IDataModel.h"
#include "ITabCaptionLogic.h"
#include "ITranslate.h"
#include "TabCaptionServices.h"

class ISystemCapabilities;

class TLQ550_TabCaptionLogicImpl : public ITabCaptionLogic
{
public:
    static constexpr int kMinSetSize = 1, kMaxSetSize = 20;
    static constexpr int kMinIndent = 0, kMaxIndent = 50;
    static constexpr int kMinMargin = -5, kMaxMargin = 10;
    static constexpr int kMinFontSize = TabCaptionServices::kMinFontSize;
    static constexpr int kMaxFontSize = TabCaptionServices::kMaxFontSize;

    // Reads "SerializedTabCaptionDataType" once and lists the tab pages of
    // serializedPageProgram (the programme's JSON text, not yet committed).
    // capabilities gives the engine's longest sheet; without it a tab
    // medium's length is taken as it is.
    TLQ550_TabCaptionLogicImpl(IDataModel& dataModel, const ITranslate& translate,
                               const std::wstring& serializedPageProgram, ISystemCapabilities* capabilities = nullptr);
    ~TLQ550_TabCaptionLogicImpl() override;
    TLQ550_TabCaptionLogicImpl(const TLQ550_TabCaptionLogicImpl&) = delete;
    TLQ550_TabCaptionLogicImpl& operator=(const TLQ550_TabCaptionLogicImpl&) = delete;

    void SetTabCycle(int value) override;
    void SetTopBottomIndent(int value) override;
    void SetTextAlignment(ETabAlignment alignment) override;
    void SetMargin(int value) override;
    void SetTextRotation(ETabRotation rotation) override;
    void SetFont(const std::wstring& fontName) override;
    void SetFontSize(int value) override;
    void MoveCaptionUp() override;
    void MoveCaptionDown() override;
    void DeleteCaption() override;
    void AddCaption() override;
    int ChangeCaptionText(const std::wstring& text) override;
    void SetSelectedCaptionIndex(const STableSelectionIndex& selection) override { m_selection = selection; }
    STableSelectionIndex GetSelectedCaptionIndex() const override { return m_selection; }
    int GetSetSizeForSeparatorLine() const override;
    bool IsTabSetSizeEnabled() const override;
    bool IsDeleteEnabled() const override;
    bool IsDuplexTabAllowed() const override;
    bool IsAddEnabled() const override;
    bool IsMoveCaptionUpEnabled() const override;
    bool IsMoveCaptionDownEnabled() const override;
    int GetNumberOfCaptionsUsed() const override;
    std::vector<STabCaptionData> GetTabCaptionsStepDataForUI() const override;
    STabCaptionSettingsForPreview GetTabCaptionsSettingsForPreview(
        const STableSelectionIndex& selection) const override;
    STabCaptionData GetTabCaptionsStepDataForSelection(const STableSelectionIndex& selection) const override;
    void ResetToDefault() override;
    bool CommitSettingsToDataModel() override;
    bool RollbackSession() override { return true; }

    // For tests and the dialog: the working setting and the tab pages.
    const CDataTypeTabCaption& TabCaption() const { return *m_tabCaption; }
    const std::vector<SPageRangeAndMediaInfo>& TabPages() const { return m_vPageMediaInfo; }

    // The clamp of the numeric setters: value when in range; else min or
    // max, except that a value which, scaled up by as many digits as max has
    // less one, would land in range stays as it is (a first digit typed).
    static int ValidateValue(int value, int min, int max);
    // A caption as the table shows it on one line: "¬" as "\¬", a line
    // break as "¬".
    static std::wstring DisplayForm(const std::wstring& text);

private:
    void BuildTabPageList(const std::wstring& serializedPageProgram);
    std::wstring Text(const char* id) const;
    STabCaptionData Row(const std::vector<std::wstring>& captions, int k, bool raw) const;
    // The sheet length in points of a tab page's medium.
    int SheetLengthInPoints(const TLQ550_CMedia& media) const;

    IDataModel& m_rDataModel;
    const ITranslate& m_rTranslate;
    ISystemCapabilities* m_pCapabilities;
    std::unique_ptr<CDataTypeTabCaption> m_tabCaption;
    std::wstring m_strSerializedTabCaption;
    STableSelectionIndex m_selection;
    std::vector<SPageRangeAndMediaInfo> m_vPageMediaInfo;
};
