/*
 * Compares media entries at two depths, the full comparison building on the narrower one.
 */
#include "CMCMedia.h"

bool CMCMedia::isSubsetMediaTypeEqual(const CMCMedia& other) const
{
    return m_name == other.m_name && m_description == other.m_description && m_colorName == other.m_colorName &&
           m_weight == other.m_weight && m_punchCount == other.m_punchCount && m_cycleLength == other.m_cycleLength &&
           m_isTab == other.m_isTab && m_isInsert == other.m_isInsert;
}

// A new field belongs in one of the two comparisons; otherwise entries differing only there count
// as equal.
bool CMCMedia::operator==(const CMCMedia& other) const
{
    return isSubsetMediaTypeEqual(other) && m_width == other.m_width && m_length == other.m_length &&
           m_defaultFrontCover == other.m_defaultFrontCover && m_defaultRearCover == other.m_defaultRearCover;
}
