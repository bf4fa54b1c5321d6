/*
 * Runs the configuration pane: an auto-detect box, a row of choices per configuration module, and
 * buttons that open the configure and about dialogs. The module rows are built once from the
 * model's ConfigurationModules group, refreshed from it by updateUI and sent back as one
 * dictionary by changeCurrentConfiguration, both when the pane is left and before printing. While
 * AutoDetect is Yes the rows are disabled and a refused commit does not keep the user in the pane.
 * shouldPrint adds the accounting check and the preset save, and stops the job if either fails. A
 * dialog controller is created for its modal run and released right after it.
 */
#include "ConfigurationPDE.h"

#include "Controls.h"
#include "GuardedAction.h"
#include "MacDataModelInterface.h"
#include "PPDSettings.h"
#include "PrintSettings.h"
#include "Translation.h"
#include "UIServices.h"

const PaneDescription TLQ550_ConfigurationPDE::kDescription = {
    "Configuration",      "IDS_CONFIGURATION",
    "IDS_CONFIGURATION",  "com.vek.rvx.pde.ConfigurationKind",
    "Configuration",      "ConfigurationPDE",
    "configuration.html", true,
    "configuration.",     false};

namespace
{

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"configurationView", {0, 0, 540, 300}}, {"buttonsView", {0, 250, 540, 40}}, {"configureButton", {20, 6, 140, 28}},
    {"aboutButton", {170, 6, 140, 28}},      {"autoDetect", {0, 0, 460, 30}},    {"autoDetectButton", {0, 4, 420, 22}},
};

// A missing bridge and a missing key both read as an empty string, so callers can compare with
// "Yes" without a null check and get false.
std::string Value(MacDataModelInterface* bridge, const std::string& key)
{
    return bridge ? bridge->TryGetDataItemforKey(key).value_or(std::string()) : std::string();
}

}  // namespace

TLQ550_ConfigurationPDE::~TLQ550_ConfigurationPDE() = default;

ui::BuiltView TLQ550_ConfigurationPDE::loadInterface()
{
    ui::ViewBuilder builder(kSizes);
    auto root = builder.makeRoot("configurationView");
    // The strip covers y 250 to 290 of a 300 point root. With y running up, that puts the buttons
    // at the top of the pane.
    auto buttons = builder.make<ui::View>("buttonsView", root.get());
    builder.make<ui::Button>("configureButton", buttons.get(), "IDS_CONFIGURE")->setAction([this](ui::Control&) {
        RunGuarded(logger(), "OnClickConfigure", [this] { OnClickConfigure(); });
    });
    builder.make<ui::Button>("aboutButton", buttons.get(), "IDS_ABOUT")->setAction([this](ui::Control&) {
        RunGuarded(logger(), "OnClickAbout", [this] { OnClickAbout(); });
    });
    // Made without a parent, unlike the button strip, because featureSubViews hands this view out
    // on its own under IDD_FEA_AUTODETECT.
    auto autoDetect = builder.make<ui::View>("autoDetect", nullptr);
    builder.make<ui::CheckBox>("autoDetectButton", autoDetect.get(), "IDS_AUTODETECT_CONFIGURATION")
        ->setAction([this](ui::Control& sender) {
            RunGuarded(logger(), "OnSelectChangeAutoDetect", [&] { OnSelectChangeAutoDetect(sender); });
        });
    return builder.finish();
}

// Returns the auto-detect view first, then one entry per module row. The module rows share a
// single feature id, so a caller must not use the id as a unique key.
std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> TLQ550_ConfigurationPDE::featureSubViews()
{
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> views = {
        {"IDD_FEA_AUTODETECT", interface().outlets.at("autoDetect")}};
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    // The rows of the first request stay: later requests neither add nor rebuild them.
    if (!m_modulesBuilt && bridge && bridge->IsValidFeature("IDD_FEA_CONFIG_MODULES", description().paneName))
    {
        // Set before the group is read, so an empty or absent answer also counts as the first
        // request and is not asked for again here.
        m_modulesBuilt = true;
        const auto rows = bridge->TryGetDynamicItemsforGroupKey("ConfigurationModules");
        for (const auto& row : rows.value_or(std::vector<std::pair<std::string, MacViewModelDynamicItem>>()))
        {
            const PlatformDictionary& properties = row.second.propertyBag;
            std::vector<std::string> values;
            // Values are numbered keys in the same bag as other properties, so count() is an upper
            // limit. A bag with 0_VALUE, 1_VALUE and CURRENT_KEY has a count of 3: the loop finds
            // two values and skips the missing 2_VALUE.
            for (size_t i = 0; i < properties.count(); ++i)
            {
                std::string value;
                if (properties.TryGetString(std::to_string(i) + "_VALUE", value))
                    values.push_back(value);
            }
            // A module without values gets no row, and is therefore also absent from what
            // changeCurrentConfiguration commits.
            if (values.empty())
                continue;
            m_moduleControllers.emplace_back(new TLQ550_ConfigurationModuleViewController(
                row.second.title, values, pdePrintSettings().translation()));
            std::string current;
            properties.TryGetString("CURRENT_KEY", current);
            m_moduleControllers.back()->setSelectedValue(current);
        }
    }
    for (const auto& row : m_moduleControllers)
        views.emplace_back("IDD_FEA_CONFIG_MODULES", row->view());
    return views;
}

void TLQ550_ConfigurationPDE::updateUI()
{
    if (!interface().root)
        return;
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    // Without a bridge both Value calls in this method give an empty string: the box ends up
    // unticked and disabled, and the rows enabled.
    const bool autoDetect = Value(bridge, "AutoDetect") == "Yes";
    auto button = interface().outlet<ui::CheckBox>("autoDetectButton");
    button->setState(autoDetect ? 1 : 0);
    for (const auto& row : m_moduleControllers)
        row->setEnabled(!autoDetect);
    button->setEnabled(Value(bridge, "EnableSNMP") == "Yes");
    if (!bridge)
        return;
    const auto rows = bridge->TryGetDynamicItemsforGroupKey("ConfigurationModules");
    for (const auto& row : rows.value_or(std::vector<std::pair<std::string, MacViewModelDynamicItem>>()))
    {
        // Rows are paired by title, not by position, since modules without values have no row and
        // the two lists can differ in length. A group item with no matching row is passed over.
        for (const auto& module : m_moduleControllers)
        {
            if (module->moduleName() != row.second.title)
                continue;
            std::string current;
            row.second.propertyBag.TryGetString("CURRENT_KEY", current);
            module->setSelectedValue(current);
            break;
        }
    }
}

// Returns false without a bridge, true when there are no rows, and otherwise the model's own
// answer to the commit.
bool TLQ550_ConfigurationPDE::changeCurrentConfiguration()
{
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    if (!bridge)
        return false;
    // Without rows (the view never built, or no modules to show) there is
    // nothing to commit: committing no rows would take every module out.
    if (m_moduleControllers.empty())
        return true;
    PlatformDictionary choices;
    for (const auto& row : m_moduleControllers)
        choices.setString(row->moduleName(), row->selectedValue());
    // The rows go in a single call, so the answer covers the whole set of modules and not just one
    // of them.
    return bridge->TrySetDynamicItems(choices, "ConfigurationModules");
}

// The commit is itself the validation. A true result means that the rows have been handed over and
// accepted, or that there was nothing to commit; a false one has already been shown to the user.
bool TLQ550_ConfigurationPDE::validateAndAlert()
{
    if (changeCurrentConfiguration())
        return true;
    ui::AlertRecord alert;
    alert.messageText = "Invalid configuration";
    alert.informativeText = "Please fill in a valid configuration";
    alert.buttons = {"OK"};
    ui::RunAlert(alert);
    return false;
}

bool TLQ550_ConfigurationPDE::shouldHide()
{
    try
    {
        // While the printer decides, the rows cannot be changed: refusing would
        // hold the user in the pane for good. The model keeps its configuration
        // (an unusable report is refused and logged where it arrives).
        if (Value(pdePrintSettings().dataModelInterface(), "AutoDetect") == "Yes")
        {
            if (!changeCurrentConfiguration())
                logger().info("Leaving with the detected configuration unchanged.");
        }
        else if (!validateAndAlert())
        {
            // Refusing here skips the base class, so its own handling of leaving the pane does not
            // run until the rows are accepted.
            return false;
        }
    }
    catch (const std::exception& e)
    {
        // After an exception the method carries on to the base class instead of refusing, so a
        // failing model cannot lock the user into the pane.
        logger().error("shouldHide failed: %s", e.what());
    }
    return TLQ550_PDEPane::shouldHide();
}

bool TLQ550_ConfigurationPDE::enforceAccountingId()
{
    // An absent id and an empty one are treated alike. The false result makes shouldPrint give up
    // the job.
    if (!pdePrintSettings().printSettingsFromDataModelForKey("AccountingId").value_or(std::string()).empty())
        return true;
    ui::AlertRecord alert;
    alert.messageText = pdePrintSettings().translation().getTranslationForStringId("IDS_ACCOUNTING_BUTTON_REQUIRED");
    alert.buttons = {pdePrintSettings().translation().getTranslationForStringId("IDS_OK")};
    ui::RunAlert(alert);
    return false;
}

bool TLQ550_ConfigurationPDE::shouldPrint()
{
    // Bound outside the try block because the failure path below still needs it to clear the
    // printing flag and to translate the alert.
    TLQ550_PrintSettings& settings = pdePrintSettings();
    try
    {
        changeCurrentConfiguration();
        const TLQ550_PPDSettings ppd(pdePluginCallback());
        // Comes before the accounting steps, so that the id check and the AccountingEnabled write
        // work on the restored settings.
        if (!settings.isInDriverPDE())
            settings.RestoreSettingsFromPreset();
        std::string accounting = "No";
        if (ppd.accountingEnabled())
        {
            accounting = "Yes";
            // Leaves directly, past the could-not-save alert: enforceAccountingId has shown its
            // own message, and the printing flag has not been raised yet.
            if (!enforceAccountingId())
                return false;
        }
        // Written in both cases, so that a Yes left by an earlier job is replaced with No once
        // accounting is off.
        settings.updatePrintSettingsToDataModel(accounting, "AccountingEnabled");
        // Raised before the save. It stays raised on success, and is lowered below when the save
        // returns false or throws.
        settings.setIsAlreadyPrinting(true);
        if (settings.SaveSettingsToPreset())
            return true;
    }
    catch (const std::exception& e)
    {
        logger().error("shouldPrint failed: %s", e.what());
    }
    // Printing on would send the job without its driver settings.
    settings.setIsAlreadyPrinting(false);
    ui::AlertRecord alert;
    alert.messageText = settings.translation().getTranslationForStringId("IDS_COULD_NOT_SAVE");
    alert.buttons = {settings.translation().getTranslationForStringId("IDS_OK")};
    ui::RunAlert(alert);
    return false;
}

void TLQ550_ConfigurationPDE::OnSelectChangeAutoDetect(ui::Control& sender)
{
    if (&sender != interface().outlet<ui::CheckBox>("autoDetectButton").get())
        return;
    TLQ550_PrintSettings& settings = pdePrintSettings();
    MacDataModelInterface* bridge = settings.dataModelInterface();
    if (!bridge)
        return;
    if (static_cast<ui::CheckBox&>(sender).state() == 1)
    {
        // The model is told before the connection restarts, so whatever reads AutoDetect from then
        // on sees Yes. StopBidi comes first so that a running exchange ends before networking is
        // set up anew.
        settings.updatePrintSettingsToDataModel("Yes", "AutoDetect");
        bridge->StopBidi();
        bridge->InitNetworking();
        bridge->StartBidi();
    }
    else
    {
        settings.updatePrintSettingsToDataModel("No", "AutoDetect");
        bridge->StopBidi();
    }
}

// The translation is passed by address, so the print settings must outlive the dialog that uses
// this context. The bridge is passed on as it is, null included.
ConfigurationDialogContext TLQ550_ConfigurationPDE::DialogContext()
{
    ConfigurationDialogContext context;
    context.bridge = pdePrintSettings().dataModelInterface();
    context.translation = &pdePrintSettings().translation();
    context.bundle = pdePrintSettings().bundleForDriver();
    return context;
}

void TLQ550_ConfigurationPDE::OnClickConfigure()
{
    ui::IModalRunner* modal = ui::CurrentUIServices().modal;
    // A controller that is still set means the dialog is open, so a further click is ignored
    // instead of replacing the controller in use.
    if (!modal || m_configureController)
        return;
    m_configureController.reset(new TLQ550_ConfigureController(this, DialogContext()));
    // The release below relies on this call returning only after EndDialog has stopped the modal
    // session.
    modal->runModalForWindow(m_configureController->window());
    // Released only now: its handler ran inside the dialog's own action.
    m_configureController.reset();
}

void TLQ550_ConfigurationPDE::OnClickAbout()
{
    ui::IModalRunner* modal = ui::CurrentUIServices().modal;
    if (!modal || m_aboutController)
        return;
    m_aboutController.reset(new TLQ550_AboutController(this, DialogContext()));
    modal->runModalForWindow(m_aboutController->window());
    m_aboutController.reset();
}

// Shared ending of both dialogs: stops the modal session, then closes the window. It leaves the
// controller alone, since the OnClick method that opened the dialog still holds it and resets it
// once the modal call returns.
void TLQ550_ConfigurationPDE::EndDialog(ui::WindowController& controller)
{
    if (ui::IModalRunner* modal = ui::CurrentUIServices().modal)
        modal->stopModal();
    controller.window().close();
}

void TLQ550_ConfigurationPDE::ConfigureControllerDidPressOK(TLQ550_ConfigureController& controller)
{
    EndDialog(controller);
}

void TLQ550_ConfigurationPDE::ConfigureControllerDidPressCancel(TLQ550_ConfigureController& controller)
{
    EndDialog(controller);
}

void TLQ550_ConfigurationPDE::AboutControllerDidPressOK(TLQ550_AboutController& controller)
{
    EndDialog(controller);
}
