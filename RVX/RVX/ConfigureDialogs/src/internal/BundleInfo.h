// Values of a bundle's information file (Contents/Info.plist).
#pragma once

#include <optional>
#include <string>

// The string that follows the key in the top dictionary; nothing when the
// file is missing, does not parse or lacks the key.
std::optional<std::string> BundleInfoValue(const std::string& bundle, const std::string& key);
