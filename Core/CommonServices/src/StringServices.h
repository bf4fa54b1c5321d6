// Conversion between UTF-8 (narrow) and UTF-32 (wide) text, small text tools
// and locale-independent number formatting.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <vector>

// Returns a new zero-terminated wide buffer of (byte length + 1) characters
// from zero-terminated UTF-8; ill-formed bytes become U+FFFD. The caller frees
// it with free(). A null text gives an empty buffer.
wchar_t* stringToWideString(const char* text);

// Returns a new zero-terminated UTF-8 buffer of (8 x character count + 1)
// bytes; values that are no Unicode scalar value become U+FFFD. The caller
// frees it with free(). A null text gives an empty buffer.
char* stringWithWideString(const wchar_t* text);

// Both read only up to the first zero character.
std::wstring stringToWString(const std::string& text);
std::string stringFromWString(const std::wstring& text);

// Replaces every occurrence of pattern, left to right; text inserted by a
// replacement is not searched again. An empty pattern leaves the text as is.
std::wstring Replace(std::wstring text, const std::wstring& pattern, const std::wstring& replacement);

// Lines of a text broken at "\r\n", "\r", "\n" and U+2028; a run of breaks
// counts as one, so empty lines inside the text disappear.
std::vector<std::wstring> splitOnNewline(const std::wstring& text);

// Number to text in the classic locale ("." as decimal point).
std::wstring StringOf(int value);
// Zero-filled on the left to at least width characters, never cut; the fill
// goes left of a sign ("0-5").
std::wstring WidthStringOf(int value, unsigned width);
// Fixed-point with exactly that many decimals; halves round to even.
std::wstring PrecisionStringOf(const double value, int decimals);

template <class S>
class StringServices
{
public:
    // Appends the pieces between occurrences of separator to out (never
    // cleared) and returns out's size afterwards; 0 for an empty text or
    // separator, 1 when the separator does not occur.
    static int SplitString(const S& text, const S& separator, std::vector<S>& out, bool keepEmpty)
    {
        if (text.empty() || separator.empty())
            return 0;
        typename S::size_type at = text.find(separator);
        if (at == S::npos)
        {
            out.push_back(text);
            return 1;
        }
        typename S::size_type start = 0;
        while (at != S::npos)
        {
            Keep(text.substr(start, at - start), out, keepEmpty);
            start = at + separator.size();
            at = text.find(separator, start);
        }
        Keep(text.substr(start), out, keepEmpty);
        return static_cast<int>(out.size());
    }

    // Appends the pieces to out in order; returns the number of pieces kept.
    static int SplitString(const S& text, const S& separator, std::list<S>& out, bool keepEmpty)
    {
        std::vector<S> pieces;
        int count = SplitString(text, separator, pieces, keepEmpty);
        out.insert(out.end(), pieces.begin(), pieces.end());
        return count;
    }

    // The text without leading and trailing characters of set.
    static S Trim(const S& text, const S& set)
    {
        typename S::size_type last = text.find_last_not_of(set);
        if (last == S::npos)
            return S();
        typename S::size_type first = text.find_first_not_of(set);
        return text.substr(first, last - first + 1);
    }

private:
    static void Keep(const S& piece, std::vector<S>& out, bool keepEmpty)
    {
        if (keepEmpty || !piece.empty())
            out.push_back(piece);
    }
};
