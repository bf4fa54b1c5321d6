// An immutable text of Unicode scalar values: the platform's text object.
// Unlike the core's lenient conversions, building one from ill-formed input
// fails, as the platform's own text objects do.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

class PlatformString
{
public:
    PlatformString() = default;

    // From UTF-32; nothing when a character is no Unicode scalar value.
    // Zero characters inside the string are kept.
    static std::optional<PlatformString> stringWithStdWString(const std::wstring& text);
    // The same for a zero-terminated text; nothing for a null pointer.
    static std::optional<PlatformString> stringWithWideCharString(const wchar_t* text);
    // From UTF-8; nothing when the bytes are not well-formed UTF-8.
    static std::optional<PlatformString> stringWithUTF8String(const std::string& bytes);
    // ch repeated times times; a character that is no scalar value counts as U+FFFD.
    static PlatformString stringWithRepeatedChar(wchar_t ch, size_t times);

    // From UTF-32 through UTF-8: a character that is no scalar value becomes
    // U+FFFD; nothing for a null pointer.
    static std::optional<PlatformString> UTF8StringWithWideString(const wchar_t* text);
    // The same for a whole wide string; never fails.
    static PlatformString stringReplacingIllFormed(const std::wstring& text);

    std::wstring wString() const { return m_chars; }
    // Equality with stringWithWideCharString of the text; false for a null
    // pointer or a text that is no string.
    bool isEqualToWideCharString(const wchar_t* text) const;
    std::string UTF8String() const;
    // A new zero-terminated copy of the characters; the caller frees it with free().
    wchar_t* getUTF8WideString() const;
    size_t length() const { return m_chars.size(); }

    // -1, 0 or 1, comparing case-folded characters by code point. Folding
    // covers Latin, Greek and Cyrillic letters and does not depend on the
    // process locale.
    int caseInsensitiveCompare(const PlatformString& other) const;

    bool operator==(const PlatformString& other) const { return m_chars == other.m_chars; }

private:
    explicit PlatformString(std::wstring chars) : m_chars(std::move(chars)) {}

    std::wstring m_chars;
};
