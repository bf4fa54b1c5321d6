// The one way from platform code to the settings model, in the filter and in
// the plug-in: opens the process-wide settings store for the queue's model,
// converts dictionaries of data key to value both ways, holds the data key
// table and the value lists, reads and writes settings, dynamic lists and
// presets, forwards model updates, runs printer communication (through a
// factory the plug-in supplies) and produces the job ticket of the current
// settings.
//
// Only one bridge may exist at a time: destroying it destroys the settings
// store and the driver specifications. Values are UTF-8 texts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataModelKey.h"
#include "IConfigureDataModel.h"
#include "IDataModel.h"
#include "LogToConsole.h"
#include "PlatformDictionary.h"

class IConstraint;
class MacDataModelInterface;
class PlatformBundle;
class TLQ550_DataStorage;

// Turns the store's notifications into DataModelDidUpdate of its owner.
class MacDataModelObserver : public IModelObserver
{
public:
    explicit MacDataModelObserver(MacDataModelInterface* owner) : m_owner(owner) {}
    ~MacDataModelObserver() override { m_owner = nullptr; }
    void OnModelUpdated() override;

private:
    MacDataModelInterface* m_owner;
};

// One row of a dynamic list.
struct MacViewModelDynamicItem
{
    std::string title;
    std::vector<int> iconIds;
    PlatformDictionary propertyBag;
};

class MacDataModelInterface
{
public:
    // Subscribers are told after every completed change of the model.
    typedef std::function<void()> UpdateSubscriber;

    // Opens the store for the model name with resources from the bundle
    // folder. Throws PlatformException "iDataModelException" ("iDataModel
    // invalid") when no store is obtained, and the resource reader's
    // PlatformException when the feature list is missing. communication may
    // be null (the filter): no handler and no validator is ever created.
    MacDataModelInterface(const std::string& modelName, const std::string& bundlePath,
                          IPrinterCommunicationFactory* communication = nullptr);
    // The same with the bundle object (not owned, required).
    MacDataModelInterface(const std::string& modelName, const PlatformBundle* bundle,
                          IPrinterCommunicationFactory* communication = nullptr);
    ~MacDataModelInterface();
    MacDataModelInterface(const MacDataModelInterface&) = delete;
    MacDataModelInterface& operator=(const MacDataModelInterface&) = delete;

    // The key's value; nothing when the model gives none. Throws
    // PlatformException "DataModel Error" when the model answers more than one.
    std::optional<std::string> TryGetDataItemforKey(const std::string& key) const;
    // One change set; false for an empty dictionary (the model is not asked)
    // or when the model refused an entry.
    bool TrySetDataItems(const PlatformDictionary& items);
    // A setting of a change set that the model did not take, with what the
    // setting holds afterwards (nothing when it reads as nothing or holds a
    // record given as JSON).
    struct RefusedSetting
    {
        std::string key;
        std::optional<std::string> held;
    };
    // The same change set; refused lists, in key order, each key whose value
    // the model did not take (see DataModel::TrySetDataItemsNamingRefused).
    bool TrySetDataItemsNamingRefused(const PlatformDictionary& items, std::vector<RefusedSetting>& refused);
    // Every table key that has a value.
    PlatformDictionary RetrieveAllSettings() const;
    PlatformDictionary TryGetAllSettings() const { return RetrieveAllSettings(); }

    // Value lists (keyword to string id); throws PlatformException
    // "InvalidDataModelKey" for a key without a list.
    PlatformDictionary ReturnValuesForDataModelKey(const std::string& key) const;
    // The same pairs in the order of the value table, which is the order a
    // popup shows them in (the dictionary sorts them by keyword).
    typedef std::vector<std::pair<std::string, std::string>> ValueList;
    ValueList OrderedValuesForDataModelKey(const std::string& key) const;
    bool IsValidSettingValue(const std::string& keyword, const std::string& key) const;

    IDataModel* getDataModelInterfacePointer() const { return m_pDataModel; }

    // Nothing when the model refuses.
    std::optional<std::vector<std::pair<std::string, MacViewModelDynamicItem>>> TryGetDynamicItemsforGroupKey(
        const std::string& groupKey) const;
    bool TrySetDynamicItems(const PlatformDictionary& items, const std::string& groupKey);

    const DataModelKeyTable& GetDataKeys();
    void InitializeDataKeys();
    static std::string GetFQDNForKey(const std::string& key) { return FQDNForDataKey(key); }

    PlatformDictionary TryGetSettingsForPreset() const;
    void SaveCurrentSettingsAsDefault();
    void ResetToDefaults();

    // Copies, plexity with binding edge, and collation from the platform's
    // print settings (see MacSettingsConversion.cpp).
    PlatformDictionary GetDataItemsFromMacSettings(const PlatformDictionary& settings) const;
    PlatformDictionary GetCopiesFromMacSettings(const PlatformDictionary& settings) const;
    PlatformDictionary GetPlexityFromMacSettings(const PlatformDictionary& settings) const;
    PlatformDictionary GetCollateFromMacSettings(const PlatformDictionary& settings) const;

    void SubscribeForDataModelUpdates(UpdateSubscriber subscriber);
    void DataModelDidUpdate();

    // Printer communication (plug-in only). InitNetworking forgets existing
    // handlers without stopping them: call StopBidi first.
    bool InitNetworking();
    void StartBidi();
    void StopBidi();
    bool BidiEnabledInDataModel() const;
    bool DestinationHandlerSupported() const;

    // Feature id to pane name, without the disabled ("false") features.
    PlatformDictionary ReadFeatureList() const;
    bool IsValidPDE(const std::string* paneName) const;
    bool IsValidFeature(const std::string& featureId, const std::string& paneName) const;

    // The job ticket of the current settings, without a document format.
    std::string getJDFTicket() const;
    // Sets the paper size to a print job's page size (see JobPaperSize.h);
    // false, and nothing changed, when neither the name nor a size is known.
    bool TrySetJobPaperSize(const std::string& name, double widthPoints, double lengthPoints);
    // The engine's largest sheet in points, shorter side first (see
    // JobPaperSize.h); false, and the outputs untouched, without a store.
    bool TryGetLargestSheet(double& shorterPoints, double& longerPoints) const;
    // The size in points of a paper-size table name or alias, in any case;
    // false, and the outputs untouched, for any other name.
    static bool TryGetPaperTableSize(const std::string& name, double& widthPoints, double& lengthPoints);
    // One diagnostic line naming the printer type.
    void quicky() const;

    // Handlers that exist now, for tests: SNMP, media catalog, media usage,
    // destinations, colour presets (null where none).
    std::vector<IConfigureDataModel*> Handlers() const;

private:
    void Initialise(const std::string& modelName);

    IDataModel* m_pDataModel = nullptr;
    TLQ550_DataStorage* m_pStore = nullptr;  // the same object as m_pDataModel
    std::unique_ptr<MacDataModelObserver> m_pModelObserver;
    IPrinterCommunicationFactory* m_pCommunication;
    IConfigureDataModel* m_pSnmpHandler = nullptr;
    IConfigureDataModel* m_pMediaCatalogHandler = nullptr;
    IConfigureDataModel* m_pMediaUsageHandler = nullptr;
    IConfigureDataModel* m_pDestinationsHandler = nullptr;
    IConfigureDataModel* m_pColorPresetsHandler = nullptr;
    IConstraint* m_pColorSetInputValidator = nullptr;
    std::vector<UpdateSubscriber> m_updateClients;
    DataModelKeyTable m_dataKeys;
    PlatformDictionary m_validFeatureList;
    mutable TLQ550_LogToConsole m_logger;
};

// The settings as log text, one "key = value" per line, each value quoted
// short (LogQuoted); values of secret keys are left out.
std::string DescribeSettings(const PlatformDictionary& settings);
// The heading, then each setting of DescribeSettings as a debug line of its own.
void LogSettings(TLQ550_LogToConsole& log, const char* heading, const PlatformDictionary& settings);
