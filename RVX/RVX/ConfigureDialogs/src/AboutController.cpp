/*
 * Builds a small window with two read-only text lines and an OK button, and fills it from three
 * sources: the model bridge, the translation and the bundle's Info.plist. Loading has two steps:
 * loadWindow creates the controls and stores them in m_built, then windowDidLoad looks them up
 * there to set their texts. OK changes nothing in the model; it is passed on to the delegate.
 */
#include "AboutController.h"

#include "BundleInfo.h"
#include "Controls.h"
#include "GuardedAction.h"
#include "MacDataModelInterface.h"
#include "TranslateExtension.h"
#include "Translation.h"

namespace
{

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"mainView", {0, 0, 420, 150}},
    {"printerString", {20, 100, 380, 22}},
    {"versionInfoString", {20, 64, 380, 22}},
    {"okButton", {310, 16, 90, 28}},
};

std::string ModelValue(MacDataModelInterface* bridge, const std::string& key)
{
    // A missing bridge and a key without a value both give an empty text, so the dialog still
    // opens with a blank line.
    if (!bridge)
        return std::string();
    return bridge->TryGetDataItemforKey(key).value_or(std::string());
}

std::shared_ptr<ui::TextField> Label(ui::ViewBuilder& builder, const char* name, ui::View* parent)
{
    auto field = builder.make<ui::TextField>(name, parent);
    field->setEditable(false);
    return field;
}

}  // namespace

TLQ550_AboutController::TLQ550_AboutController(AboutControllerDelegate* delegate,
                                               const ConfigurationDialogContext& context)
    : m_delegate(delegate), m_context(context)
{
}

std::unique_ptr<ui::Window> TLQ550_AboutController::loadWindow()
{
    ui::ViewBuilder builder(kSizes);
    auto mainView = builder.makeRoot("mainView");
    Label(builder, "printerString", mainView.get());
    Label(builder, "versionInfoString", mainView.get());
    auto ok = builder.make<ui::Button>("okButton", mainView.get(), "IDS_OK");
    ok->setAction([this](ui::Control&) { RunGuarded(m_logger, "okAction", [this] { okAction(); }); });
    // Comes after the last make call, because windowDidLoad finds its controls through m_built.
    m_built = builder.finish();
    auto window = std::make_unique<ui::Window>(mainView->frame());
    window->setContentView(mainView);
    window->setDefaultButton(ok);
    return window;
}

void TLQ550_AboutController::windowDidLoad()
{
    const TLQ550_Translation& translation = *m_context.translation;
    window().setTitle(translation.getTranslationForStringId("IDS_ABOUT_PRINTER_DRIVER"));
    m_built.outlet<ui::TextField>("printerString")
        ->setStringValue(ModelValue(m_context.bridge, "PrinterAboutDescription"));
    // With the texts "Version", "1.2" and "34" the line reads "Version: 1.2 (34)"; a missing build
    // number leaves empty brackets.
    const std::string version = translation.getTranslationForStringId("IDS_VERSION") + ": " +
                                ModelValue(m_context.bridge, "PrinterVersionNumber") + " (" +
                                BundleInfoValue(m_context.bundle, "CFBundleVersion").value_or(std::string()) + ")";
    m_built.outlet<ui::TextField>("versionInfoString")->setStringValue(version);
    translate(*m_built.root, translation);
}

void TLQ550_AboutController::okAction()
{
    // With a null delegate, OK does nothing.
    if (m_delegate)
        m_delegate->AboutControllerDidPressOK(*this);
}
