// The plug-in's one way to the settings: owns the data-model bridge (and so
// the settings store of the queue's model), seeds it from the print session
// and the computer, reads and writes single settings for the panes, saves
// the data model into the print session's settings (the dialog's preset and
// the job's options) and restores it, and fans the bridge's change notices
// out to the subscribed panes. Main thread only; created once, under a lock.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LogToConsole.h"
#include "PlatformDictionary.h"
#include "PrintSettingsObserver.h"

class IPrinterCommunicationFactory;
class MacDataModelInterface;
class PDEPluginCallback;
class TLQ550_PPDSettings;
class TLQ550_Translation;

// The print-settings key of the model name that the filter reads.
constexpr char kPrinterModelNameSetting[] = "com.vek.print.printsettings.printermodelname";

class TLQ550_PrintSettings
{
public:
    // Ordered key and value pairs, written in this order.
    typedef std::vector<std::pair<std::string, std::string>> SettingsList;

    static TLQ550_PrintSettings& sharedInstance();

    // Binds the singleton to a dialog (callback not owned: the host keeps it
    // alive while the plug-in is loaded). Creates the bridge when there is
    // none and writes the PPD's model name into the session.
    TLQ550_PrintSettings& instanceWithPDECallbackPluging(PDEPluginCallback* callback,
                                                         std::shared_ptr<TLQ550_PPDSettings> ppdSettings,
                                                         const std::string& driverBundle);

    // The bridge, created, seeded and restored first when absent. Null when
    // it cannot be created (no PPD model, a broken bundle): logged.
    MacDataModelInterface* dataModelInterface();
    void flushDataModel();
    bool hasDataModelInterface() const { return static_cast<bool>(iModelInterface); }

    // Where printer communication is handed to the bridges created later;
    // null (the default) creates no handlers. Not owned.
    void setPrinterCommunicationFactory(IPrinterCommunicationFactory* factory) { m_communication = factory; }

    TLQ550_Translation& translation();
    const std::string& bundleForDriver() const { return iDriverBundle; }
    void setBundleForDriver(const std::string& bundle) { iDriverBundle = bundle; }
    PDEPluginCallback* callback() const { return iPDECallback; }
    const TLQ550_PPDSettings* ppdSettings() const { return iPPDSettings.get(); }

    // A copy of the session's settings; nothing without a callback or settings.
    std::optional<PlatformDictionary> printSettings() const;

    // Single settings through the bridge as it is (no bridge: nothing / false).
    std::optional<std::string> printSettingsFromDataModelForKey(const std::string& key);
    bool updatePrintSettingsToDataModel(const PlatformDictionary& values);
    bool updatePrintSettingsToDataModel(const std::string& value, const std::string& key);
    PlatformDictionary allPrintSettingsFromDataModel();
    std::string GetFQDNForKey(const std::string& key) const;

    bool subscribe(PrintSettingsObserverDelegate* observer, const TLQ550_PrintSettingsClient& client);
    bool unSubscribe(PrintSettingsObserverDelegate* observer);

    // Writes each pair into the session's settings and sends the notices;
    // true only when the list was not empty and every write succeeded (the
    // failed keys are logged).
    bool updatePrintSettingsForClient(PrintSettingsObserverDelegate* writer, const SettingsList& values);
    bool SaveSettingsToPreset();
    bool RestoreSettingsFromPreset();
    bool IsPresetMatchesLastSaved(const PlatformDictionary& settings) const;

    void StartBidi();
    // From the bridge after every completed settings transaction.
    void DataModelDidUpdate();

    bool isAlreadyPrinting() const { return _isAlreadyPrinting; }
    void setIsAlreadyPrinting(bool on) { _isAlreadyPrinting = on; }
    bool isInDriverPDE() const { return _isInDriverPDE; }
    void setIsInDriverPDE(bool on) { _isInDriverPDE = on; }
    const std::optional<PlatformDictionary>& cachedPrintSettings() const { return _cachedPrintSettings; }
    void setCachedPrintSettings(std::optional<PlatformDictionary> settings)
    {
        _cachedPrintSettings = std::move(settings);
    }
    bool isDoneLoadingPresets() const { return _presetLoadCompleted; }
    void setIsDoneLoadingPresets(bool on) { _presetLoadCompleted = on; }

    TLQ550_PrintSettings(const TLQ550_PrintSettings&) = delete;
    TLQ550_PrintSettings& operator=(const TLQ550_PrintSettings&) = delete;

private:
    TLQ550_PrintSettings();
    ~TLQ550_PrintSettings();

    TLQ550_LogToConsole& Logger();
    void initializeDataModelWithOSSettings(const PlatformDictionary& session);
    void commitHostnameToDataModel(const PlatformDictionary& session);
    int WriteSessionSetting(const std::string& key, const std::string& value);

    std::unique_ptr<TLQ550_LogToConsole> iLogger;
    std::vector<std::pair<PrintSettingsObserverDelegate*, TLQ550_PrintSettingsClient>> iPrintSettingsClients;
    PDEPluginCallback* iPDECallback = nullptr;
    std::unique_ptr<MacDataModelInterface> iModelInterface;
    std::shared_ptr<TLQ550_PPDSettings> iPPDSettings;
    std::unique_ptr<TLQ550_Translation> iTranslate;
    std::string iDriverBundle;
    IPrinterCommunicationFactory* m_communication = nullptr;
    bool _isInDriverPDE = false;
    bool _isAlreadyPrinting = false;
    std::optional<PlatformDictionary> _cachedPrintSettings;
    bool _presetLoadCompleted = false;
};
