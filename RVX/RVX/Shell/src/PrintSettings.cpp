/*
 * Ties together the print dialog's session settings, the driver's data model and the panes that
 * observe both. instanceWithPDECallbackPluging() takes in the callback, the PPD facts and the
 * bundle, and then has the data model built, filled from system and session, and restored from the
 * preset. SaveSettingsToPreset() goes the other way, from model to session, and keeps a snapshot
 * that lets a later restore be skipped. Observers hear of session writes key by key, and of model
 * changes as a single notice. They all share one instance, so the callback set last serves
 * everyone.
 */
#include "PrintSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <exception>

#include "MacDataModelInterface.h"
#include "PDEPluginCallback.h"
#include "PPDSettings.h"
#include "PrintDialogCups.h"
#include "Translation.h"

namespace
{

// RestoreSettingsFromPreset() unpacks a preset key by key only if the session holds exactly this
// value under this key.
const char kMarkerKey[] = "MacDriverIdentifier";
const char kMarkerValue[] = "Classic64bit";

// The community name is a secret: its value never reaches the log.
std::string LoggableValue(const std::string& key, const std::string& value)
{
    // SaveSettingsToPreset() passes its keys through GetFQDNForKey(), so the name is looked for
    // anywhere in the key and not compared with the whole of it.
    return key.find("SNMPCommunityName") == std::string::npos ? value : std::string("(not shown)");
}

std::string ComputerName()
{
    char name[256] = {};
    // One byte less than the zeroed buffer is offered, so a name cut off at 255 characters still
    // ends in a null.
    if (gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return name;
}

std::string LoginName()
{
    const passwd* entry = getpwuid(getuid());
    // A user without a passwd entry gives an empty string. The result is a copy, because
    // getpwuid() may reuse its storage on the next call.
    return entry && entry->pw_name ? entry->pw_name : std::string();
}

}  // namespace

TLQ550_PrintSettings& TLQ550_PrintSettings::sharedInstance()
{
    // Never destroyed: panes and pollers may still reach it while the process ends.
    static TLQ550_PrintSettings* instance = nullptr;
    static std::once_flag created;
    // call_once keeps two threads that arrive together from creating an instance each.
    std::call_once(created, [] { instance = new TLQ550_PrintSettings(); });
    return *instance;
}

TLQ550_PrintSettings::TLQ550_PrintSettings() = default;
TLQ550_PrintSettings::~TLQ550_PrintSettings() = default;

TLQ550_LogToConsole& TLQ550_PrintSettings::Logger()
{
    // Created on first use, because dataModelInterface() logs before
    // instanceWithPDECallbackPluging() reaches its own call to Logger().
    if (!iLogger)
        iLogger.reset(new TLQ550_LogToConsole("PrintSettings"));
    return *iLogger;
}

TLQ550_PrintSettings& TLQ550_PrintSettings::instanceWithPDECallbackPluging(
    PDEPluginCallback* callback, std::shared_ptr<TLQ550_PPDSettings> ppdSettings, const std::string& driverBundle)
{
    // These three members must be set before dataModelInterface() runs, which reads the model name
    // and the bundle and, through printSettings(), the callback. The callback is a plain pointer
    // that is not owned here, so it must stay valid while it is set.
    iDriverBundle = driverBundle;
    iPDECallback = callback;
    iPPDSettings = std::move(ppdSettings);
    // An existing data model is kept, even if the PPD or the bundle is a different one now. Only
    // flushDataModel() makes room for a new one.
    if (!iModelInterface)
        dataModelInterface();
    if (!iTranslate)
        iTranslate.reset(new TLQ550_Translation());
    Logger();
    _presetLoadCompleted = false;
    if (iPPDSettings)
    {
        if (std::optional<std::string> model = iPPDSettings->modelName())
            WriteSessionSetting(kPrinterModelNameSetting, *model);
    }
    return *this;
}

// Returns the current data model or builds one. The result is null if the PPD gives no model name
// or if construction throws; nothing records the failure, so the next call tries again.
MacDataModelInterface* TLQ550_PrintSettings::dataModelInterface()
{
    if (iModelInterface)
        return iModelInterface.get();
    Logger().info("iModelInterface is nil, so creating it again!!");
    std::optional<std::string> model = iPPDSettings ? iPPDSettings->modelName() : std::nullopt;
    if (!model)
    {
        Logger().error("No printer model name in the PPD, so no data model.");
        return nullptr;
    }
    try
    {
        iModelInterface.reset(new MacDataModelInterface(*model, iDriverBundle, m_communication));
    }
    catch (const std::exception& e)
    {
        Logger().error("The data model for \"%s\" could not be created: %s", model->c_str(), e.what());
        return nullptr;
    }
    // From here on iModelInterface is set. RestoreSettingsFromPreset() calls dataModelInterface()
    // again and gets this object at once, with no second round of setup. If a step throws, the
    // remaining steps are dropped, but the model is still returned and later calls do not repeat
    // the setup.
    try
    {
        iModelInterface->SubscribeForDataModelUpdates([this] { DataModelDidUpdate(); });
        initializeDataModelWithOSSettings(printSettings().value_or(PlatformDictionary()));
        std::optional<std::string> host = iModelInterface->TryGetDataItemforKey("HostName");
        // The printer can only be asked for its state once its host is known.
        if (host && !host->empty())
            StartBidi();
        // Must come before the restore, which starts with ResetToDefaults(). In the other order
        // the preset's values would be saved as the defaults.
        iModelInterface->SaveCurrentSettingsAsDefault();
        RestoreSettingsFromPreset();
    }
    catch (const std::exception& e)
    {
        Logger().error("Setting up the data model failed: %s", e.what());
    }
    return iModelInterface.get();
}

void TLQ550_PrintSettings::flushDataModel()
{
    // Pointers obtained earlier from dataModelInterface() must not be used after this. The next
    // call to it builds and fills a new model.
    iModelInterface.reset();
}

TLQ550_Translation& TLQ550_PrintSettings::translation()
{
    if (!iTranslate)
        iTranslate.reset(new TLQ550_Translation());
    return *iTranslate;
}

// Needs an existing iModelInterface, which is used without a test.
void TLQ550_PrintSettings::commitHostnameToDataModel(const PlatformDictionary& session)
{
    PlatformDictionary items;
    std::string host;
    session.TryGetString(GetFQDNForKey("HostName"), host);
    // A host stored in the session wins; the device URI is used only if the session has none or an
    // empty one.
    if (host.empty() && iPDECallback)
        host = HostOfURI(iPDECallback->deviceURI());
    if (!host.empty())
        items.setString("HostName", host);
    for (const char* key : {"AutoDetect", "SNMPCommunityName", "EnableSNMP"})
    {
        std::string value;
        // Empty values are left out, so they do not overwrite what the model already holds.
        if (session.TryGetString(GetFQDNForKey(key), value) && !value.empty())
            items.setString(key, value);
    }
    if (!items.empty())
        iModelInterface->TrySetDataItems(items);
}

void TLQ550_PrintSettings::initializeDataModelWithOSSettings(const PlatformDictionary& session)
{
    commitHostnameToDataModel(session);
    const std::string computer = ComputerName();
    if (!computer.empty())
        iModelInterface->TrySetDataItems(PlatformDictionary({{"ComputerName", PlatformValue::String(computer)}}));
    if (std::optional<std::string> model = iPPDSettings ? iPPDSettings->modelName() : std::nullopt)
        iModelInterface->TrySetDataItems(PlatformDictionary({{"ProductName", PlatformValue::String(*model)}}));
    iModelInterface->TrySetDataItems(PlatformDictionary({{"MailBoxName", PlatformValue::String(LoginName())}}));
    // The session's items are written last, so for a key that was also set above the session's
    // value comes after the system's.
    iModelInterface->TrySetDataItems(iModelInterface->GetDataItemsFromMacSettings(session));
}

// Returns a copy of the session's settings. Without a callback or a session the result is nullopt,
// which callers can tell from a session that is merely empty.
std::optional<PlatformDictionary> TLQ550_PrintSettings::printSettings() const
{
    if (!iPDECallback || !iPDECallback->hasPrintSettings())
        return std::nullopt;
    PlatformDictionary copy;
    for (const std::string& key : iPDECallback->printSettingsKeys())
    {
        PDEPluginCallback::SettingValue value;
        if (!iPDECallback->getPrintSetting(key, value))
            continue;
        switch (value.type)
        {
            case PDEPluginCallback::SettingValue::Text: copy.setString(key, value.text); break;
            case PDEPluginCallback::SettingValue::Number:
                copy.setObject(key, PlatformValue::Number(value.number));
                break;
            case PDEPluginCallback::SettingValue::Bool:
                // A flag is stored as a number, true as 1 and false as 0.
                copy.setObject(key, PlatformValue::Number(value.flag ? 1 : 0));
                break;
        }
    }
    return copy;
}

// Returns the callback's error code, to be compared with kNoErr. Without a callback it is
// kNoPrintSettings, so callers can treat both cases as a failed write.
int TLQ550_PrintSettings::WriteSessionSetting(const std::string& key, const std::string& value)
{
    if (!iPDECallback)
        return PDEPluginCallback::kNoPrintSettings;
    PDEPluginCallback::SettingValue setting;
    setting.text = value;
    return iPDECallback->setPrintSetting(key, setting);
}

std::optional<std::string> TLQ550_PrintSettings::printSettingsFromDataModelForKey(const std::string& key)
{
    // Reading does not build a model, unlike dataModelInterface(); without one there is simply no
    // value.
    if (!iModelInterface)
        return std::nullopt;
    return iModelInterface->TryGetDataItemforKey(key);
}

bool TLQ550_PrintSettings::updatePrintSettingsToDataModel(const PlatformDictionary& values)
{
    return iModelInterface && iModelInterface->TrySetDataItems(values);
}

// The value comes first and the key second. Both are strings, so swapped arguments would still
// compile.
bool TLQ550_PrintSettings::updatePrintSettingsToDataModel(const std::string& value, const std::string& key)
{
    return updatePrintSettingsToDataModel(PlatformDictionary({{key, PlatformValue::String(value)}}));
}

PlatformDictionary TLQ550_PrintSettings::allPrintSettingsFromDataModel()
{
    return iModelInterface ? iModelInterface->TryGetAllSettings() : PlatformDictionary();
}

std::string TLQ550_PrintSettings::GetFQDNForKey(const std::string& key) const
{
    return MacDataModelInterface::GetFQDNForKey(key);
}

// The observer pointer is the identity: a second call with the same pointer is refused, even with
// other features. The observer is not owned and must unsubscribe before it is destroyed.
bool TLQ550_PrintSettings::subscribe(PrintSettingsObserverDelegate* observer, const TLQ550_PrintSettingsClient& client)
{
    for (const auto& entry : iPrintSettingsClients)
    {
        if (entry.first == observer)
        {
            Logger().warning("Client \"%s\" is allready subscribed, ignoring request", client.iClientName().c_str());
            return false;
        }
    }
    iPrintSettingsClients.emplace_back(observer, client);
    Logger().info("New client \"%s\" subscribed to the PrintSettings", client.iClientName().c_str());
    return true;
}

bool TLQ550_PrintSettings::unSubscribe(PrintSettingsObserverDelegate* observer)
{
    for (auto it = iPrintSettingsClients.begin(); it != iPrintSettingsClients.end(); ++it)
    {
        if (it->first == observer)
        {
            Logger().info("Removing client \"%s\" from subscribers list.", it->second.iClientName().c_str());
            iPrintSettingsClients.erase(it);
            return true;
        }
    }
    // A null observer is logged with an empty name. Any other pointer must still be alive, since
    // its clientName() is called.
    Logger().warning("Trying to remove client \"%s\" that was never subscribed!",
                     observer ? observer->clientName().c_str() : "");
    return false;
}

// Writes the values to the session one by one and tells the other observers of each. A failed
// write does not stop the rest, but the result is then false, as it is for an empty list.
bool TLQ550_PrintSettings::updatePrintSettingsForClient(PrintSettingsObserverDelegate* writer,
                                                        const SettingsList& values)
{
    if (values.empty())
        return false;
    std::string failedKeys;
    for (const auto& entry : values)
    {
        const int error = WriteSessionSetting(entry.first, entry.second);
        if (error != PDEPluginCallback::kNoErr)
        {
            Logger().error("Got error %d setting the value %s for %s !", error,
                           LoggableValue(entry.first, entry.second).c_str(), entry.first.c_str());
            failedKeys += (failedKeys.empty() ? "" : ", ") + entry.first;
        }
        // The index is checked against the current size on every round. An observer that
        // subscribes another one from its callback could make the container reallocate, which
        // would leave an iterator invalid.
        for (size_t i = 0; i < iPrintSettingsClients.size(); ++i)
        {
            PrintSettingsObserverDelegate* observer = iPrintSettingsClients[i].first;
            const auto& features = iPrintSettingsClients[i].second.iClientFeatures();
            if (observer == writer)
                continue;
            // A client without a feature list hears of every key; one with an empty list hears of
            // none.
            bool wanted = !features;
            if (features)
            {
                for (const std::string& feature : *features)
                    wanted = wanted || feature == entry.first;
            }
            if (wanted)
                observer->settingsUpdatedWithKey(entry.first, entry.second);
        }
    }
    if (!failedKeys.empty())
        Logger().error("These print settings were not written: %s", failedKeys.c_str());
    return failedKeys.empty();
}

bool TLQ550_PrintSettings::SaveSettingsToPreset()
{
    Logger().info("Started saving settings to preset from driver DataModel.");
    SettingsList list;
    if (MacDataModelInterface* bridge = dataModelInterface())
    {
        const PlatformDictionary preset = bridge->TryGetSettingsForPreset();
        for (const auto& entry : preset.entries())
        {
            // Only strings are saved, since the settings list holds pairs of strings.
            if (entry.second.isString())
                list.emplace_back(GetFQDNForKey(entry.first), entry.second.string().UTF8String());
        }
    }
    // With a null writer no observer is left out as the author of the change. An empty list counts
    // as a failed save.
    const bool saved = !list.empty() && updatePrintSettingsForClient(nullptr, list);
    // The snapshot is read back after the writes, so it holds the settings as the session returns
    // them and can be compared with a later printSettings().
    _cachedPrintSettings = printSettings();
    if (saved)
        Logger().info("Completed saving settings to preset from driver DataModel.");
    else
        Logger().error("There was a problem saving settings to preset from driver DataModel.");
    return saved;
}

bool TLQ550_PrintSettings::IsPresetMatchesLastSaved(const PlatformDictionary& settings) const
{
    // False until a save has taken a snapshot, so the first restore is not skipped for this
    // reason.
    return _cachedPrintSettings && *_cachedPrintSettings == settings;
}

bool TLQ550_PrintSettings::RestoreSettingsFromPreset()
{
    Logger().info("Started restoring settings from preset.");
    std::optional<PlatformDictionary> session = printSettings();
    if (!session || !dataModelInterface())
    {
        Logger().error("There was a problem restoring settings from preset.");
        return false;
    }
    // On a match the model is not even reset; it keeps its current values.
    if (IsPresetMatchesLastSaved(*session))
    {
        Logger().info("Restore unncessary");
        Logger().info("Completed restoring settings from preset.");
        return true;
    }
    MacDataModelInterface& bridge = *iModelInterface;
    // Settings that the preset does not mention thus end up at their defaults and do not keep
    // values from an earlier preset.
    bridge.ResetToDefaults();
    std::string value;
    if (session->TryGetString(GetFQDNForKey("CurrentPrinterConfiguration"), value) && !value.empty())
        bridge.TrySetDataItems(PlatformDictionary({{"CurrentPrinterConfiguration", PlatformValue::String(value)}}));
    std::string marker;
    if (!session->TryGetString(GetFQDNForKey(kMarkerKey), marker) || marker != kMarkerValue)
    {
        Logger().info("Trying to restore classic 32 bit Mac driver Preset.");
        Logger().info("Completed restoring settings from preset.");
        return true;
    }
    Logger().info("Restoring classic 64 bit Mac driver Preset.");
    PlatformDictionary collected;
    for (const auto& key : bridge.GetDataKeys())
    {
        // A key takes part only if its PRESET_RESTORES bit is set.
        if (!(key->presetToDM & DataModelKey::PRESET_RESTORES))
            continue;
        std::string raw;
        if (!session->TryGetString(GetFQDNForKey(key->iDataKey), raw))
            continue;
        // The check sees the value as stored in the preset, before processDataForDataModel() turns
        // it into the model's form.
        if (!bridge.IsValidSettingValue(raw, key->iDataKey))
        {
            Logger().warning("Preset value for \"%s\" is not valid, skipped.", key->iDataKey.c_str());
            continue;
        }
        if (key->processDataForDataModel)
        {
            // Presets are user files: a value that does not decode or inflate is
            // skipped, the rest is restored.
            std::optional<std::string> decoded;
            try
            {
                decoded = key->processDataForDataModel(raw);
            }
            catch (const std::exception& e)
            {
                Logger().error("Preset value for \"%s\" does not decode, skipped: %s", key->iDataKey.c_str(), e.what());
                continue;
            }
            if (!decoded)
            {
                Logger().error("Preset value for \"%s\" is no valid text, skipped.", key->iDataKey.c_str());
                continue;
            }
            raw = *decoded;
        }
        collected.setString(key->iDataKey, raw);
    }
    // This test must come before the next entry is added, or the dictionary would never be empty
    // here.
    if (collected.empty())
    {
        Logger().error("There was a problem restoring settings from preset.");
        return false;
    }
    collected.setString("ColorPresetFollow", "ColorPresetFollowName");
    // A refusal is only logged; the steps below still run and the restore still counts as done.
    if (!bridge.TrySetDataItems(collected))
        Logger().warning("The data model refused some preset values.");
    _presetLoadCompleted = true;
    if (session->TryGetString(GetFQDNForKey("Media type used"), value) && !value.empty())
        bridge.TrySetDataItems(PlatformDictionary({{"Media type used", PlatformValue::String(value)}}));
    _presetLoadCompleted = true;
    PlatformDictionary trimming;
    for (const char* key : {"TrimmingMethod", "TrimSizeShortEdge", "TrimSizeLongEdge"})
    {
        // A key that is present but empty is passed on here, unlike the media type above; only a
        // missing key is left out.
        if (session->TryGetString(GetFQDNForKey(key), value))
            trimming.setString(key, value);
    }
    if (!trimming.empty())
        bridge.TrySetDataItems(trimming);
    Logger().info("Completed restoring settings from preset.");
    return true;
}

void TLQ550_PrintSettings::StartBidi()
{
    if (!iModelInterface)
        return;
    // Networking is set up before the exchange with the printer starts.
    iModelInterface->InitNetworking();
    iModelInterface->StartBidi();
}

void TLQ550_PrintSettings::DataModelDidUpdate()
{
    for (size_t i = 0; i < iPrintSettingsClients.size(); ++i)
        iPrintSettingsClients[i].first->settingsDataModelDidupdate();
    // Cleared only after the loop, so the flag keeps its value while the observers run. An
    // exception that leaves an observer would skip both the remaining observers and this line.
    _presetLoadCompleted = false;
}
