// What the end-to-end tests of the printer communication share: the built
// Dovrin bundle and its model name, and the community their snmpd answers.
#pragma once

#include <string>

#include "PlatformDictionary.h"

inline const std::string kDovrinBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
inline const std::string kDovrinModel = "Vek Tarnline 3230 PS";
// Distinct enough that a log search for it finds only a leak.
inline const char* const kCommunity = "Zq9distinctCommunity";

// A string value of a printer's answer.
inline PlatformValue Text(const std::string& text)
{
    return PlatformValue::String(text);
}
