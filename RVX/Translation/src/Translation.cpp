/*
 * Builds the translator once, then passes each id to it and converts the wide answer to UTF-8.
 * Standard exceptions are logged and end here, during a lookup as an empty text.
 */
#include "Translation.h"

#include <exception>
#include <optional>

#include "LogToConsole.h"
#include "PlatformString.h"
#include "TranslateServices.h"

namespace
{

TLQ550_LogToConsole& Log()
{
    static TLQ550_LogToConsole log("TLQ550_Translation");
    return log;
}

}  // namespace

TLQ550_Translation::TLQ550_Translation()
{
    try
    {
        iTranslateInterface = std::make_unique<TranslateServices>();
    }
    catch (const std::exception& e)
    {
        Log().error("the translator could not be built: %s", e.what());
    }
}

// Defined here because the header only declares the translator's class, and the owning pointer
// needs the complete type to delete it.
TLQ550_Translation::~TLQ550_Translation() = default;

std::string TLQ550_Translation::getTranslationForStringId(const std::string& stringId) const
{
    try
    {
        std::wstring text;
        if (iTranslateInterface)
        {
            // Through the base reference the name is looked up in ITranslate, so overloads in the
            // derived class cannot hide it.
            text = static_cast<const ITranslate&>(*iTranslateInterface).getTranslation(stringId, std::string());
        }
        else if (stringId != "IDS_SYMBOLS_EMPTY")
        {
            return "[X] " + stringId;
        }
        std::optional<PlatformString> platform = PlatformString::stringWithStdWString(text);
        return platform ? platform->UTF8String() : std::string();
    }
    catch (const std::exception& e)
    {
        Log().error("no text for %s: %s", stringId.c_str(), e.what());
        return std::string();
    }
}

ITranslate* TLQ550_Translation::getTranslateInterfacePointer() const
{
    return iTranslateInterface.get();
}
