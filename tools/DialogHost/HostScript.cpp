/*
 * Turns script text into commands and hands them out through one cursor. TryParseScript cuts the
 * text into rows and gives those with a command to TryParseScriptLine for their words. HostScript
 * then serves the commands as they are through Next or, during a modal run, as dialog steps
 * through NextStep. Both move the same m_next, so a command taken by one is not seen again by the
 * other.
 */
#include "HostScript.h"

bool TryParseScriptLine(const std::string& text, std::vector<std::string>& words, std::string& error)
{
    words.clear();
    size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')
        {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only at the word's start; further in, it is an ordinary
        // character.
        if (text[i] == '"')
        {
            ++i;
            bool closed = false;
            while (i < text.size())
            {
                const char c = text[i++];
                if (c == '"')
                {
                    closed = true;
                    break;
                }
                if (c != '\\')
                {
                    word += c;
                    continue;
                }
                // A backslash at the very end leaves closed false, so it is reported as an
                // unterminated quote.
                if (i == text.size())
                    break;
                const char e = text[i++];
                if (e == 'n')
                    word += '\n';
                else if (e == 't')
                    word += '\t';
                else if (e == '"' || e == '\\')
                    word += e;
                else
                {
                    error = std::string("unknown escape \\") + e;
                    return false;
                }
            }
            if (!closed)
            {
                error = "unterminated quote";
                return false;
            }
        }
        else
        {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                word += text[i++];
        }
        // Pushed even when empty, so that "" can stand for an empty argument.
        words.push_back(word);
    }
    return true;
}

bool TryParseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error)
{
    std::vector<ScriptCommand> parsed;
    size_t start = 0;
    int line = 0;
    // The last row takes end = text.size(), which puts start one past the size and ends the loop.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string row = text.substr(start, end - start);
        ++line;
        start = end + 1;
        const size_t first = row.find_first_not_of(" \t\r");
        if (first == std::string::npos || row[first] == '#')
            continue;
        std::vector<std::string> words;
        std::string why;
        if (!TryParseScriptLine(row, words, why))
        {
            error = "line " + std::to_string(line) + ": " + why;
            return false;
        }
        ScriptCommand command;
        command.line = line;
        // The row holds a non-blank character, so there is at least one word and front() is valid.
        command.name = words.front();
        command.args.assign(words.begin() + 1, words.end());
        parsed.push_back(command);
    }
    // Reached only when the whole text parsed; after an error commands keeps its former contents.
    commands = std::move(parsed);
    return true;
}

bool HostScript::Next(ScriptCommand& command)
{
    if (m_next >= m_commands.size())
        return false;
    command = m_commands[m_next++];
    return true;
}

// The argument count is part of the match: "click stepper up" gives Click, "stepper", "up", while
// "ok now" is no step. The step is left untouched on false.
bool HostScript::TryStepFromCommand(const ScriptCommand& command, ui::ScriptStep& step)
{
    const auto& a = command.args;
    if (command.name == "ok" && a.empty())
        step = {ui::ScriptStep::OK, "", ""};
    else if (command.name == "cancel" && a.empty())
        step = {ui::ScriptStep::Cancel, "", ""};
    else if (command.name == "type" && a.size() == 2)
        step = {ui::ScriptStep::Type, a[0], a[1]};
    else if (command.name == "pick" && a.size() == 2)
        step = {ui::ScriptStep::Pick, a[0], a[1]};
    else if (command.name == "check" && a.size() == 2 && (a[1] == "on" || a[1] == "off"))
        step = {ui::ScriptStep::Check, a[0], a[1]};
    else if (command.name == "click" && (a.size() == 1 || a.size() == 2))
        step = {ui::ScriptStep::Click, a[0], a.size() == 2 ? a[1] : ""};
    else
        return false;
    return true;
}

// Runs commands that are no step through m_runInline until a step turns up. False has two
// meanings: a failed command sets m_error and keeps m_stepLine, while the end of the script sets
// m_stepLine to 0.
bool HostScript::NextStep(ui::ScriptStep& step)
{
    ScriptCommand command;
    while (Next(command))
    {
        if (TryStepFromCommand(command, step))
        {
            m_stepLine = command.line;
            return true;
        }
        if (!m_runInline || !m_runInline(command))
        {
            m_error = "line " + std::to_string(command.line) + ": \"" + command.name + "\" failed inside a modal run";
            return false;
        }
    }
    m_stepLine = 0;
    return false;
}
