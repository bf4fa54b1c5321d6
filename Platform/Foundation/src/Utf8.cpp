/*
 * Converts between UTF-8 bytes and wide characters that each hold a whole code point.
 * NextCharacter is the single judge of what is well formed; DecodeUtf8 and IsWellFormedUtf8 both
 * loop over it, so they agree on every input. In the other direction AppendUtf8 handles ASCII
 * itself and leaves the rest to EncodeUtf8. Errors do not stop a conversion: they turn into
 * U+FFFD.
 */
#include "Utf8.h"

#include <cstdint>

namespace
{

const wchar_t kReplacement = 0xFFFD;

// Reads the sequence at in[i] into cp and moves i past it: a maximal
// ill-formed subsequence is one step and gives false.
inline bool NextCharacter(const unsigned char* in, size_t n, size_t& i, uint32_t& cp)
{
    const unsigned char lead = in[i];
    if (lead < 0x80)
    {
        cp = lead;
        ++i;
        return true;
    }
    int need;
    // The allowed range of the next byte. Some lead bytes narrow it for the second byte, which is
    // where overlong forms, surrogates and values that are too large show themselves.
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        need = 1;
        cp = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        need = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            lo = 0xA0;  // overlong
        if (lead == 0xED)
            hi = 0x9F;  // surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        need = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            lo = 0x90;  // overlong
        if (lead == 0xF4)
            hi = 0x8F;  // above U+10FFFF
    }
    else
    {
        // Stray continuation bytes and leads that no valid sequence uses (0xC0, 0xC1, 0xF5 and up)
        // are skipped one at a time.
        ++i;
        return false;
    }
    size_t j = i + 1;
    for (int k = 0; k < need; ++k, ++j)
    {
        if (j >= n || in[j] < lo || in[j] > hi)
        {
            // The offending byte is not consumed, as it may start a character itself: E2 82 41
            // gives one failure, then "A".
            i = j;
            return false;
        }
        cp = (cp << 6) | (in[j] & 0x3F);
        // Bytes after the second have the full continuation range again.
        lo = 0x80;
        hi = 0xBF;
    }
    i = j;
    return true;
}

}  // namespace

size_t DecodeUtf8(const unsigned char* in, size_t n, wchar_t* out, bool* wellFormed)
{
    bool clean = true;
    size_t written = 0;
    size_t i = 0;
    while (i < n)
    {
        uint32_t cp = 0;
        if (NextCharacter(in, n, i, cp))
        {
            // Each step consumes at least one byte and writes one character, so n characters of
            // room suffice.
            out[written++] = static_cast<wchar_t>(cp);
        }
        else
        {
            out[written++] = kReplacement;
            clean = false;
        }
    }
    if (wellFormed)
        *wellFormed = clean;
    return written;
}

bool IsWellFormedUtf8(const unsigned char* in, size_t n)
{
    size_t i = 0;
    uint32_t cp = 0;
    while (i < n)
    {
        if (!NextCharacter(in, n, i, cp))
            return false;
    }
    return true;
}

size_t EncodeUtf8(wchar_t ch, char* out)
{
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): a negative wchar_t must land out of range
    uint32_t cp = static_cast<uint32_t>(ch);
    // Replaced before the length is chosen, so a bad value takes the three-byte path.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80)
    {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800)
    {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    // U+20AC is split into 4, 6 and 6 bits here and becomes E2 82 AC.
    if (cp < 0x10000)
    {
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

void AppendUtf8(const std::wstring& text, std::string& out)
{
    // Encoded in place: at most four bytes a character, the rest cut off.
    const size_t start = out.size();
    out.resize(start + 4 * text.size());
    char* at = &out[start];
    const wchar_t* const end = text.data() + text.size();
    for (const wchar_t* ch = text.data(); ch != end; ++ch)
    {
        // wchar_t can be signed, so a negative value must be kept off the ASCII path; EncodeUtf8
        // replaces it.
        if (*ch >= 0 && *ch < 0x80)
            *at++ = static_cast<char>(*ch);
        else
            at += EncodeUtf8(*ch, at);
    }
    out.resize(static_cast<size_t>(at - out.data()));
}
