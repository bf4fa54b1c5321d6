// The plug-in's translator: the texts of the user's language, read once from
// the bundle's translation file, and the built-in string-id table for the
// numeric lookups. Read-only after construction; used on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ITranslate.h"

class TranslateServices : public ITranslate
{
public:
    // Fills the string-id table, then reads the translation file of the first
    // preferred language ("translations-US_IDS" when that language's file is
    // missing). Never throws for a missing or broken file: without one every
    // lookup gives "[X] " + id.
    TranslateServices();
    virtual ~TranslateServices();

    TranslateServices(const TranslateServices&) = delete;
    TranslateServices& operator=(const TranslateServices&) = delete;

    // "IDS_SYMBOLS_EMPTY" gives the empty text; an id without a text "[X] " + id.
    std::wstring getTranslation(const std::string& stringId, const std::string& unused) const override;
    // The text of the id that the number names; "[X] " for an unknown number.
    std::wstring getTranslation(int idsValue, const std::string& unused) const override;

    // The id of a number, by a walk over the whole table; empty when none.
    std::string IdsValueToStringId(int idsValue) const;
    // The number of an id; 0 when the table lacks it.
    int StringIdToIdsValue(const std::string& stringId) const;

    // Parses a translation document into texts: every "PTXT" element at any
    // depth, its "ID" attribute and its text; the later of two texts for one
    // id wins; elements without text or id are skipped. Broken or empty XML
    // gives no texts. No network, DTD or external entity is read.
    static void ParseTranslations(const std::string& xml, std::map<std::string, std::wstring>& out);

private:
    void parselanguageResources();

    std::map<std::string, int32_t> m_idsValues;
    std::map<std::string, std::wstring> m_translations;
};
