// How one tab caption is drawn: text, font and layout along the tab. Codes
// as in TabCaptionServices (alignment 0 top, 1 centre, 2 bottom; rotation 0
// vertical glyph forms, 1 turned by 90 degrees, 2 turned by 270 degrees).
#pragma once

#include <string>

class TabCaptionPreviewSettings
{
public:
    // Empty text, the default font, alignment, rotation, size and margin.
    static TabCaptionPreviewSettings initWithDefaultSettings();
    // The defaults with the given text; a null text throws PlatformException
    // ("InternalInconsistencyException", "CaptionText string is nil").
    static TabCaptionPreviewSettings initWithCaptionText(const std::wstring* captionText);

    // A carriage return and line feed separates a second line.
    const std::wstring& captionText() const { return m_captionText; }
    void setCaptionText(const std::wstring& text) { m_captionText = text; }
    const std::wstring& fontName() const { return m_fontName; }
    void setFontName(const std::wstring& name) { m_fontName = name; }
    int tabAlignment() const { return m_tabAlignment; }
    void setTabAlignment(int alignment) { m_tabAlignment = alignment; }
    int tabRotation() const { return m_tabRotation; }
    void setTabRotation(int rotation) { m_tabRotation = rotation; }
    // Bold, italic and the indent are carried for the dialog; the drawing
    // does not use them.
    bool boldFont() const { return m_boldFont; }
    void setBoldFont(bool bold) { m_boldFont = bold; }
    bool italicFont() const { return m_italicFont; }
    void setItalicFont(bool italic) { m_italicFont = italic; }
    int topBottomIndent() const { return m_topBottomIndent; }  // mm
    void setTopBottomIndent(int mm) { m_topBottomIndent = mm; }
    int fontSize() const { return m_fontSize; }  // points
    void setFontSize(int points) { m_fontSize = points; }
    // Millimetres; moves the text across the tab.
    int margin() const { return m_margin; }
    void setMargin(int mm) { m_margin = mm; }

private:
    TabCaptionPreviewSettings() = default;

    std::wstring m_captionText;
    std::wstring m_fontName;
    int m_tabAlignment = 1;
    int m_tabRotation = 1;
    bool m_boldFont = false;
    bool m_italicFont = false;
    int m_topBottomIndent = 0;
    int m_fontSize = 12;
    int m_margin = 0;
};
