// The platform's dictionary as plain C++: keys are UTF-8 texts, values are
// texts, numbers, nested dictionaries or something else (which the driver's
// conversions only report). Ordered by the bytes of the keys.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "PlatformString.h"

class PlatformDictionary;

class PlatformValue
{
public:
    enum Kind
    {
        KIND_STRING,
        KIND_NUMBER,
        KIND_DICTIONARY,
        KIND_OTHER
    };

    PlatformValue() : m_kind(KIND_OTHER) {}
    static PlatformValue String(const PlatformString& text);
    // From UTF-8; ill-formed bytes become U+FFFD.
    static PlatformValue String(const std::string& utf8);
    static PlatformValue Number(double number);
    static PlatformValue Dictionary(const PlatformDictionary& dictionary);
    // A value of a kind no conversion reads (an array, a date, ...).
    static PlatformValue Other();

    Kind kind() const { return m_kind; }
    bool isString() const { return m_kind == KIND_STRING; }
    bool isDictionary() const { return m_kind == KIND_DICTIONARY; }
    // Meaningful for the value's own kind only.
    const PlatformString& string() const { return m_string; }
    double number() const { return m_number; }
    const PlatformDictionary& dictionary() const;

    bool operator==(const PlatformValue& other) const;
    bool operator!=(const PlatformValue& other) const { return !(*this == other); }

private:
    Kind m_kind;
    PlatformString m_string;
    double m_number = 0.0;
    std::shared_ptr<const PlatformDictionary> m_dictionary;
};

class PlatformDictionary
{
public:
    typedef std::map<std::string, PlatformValue> Entries;

    PlatformDictionary() = default;
    PlatformDictionary(std::initializer_list<Entries::value_type> entries) : m_entries(entries) {}

    const Entries& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    std::size_t count() const { return m_entries.size(); }
    // Null when the key is absent.
    const PlatformValue* objectForKey(const std::string& key) const;
    // UTF-8 of the text under the key; false when absent or no text.
    bool TryGetString(const std::string& key, std::string& utf8) const;
    void setObject(const std::string& key, const PlatformValue& value) { m_entries[key] = value; }
    void setString(const std::string& key, const std::string& utf8) { m_entries[key] = PlatformValue::String(utf8); }
    void removeObjectForKey(const std::string& key) { m_entries.erase(key); }

    // The first with the second merged in: a dictionary in the second merges
    // into a dictionary under the same key in the first, recursively; any
    // other value of the second replaces the first's.
    static PlatformDictionary dictionaryByMerging(const PlatformDictionary& first, const PlatformDictionary& second);
    PlatformDictionary dictionaryByMergingWith(const PlatformDictionary& other) const;

    // Adds every text entry to the map (key as UTF-8, value as wide text); an
    // entry already in the map keeps its value, values that are no text are
    // left out. False, map untouched, for an empty dictionary.
    bool cMapFromDictionary(std::map<std::string, std::wstring>* map) const;
    // One text entry per map entry; characters that are no Unicode scalar
    // value become U+FFFD.
    static PlatformDictionary dictionaryWithCMap(const std::map<std::string, std::wstring>* map);

    bool operator==(const PlatformDictionary& other) const { return m_entries == other.m_entries; }

private:
    Entries m_entries;
};
