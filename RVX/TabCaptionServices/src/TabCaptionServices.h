// Fixed knowledge about tab captions shared by the filter and the dialog:
// default layout, the readings of the stored rotation and alignment, and the
// geometry that places a caption on the tab strip of a tab sheet.
//
// A tab sheet has a strip at its right edge divided into a set of equal tabs
// along the sheet's length; tab 1 is the topmost. Lengths are PostScript
// points unless a name says otherwise; indents and margins are millimetres.
#pragma once

#include <string>

class TabCaptionServices
{
public:
    TabCaptionServices() = default;
    ~TabCaptionServices() = default;

    // Alignment codes: 0 top, 1 centre, 2 bottom. Rotation codes: 0 vertical
    // glyph forms, 1 turned by 90 degrees, 2 turned by 270 degrees.
    static int GetDefaultTabAlignment() { return 1; }
    static int GetDefaultTabRotation() { return 1; }
    static bool IsTabCaptionBoldDefault() { return false; }
    static bool IsTabCaptionItalicDefault() { return false; }
    static int GetDefaultTabCaptionSetSize() { return 5; }
    static int GetDefaultTabCaptionTopBottomIndent() { return 0; }
    static int GetDefaultTabCaptionFontSize() { return 12; }
    // The caption font sizes the dialog offers, in points. The filter draws
    // a job's size brought within them, as the dialog does: the drawing
    // library refuses a negative size and fails on a huge one.
    static constexpr int kMinFontSize = 8, kMaxFontSize = 28;
    static int GetDefaultTabCaptionMargin() { return 0; }
    static bool IsTabCaptionTrueFontDefault() { return false; }
    static bool IsTabCaptionPrintOnBackDefault() { return false; }
    static bool IsTabCaptionPrintOnFrontDefault() { return true; }
    static int GetTabCaptionCharsetDefault() { return 0; }
    static int GetTabCaptionSelectedFontDefault() { return 0; }
    static std::wstring GetDefaultTabCaptionFont() { return L"Courier"; }
    static std::wstring GetDefaultTabCaptionText() { return std::wstring(); }

    // The rotation and alignment codes of a whole tab captions value given as
    // JSON text. A text that does not read leaves the defaults (1 and 1).
    static int GetTabRotation(const std::wstring& tabCaptionJson);
    static int GetTabAlignment(const std::wstring& tabCaptionJson);

    // Stored button identifiers to codes; unknown identifiers give 1.
    static int RotationCodeOf(int storedRotation);
    static int AlignmentCodeOf(int storedAlignment);

    // Left edge of the tab strip.
    static int GetTranslateXInPSPoints(int sheetWidth);
    // Height of one tab of the set. A set size below 1 counts as 1.
    static int GetSingleTabHeightInPSPoints(int sheetLength, int setSize, int indentMm);
    // Vertical place of a tab's caption; tab numbers beyond the set size
    // wrap to the start of the set. A set size below 1 counts as 1.
    static int GetTranslateYInPSPoints(int sheetLength, int tabNumber, int setSize, int indentMm);
    // Length of the text area of one tab; the sheet length in 0.1 mm.
    static int GetTabTextAreaHeightInPSPoints(int sheetLengthTenthMm, int setSize);
    static int GetTabTextAreaHeightInPSPoints(int sheetLength, int setSize, int indentMm);

    // A media length in 0.1 mm as whole points (the integer part).
    static int TenthMmToPoints(int tenthMm);
};
