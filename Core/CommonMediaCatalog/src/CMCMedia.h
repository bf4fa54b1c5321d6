// One media entry of the printer's media catalog or media usage document, as
// the media catalog reader gives it out. A plain value.
#pragma once

#include <cstdint>
#include <string>

class CMCMedia
{
public:
    CMCMedia() = default;

    std::wstring getName() const { return m_name; }
    void setName(const std::wstring& name) { m_name = name; }
    // The media type (standard or custom type name).
    std::wstring getDescription() const { return m_description; }
    void setDescription(const std::wstring& description) { m_description = description; }
    std::wstring getColorName() const { return m_colorName; }
    void setColorName(const std::wstring& colorName) { m_colorName = colorName; }
    // Tenths of a millimetre, as the document gives them.
    int32_t getWidth() const { return m_width; }
    void setWidth(int32_t width) { m_width = width; }
    int32_t getLength() const { return m_length; }
    void setLength(int32_t length) { m_length = length; }
    // Grams per square metre.
    int32_t getWeight() const { return m_weight; }
    void setWeight(int32_t weight) { m_weight = weight; }
    int32_t getPunchCount() const { return m_punchCount; }
    void setPunchCount(int32_t punchCount) { m_punchCount = punchCount; }
    int32_t getCycleLength() const { return m_cycleLength; }
    void setCycleLength(int32_t cycleLength) { m_cycleLength = cycleLength; }
    bool getIsTab() const { return m_isTab; }
    void setIsTab(bool isTab) { m_isTab = isTab; }
    bool getIsInsert() const { return m_isInsert; }
    void setIsInsert(bool isInsert) { m_isInsert = isInsert; }
    bool getDefaultFrontCover() const { return m_defaultFrontCover; }
    void setDefaultFrontCover(bool value) { m_defaultFrontCover = value; }
    bool getDefaultRearCover() const { return m_defaultRearCover; }
    void setDefaultRearCover(bool value) { m_defaultRearCover = value; }

    // Equal as a kind of media: every field but width, length and the two
    // cover flags.
    bool isSubsetMediaTypeEqual(const CMCMedia& other) const;
    bool operator==(const CMCMedia& other) const;
    bool operator!=(const CMCMedia& other) const { return !(*this == other); }

private:
    std::wstring m_name;
    std::wstring m_description;
    std::wstring m_colorName;
    int32_t m_width = 0;
    int32_t m_length = 0;
    int32_t m_weight = 0;
    int32_t m_punchCount = 0;
    int32_t m_cycleLength = 1;
    bool m_isTab = false;
    bool m_isInsert = false;
    bool m_defaultFrontCover = false;
    bool m_defaultRearCover = false;
};
