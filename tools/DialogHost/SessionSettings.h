// The print session's settings kept between host runs (so that presets
// survive), and the platform's own copies, duplexing and collation entries.
// File: one setting per line, "text", "number" or "bool", a tab, the key, a
// tab and the value; backslash, tab, carriage return and line feed inside
// key and value are written as \\, \t, \r and \n.
#pragma once

#include <string>

#include "HostCallback.h"

constexpr char kCopiesSetting[] = "com.apple.print.PrintSettings.PMCopies";
constexpr char kDuplexingSetting[] = "com.apple.print.PrintSettings.PMDuplexing";
constexpr char kCollateSetting[] = "com.apple.print.PrintSettings.PMCopyCollate";
constexpr char kDriverSettingsPrefix[] = "com.vek.print.printsettings.";

// False, settings untouched, when the file cannot be read or a line is
// malformed (error says which).
bool TryReadSessionFile(const std::string& path, HostCallback::Settings& settings, std::string& error);
// Replaces the file as one step (see WriteFileAtomically): readers and a
// save cut short see the old session or the new, never a part; the file is
// created with mode 0600 and a symbolic link at path is replaced, not followed.
bool TryWriteSessionFile(const std::string& path, const HostCallback::Settings& settings, std::string& error);

// Puts 1 copy, one-sided and collated into the settings where absent.
void AddPlatformDefaults(HostCallback::Settings& settings);
