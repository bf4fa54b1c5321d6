// The plug-in's translation facade: owns the translator of the user's
// language and answers texts as UTF-8. One exists per print-settings object;
// main thread only. Nothing throws out of it.
#pragma once

#include <memory>
#include <string>

class ITranslate;
class TranslateServices;

class TLQ550_Translation
{
public:
    // Reads the translation file of the first preferred language, or the US
    // one when that is missing; without either, every text is "[X] " + id.
    TLQ550_Translation();
    ~TLQ550_Translation();
    TLQ550_Translation(const TLQ550_Translation&) = delete;
    TLQ550_Translation& operator=(const TLQ550_Translation&) = delete;

    // The text of a string id; "IDS_SYMBOLS_EMPTY" gives "", an id without a
    // text "[X] " + id.
    std::string getTranslationForStringId(const std::string& stringId) const;
    // Borrowed: valid while this object lives. Null only when the translator
    // could not be built (out of memory).
    ITranslate* getTranslateInterfacePointer() const;

private:
    std::unique_ptr<TranslateServices> iTranslateInterface;
};
