// The preview of one tab caption in the tab caption dialog: a schematic tab
// bank (the sheet's edge strip and one tab sticking out of it) and, inside
// the tab, the caption text drawn by the shared caption renderer, so that
// the preview's fit check and the filter's caption pages apply one rule.
//
// No screen exists: both axes count as 72 dpi, so one point of the caption
// is one point of the preview (scale 1). Views use points, y up.
#pragma once

#include <memory>
#include <string>

#include "Image.h"
#include "TabCaptionPreviewSettings.h"
#include "View.h"

class PlatformBundle;
typedef struct _cairo cairo_t;

// The tab's text area: white, with the caption drawn into a rectangle of
// the text area size at its origin.
class TLQ550_TabCaptionTextArea : public ui::View
{
public:
    explicit TLQ550_TabCaptionTextArea(ui::Rect frame = {});

    const TabCaptionPreviewSettings& captionPreviewSettings() const { return m_captionPreviewSettings; }
    // The size in points of the rectangle given to the renderer.
    ui::Size textAreaSize() const { return m_textAreaSize; }
    // Sets the frame, marks the view for redrawing, stores the settings and size.
    void setFrameAndTabCaptionSettings(const ui::Rect& frame, const TabCaptionPreviewSettings& settings,
                                       ui::Size actualTextAreaSize);
    // Scales the unit square of the view's own coordinates.
    void scaleUnitSquareToSize(ui::Size factors);
    ui::Size unitScale() const { return m_unitScale; }
    bool needsDisplay() const { return m_needsDisplay; }

    // True when the caption fits a text area of that size; draws nothing.
    bool validateCaptionWithSettings(const TabCaptionPreviewSettings& settings, ui::Size textAreaSize) const;
    // Fills dirty (own coordinates) white and draws the caption.
    void drawRect(cairo_t* context, const ui::Rect& dirty);

private:
    TabCaptionPreviewSettings m_captionPreviewSettings = TabCaptionPreviewSettings::initWithDefaultSettings();
    ui::Size m_textAreaSize;
    ui::Size m_unitScale{1, 1};
    bool m_needsDisplay = true;
};

class TabCaptionPreview : public ui::View
{
public:
    // The default text area size until the dialog sets one.
    static constexpr double kDefaultTextAreaWidth = 37.35039520263672;
    static constexpr double kDefaultTextAreaHeight = 140;

    // bundle (not owned, may be null) holds the cap images.
    explicit TabCaptionPreview(ui::Rect frame = {}, const PlatformBundle* bundle = nullptr);
    ~TabCaptionPreview() override;

    const TabCaptionPreviewSettings& previewSettings() const { return m_previewSettings; }
    void setPreviewSettings(const TabCaptionPreviewSettings& settings) { m_previewSettings = settings; }
    ui::Size textAreaSize() const { return m_textAreaSize; }
    void setTextAreaSize(ui::Size size) { m_textAreaSize = size; }
    TLQ550_TabCaptionTextArea& textArea() { return *m_textArea; }

    bool validateCaptionWithSettings(const TabCaptionPreviewSettings& settings, ui::Size textAreaSize) const;

    // Draws the tab bank into the rectangle r of the canvas, then the text area.
    void drawRect(ui::Canvas& canvas, const ui::Rect& r);
    // Draws the whole view into a new canvas of its size, kept as the last display.
    void display();
    const ui::Canvas* lastDisplay() const { return m_lastDisplay.get(); }
    // Writes the last display as PNG; false when there is none or writing fails.
    bool writePng(const std::string& path) const;

private:
    TabCaptionPreviewSettings m_previewSettings = TabCaptionPreviewSettings::initWithDefaultSettings();
    ui::Size m_textAreaSize{kDefaultTextAreaWidth, kDefaultTextAreaHeight};
    std::shared_ptr<TLQ550_TabCaptionTextArea> m_textArea;
    bool m_checkScale = false;
    double m_scaleFactorX = 1;
    double m_scaleFactorY = 1;
    std::shared_ptr<ui::Image> m_topCap;
    std::shared_ptr<ui::Image> m_bottomCap;
    std::unique_ptr<ui::Canvas> m_lastDisplay;
};
