/*
 * Parses and writes the JSON text behind ISerializedObject: reading goes through
 * JsonText::ReadInto, writing runs Serialize in write mode and styles the collected value.
 */
#include "JsonSerializer.h"

#include <memory>

#include "LogToConsole.h"
#include "StyledJsonWriter.h"

bool JsonText::Parse(const std::string& text, Json::Value& root, std::string& error)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // Parsed into a local and swapped in only at the end, so a refused text leaves the caller's
    // root as it was.
    Json::Value parsed;
    // jsoncpp throws on nesting beyond its stack limit; that becomes an ordinary refusal here.
    try
    {
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &error))
            return false;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
    root.swap(parsed);
    return true;
}

std::string JsonText::Styled(const Json::Value& root)
{
    return WriteStyledJson(root) + "\n";
}

void LogJsonRefusal(const char* what, const std::string& reason)
{
    // The parser quotes the offending text, which comes from outside.
    TLQ550_LogToConsole logger("JsonSerializer");
    logger.error("%s refused: %s", what, LogQuoted(reason, 240).c_str());
}

bool ISerializedObject::SerializeFromString(const std::string& text)
{
    return JsonText::ReadInto(*this, text, "JSON value");
}

std::string ISerializedObject::SerializedString()
{
    JsonSerializer writer(JsonSerializer::MODE_WRITE);
    Serialize(writer);
    return JsonText::Styled(writer.GetValue());
}
