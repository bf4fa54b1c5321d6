// The observer side of the print-settings singleton: the protocol every
// pane and dialog answers, and the record it subscribes with.
#pragma once

#include <optional>
#include <string>
#include <vector>

class PrintSettingsObserverDelegate
{
public:
    virtual ~PrintSettingsObserverDelegate() = default;
    // Used only in the warning for unsubscribing an unknown observer.
    virtual std::string clientName() const = 0;
    // After every completed settings transaction.
    virtual void settingsDataModelDidupdate() = 0;
    // During a save, for every print-settings key written that the
    // observer's record asks for.
    virtual void settingsUpdatedWithKey(const std::string& key, const std::string& value) = 0;
    // Never sent by the singleton.
    virtual void settingsDidUpdate() = 0;
};

class TLQ550_PrintSettingsClient
{
public:
    const std::string& iClientName() const { return m_name; }
    void setIClientName(const std::string& name) { m_name = name; }
    const std::string& iClientSettingsPath() const { return m_settingsPath; }
    void setIClientSettingsPath(const std::string& path) { m_settingsPath = path; }
    // Nothing: notices for every key; an empty list: none.
    const std::optional<std::vector<std::string>>& iClientFeatures() const { return m_features; }
    void setIClientFeatures(std::optional<std::vector<std::string>> features) { m_features = std::move(features); }

private:
    std::string m_name;
    std::string m_settingsPath;
    std::optional<std::vector<std::string>> m_features;
};
