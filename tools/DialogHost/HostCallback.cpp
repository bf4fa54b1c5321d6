/*
 * Answers a plug-in's reads and writes of print settings from one in-memory map, whose keys are
 * listed in sorted order, and builds the typed values that go into it.
 */
#include "HostCallback.h"

std::vector<std::string> HostCallback::printSettingsKeys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : m_settings)
        keys.push_back(entry.first);
    return keys;
}

// A missing key gives false and leaves value as the caller had it.
bool HostCallback::getPrintSetting(const std::string& key, SettingValue& value) const
{
    auto found = m_settings.find(key);
    if (found == m_settings.end())
        return false;
    value = found->second;
    return true;
}

int HostCallback::setPrintSetting(const std::string& key, const SettingValue& value)
{
    // Tested before the map is touched, so a refused key keeps the value it already had.
    if (m_refused.count(key))
        return kSettingRefused;
    m_settings[key] = value;
    return kNoErr;
}

PDEPluginCallback::SettingValue HostCallback::Text(const std::string& text)
{
    SettingValue value;
    value.type = SettingValue::Text;
    value.text = text;
    return value;
}

PDEPluginCallback::SettingValue HostCallback::Number(double number)
{
    SettingValue value;
    value.type = SettingValue::Number;
    value.number = number;
    return value;
}

PDEPluginCallback::SettingValue HostCallback::Bool(bool flag)
{
    SettingValue value;
    value.type = SettingValue::Bool;
    value.flag = flag;
    return value;
}
