/*
 * Collects facts about the printer from the PPD that the print dialog hands over, once in the
 * constructor, and keeps them as strings under short keys. Fact() only looks in that copy, so
 * later changes to the PPD do not show.
 */
#include "PPDSettings.h"

#include "PDEPluginCallback.h"
#include "PrintDialogCups.h"

TLQ550_PPDSettings::TLQ550_PPDSettings(PDEPluginCallback* callback) : iLogger("PPDSettings"), m_callback(callback)
{
    ppd_file_s* ppd = callback ? callback->ppdFile() : nullptr;
    if (!ppd)
    {
        iLogger.warning("No PPD from the print dialog; PPD facts are empty.");
        return;
    }
    const PPDRecord record = ReadPPDRecord(ppd);
    // A string missing from the PPD gets no key at all, so Fact() returns nullopt for it and not
    // an empty string.
    auto text = [this](const char* key, const std::optional<std::string>& value) {
        if (value)
            iPPDSettings[key] = *value;
    };
    auto number = [this](const char* key, int value) { iPPDSettings[key] = std::to_string(value); };
    text("manufacturer", record.manufacturer);
    number("language_level", record.language_level);
    number("color_device", record.color_device);
    number("landscape", record.landscape);
    number("model_number", record.model_number);
    number("throughput", record.throughput);
    text("lang_encoding", record.lang_encoding);
    text("lang_version", record.lang_version);
    text("modelname", record.modelname);
    text("product", record.product);
    text("nickname", record.nickname);
    text("shortnickname", record.shortnickname);
    const std::optional<std::string> accounting = MarkedPPDChoice(ppd, "EnableAccounting");
    // Only a marked choice of exactly "True" gives "1"; another choice, or none, gives "0".
    iPPDSettings["accounting_enabled"] = accounting && *accounting == "True" ? "1" : "0";
}

std::optional<std::string> TLQ550_PPDSettings::Fact(const std::string& key) const
{
    auto found = iPPDSettings.find(key);
    if (found == iPPDSettings.end())
        return std::nullopt;
    return found->second;
}
