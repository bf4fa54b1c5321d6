// What the print dialog hands the plug-in: the print session's settings,
// the printer's device URI, the queue's opened PPD and the process-wide user
// interface state. The host implements it and keeps it alive while the
// plug-in is loaded; the plug-in owns nothing it hands out. No call throws,
// and nothing here is found by RTTI, so the interface may cross a module
// boundary.
#pragma once

#include <string>
#include <vector>

struct ppd_file_s;

namespace ui
{
struct UIServices;
}

class PDEPluginCallback
{
public:
    // Result codes of setting writes.
    enum : int
    {
        kNoErr = 0,
        kSettingRefused = -30870,
        kNoPrintSettings = -30871
    };

    struct SettingValue
    {
        enum Type
        {
            Text,
            Number,
            Bool
        };
        Type type = Text;
        std::string text;
        double number = 0.0;
        bool flag = false;
    };

    virtual ~PDEPluginCallback() = default;

    // False when the session has no print settings at all.
    virtual bool hasPrintSettings() const = 0;
    // Every key of the session's settings, in byte order.
    virtual std::vector<std::string> printSettingsKeys() const = 0;
    // False, value untouched, when the key is absent.
    virtual bool getPrintSetting(const std::string& key, SettingValue& value) const = 0;
    // kNoErr on success, another code when the session refuses the write.
    virtual int setPrintSetting(const std::string& key, const SettingValue& value) = 0;

    // The printer's device URI; empty when the queue has none.
    virtual std::string deviceURI() const = 0;
    // The queue's PPD as opened by libcups, defaults marked; null when the
    // queue has none. Owned by the host.
    virtual ppd_file_s* ppdFile() const = 0;
    // The host's main queue, modal runner and recorders; never null.
    virtual const ui::UIServices* uiServices() const = 0;
};
