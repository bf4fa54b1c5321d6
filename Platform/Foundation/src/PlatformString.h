// An immutable text of Unicode scalar values: the platform's text object.
// Unlike the core's lenient conversions, building one from ill-formed input
// fails, as the platform's own text objects do.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

class PlatformString {
 public:
  PlatformString() = default;

  // From UTF-32; nothing when a character is no Unicode scalar value.
  // Zero characters inside the string are kept.
  static std::optional<PlatformString> WithStdWString(const std::wstring& text);
  // The same for a zero-terminated text; nothing for a null pointer.
  static std::optional<PlatformString> WithWideCharString(const wchar_t* text);
  // From UTF-8; nothing when the bytes are not well-formed UTF-8.
  static std::optional<PlatformString> WithUTF8(const std::string& bytes);
  // ch repeated times times; a character that is no scalar value counts as U+FFFD.
  static PlatformString WithRepeatedChar(wchar_t ch, size_t times);

  std::wstring WString() const { return m_chars; }
  std::string UTF8() const;
  // A new zero-terminated copy of the characters; the caller frees it with free().
  wchar_t* GetUTF8WideString() const;
  size_t Length() const { return m_chars.size(); }

  // -1, 0 or 1, comparing case-folded characters by code point. Folding
  // covers Latin, Greek and Cyrillic letters and does not depend on the
  // process locale.
  int CaseInsensitiveCompare(const PlatformString& other) const;

  bool operator==(const PlatformString& other) const { return m_chars == other.m_chars; }

 private:
  explicit PlatformString(std::wstring chars) : m_chars(std::move(chars)) {}

  std::wstring m_chars;
};
