#include "StringServices.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iomanip>
#include <locale>
#include <new>
#include <sstream>
#include <type_traits>

namespace {

const wchar_t kReplacement = 0xFFFD;

// Decodes n bytes into out (room for n characters) and returns the number of
// characters written. Each maximal ill-formed subsequence gives one U+FFFD.
size_t DecodeUtf8(const unsigned char* in, size_t n, wchar_t* out) {
  size_t written = 0;
  size_t i = 0;
  while (i < n) {
    unsigned char lead = in[i];
    if (lead < 0x80) {
      out[written++] = lead;
      ++i;
      continue;
    }
    int need;
    unsigned char lo = 0x80, hi = 0xBF;
    unsigned long cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;  // overlong
      if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;  // overlong
      if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      out[written++] = kReplacement;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool complete = true;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n || in[j] < lo || in[j] > hi) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (in[j] & 0x3F);
      lo = 0x80;
      hi = 0xBF;
    }
    out[written++] = complete ? static_cast<wchar_t>(cp) : kReplacement;
    i = j;
  }
  return written;
}

// Writes the UTF-8 form of one character (at most 4 bytes) and returns its length.
size_t EncodeUtf8(wchar_t ch, char* out) {
  unsigned long cp = static_cast<unsigned long>(static_cast<std::make_unsigned<wchar_t>::type>(ch));
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

std::ostringstream ClassicStream() {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  return os;
}

}  // namespace

wchar_t* stringToWideString(const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  wchar_t* buffer = static_cast<wchar_t*>(std::malloc((n + 1) * sizeof(wchar_t)));
  if (!buffer) return nullptr;
  size_t written = n ? DecodeUtf8(reinterpret_cast<const unsigned char*>(text), n, buffer) : 0;
  buffer[written] = 0;
  return buffer;
}

char* stringWithWideString(const wchar_t* text) {
  size_t n = text ? std::wcslen(text) : 0;
  char* buffer = static_cast<char*>(std::malloc(8 * n + 1));
  if (!buffer) return nullptr;
  size_t written = 0;
  for (size_t i = 0; i < n; ++i) written += EncodeUtf8(text[i], buffer + written);
  buffer[written] = 0;
  return buffer;
}

std::wstring stringToWString(const std::string& text) {
  wchar_t* buffer = stringToWideString(text.c_str());
  if (!buffer) throw std::bad_alloc();
  std::wstring result(buffer);
  std::free(buffer);
  return result;
}

std::string stringFromWString(const std::wstring& text) {
  char* buffer = stringWithWideString(text.c_str());
  if (!buffer) throw std::bad_alloc();
  std::string result(buffer);
  std::free(buffer);
  return result;
}

std::wstring Replace(std::wstring text, const std::wstring& pattern, const std::wstring& replacement) {
  if (pattern.empty()) return text;
  std::wstring::size_type at = text.find(pattern);
  while (at != std::wstring::npos) {
    text.replace(at, pattern.size(), replacement);
    at = text.find(pattern, at + replacement.size());
  }
  return text;
}

std::vector<std::wstring> splitOnNewline(const std::wstring& text) {
  std::wstring unified = Replace(text, L"\r\n", L"\n");
  unified = Replace(unified, std::wstring(1, wchar_t(0x2028)), L"\n");
  unified = Replace(unified, L"\r", L"\n");
  std::vector<std::wstring> lines;
  std::wstring::size_type start = 0;
  for (;;) {
    std::wstring::size_type at = unified.find(L'\n', start);
    if (at == std::wstring::npos) {
      lines.push_back(unified.substr(start));
      return lines;
    }
    lines.push_back(unified.substr(start, at - start));
    start = unified.find_first_not_of(L'\n', at);
    if (start == std::wstring::npos) {
      lines.emplace_back();
      return lines;
    }
  }
}

std::wstring StringOf(int value) {
  std::ostringstream os = ClassicStream();
  os << value;
  return stringToWString(os.str());
}

std::wstring WidthStringOf(int value, unsigned width) {
  std::ostringstream os = ClassicStream();
  os << std::setfill('0') << std::setw(static_cast<int>(width)) << value;
  return stringToWString(os.str());
}

std::wstring PrecisionStringOf(const double value, int decimals) {
  std::ostringstream os = ClassicStream();
  os << std::fixed << std::setprecision(decimals) << value;
  return stringToWString(os.str());
}
