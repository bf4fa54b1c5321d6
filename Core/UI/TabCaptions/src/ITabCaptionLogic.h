// The tab caption logic behind the tab caption dialog: a working copy of the
// job's tab caption setting, every edit the dialog offers with its enable
// rules, and the tab pages of the page programme to which the captions
// belong (caption k to the k-th tab page).
#pragma once

#include <string>
#include <vector>

// Fixed underlying types: any code may arrive, and unknown ones are ignored.
enum ETabAlignment : int
{
    TABALIGNMENT_TOP = 0,
    TABALIGNMENT_CENTER = 1,
    TABALIGNMENT_BOTTOM = 2
};

enum ETabRotation : int
{
    TABROTATION_VERTICAL = 0,
    TABROTATION_90 = 1,
    TABROTATION_270 = 2
};

// The selection in the caption table. iColumn 1: the caption cell of iRow is
// being edited; -1 none.
struct STableSelectionIndex
{
    int iRow = -1;
    int iColumn = -1;
};

// One row of the caption table.
struct STabCaptionData
{
    std::wstring strSerialNumber;  // counted from 1
    std::wstring strCaptionText;   // display form, or raw for the cell in edit
    std::wstring strPageRange;     // the label of the caption's tab page, or empty
};

// One tab page of the page programme.
struct SPageRangeAndMediaInfo
{
    std::wstring strPageRange;
    std::wstring strMedia;  // JSON text of the page's tab medium
};

// What the preview of one caption needs. Codes as ETabAlignment and
// ETabRotation; the text area in PostScript points.
struct STabCaptionSettingsForPreview
{
    std::wstring strCaptionText;
    std::wstring strFontName;
    int eTabAlignment = TABALIGNMENT_CENTER;
    int eTabRotation = TABROTATION_90;
    bool bBoldFont = false;
    bool bItalicFont = false;
    int iSetSize = 0;
    int iTopBottomIndent = 0;  // mm
    int iFontSize = 0;         // points
    int iMargin = 0;           // mm
    int iTextAreaWidth = 0;
    int iTextAreaHeight = 0;
};

// Results of ChangeCaptionText.
enum ETabCaptionTextResult
{
    TABCAPTION_TEXT_STORED = 0,
    TABCAPTION_TEXT_TOO_LONG = 1,
    TABCAPTION_TEXT_TOO_MANY_LINES = 2,
    TABCAPTION_TEXT_EMPTY = 3
};

class ITabCaptionLogic
{
public:
    virtual ~ITabCaptionLogic() = default;

    // The four numeric setters clamp to their ranges: set size 1-20, indent
    // 0-50 mm, margin -5-10 mm, font size 8-28 points (a first typed digit
    // that may still grow into the range is kept as typed).
    virtual void SetTabCycle(int value) = 0;
    virtual void SetTopBottomIndent(int value) = 0;
    // Codes outside the enumeration leave the setting unchanged.
    virtual void SetTextAlignment(ETabAlignment alignment) = 0;
    virtual void SetMargin(int value) = 0;
    virtual void SetTextRotation(ETabRotation rotation) = 0;
    // At most 40 characters are kept.
    virtual void SetFont(const std::wstring& fontName) = 0;
    virtual void SetFontSize(int value) = 0;

    // Caption list edits on the selected row; each does nothing when its
    // enable rule fails.
    virtual void MoveCaptionUp() = 0;
    virtual void MoveCaptionDown() = 0;
    virtual void DeleteCaption() = 0;
    virtual void AddCaption() = 0;
    // The text as typed in the selected caption's cell; an ETabCaptionTextResult.
    // Only a stored result changes the caption.
    virtual int ChangeCaptionText(const std::wstring& text) = 0;

    virtual void SetSelectedCaptionIndex(const STableSelectionIndex& selection) = 0;
    virtual STableSelectionIndex GetSelectedCaptionIndex() const = 0;

    // The cycle length of the one tab medium that all tab pages share, else 0.
    virtual int GetSetSizeForSeparatorLine() const = 0;
    virtual bool IsTabSetSizeEnabled() const = 0;
    virtual bool IsDeleteEnabled() const = 0;
    virtual bool IsDuplexTabAllowed() const = 0;
    virtual bool IsAddEnabled() const = 0;
    virtual bool IsMoveCaptionUpEnabled() const = 0;
    virtual bool IsMoveCaptionDownEnabled() const = 0;
    virtual int GetNumberOfCaptionsUsed() const = 0;
    virtual std::vector<STabCaptionData> GetTabCaptionsStepDataForUI() const = 0;
    virtual STabCaptionSettingsForPreview GetTabCaptionsSettingsForPreview(
        const STableSelectionIndex& selection) const = 0;
    virtual STabCaptionData GetTabCaptionsStepDataForSelection(const STableSelectionIndex& selection) const = 0;

    // Default setting; no row selected (the column stays).
    virtual void ResetToDefault() = 0;
    // Writes "SerializedTabCaptionDataType"; the model's answer.
    virtual bool CommitSettingsToDataModel() = 0;
    // Nothing to undo: edits never reached the model. True.
    virtual bool RollbackSession() = 0;
};
