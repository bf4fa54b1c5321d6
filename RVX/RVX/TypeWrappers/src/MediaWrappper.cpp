/*
 * Gives the dialog code plain strings, numbers and flags in place of the fixed wide-character
 * fields of a media record. Texts are converted on each read and write, the setters sharing one
 * helper that keeps the field within its size, while numbers and flags pass straight through.
 */
#include "MediaWrappper.h"

#include <cwchar>

#include "DataTypesMedia.h"
#include "StringServices.h"

namespace
{

// Clears the whole field and copies at most its capacity less the terminator.
void SetFixedText(wchar_t (&field)[41], const std::string& text)
{
    const std::wstring wide = stringToWString(text);
    for (wchar_t& c : field)
        c = L'\0';
    // copy adds no terminator; the clearing above supplies it, and also removes the tail of a
    // longer earlier text.
    wide.copy(field, 40);
}

}  // namespace

MediaWrappper::MediaWrappper() : m_media(new TLQ550_CMedia()) {}

// Delegates first, so the record exists and is zeroed before the text is read into it.
MediaWrappper::MediaWrappper(const std::string& json) : MediaWrappper()
{
    m_media->SerializeFromString(json);
}

// Defined here because the unique_ptr needs the complete record type to delete it, and the header
// only declares that type.
MediaWrappper::~MediaWrappper() = default;

// The record writer is not const: write a copy.
std::string MediaWrappper::serializedString() const
{
    return TLQ550_CMedia(*m_media).SerializedString();
}

std::string MediaWrappper::name() const
{
    return stringFromWString(m_media->getName());
}
std::string MediaWrappper::type() const
{
    return stringFromWString(m_media->getType());
}
std::string MediaWrappper::colorName() const
{
    return stringFromWString(m_media->getColorName());
}
void MediaWrappper::setName(const std::string& text)
{
    SetFixedText(m_media->m_strName, text);
}
void MediaWrappper::setType(const std::string& text)
{
    SetFixedText(m_media->m_strType, text);
}
void MediaWrappper::setColorName(const std::string& text)
{
    SetFixedText(m_media->m_strColorName, text);
}

int MediaWrappper::width() const
{
    return m_media->m_iWidth;
}
void MediaWrappper::setWidth(int value)
{
    m_media->m_iWidth = value;
}
int MediaWrappper::length() const
{
    return m_media->m_iLength;
}
void MediaWrappper::setLength(int value)
{
    m_media->m_iLength = value;
}
int MediaWrappper::weight() const
{
    return m_media->m_iWeight;
}
void MediaWrappper::setWeight(int value)
{
    m_media->m_iWeight = value;
}
int MediaWrappper::punchCount() const
{
    return m_media->m_iPunchCount;
}
void MediaWrappper::setPunchCount(int value)
{
    m_media->m_iPunchCount = value;
}
int MediaWrappper::cycleLength() const
{
    return m_media->m_iCycleLength;
}
void MediaWrappper::setCycleLength(int value)
{
    m_media->m_iCycleLength = value;
}
bool MediaWrappper::isTab() const
{
    return m_media->m_bIsTab;
}
// Independent of the insert flag: setting one does not clear the other.
void MediaWrappper::setIsTab(bool on)
{
    m_media->m_bIsTab = on;
}
bool MediaWrappper::isInsert() const
{
    return m_media->m_bIsInsert;
}
void MediaWrappper::setIsInsert(bool on)
{
    m_media->m_bIsInsert = on;
}
