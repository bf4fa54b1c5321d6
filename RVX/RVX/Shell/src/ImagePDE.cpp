#include "ImagePDE.h"

#include <cmath>

#include "Controls.h"
#include "DataModel.h"
#include "MacDataModelInterface.h"
#include "PrintSettings.h"
#include "StringServices.h"
#include "Translation.h"
#include "UIServices.h"

const PaneDescription TLQ550_ImagePDE::kDescription = {
    "Image", "IDS_IMAGETAB", "IDS_IMAGE", "com.vek.rvx.pde.ImageKind", "Image", "ImagePDE", "imagequality.html", true,
    "",      false};

namespace
{

const char kPrinterDefault[] = "Printer Default";
const char kCoverAndBody[] = "Cover And Body";

// Cover and body shift is made for perfect binding, and the rules undo it
// without: a configuration that binds no way can never take it.
bool OffersPerfectBinding(MacDataModelInterface* bridge)
{
    if (!bridge)
        return false;
    for (const char* location :
         {"PerfectBindLocationTop", "PerfectBindLocationBottom", "PerfectBindLocationLeft", "PerfectBindLocationRight"})
    {
        if (bridge->IsValidSettingValue(location, "Binding"))
            return true;
    }
    return false;
}

// Points, y up. A feature sub-view is fitted around its controls when it is
// stacked into the pane.
const ui::SizeEntry kSizes[] = {
    {"imageView", {0, 0, 540, 300}},
    {"halfTone", {0, 0, 460, 30}},
    {"halftoneLabel", {0, 5, 170, 17}},
    {"halftonePopup", {176, 0, 250, 26}},
    {"halfToneText", {0, 0, 460, 30}},
    {"halftoneTextLabel", {0, 5, 170, 17}},
    {"halftoneTextPopup", {176, 0, 250, 26}},
    {"halfToneGraphics", {0, 0, 460, 30}},
    {"halftoneGraphicsLabel", {0, 5, 170, 17}},
    {"halftoneGraphicsPopup", {176, 0, 250, 26}},
    {"resolution", {0, 0, 460, 30}},
    {"resolutionLabel", {0, 5, 170, 17}},
    {"resolutionPopup", {176, 0, 250, 26}},
    {"fattening", {0, 0, 460, 30}},
    {"fatteningLabel", {0, 5, 170, 17}},
    {"fatteningPopup", {176, 0, 250, 26}},
    {"minLineWidth", {0, 0, 460, 30}},
    {"minLineWidthLabel", {0, 5, 170, 17}},
    {"minLineWidthPopup", {176, 0, 250, 26}},
    {"colourMgmt", {0, 0, 460, 30}},
    {"colourMgmtLabel", {0, 5, 170, 17}},
    {"colourMgmtPopup", {176, 0, 250, 26}},
    {"imageShift", {0, 0, 460, 30}},
    {"imageShiftLabel", {0, 5, 170, 17}},
    {"imageShiftPopup", {176, 0, 250, 26}},
    {"imageShiftProperties", {176, -32, 120, 28}},
    {"imageQualityAdjust", {0, 0, 460, 110}},
    {"brightnessLabel", {0, 84, 170, 17}},
    {"brightness", {176, 60, 110, 42}},
    {"brightnessSlider", {296, 70, 160, 21}},
    {"contrastLabel", {0, 28, 170, 17}},
    {"contrast", {176, 4, 110, 42}},
    {"contrastSlider", {296, 14, 160, 21}},
};

// The model keeps brightness and contrast within these whole numbers.
constexpr double kMinAdjustment = -10;
constexpr double kMaxAdjustment = 10;

std::shared_ptr<ui::Matrix> MakeDefaultCustomMatrix(ui::ViewBuilder& b, const char* name, ui::View* parent)
{
    auto matrix = b.make<ui::Matrix>(name, parent, 2, 1);
    matrix->addCell({"IDS_DEFAULT", 0, true});
    matrix->addCell({"IDS_CUSTOM", 1, true});
    return matrix;
}

// The whole number a control reads from a text: its leading number, else 0.
int64_t WholeNumberOf(const std::optional<std::string>& text)
{
    int32_t number = 0;
    if (!text || !DataModel::TryParseLeadingNumber(stringToWString(*text), number))
        return 0;
    return number;
}

}  // namespace

TLQ550_ImagePDE::~TLQ550_ImagePDE() = default;

ui::BuiltView TLQ550_ImagePDE::loadInterface()
{
    ui::ViewBuilder b(kSizes);
    b.makeRoot("imageView");

    const RowSpec kPopupRows[] = {
        {"halfTone", "halftoneLabel", "IDS_FEA_HALFTONE", "halftonePopup"},
        {"halfToneText", "halftoneTextLabel", "IDS_FEA_HALFTONETEXT", "halftoneTextPopup"},
        {"halfToneGraphics", "halftoneGraphicsLabel", "IDS_FEA_HALFTONEGRAPHICS", "halftoneGraphicsPopup"},
        {"resolution", "resolutionLabel", "IDS_FEA_RESOLUTION", "resolutionPopup"},
        {"fattening", "fatteningLabel", "IDS_FEA_FATTENING", "fatteningPopup"},
        {"minLineWidth", "minLineWidthLabel", "IDS_FEA_MINLINEWIDTHADJUSTMENT", "minLineWidthPopup"},
        {"colourMgmt", "colourMgmtLabel", "IDS_FEA_COLOURMANAGEMENT", "colourMgmtPopup"},
        {"imageShift", "imageShiftLabel", "IDS_FEA_IMAGESHIFT", "imageShiftPopup"},
    };
    for (const RowSpec& row : kPopupRows)
        makeLabelledRow(b, row);
    auto properties = b.make<ui::Button>("imageShiftProperties", nullptr, "IDS_PROPERTIES");
    properties->setAction([this](ui::Control&) { OnClickImageShiftProperties(); });

    auto adjust = b.make<ui::View>("imageQualityAdjust", nullptr);
    makeLabel(b, "brightnessLabel", adjust.get(), "IDS_BRIGHTNESS");
    makeLabel(b, "contrastLabel", adjust.get(), "IDS_CONTRAST");
    MakeDefaultCustomMatrix(b, "brightness", adjust.get())->setAction([this](ui::Control& sender) {
        OnSelectChangeBrightness(static_cast<ui::Matrix&>(sender).selectedIndex());
    });
    MakeDefaultCustomMatrix(b, "contrast", adjust.get())->setAction([this](ui::Control& sender) {
        OnSelectChangeContrast(static_cast<ui::Matrix&>(sender).selectedIndex());
    });
    auto brightnessSlider = b.make<ui::Slider>("brightnessSlider", adjust.get());
    brightnessSlider->setRange(kMinAdjustment, kMaxAdjustment);
    brightnessSlider->setAction([this](ui::Control&) { OnSelectChangeBrightnessVal(); });
    auto contrastSlider = b.make<ui::Slider>("contrastSlider", adjust.get());
    contrastSlider->setRange(kMinAdjustment, kMaxAdjustment);
    contrastSlider->setAction([this](ui::Control&) { OnSelectChangeContrastVal(); });

    ui::BuiltView built = b.finish();
    for (PanePopup& popup : m_popups)
    {
        wirePopup(*built.outlet<ui::PopUpButton>(popup.outlet), popup, [this, &popup] { writePopupChoice(popup); });
    }
    // The properties button sits under the image shift popup, in its sub-view.
    built.outlets.at("imageShift")->addSubview(properties);
    return built;
}

std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> TLQ550_ImagePDE::featureSubViews()
{
    const auto& outlets = interface().outlets;
    return {{"IDD_FEA_HALFTONE", outlets.at("halfTone")},
            {"IDD_FEA_HALFTONETEXT", outlets.at("halfToneText")},
            {"IDD_FEA_HALFTONEGRAPHICS", outlets.at("halfToneGraphics")},
            {"IDD_FEA_RESOLUTION", outlets.at("resolution")},
            {"IDD_FEA_FATTENING", outlets.at("fattening")},
            {"IDD_FEA_MINLINEWIDTHADJUSTMENT", outlets.at("minLineWidth")},
            {"IDD_FEA_COLOURMANAGEMENT", outlets.at("colourMgmt")},
            {"IDD_FEA_IMAGESHIFT", outlets.at("imageShift")},
            {"IDD_FEA_BRIGHTNESS_CONTRAST", outlets.at("imageQualityAdjust")}};
}

TLQ550_PDEPane::PanePopup* TLQ550_ImagePDE::FindPopup(const std::string& key)
{
    for (PanePopup& popup : m_popups)
    {
        if (key == popup.key)
            return &popup;
    }
    return nullptr;
}

const TLQ550_PDEPane::ChoiceList& TLQ550_ImagePDE::choicesForKey(const std::string& key) const
{
    static const ChoiceList kNone;
    for (const PanePopup& popup : m_popups)
    {
        if (key == popup.key)
            return popup.choices;
    }
    return kNone;
}

std::string TLQ550_ImagePDE::selectionForKey(const std::string& key) const
{
    if (key == "Brightness")
        return m_selBrightness;
    if (key == "Contrast")
        return m_selContrast;
    for (const PanePopup& popup : m_popups)
    {
        if (key == popup.key)
            return popup.selection;
    }
    return std::string();
}

void TLQ550_ImagePDE::fillUIValues()
{
    for (PanePopup& popup : m_popups)
    {
        fillPopup(popup);
        if (popup.key == std::string("Image shift") && !OffersPerfectBinding(pdePrintSettings().dataModelInterface()))
            dropChoice(popup, kCoverAndBody);
        showPopup(popup);
    }
}

void TLQ550_ImagePDE::updateUIValues()
{
    TLQ550_PrintSettings& settings = pdePrintSettings();
    for (PanePopup& popup : m_popups)
    {
        readPopup(popup);
        showPopup(popup);
    }
    const std::optional<std::string> brightness = settings.printSettingsFromDataModelForKey("Brightness");
    m_selBrightness = brightness ? *brightness : "BrightnessDefault";
    m_selBrightnessVal = WholeNumberOf(settings.printSettingsFromDataModelForKey("BrightnessValue"));
    const std::optional<std::string> contrast = settings.printSettingsFromDataModelForKey("Contrast");
    m_selContrast = contrast ? *contrast : "ContrastDefault";
    m_selContrastVal = WholeNumberOf(settings.printSettingsFromDataModelForKey("ContrastValue"));
    if (auto slider = interface().outlet<ui::Slider>("brightnessSlider"))
        slider->setValue(static_cast<double>(m_selBrightnessVal));
    if (auto slider = interface().outlet<ui::Slider>("contrastSlider"))
        slider->setValue(static_cast<double>(m_selContrastVal));
}

void TLQ550_ImagePDE::updateUIState()
{
    const struct
    {
        const char* matrix;
        const char* slider;
        const std::string& selection;
        const char* defaultKeyword;
    } kAdjustments[] = {
        {"brightness", "brightnessSlider", m_selBrightness, "BrightnessDefault"},
        {"contrast", "contrastSlider", m_selContrast, "ContrastDefault"},
    };
    for (const auto& a : kAdjustments)
    {
        auto matrix = interface().outlet<ui::Matrix>(a.matrix);
        auto slider = interface().outlet<ui::Slider>(a.slider);
        if (!matrix || !slider)
            continue;
        const int row = a.selection == a.defaultKeyword ? 0 : 1;
        matrix->selectCellAtIndex(row);
        slider->setEnabled(row == 1);
    }
    if (auto properties = interface().outlet<ui::Button>("imageShiftProperties"))
    {
        const std::string& method = FindPopup("Image shift")->selection;
        properties->setEnabled(!method.empty() && method != kPrinterDefault);
    }
}

void TLQ550_ImagePDE::OnPopupChoice(PanePopup& popup)
{
    if (takePopupChoice(popup))
        writePopupChoice(popup);
}

void TLQ550_ImagePDE::OnSelectChangeHaltone()
{
    OnPopupChoice(*FindPopup("Halftone"));
}
void TLQ550_ImagePDE::OnSelectChangeHalftoneText()
{
    OnPopupChoice(*FindPopup("Halftone text"));
}
void TLQ550_ImagePDE::OnSelectChangeHalftoneGraphics()
{
    OnPopupChoice(*FindPopup("Halftone graphics"));
}
void TLQ550_ImagePDE::OnSelectChangeResolution()
{
    OnPopupChoice(*FindPopup("Resolution"));
}
void TLQ550_ImagePDE::OnSelectChangeColourMgmt()
{
    OnPopupChoice(*FindPopup("Colour management"));
}
void TLQ550_ImagePDE::OnSelectChangeImageShift()
{
    OnPopupChoice(*FindPopup("Image shift"));
}
void TLQ550_ImagePDE::OnSelectChangeFattening()
{
    OnPopupChoice(*FindPopup("Fattening"));
}
void TLQ550_ImagePDE::OnSelectChangeMinLineWidth()
{
    OnPopupChoice(*FindPopup("Minimum line width"));
}

void TLQ550_ImagePDE::OnMatrixRow(const char* key, const char* defaultKeyword, const char* customKeyword, int row,
                                  std::string& selection)
{
    if (row != 0 && row != 1)
        return;
    selection = row == 0 ? defaultKeyword : customKeyword;
    pdePrintSettings().updatePrintSettingsToDataModel(selection, key);
}

void TLQ550_ImagePDE::OnSelectChangeBrightness(int row)
{
    OnMatrixRow("Brightness", "BrightnessDefault", "BrightnessCustom", row, m_selBrightness);
}

void TLQ550_ImagePDE::OnSelectChangeContrast(int row)
{
    OnMatrixRow("Contrast", "ContrastDefault", "ContrastCustom", row, m_selContrast);
}

void TLQ550_ImagePDE::OnSelectChangeBrightnessVal()
{
    if (auto slider = interface().outlet<ui::Slider>("brightnessSlider"))
        m_selBrightnessVal = std::llround(slider->value());
    pdePrintSettings().updatePrintSettingsToDataModel(std::to_string(m_selBrightnessVal), "BrightnessValue");
}

void TLQ550_ImagePDE::OnSelectChangeContrastVal()
{
    if (auto slider = interface().outlet<ui::Slider>("contrastSlider"))
        m_selContrastVal = std::llround(slider->value());
    pdePrintSettings().updatePrintSettingsToDataModel(std::to_string(m_selContrastVal), "ContrastValue");
}

void TLQ550_ImagePDE::OnClickImageShiftProperties()
{
    const std::string method = FindPopup("Image shift")->selection;
    if (method.empty() || method == kPrinterDefault)
        return;
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    if (!bridge)
    {
        logger().error("The image shift dialog cannot be run: no settings model");
        return;
    }
    ImageShiftDialogContext context;
    context.bridge = bridge;
    context.translation = &pdePrintSettings().translation();
    runDialog(m_imageShiftController, method, this, context);
}

void TLQ550_ImagePDE::ImageShiftControllerDidPressOK(TLQ550_ImageShiftController& controller)
{
    endDialog(controller, true);
}

void TLQ550_ImagePDE::ImageShiftControllerDidPressCancel(TLQ550_ImageShiftController& controller)
{
    endDialog(controller, false);
}
