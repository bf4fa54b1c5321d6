// What the printer feedback pane makes of the model's status values: the
// connection text and the staple picture's name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct MacViewModelDynamicItem;

// The model's values behind the connection text; nothing where the model
// has no value.
struct FeedbackConnectionValues
{
    std::optional<std::string> enableSNMP;  // "EnableSNMP"
    std::optional<std::string> hostName;    // "HostName"
    std::optional<std::string> status;      // "BidiConnectionStatus"
    std::optional<std::string> location;    // "PrinterLocation"
};

// String id -> translated text.
typedef std::function<std::string(const std::string& stringId)> FeedbackTranslator;

// The connection text: switched off (with the host name ahead when one is
// set), connecting to the host, connected to the host at its location, or
// not configured. Host name and location are inserted in one pass over the
// translated text, so a "%s" inside them is shown as it is.
std::string ConnectionStatusText(const FeedbackConnectionValues& values, const FeedbackTranslator& translate);

// The name of the staple picture of the "StapleStatus" rows: "staple_empty",
// "staple_low" or "staple_full" by the row's "StaplerStapleState" (the last
// property of the row decides); empty when the row has no property. A list
// of more or fewer than one row is logged and gives no picture.
std::string StapleImageName(const std::vector<std::pair<std::string, MacViewModelDynamicItem>>& rows);
