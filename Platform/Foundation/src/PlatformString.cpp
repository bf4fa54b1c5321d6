#include "PlatformString.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

bool IsScalarValue(wchar_t ch) {
  uint32_t u = static_cast<uint32_t>(ch);
  return u <= 0x10FFFF && !(u >= 0xD800 && u <= 0xDFFF);
}

uint32_t FoldCase(uint32_t u) {
  if (u >= 'A' && u <= 'Z') return u + 32;
  if (u < 0xC0) return u;
  if (u <= 0xDE) return u == 0xD7 ? u : u + 32;
  if (u >= 0x100 && u <= 0x17F) {
    if (u == 0x130) return 'i';
    if (u == 0x131 || u == 0x138 || u == 0x149) return u;
    if (u == 0x178) return 0xFF;
    if (u == 0x17F) return 's';
    // Upper case sits on odd code points in these two runs, on even ones elsewhere.
    if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E)) return (u & 1) ? u + 1 : u;
    return (u & 1) ? u : u + 1;
  }
  if (u == 0x386) return 0x3AC;
  if (u >= 0x388 && u <= 0x38A) return u + 37;
  if (u == 0x38C) return 0x3CC;
  if (u == 0x38E || u == 0x38F) return u + 63;
  if (u >= 0x391 && u <= 0x3AB && u != 0x3A2) return u + 32;
  if (u == 0x3C2) return 0x3C3;
  if (u >= 0x400 && u <= 0x40F) return u + 80;
  if (u >= 0x410 && u <= 0x42F) return u + 32;
  return u;
}

}  // namespace

std::optional<PlatformString> PlatformString::stringWithStdWString(const std::wstring& text) {
  for (wchar_t ch : text) {
    if (!IsScalarValue(ch)) return std::nullopt;
  }
  return PlatformString(text);
}

std::optional<PlatformString> PlatformString::stringWithWideCharString(const wchar_t* text) {
  if (!text) return std::nullopt;
  return stringWithStdWString(std::wstring(text));
}

std::optional<PlatformString> PlatformString::stringWithUTF8String(const std::string& bytes) {
  std::wstring chars;
  chars.reserve(bytes.size());
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      chars.push_back(lead);
      ++i;
      continue;
    }
    int need;
    unsigned char lo = 0x80, hi = 0xBF;
    uint32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      return std::nullopt;
    }
    for (int k = 1; k <= need; ++k) {
      if (i + k >= n) return std::nullopt;
      unsigned char c = static_cast<unsigned char>(bytes[i + k]);
      if (c < lo || c > hi) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
      lo = 0x80;
      hi = 0xBF;
    }
    chars.push_back(static_cast<wchar_t>(cp));
    i += need + 1;
  }
  return PlatformString(std::move(chars));
}

PlatformString PlatformString::stringWithRepeatedChar(wchar_t ch, size_t times) {
  return PlatformString(std::wstring(times, IsScalarValue(ch) ? ch : wchar_t(0xFFFD)));
}

std::string PlatformString::UTF8String() const {
  std::string out;
  out.reserve(m_chars.size());
  for (wchar_t ch : m_chars) {
    uint32_t cp = static_cast<uint32_t>(ch);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

wchar_t* PlatformString::getUTF8WideString() const {
  wchar_t* buffer = static_cast<wchar_t*>(std::malloc((m_chars.size() + 1) * sizeof(wchar_t)));
  if (!buffer) throw std::bad_alloc();
  m_chars.copy(buffer, m_chars.size());
  buffer[m_chars.size()] = 0;
  return buffer;
}

int PlatformString::caseInsensitiveCompare(const PlatformString& other) const {
  const size_t n = std::min(m_chars.size(), other.m_chars.size());
  for (size_t i = 0; i < n; ++i) {
    uint32_t a = FoldCase(static_cast<uint32_t>(m_chars[i]));
    uint32_t b = FoldCase(static_cast<uint32_t>(other.m_chars[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (m_chars.size() == other.m_chars.size()) return 0;
  return m_chars.size() < other.m_chars.size() ? -1 : 1;
}
