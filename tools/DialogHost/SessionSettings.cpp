/*
 * Keeps the print session in a text file with one setting per line: type, key and value, separated
 * by tabs. Writing escapes keys and texts so that separators inside them cannot break a line
 * apart, and reading undoes this after the split. The reader fills a map of its own and hands it
 * over only when the whole file was good. AddPlatformDefaults fills gaps, so it has to come after
 * a read, which replaces all settings.
 */
#include "SessionSettings.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "HostNumberReader.h"
#include "PlatformFiles.h"

namespace
{

std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
            // The backslash is doubled too, so that a text holding a real backslash and "t" is not
            // read back as a tab.
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses Escape and refuses what it never writes: an unknown escape or a lone backslash at the
// end. After false, out may hold part of the text.
bool TryUnescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i])
        {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            default: return false;
        }
    }
    return true;
}

std::string NumberText(double number)
{
    char text[64];
    // 17 significant digits are enough to tell any two doubles apart; %g still writes 1 as plain
    // "1".
    std::snprintf(text, sizeof text, "%.17g", number);
    return text;
}

}  // namespace

bool TryReadSessionFile(const std::string& path, HostCallback::Settings& settings, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + path;
        return false;
    }
    HostCallback::Settings read;
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Counted before blank lines are skipped, so that messages give the line's real place in
        // the file.
        ++number;
        if (line.empty())
            continue;
        const size_t first = line.find('\t');
        // When there is no first tab, npos is passed on; npos + 1 would wrap to 0 and search from
        // the start.
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        std::string key, value;
        // The test of second comes first because the substr calls rely on both tabs. For "number",
        // "copies" and "2" the tabs are at 6 and 13, so the key is the 6 characters from 7.
        if (second == std::string::npos || !TryUnescape(line.substr(first + 1, second - first - 1), key) ||
            !TryUnescape(line.substr(second + 1), value))
        {
            error = path + ":" + std::to_string(number) + ": malformed line";
            return false;
        }
        const std::string type = line.substr(0, first);
        if (type == "text")
        {
            // A key that appears twice keeps the value of its later line.
            read[key] = HostCallback::Text(value);
        }
        else if (type == "number")
        {
            double parsed = 0;
            if (!TryReadDecimalNumber(value, parsed))
            {
                error = path + ":" + std::to_string(number) + ": not a number";
                return false;
            }
            read[key] = HostCallback::Number(parsed);
        }
        else if (type == "bool")
        {
            if (value != "true" && value != "false")
            {
                error = path + ":" + std::to_string(number) + ": not a boolean";
                return false;
            }
            read[key] = HostCallback::Bool(value == "true");
        }
        else
        {
            error = path + ":" + std::to_string(number) + ": unknown type \"" + type + "\"";
            return false;
        }
    }
    settings = read;
    return true;
}

bool TryWriteSessionFile(const std::string& path, const HostCallback::Settings& settings, std::string& error)
{
    // The text is completed in memory first, because the file is replaced in a single call.
    std::ostringstream out;
    for (const auto& entry : settings)
    {
        const PDEPluginCallback::SettingValue& value = entry.second;
        switch (value.type)
        {
            case PDEPluginCallback::SettingValue::Text:
                out << "text\t" << Escape(entry.first) << '\t' << Escape(value.text);
                break;
            case PDEPluginCallback::SettingValue::Number:
                out << "number\t" << Escape(entry.first) << '\t' << NumberText(value.number);
                break;
            case PDEPluginCallback::SettingValue::Bool:
                out << "bool\t" << Escape(entry.first) << '\t' << (value.flag ? "true" : "false");
                break;
        }
        out << '\n';
    }
    // Written as one step (a new file of mode 0600 renamed over the old, so a
    // link at path is replaced, never followed): the file holds the SNMP
    // community name, and a save cut short keeps the previous session whole.
    if (!WriteFileAtomically(path, out.str()))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// emplace does nothing for a key that is present, so values already set survive. Duplexing 1 is
// what JobOptionsFromSession turns into "one-sided".
void AddPlatformDefaults(HostCallback::Settings& settings)
{
    settings.emplace(kCopiesSetting, HostCallback::Number(1));
    settings.emplace(kDuplexingSetting, HostCallback::Number(1));
    settings.emplace(kCollateSetting, HostCallback::Bool(true));
}
