// The host's side of the plug-in callback: the print session's settings
// (typed values, with keys the host may be told to refuse), the device URI,
// the opened PPD and the host's user-interface services.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "PDEPluginCallback.h"

class HostCallback : public PDEPluginCallback
{
public:
    typedef std::map<std::string, SettingValue> Settings;

    HostCallback(const ui::UIServices* services) : m_services(services) {}

    bool hasPrintSettings() const override { return true; }
    std::vector<std::string> printSettingsKeys() const override;
    bool getPrintSetting(const std::string& key, SettingValue& value) const override;
    int setPrintSetting(const std::string& key, const SettingValue& value) override;
    std::string deviceURI() const override { return m_deviceURI; }
    ppd_file_s* ppdFile() const override { return m_ppd; }
    const ui::UIServices* uiServices() const override { return m_services; }

    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }
    void setDeviceURI(const std::string& uri) { m_deviceURI = uri; }
    // Not owned.
    void setPPD(ppd_file_s* ppd) { m_ppd = ppd; }
    // Writes of the key fail with kSettingRefused from now on.
    void refuse(const std::string& key) { m_refused.insert(key); }

    static SettingValue Text(const std::string& text);
    static SettingValue Number(double number);
    static SettingValue Bool(bool flag);

private:
    const ui::UIServices* m_services;
    Settings m_settings;
    std::set<std::string> m_refused;
    std::string m_deviceURI;
    ppd_file_s* m_ppd = nullptr;
};
