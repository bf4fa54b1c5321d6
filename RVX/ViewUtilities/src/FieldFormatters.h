// Input formatters of text fields. Lengths count characters, not bytes.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "Controls.h"

// Digits only, at most maxNumberLength of them, and with allowNegative one
// leading "-" (not counted). The empty text, and a lone "-" when negatives
// are allowed, are accepted so that the user can start typing.
class TLQ550_NumericFieldFormatter : public ui::Formatter
{
public:
    bool allowNegative() const { return m_allowNegative; }
    void setAllowNegative(bool allow) { m_allowNegative = allow; }
    int32_t maxNumberLength() const { return m_maxNumberLength; }
    void setMaxNumberLength(int32_t length) { m_maxNumberLength = length; }

    // The text itself, both ways.
    std::string stringForObjectValue(const std::string& object) const { return object; }
    bool getObjectValue(std::string& object, const std::string& text) const
    {
        object = text;
        return true;
    }

    bool isPartialStringValid(const std::string& oldText, const std::string& proposed) const override;

private:
    bool m_allowNegative = false;
    int32_t m_maxNumberLength = INT32_MAX;
};

// At most maxNumberOfCharacters characters.
class TLQ550_TextFieldFormatter : public ui::Formatter
{
public:
    int32_t maxNumberOfCharacters() const { return m_maxNumberOfCharacters; }
    void setMaxNumberOfCharacters(int32_t count) { m_maxNumberOfCharacters = count; }

    std::string stringForObjectValue(const std::string& object) const { return object; }
    bool getObjectValue(std::string& object, const std::string& text) const
    {
        object = text;
        return true;
    }

    bool isPartialStringValid(const std::string& oldText, const std::string& proposed) const override;

private:
    int32_t m_maxNumberOfCharacters = INT32_MAX;
};

// Characters of UTF-8 text (every byte that does not continue a sequence).
size_t CharacterCount(const std::string& utf8);
