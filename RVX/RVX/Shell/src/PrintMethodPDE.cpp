/*
 * Runs the print dialog pane where the user picks a job's destination and types a job name. The
 * controls write straight to the data model through TrySetDataItems, with no separate commit step.
 * The way back has three steps: fillUIValues() builds the list of destinations, updateUIValues()
 * copies the current choices from the model into members, and updateUI() puts those members on the
 * controls. They need this order, because the later steps use what the earlier ones left behind.
 */
#include "PrintMethodPDE.h"

#include "Controls.h"
#include "GuardedAction.h"
#include "ImageWithVekExtension.h"
#include "MacDataModelInterface.h"
#include "PlatformBundle.h"
#include "PrintSettings.h"
#include "Translation.h"

const PaneDescription TLQ550_PrintMethodPDE::kDescription = {"Printing method",
                                                             "IDS_PRINTING_METHOD",
                                                             "IDS_PRINTING_METHOD",
                                                             "com.vek.rvx.pde.PrinterMethodKind",
                                                             "PrintMethod",
                                                             "PrintMethodPDE",
                                                             "printmethod.html",
                                                             true,
                                                             "",
                                                             false};

namespace
{

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"printerMethodView", {0, 0, 540, 300}},    {"waitingJobsView", {0, 0, 460, 52}},
    {"toWaitingJobsImageView", {0, 2, 48, 48}}, {"toWaitingJobsCheckBox", {60, 15, 380, 22}},
    {"workflowView", {0, 0, 460, 30}},          {"destinationLabel", {0, 4, 150, 22}},
    {"workFlowPopupButton", {160, 2, 300, 26}}, {"jobNameView", {0, 0, 460, 30}},
    {"jobNameLabel", {0, 4, 150, 22}},          {"jobNameTextField", {160, 4, 300, 22}},
};

// The model's settings for a log line, without the community name.
std::string DescribeForLog(PlatformDictionary settings)
{
    // The key is removed before the text is built. Another setting that must stay out of the log
    // needs its own removal here.
    settings.removeObjectForKey("SNMPCommunityName");
    return DescribeSettings(settings);
}

}  // namespace

ui::BuiltView TLQ550_PrintMethodPDE::loadInterface()
{
    // The names used below match the entries in kSizes, whose frames read x, y, width, height. The
    // popup starts at 160 and is 300 wide, so it ends at 460, the width of its row.
    ui::ViewBuilder builder(kSizes);
    builder.makeRoot("printerMethodView");
    // The three rows get no parent here; featureSubViews() hands them out separately.
    auto waiting = builder.make<ui::View>("waitingJobsView", nullptr);
    builder.make<ui::ImageView>("toWaitingJobsImageView", waiting.get());
    builder.make<ui::CheckBox>("toWaitingJobsCheckBox", waiting.get(), "IDS_TO_WAITINGJOBS")
        ->setAction([this](ui::Control&) {
            // The actions capture this, so the controls must not fire after the pane is destroyed.
            RunGuarded(logger(), "OnSelectChangeToWaitingJobs", [this] { OnSelectChangeToWaitingJobs(); });
        });
    auto workflow = builder.make<ui::View>("workflowView", nullptr);
    auto destination = builder.make<ui::TextField>("destinationLabel", workflow.get());
    destination->setEditable(false);
    destination->setStringValue("IDS_DESTINATION");
    builder.make<ui::PopUpButton>("workFlowPopupButton", workflow.get())->setAction([this](ui::Control& sender) {
        const ui::PopUpButton::Item* item = static_cast<ui::PopUpButton&>(sender).selectedItem();
        // The keyword is stored before OnSelectChangeWorkflow() runs, since that method sends the
        // member and does not look at the popup. With no item selected, the former keyword is sent
        // again.
        if (item)
            m_selectedWorkFlowItem = item->representedObject;
        RunGuarded(logger(), "OnSelectChangeWorkflow", [this] { OnSelectChangeWorkflow(); });
    });
    auto jobName = builder.make<ui::View>("jobNameView", nullptr);
    auto jobNameLabel = builder.make<ui::TextField>("jobNameLabel", jobName.get());
    jobNameLabel->setEditable(false);
    jobNameLabel->setStringValue("IDS_JOB_NAME");
    builder.make<ui::TextField>("jobNameTextField", jobName.get())->setOnTextChange([this](ui::TextField&) {
        RunGuarded(logger(), "controlTextDidChange", [this] { controlTextDidChange(); });
    });
    return builder.finish();
}

std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> TLQ550_PrintMethodPDE::featureSubViews()
{
    // Needs the finished interface: the outlet names are the ones loadInterface() gave to the
    // builder.
    return {{"IDD_FEA_PRINTMETHOD", interface().outlets.at("waitingJobsView")},
            {"IDD_FEA_PRINTMETHOD_DYNAMIC", interface().outlets.at("workflowView")},
            {"IDD_FEA_JOBNAME", interface().outlets.at("jobNameView")}};
}

// Builds pairs of keyword and title in a set order: the two fixed keywords, then the other valid
// destinations, then the dynamic boxes.
void TLQ550_PrintMethodPDE::fillUIValues()
{
    m_workFlowDictionary.clear();
    MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface();
    if (!bridge)
        return;
    const TLQ550_Translation& translation = pdePrintSettings().translation();
    const PlatformDictionary offered = bridge->ReturnValuesForDataModelKey("Destination");
    for (const char* keyword : {"scheduledJobs", "waitingJobs"})
    {
        std::string id;
        if (offered.TryGetString(keyword, id) && bridge->IsValidSettingValue(keyword, "Destination"))
            m_workFlowDictionary.emplace_back(keyword, translation.getTranslationForStringId(id));
    }
    for (const auto& entry : offered.entries())
    {
        const std::string& keyword = entry.first;
        // The loop above has already dealt with the two fixed keywords, so taking them again would
        // list them twice. Values that are not strings have no title to show.
        if (keyword == "scheduledJobs" || keyword == "waitingJobs" || !entry.second.isString())
            continue;
        if (bridge->IsValidSettingValue(keyword, "Destination"))
            m_workFlowDictionary.emplace_back(
                keyword, translation.getTranslationForStringId(entry.second.string().UTF8String()));
    }
    const auto boxes = bridge->TryGetDynamicItemsforGroupKey("destinations");
    for (const auto& row : boxes.value_or(std::vector<std::pair<std::string, MacViewModelDynamicItem>>()))
    {
        const std::string& title = row.second.title;
        // A title is translated only if it starts with "IDS_": "IDS_DESTINATION" is looked up,
        // while "Box 3" is shown as it is. A title shorter than four characters simply does not
        // match.
        const std::string text =
            title.compare(0, 4, "IDS_") == 0 ? translation.getTranslationForStringId(title) : title;
        // A box whose keyword is already listed only changes the title and keeps its place, so the
        // keyword is not offered twice.
        bool replaced = false;
        for (auto& entry : m_workFlowDictionary)
        {
            if (entry.first != row.first)
                continue;
            entry.second = text;
            replaced = true;
        }
        if (!replaced)
            m_workFlowDictionary.emplace_back(row.first, text);
    }
    // Without a view the list is still filled, because updateUIValues() compares against it; only
    // the popup is left out.
    if (!interface().root)
        return;
    auto popup = interface().outlet<ui::PopUpButton>("workFlowPopupButton");
    popup->removeAllItems();
    for (const auto& entry : m_workFlowDictionary)
    {
        ui::PopUpButton::Item item;
        item.title = entry.second;
        // The item carries the keyword beside the translated title, so selection works by keyword
        // and does not depend on the language.
        item.representedObject = entry.first;
        popup->addItem(item);
    }
}

void TLQ550_PrintMethodPDE::updateUIValues()
{
    const std::optional<std::string> destination = pdePrintSettings().printSettingsFromDataModelForKey("Destination");
    for (const auto& entry : m_workFlowDictionary)
    {
        // The popup's member follows the model only for a listed destination. If the model holds a
        // keyword that is not in the list, the popup keeps its former choice, while
        // m_selectedDestination below still takes the model's value.
        if (destination && entry.first == *destination)
            m_selectedWorkFlowItem = *destination;
    }
    if (m_selectedWorkFlowItem.empty())
        m_selectedWorkFlowItem = "scheduledJobs";
    m_selectedDestination = destination.value_or("scheduledJobs");
    m_selectedJobName = pdePrintSettings().printSettingsFromDataModelForKey("JobName").value_or(std::string());
}

void TLQ550_PrintMethodPDE::updateUI()
{
    if (!interface().root)
        return;
    const bool waiting = m_selectedDestination == "waitingJobs";
    interface().outlet<ui::CheckBox>("toWaitingJobsCheckBox")->setState(waiting ? 1 : 0);
    interface()
        .outlet<ui::ImageView>("toWaitingJobsImageView")
        ->setImage(imageNamedFromBundle(waiting ? "mailbox.png" : "nomailbox.png",
                                        PlatformBundle(pdePrintSettings().bundleForDriver())));
    auto popup = interface().outlet<ui::PopUpButton>("workFlowPopupButton");
    const int index = popup->indexOfItemWithRepresentedObject(m_selectedWorkFlowItem);
    // A negative index means that the keyword has no item in the popup; the selection then stays
    // as it is.
    if (index >= 0)
        popup->selectItemAtIndex(index);
    interface().outlet<ui::TextField>("jobNameTextField")->setStringValue(m_selectedJobName);
}

void TLQ550_PrintMethodPDE::willShow()
{
    // The test saves reading and formatting all settings when debug logging is off.
    if (logger().debugEnabled())
        logger().debug("Printsettings:\n %s",
                       DescribeForLog(pdePrintSettings().allPrintSettingsFromDataModel()).c_str());
    TLQ550_PDEPane::willShow();
}

void TLQ550_PrintMethodPDE::settingsDataModelDidupdate()
{
    // TLQ550_PrintSettings::DataModelDidUpdate() calls its observers in a plain loop. A standard
    // exception is caught here so that it neither stops that loop nor keeps the base class from
    // getting the notice.
    try
    {
        if (interface().root && isShown())
        {
            fillUIValues();
            logger().info("Data model updated:\n%s",
                          DescribeForLog(pdePrintSettings().allPrintSettingsFromDataModel()).c_str());
        }
    }
    catch (const std::exception& e)
    {
        logger().error("settingsDataModelDidupdate failed: %s", e.what());
    }
    TLQ550_PDEPane::settingsDataModelDidupdate();
}

void TLQ550_PrintMethodPDE::settingsUpdatedWithKey(const std::string& key, const std::string& value)
{
    logger().info("Setting updated with Key: \"%s\" Value: \"%s\" and Type: \"%s\"", key.c_str(), value.c_str(),
                  "string");
}

void TLQ550_PrintMethodPDE::SetDestination(const std::string& destination)
{
    // The popup and the check box both write through here. Without a data model the choice is
    // dropped silently.
    if (MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface())
        bridge->TrySetDataItems(PlatformDictionary({{"Destination", PlatformValue::String(destination)}}));
}

void TLQ550_PrintMethodPDE::OnSelectChangeWorkflow()
{
    SetDestination(m_selectedWorkFlowItem);
}

void TLQ550_PrintMethodPDE::OnSelectChangeToWaitingJobs()
{
    const bool on = interface().outlet<ui::CheckBox>("toWaitingJobsCheckBox")->state() == 1;
    // Clearing the box sends "scheduledJobs", whatever destination was set before the box was
    // ticked.
    SetDestination(on ? "waitingJobs" : "scheduledJobs");
}

void TLQ550_PrintMethodPDE::controlTextDidChange()
{
    // The whole text is written on a change, so clearing the field stores an empty job name.
    if (MacDataModelInterface* bridge = pdePrintSettings().dataModelInterface())
        bridge->TrySetDataItems(PlatformDictionary(
            {{"JobName",
              PlatformValue::String(interface().outlet<ui::TextField>("jobNameTextField")->stringValue())}}));
}
