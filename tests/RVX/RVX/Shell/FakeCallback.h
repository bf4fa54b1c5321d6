// A print session in memory for the plug-in's own tests.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "PDEPluginCallback.h"
#include "UIServices.h"

// The settings live in a public map, so a test can prepare or inspect them without going through
// the interface. The ppd pointer is borrowed: nothing here frees it.
class FakeCallback : public PDEPluginCallback
{
public:
    bool hasPrintSettings() const override { return true; }
    std::vector<std::string> printSettingsKeys() const override
    {
        std::vector<std::string> keys;
        for (const auto& e : settings)
            keys.push_back(e.first);
        return keys;
    }
    // An absent key returns false and leaves the caller's value untouched.
    bool getPrintSetting(const std::string& key, SettingValue& value) const override
    {
        auto found = settings.find(key);
        if (found == settings.end())
            return false;
        value = found->second;
        return true;
    }
    // The refused set is looked up first, so a refused key keeps its earlier value, or stays
    // absent.
    int setPrintSetting(const std::string& key, const SettingValue& value) override
    {
        if (refused.count(key))
            return kSettingRefused;
        settings[key] = value;
        return kNoErr;
    }
    std::string deviceURI() const override { return uri; }
    ppd_file_s* ppdFile() const override { return ppd; }
    const ui::UIServices* uiServices() const override { return &ui::CurrentUIServices(); }

    // Writes straight to the map, so it also works for a key listed as refused.
    void setText(const std::string& key, const std::string& text)
    {
        SettingValue value;
        value.text = text;
        settings[key] = value;
    }
    // The marker tells an absent key from one that holds an empty text.
    std::string text(const std::string& key) const
    {
        auto found = settings.find(key);
        return found == settings.end() ? std::string("<absent>") : found->second.text;
    }

    std::map<std::string, SettingValue> settings;
    std::set<std::string> refused;
    std::string uri;
    ppd_file_s* ppd = nullptr;
};
