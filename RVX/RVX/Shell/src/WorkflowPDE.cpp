/*
 * Edits the job's label, recipient, operator note and accounting fields, and writes the current
 * settings to a JDF ticket file. One table, kFields, ties each text field to its data-model key,
 * its label and its length limit, and building, refreshing and editing all walk it. An edit goes
 * straight into the data model; the model reaches the print session only when the host has the
 * pane save its values. featureSubViews decides whether accounting is offered and leaves a flag
 * that the ticket export reads later.
 */
#include "WorkflowPDE.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "Controls.h"
#include "GuardedAction.h"
#include "FieldFormatters.h"
#include "MacDataModelInterface.h"
#include "PPDSettings.h"
#include "PrintSettings.h"
#include "Translation.h"
#include "UIServices.h"
#include "ViewExtension.h"

const PaneDescription TLQ550_WorkflowPDE::kDescription = {
    "Workflow", "IDS_WORKFLOW", "IDS_WORKFLOW",  "com.vek.rvx.pde.workflow",
    "Workflow", "WorkflowPDE",  "workflow.html", false,
    "",         false};

namespace
{

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"workflowView", {0, 0, 540, 300}},
    {"saveTicketView", {0, 0, 460, 36}},
    {"saveTicketButton", {0, 4, 300, 28}},
    {"multipleQueueView", {0, 0, 460, 30}},
    {"mutlipleQueueLabel", {0, 4, 150, 22}},
    {"mutlipleQueueTextField", {160, 4, 300, 22}},
    {"recipientNameView", {0, 0, 460, 30}},
    {"recipientNameLabel", {0, 4, 150, 22}},
    {"recipientNameTextField", {160, 4, 300, 22}},
    {"operatorMessageView", {0, 0, 460, 30}},
    {"operatorMessageLabel", {0, 4, 150, 22}},
    {"operatorMessageTextField", {160, 4, 300, 22}},
    {"accountingView", {0, 0, 460, 96}},
    {"accountIdLabel", {0, 70, 150, 22}},
    {"accountIdTextField", {160, 70, 300, 22}},
    {"costCenterLabel", {0, 38, 150, 22}},
    {"costCenterTextField", {160, 38, 300, 22}},
    {"customLabel", {0, 6, 150, 22}},
    {"customTextField", {160, 6, 300, 22}},
};

// One editable line of the pane. The field and label names must also stand in kSizes, and the
// field must lead ParentOf to the view that holds the line.
struct FieldRow
{
    const char* field;
    const char* key;
    const char* label;
    const char* labelId;
    // Longest text accepted; 0 for no limit set by the pane.
    int32_t limit;
};

// The names are lookup keys, so their spelling has to match kSizes and ParentOf letter for letter,
// "mutlipleQueue" included. A limit of 12 lets an account id have twelve characters at most; the
// rows with 0 get no formatter.
const FieldRow kFields[] = {
    {"mutlipleQueueTextField", "Label", "mutlipleQueueLabel", "IDS_JOB_LABEL", 0},
    {"recipientNameTextField", "RecipientName", "recipientNameLabel", "IDS_RECIPIENT_NAME", 0},
    {"operatorMessageTextField", "OperatorNote", "operatorMessageLabel", "IDS_OPERATOR_NOTE", 0},
    {"accountIdTextField", "AccountingId", "accountIdLabel", "IDS_ACCOUNT_ID", 12},
    {"costCenterTextField", "AccountingCostCentre", "costCenterLabel", "IDS_COST_CENTRE", 40},
    {"customTextField", "AccountingCustom", "customLabel", "IDS_ACCOUNTING_CUSTOM", 255},
};

// The three accounting fields share one view and are covered by the last return. So is any name
// not listed above it: a new field with a view of its own needs its own case.
const char* ParentOf(const std::string& field)
{
    if (field == "mutlipleQueueTextField")
        return "multipleQueueView";
    if (field == "recipientNameTextField")
        return "recipientNameView";
    if (field == "operatorMessageTextField")
        return "operatorMessageView";
    return "accountingView";
}

// The user's cache folder stands in for the system's caches folder.
std::string CacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A variable that is set but empty counts as unset. With HOME as /home/u the result is then
    // /home/u/.cache.
    if (cache && *cache)
        return cache;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.cache";
}

}  // namespace

// Works in two stages: the first builder makes the root, the button and the four feature views,
// then each table row adds its label and field to the feature view it belongs to.
ui::BuiltView TLQ550_WorkflowPDE::loadInterface()
{
    ui::ViewBuilder builder(kSizes);
    auto root = builder.makeRoot("workflowView");
    auto saveTicket = builder.make<ui::View>("saveTicketView", nullptr);
    // The action runs inside RunGuarded under the pane's logger, as do the text changes below. It
    // captures the pane itself, so the pane must outlive the button.
    builder.make<ui::Button>("saveTicketButton", saveTicket.get(), "IDS_SAVE_CURRENT_SETTINGS_AS_JDF_TICKET")
        ->setAction([this](ui::Control&) { RunGuarded(logger(), "saveTicketDialog", [this] { saveTicketDialog(); }); });
    // Made without a parent: featureSubViews hands them out with their feature ids, and they are
    // not placed here.
    for (const char* view : {"multipleQueueView", "recipientNameView", "operatorMessageView", "accountingView"})
        builder.make<ui::View>(view, nullptr);
    ui::BuiltView built = builder.finish();
    for (const FieldRow& row : kFields)
    {
        // The feature views must be finished by now, since at() throws for a name that is not
        // among the outlets.
        ui::View* parent = built.outlets.at(ParentOf(row.field)).get();
        ui::ViewBuilder rowBuilder(kSizes);
        auto label = rowBuilder.make<ui::TextField>(row.label, parent);
        label->setEditable(false);
        // The label is given the string id, not a translated text.
        label->setStringValue(row.labelId);
        auto field = rowBuilder.make<ui::TextField>(row.field, parent);
        field->setOnTextChange([this](ui::TextField& edited) {
            RunGuarded(logger(), "controlTextDidChange", [&] { controlTextDidChange(edited); });
        });
        if (row.limit > 0)
        {
            auto formatter = std::make_shared<TLQ550_TextFieldFormatter>();
            formatter->setMaxNumberOfCharacters(row.limit);
            field->setFormatter(formatter);
        }
        // Each row has its own builder, so its outlets are merged into the pane's. Without this
        // updateUI and controlTextDidChange could not find the fields by name.
        for (auto& outlet : rowBuilder.finish().outlets)
            built.outlets.insert(outlet);
    }
    // The save button is always there, above the features.
    addSubViewVertically(root.get(), saveTicket, true);
    return built;
}

std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> TLQ550_WorkflowPDE::featureSubViews()
{
    const ui::BuiltView& built = interface();
    std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> views = {
        {"IDD_FEA_MULTIPLEQUEUES", built.outlets.at("multipleQueueView")},
        {"IDD_FEA_RECIPIENTNAME", built.outlets.at("recipientNameView")},
        {"IDD_FEA_OPERATORMESSAGE", built.outlets.at("operatorMessageView")},
    };
    // Cleared first, so the flag doesn't keep an earlier answer when accounting is no longer
    // enabled.
    m_AccountingEnabledFlag = false;
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    // Reads the settings of this pane's own callback through a temporary object, not through the
    // one the singleton holds.
    if (TLQ550_PPDSettings(pdePluginCallback()).accountingEnabled())
    {
        views.emplace_back("IDD_FEA_ACCOUNTING", built.outlets.at("accountingView"));
        // The view is offered as soon as the PPD enables accounting, but the flag also needs a
        // bridge that accepts the feature for this pane. saveTicketDialog writes the flag into the
        // ticket's settings.
        m_AccountingEnabledFlag = bridge && bridge->IsValidFeature("IDD_FEA_ACCOUNTING", description().paneName);
    }
    return views;
}

// Copies the data model's values into the fields and does nothing while there is no view or no
// bridge.
void TLQ550_WorkflowPDE::updateUI()
{
    if (!interface().root)
        return;
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    if (!bridge)
        return;
    for (const FieldRow& row : kFields)
    {
        const std::optional<std::string> value = bridge->TryGetDataItemforKey(row.key);
        // A key without a value leaves the field's text as it is; an empty value clears it.
        if (!value)
            continue;
        auto field = interface().outlet<ui::TextField>(row.field);
        if (row.limit > 0)
        {
            // The limit is in place before the new text is set.
            auto formatter = std::make_shared<TLQ550_TextFieldFormatter>();
            formatter->setMaxNumberOfCharacters(row.limit);
            field->setFormatter(formatter);
        }
        field->setStringValue(*value);
    }
}

// Finds the row by comparing the address of the edited control, then writes that one key. The
// other fields are not sent, so an edit can't overwrite their values in the model.
void TLQ550_WorkflowPDE::controlTextDidChange(ui::TextField& field)
{
    for (const FieldRow& row : kFields)
    {
        if (interface().outlet<ui::TextField>(row.field).get() != &field)
            continue;
        // Without a bridge the edit stays in the control only.
        if (MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface())
            bridge->TrySetDataItems(PlatformDictionary({{row.key, PlatformValue::String(field.stringValue())}}));
        return;
    }
}

bool TLQ550_WorkflowPDE::saveValuesAndReturnError(std::string* error)
{
    // Saved also while the job is being printed.
    if (pdePrintSettings().SaveSettingsToPreset())
        return true;
    // The caller may pass null when it wants no text.
    if (error)
        *error = "The print settings could not be saved.";
    return false;
}

bool TLQ550_WorkflowPDE::restoreValuesAndReturnError(std::string* error)
{
    // While the job is being printed nothing is restored, and that counts as success.
    bool restored = true;
    if (!pdePrintSettings().isAlreadyPrinting())
        restored = pdePrintSettings().RestoreSettingsFromPreset();
    // Runs after a failed restore too, so the fields show what the data model holds at that point.
    updateUI();
    if (!restored && error)
        *error = "The print settings could not be restored.";
    return restored;
}

// Asks for a file first, then brings the data model up to date and writes its ticket there.
// Leaving the panel without a path changes nothing.
void TLQ550_WorkflowPDE::saveTicketDialog()
{
    TLQ550_PrintSettings& settings = pdePrintSettings();
    ui::SavePanelRecord panel;
    panel.title = settings.translation().getTranslationForStringId("IDS_SAVE_CURRENT_SETTINGS_AS_JDF_TICKET");
    panel.directory = CacheFolder();
    panel.nameFieldValue = "default_ticket.jdf";
    panel.allowedFileTypes = {"jdf"};
    const std::optional<std::string> path = ui::RunSavePanel(panel);
    if (!path)
        return;
    // Fetched after the panel has closed, so no bridge pointer is held while the panel runs.
    MacDataModelInterface* bridge = settings.dataModelInterface();
    if (!bridge)
        return;
    // Without session settings the conversion starts from an empty dictionary instead of giving
    // up.
    PlatformDictionary values =
        bridge->GetDataItemsFromMacSettings(settings.printSettings().value_or(PlatformDictionary()));
    // Set after the conversion, so the pane's flag wins over a value the session may have
    // supplied.
    values.setString("AccountingEnabled", m_AccountingEnabledFlag ? "Yes" : "No");
    // Must come before getJDFTicket, which takes no settings and can only draw on what the bridge
    // already holds.
    settings.updatePrintSettingsToDataModel(values);
    const std::string ticket = bridge->getJDFTicket();
    // Binary mode writes the ticket's bytes unchanged, and an existing file is replaced rather
    // than extended.
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    if (out)
        out << ticket;
    // The first test catches a file that didn't open or a failed write; the flush pushes out
    // buffered bytes, so a full disk shows up here and not unnoticed when the stream closes.
    if (!out || !out.flush())
    {
        // Copied at once, because building the message may change errno.
        const int error = errno;
        ui::PresentError("The file \"" + *path + "\" couldn't be saved: " + std::strerror(error));
    }
}
