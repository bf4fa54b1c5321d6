/*
 * Builds and compares tagged values and the dictionaries holding them, merges dictionaries, and
 * converts them to and from maps of wide text. Raw text coming in is passed through
 * PlatformString, which replaces ill-formed characters. A nested dictionary sits behind a shared
 * pointer to const, so copies of a value share it and merging has to build new dictionaries.
 */
#include "PlatformDictionary.h"

#include "Utf8.h"

PlatformValue PlatformValue::String(const PlatformString& text)
{
    PlatformValue value;
    value.m_kind = KIND_STRING;
    value.m_string = text;
    return value;
}

PlatformValue PlatformValue::String(const std::string& utf8)
{
    // Sized for the worst case of one character per byte; the resize then cuts it to the count
    // DecodeUtf8 returns.
    std::wstring chars(utf8.size(), L'\0');
    chars.resize(DecodeUtf8(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), &chars[0]));
    return String(PlatformString::stringReplacingIllFormed(chars));
}

PlatformValue PlatformValue::Number(double number)
{
    PlatformValue value;
    value.m_kind = KIND_NUMBER;
    value.m_number = number;
    return value;
}

PlatformValue PlatformValue::Dictionary(const PlatformDictionary& dictionary)
{
    PlatformValue value;
    value.m_kind = KIND_DICTIONARY;
    // Copies the dictionary, so later changes to the argument do not reach this value.
    value.m_dictionary = std::make_shared<const PlatformDictionary>(dictionary);
    return value;
}

PlatformValue PlatformValue::Other()
{
    return PlatformValue();
}

const PlatformDictionary& PlatformValue::dictionary() const
{
    // Values of other kinds have no dictionary pointer; the static empty one gives callers a
    // reference that stays valid.
    static const PlatformDictionary kEmpty;
    return m_dictionary ? *m_dictionary : kEmpty;
}

bool PlatformValue::operator==(const PlatformValue& other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind)
    {
        case KIND_STRING: return m_string == other.m_string;
        // A NaN differs even from itself, so a value holding one is unequal to its own copy.
        case KIND_NUMBER: return m_number == other.m_number;
        case KIND_DICTIONARY: return dictionary() == other.dictionary();
        case KIND_OTHER: return true;
    }
    return false;
}

const PlatformValue* PlatformDictionary::objectForKey(const std::string& key) const
{
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

bool PlatformDictionary::TryGetString(const std::string& key, std::string& utf8) const
{
    const PlatformValue* value = objectForKey(key);
    if (!value || !value->isString())
        return false;
    utf8 = value->string().UTF8String();
    return true;
}

PlatformDictionary PlatformDictionary::dictionaryByMerging(const PlatformDictionary& first,
                                                           const PlatformDictionary& second)
{
    PlatformDictionary result(first);
    for (const auto& entry : second.m_entries)
    {
        const PlatformValue* mine = first.objectForKey(entry.first);
        // Recursion needs dictionaries on both sides: {a:{x:1,y:2}} merged with {a:{y:3}} gives
        // {a:{x:1,y:3}}, while a plain number under a in the second replaces the whole inner
        // dictionary.
        if (entry.second.isDictionary() && mine && mine->isDictionary())
        {
            result.m_entries[entry.first] =
                PlatformValue::Dictionary(mine->dictionary().dictionaryByMergingWith(entry.second.dictionary()));
        }
        else
        {
            result.m_entries[entry.first] = entry.second;
        }
    }
    return result;
}

PlatformDictionary PlatformDictionary::dictionaryByMergingWith(const PlatformDictionary& other) const
{
    return dictionaryByMerging(*this, other);
}

bool PlatformDictionary::cMapFromDictionary(std::map<std::string, std::wstring>* map) const
{
    if (m_entries.empty() || !map)
        return false;
    for (const auto& entry : m_entries)
    {
        if (entry.second.isString())
            map->insert({entry.first, entry.second.string().wString()});
    }
    // True says only that the dictionary had entries; if none is text, the map is still unchanged.
    return true;
}

PlatformDictionary PlatformDictionary::dictionaryWithCMap(const std::map<std::string, std::wstring>* map)
{
    PlatformDictionary result;
    if (!map)
        return result;
    for (const auto& entry : *map)
        result.m_entries[entry.first] = PlatformValue::String(PlatformString::stringReplacingIllFormed(entry.second));
    return result;
}
