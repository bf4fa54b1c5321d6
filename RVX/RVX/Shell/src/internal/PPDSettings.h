// Facts about the print queue read once from the PPD that the host callback
// hands out: model name, manufacturer, colour device, accounting, ...
#pragma once

#include <map>
#include <optional>
#include <string>

#include "LogToConsole.h"

class PDEPluginCallback;

class TLQ550_PPDSettings
{
public:
    // Reads the facts at once; without a callback or a PPD the map stays
    // empty. The callback is not owned and must outlive the object.
    explicit TLQ550_PPDSettings(PDEPluginCallback* callback);

    PDEPluginCallback* iPDECallback() const { return m_callback; }
    void setIPDECallback(PDEPluginCallback* callback) { m_callback = callback; }

    // Texts; nothing when the PPD does not set them.
    std::optional<std::string> manufacturer() const { return Fact("manufacturer"); }
    std::optional<std::string> languageEncoding() const { return Fact("lang_encoding"); }
    std::optional<std::string> languageVersion() const { return Fact("lang_version"); }
    std::optional<std::string> modelName() const { return Fact("modelname"); }
    std::optional<std::string> product() const { return Fact("product"); }
    std::optional<std::string> nickName() const { return Fact("nickname"); }
    std::optional<std::string> shortNickName() const { return Fact("shortnickname"); }
    // Numbers as decimal text; nothing without a PPD.
    std::optional<std::string> languageLevel() const { return Fact("language_level"); }
    std::optional<std::string> colorDevice() const { return Fact("color_device"); }
    std::optional<std::string> landscape() const { return Fact("landscape"); }
    std::optional<std::string> modelNumber() const { return Fact("model_number"); }
    std::optional<std::string> throughput() const { return Fact("throughput"); }
    // True exactly when the marked choice of "EnableAccounting" is "True".
    bool accountingEnabled() const { return Fact("accounting_enabled").value_or("0") == "1"; }

    // Every fact by its key ("modelname", "accounting_enabled", ...).
    const std::map<std::string, std::string>& facts() const { return iPPDSettings; }

private:
    std::optional<std::string> Fact(const std::string& key) const;

    TLQ550_LogToConsole iLogger;
    PDEPluginCallback* m_callback;
    std::map<std::string, std::string> iPPDSettings;
};
