/*
 * Checks text on its way into PlatformString, then converts and compares it. The private
 * constructor tests nothing, so the static builders keep the rule that m_chars holds Unicode
 * scalar values: the strict ones give nothing for bad input, the lenient ones put U+FFFD in its
 * place. UTF-8 work goes to the functions of Utf8.h, and comparison folds case through fixed code
 * point rules.
 */
#include "PlatformString.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{

bool IsScalarValue(wchar_t ch)
{
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): a negative wchar_t must land out of range
    uint32_t u = static_cast<uint32_t>(ch);
    return u <= 0x10FFFF && !(u >= 0xD800 && u <= 0xDFFF);
}

// Maps one code point to the form used for comparing; those outside the handled ranges come back
// unchanged.
uint32_t FoldCase(uint32_t u)
{
    if (u >= 'A' && u <= 'Z')
        return u + 32;
    if (u < 0xC0)
        return u;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (u <= 0xDE)
        return u == 0xD7 ? u : u + 32;
    if (u >= 0x100 && u <= 0x17F)
    {
        if (u == 0x130)
            return 'i';
        // These have no capital partner in this block. Without the exception, 0x138 is even and
        // would wrongly fold to 0x139.
        if (u == 0x131 || u == 0x138 || u == 0x149)
            return u;
        if (u == 0x178)
            return 0xFF;
        if (u == 0x17F)
            return 's';
        // Upper case sits on odd code points in these two runs, on even ones elsewhere.
        if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E))
            return (u & 1) ? u + 1 : u;
        // For example 0x100 folds to 0x101 here, while 0x139 folds to 0x13A in the odd run above.
        return (u & 1) ? u : u + 1;
    }
    if (u == 0x386)
        return 0x3AC;
    if (u >= 0x388 && u <= 0x38A)
        return u + 37;
    if (u == 0x38C)
        return 0x3CC;
    if (u == 0x38E || u == 0x38F)
        return u + 63;
    if (u >= 0x391 && u <= 0x3AB && u != 0x3A2)
        return u + 32;
    // Final sigma folds to the ordinary small sigma, so both spellings compare equal.
    if (u == 0x3C2)
        return 0x3C3;
    if (u >= 0x400 && u <= 0x40F)
        return u + 80;
    if (u >= 0x410 && u <= 0x42F)
        return u + 32;
    return u;
}

}  // namespace

std::optional<PlatformString> PlatformString::stringWithStdWString(const std::wstring& text)
{
    for (wchar_t ch : text)
    {
        if (!IsScalarValue(ch))
            return std::nullopt;
    }
    return PlatformString(text);
}

std::optional<PlatformString> PlatformString::stringWithWideCharString(const wchar_t* text)
{
    if (!text)
        return std::nullopt;
    return stringWithStdWString(std::wstring(text));
}

std::optional<PlatformString> PlatformString::stringWithUTF8String(const std::string& bytes)
{
    // A character takes at least one byte, so the byte count is room enough; the resize then cuts
    // the unused tail.
    std::wstring chars(bytes.size(), L'\0');
    bool wellFormed = false;
    chars.resize(
        DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &chars[0], &wellFormed));
    if (!wellFormed)
        return std::nullopt;
    return PlatformString(std::move(chars));
}

PlatformString PlatformString::stringWithRepeatedChar(wchar_t ch, size_t times)
{
    return PlatformString(std::wstring(times, IsScalarValue(ch) ? ch : wchar_t(0xFFFD)));
}

std::optional<PlatformString> PlatformString::UTF8StringWithWideString(const wchar_t* text)
{
    if (!text)
        return std::nullopt;
    return stringReplacingIllFormed(std::wstring(text));
}

PlatformString PlatformString::stringReplacingIllFormed(const std::wstring& text)
{
    // Works on a copy and replaces one character by one, so the length stays the same.
    std::wstring chars(text);
    // Through a pointer: every setting read from the store passes here.
    wchar_t* const end = &chars[0] + chars.size();
    for (wchar_t* ch = &chars[0]; ch != end; ++ch)
    {
        if (!IsScalarValue(*ch))
            *ch = wchar_t(0xFFFD);
    }
    return PlatformString(std::move(chars));
}

bool PlatformString::isEqualToWideCharString(const wchar_t* text) const
{
    // Ill-formed text gives no string here and therefore equals nothing.
    std::optional<PlatformString> other = stringWithWideCharString(text);
    return other && *other == *this;
}

std::string PlatformString::UTF8String() const
{
    std::string out;
    AppendUtf8(m_chars, out);
    return out;
}

wchar_t* PlatformString::getUTF8WideString() const
{
    // Taken from malloc because the caller releases it with free(); the extra element holds the
    // terminator, which copy() does not write.
    wchar_t* buffer = static_cast<wchar_t*>(std::malloc((m_chars.size() + 1) * sizeof(wchar_t)));
    if (!buffer)
        throw std::bad_alloc();
    m_chars.copy(buffer, m_chars.size());
    buffer[m_chars.size()] = 0;
    return buffer;
}

int PlatformString::caseInsensitiveCompare(const PlatformString& other) const
{
    // The shared length is compared first and the shorter text wins a tie: "ab" against "ABC"
    // gives -1.
    const size_t n = std::min(m_chars.size(), other.m_chars.size());
    for (size_t i = 0; i < n; ++i)
    {
        uint32_t a = FoldCase(static_cast<uint32_t>(m_chars[i]));
        uint32_t b = FoldCase(static_cast<uint32_t>(other.m_chars[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (m_chars.size() == other.m_chars.size())
        return 0;
    return m_chars.size() < other.m_chars.size() ? -1 : 1;
}
