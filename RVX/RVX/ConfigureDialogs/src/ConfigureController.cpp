/*
 * Edits three connection settings directly in the model and uses a snapshot to undo them.
 * windowDidLoad records the values at opening and fills the controls; the check box and text
 * handlers then write each edit through the bridge and set m_bidiSettingsChanged. okAction has
 * nothing left to save and only looks at that flag to decide on a restart, while cancelAction
 * compares the model with the snapshot and writes back what differs. Both end by telling the
 * delegate.
 */
#include "ConfigureController.h"

#include "Controls.h"
#include "GuardedAction.h"
#include "MacDataModelInterface.h"
#include "TranslateExtension.h"
#include "Translation.h"

namespace
{

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"mainView", {0, 0, 440, 190}},
    {"enableSNMP", {20, 148, 400, 22}},
    {"hostnameLabel", {20, 112, 150, 22}},
    {"hostname", {180, 112, 240, 22}},
    {"snmpCommunityNameLabel", {20, 78, 150, 22}},
    {"snmpCommunityName", {180, 78, 240, 22}},
    {"cancelButton", {230, 16, 90, 28}},
    {"okButton", {330, 16, 90, 28}},
};

// The keys the dialog writes, with what a key the model gives no value for
// counts as: SNMP off, no host, no community.
const std::pair<const char*, const char*> kConnectionKeys[] = {
    {"EnableSNMP", "No"}, {"HostName", ""}, {"SNMPCommunityName", ""}};

}  // namespace

TLQ550_ConfigureController::TLQ550_ConfigureController(ConfigureControllerDelegate* delegate,
                                                       const ConfigurationDialogContext& context)
    : m_delegate(delegate), m_context(context)
{
}

std::unique_ptr<ui::Window> TLQ550_ConfigureController::loadWindow()
{
    ui::ViewBuilder builder(kSizes);
    auto mainView = builder.makeRoot("mainView");
    auto snmp = builder.make<ui::CheckBox>("enableSNMP", mainView.get(), "IDS_ENABLE_SNMP");
    snmp->setAction([this](ui::Control&) {
        RunGuarded(m_logger, "onSelectChangeEnableSnmp", [this] { onSelectChangeEnableSnmp(); });
    });
    for (const char* label : {"hostnameLabel", "snmpCommunityNameLabel"})
    {
        auto field = builder.make<ui::TextField>(label, mainView.get());
        field->setEditable(false);
        // The name is wrapped in a std::string so that its characters are compared, not two
        // pointers. The field holds a string id until windowDidLoad translates the view.
        field->setStringValue(std::string(label) == "hostnameLabel" ? "IDS_PRINTER_HOST_NAME"
                                                                    : "IDS_SNMP_COMMUNITY_NAME");
    }
    for (const char* name : {"hostname", "snmpCommunityName"})
    {
        auto field = builder.make<ui::TextField>(name, mainView.get());
        // Both text fields share this handler, so the edited field is passed along for
        // controlTextDidChange to tell them apart.
        field->setOnTextChange([this](ui::TextField& edited) {
            RunGuarded(m_logger, "controlTextDidChange", [&] { controlTextDidChange(edited); });
        });
    }
    auto cancel = builder.make<ui::Button>("cancelButton", mainView.get(), "IDS_CANCEL");
    cancel->setAction([this](ui::Control&) { RunGuarded(m_logger, "cancelAction", [this] { cancelAction(); }); });
    auto ok = builder.make<ui::Button>("okButton", mainView.get(), "IDS_OK");
    ok->setAction([this](ui::Control&) { RunGuarded(m_logger, "okAction", [this] { okAction(); }); });
    // Has to follow the last make call and precede windowDidLoad, which reaches the controls
    // through m_built.
    m_built = builder.finish();
    auto window = std::make_unique<ui::Window>(mainView->frame());
    window->setContentView(mainView);
    window->setDefaultButton(ok);
    window->setCancelButton(cancel);
    return window;
}

std::string TLQ550_ConfigureController::ConnectionValue(const std::string& key, const std::string& fallback) const
{
    // The fallback stands in for a missing bridge or value only; an empty string stored in the
    // model is returned as it is.
    return m_context.bridge ? m_context.bridge->TryGetDataItemforKey(key).value_or(fallback) : fallback;
}

void TLQ550_ConfigureController::windowDidLoad()
{
    m_bidiSettingsChanged = false;
    // Cleared before filling, because cancelAction pairs entry i with kConnectionKeys[i]; leftover
    // entries would break that match.
    m_valuesAtOpen.clear();
    for (const auto& key : kConnectionKeys)
        m_valuesAtOpen.emplace_back(key.first, ConnectionValue(key.first, key.second));
    MacDataModelInterface* bridge = m_context.bridge;
    std::optional<std::string> host = bridge ? bridge->TryGetDataItemforKey("HostName") : std::nullopt;
    std::optional<std::string> community = bridge ? bridge->TryGetDataItemforKey("SNMPCommunityName") : std::nullopt;
    if (host)
        m_built.outlet<ui::TextField>("hostname")->setStringValue(*host);
    if (community)
        m_built.outlet<ui::TextField>("snmpCommunityName")->setStringValue(*community);
    // Only the exact text "Yes" ticks the box; "No", a missing value or a missing bridge leaves it
    // off.
    const bool on = bridge && bridge->TryGetDataItemforKey("EnableSNMP").value_or("No") == "Yes";
    m_built.outlet<ui::CheckBox>("enableSNMP")->setState(on ? 1 : 0);
    // Both fields follow the check box, so the host name cannot be edited either while SNMP is
    // off.
    EnableTextFields(on);
    window().setTitle(m_context.translation->getTranslationForStringId("IDS_CONFIGURE"));
    translate(*m_built.root, *m_context.translation);
}

void TLQ550_ConfigureController::EnableTextFields(bool on)
{
    m_built.outlet<ui::TextField>("hostname")->setEnabled(on);
    m_built.outlet<ui::TextField>("snmpCommunityName")->setEnabled(on);
}

void TLQ550_ConfigureController::onSelectChangeEnableSnmp()
{
    const bool on = m_built.outlet<ui::CheckBox>("enableSNMP")->state() == 1;
    if (m_context.bridge)
        m_context.bridge->TrySetDataItems(
            PlatformDictionary({{"EnableSNMP", PlatformValue::String(on ? "Yes" : "No")}}));
    EnableTextFields(on);
    // The flag records that something was touched, not that it differs: ticking and unticking the
    // box restores the old value, yet OK still restarts communication.
    m_bidiSettingsChanged = true;
}

void TLQ550_ConfigureController::controlTextDidChange(ui::TextField& field)
{
    // The host name is not checked here: where it becomes a path or an
    // address, the printer communication refuses an unsafe one.
    const char* key = nullptr;
    // The fields are recognised by object identity, and the match selects the model key to write.
    if (&field == m_built.outlet<ui::TextField>("hostname").get())
        key = "HostName";
    if (&field == m_built.outlet<ui::TextField>("snmpCommunityName").get())
        key = "SNMPCommunityName";
    if (key && m_context.bridge)
        m_context.bridge->TrySetDataItems(PlatformDictionary({{key, PlatformValue::String(field.stringValue())}}));
    m_bidiSettingsChanged = true;
}

void TLQ550_ConfigureController::okAction()
{
    if (m_bidiSettingsChanged && m_context.bridge)
    {
        // The order matters: running communication is stopped before networking is set up again,
        // and it starts only after that, with the values the handlers have already written. If
        // nothing was touched, communication keeps running undisturbed.
        m_context.bridge->StopBidi();
        m_context.bridge->InitNetworking();
        m_context.bridge->StartBidi();
    }
    if (m_delegate)
        m_delegate->ConfigureControllerDidPressOK(*this);
}

void TLQ550_ConfigureController::cancelAction()
{
    // What was typed or ticked is taken back, in one change, so that the model
    // (and the next saved preset) agrees with the communication still running.
    PlatformDictionary restore;
    // Runs over the snapshot, so if the window was never loaded it is empty and nothing is
    // restored.
    for (size_t i = 0; i < m_valuesAtOpen.size(); ++i)
    {
        const std::string& key = m_valuesAtOpen[i].first;
        // If HostName had no value at opening, the snapshot holds ""; after "prn1" is typed the
        // two differ, and "" is written back. The key then has an empty value rather than none.
        if (ConnectionValue(key, kConnectionKeys[i].second) != m_valuesAtOpen[i].second)
            restore.setString(key, m_valuesAtOpen[i].second);
    }
    // Skipped when nothing differs, so cancelling an untouched dialog does not write to the model.
    if (m_context.bridge && restore.count() > 0)
        m_context.bridge->TrySetDataItems(restore);
    if (m_delegate)
        m_delegate->ConfigureControllerDidPressCancel(*this);
}
