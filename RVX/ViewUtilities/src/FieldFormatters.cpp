/*
 * Accepts or refuses the proposed text as a whole, by length and, for numbers, by content.
 */
#include "FieldFormatters.h"

size_t CharacterCount(const std::string& utf8)
{
    size_t count = 0;
    for (unsigned char c : utf8)
    {
        // Continuation bytes have the form 10xxxxxx, so a two-byte letter such as C3 A9 counts
        // once.
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

bool TLQ550_NumericFieldFormatter::isPartialStringValid(const std::string&, const std::string& proposed) const
{
    std::string digits = proposed;
    if (m_allowNegative && !digits.empty() && digits[0] == '-')
        digits.erase(0, 1);
    // The sign is already gone, so "-12" counts as 2.
    if (static_cast<int64_t>(CharacterCount(digits)) > m_maxNumberLength)
        return false;
    for (char c : digits)
    {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool TLQ550_TextFieldFormatter::isPartialStringValid(const std::string&, const std::string& proposed) const
{
    return static_cast<int64_t>(CharacterCount(proposed)) <= m_maxNumberOfCharacters;
}
