/*
 * Places captions on a tab sheet in whole points and turns stored rotation and alignment
 * identifiers into codes. The JSON readers fill a temporary value and hand one field of it to the
 * matching code function. Results that are rounded go through one helper that keeps them within
 * int, and divisions by a set size first raise it to at least 1. No state is kept between calls.
 */
#include "TabCaptionServices.h"

#include <climits>
#include <cmath>
#include <memory>

#include "DataTypesPageProgramme.h"
#include "StringServices.h"

namespace
{
// floor(v + 0.5), held inside the int range so that absurd sheet sizes from
// job data cannot make the conversion undefined.
int Round(double v)
{
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2. NaN must be caught first,
    // because it fails both range tests and would reach the cast.
    const double r = std::floor(v + 0.5);
    if (std::isnan(r))
        return 0;
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

// Minus the given millimetres in points, in single precision as the layout
// of the dialog computes it.
float NegativeMmInPoints(long long mm)
{
    // The result is negative so that callers add it to a length: 127 mm gives -360. The wide
    // parameter lets them double an int indent without overflow.
    return (static_cast<float>(mm) * 72.0f) / -25.4f;
}

int UsableSetSize(int setSize)
{
    return setSize < 1 ? 1 : setSize;
}

const double kTabStripWidth = 37.35039520263672;
const double kCaptionBaselineLift = 14.67322826385498;
const double kTabTextAreaInset = 28.84645652770996;

bool ReadValue(const std::wstring& json, CDataTypeTabCaption& value)
{
    return value.SerializeFromString(stringFromWString(json));
}
}  // namespace

int TabCaptionServices::RotationCodeOf(int storedRotation)
{
    if (storedRotation == CDataTypeTabCaption::ROTATION_VERTICAL)
        return 0;
    if (storedRotation == CDataTypeTabCaption::ROTATION_270)
        return 2;
    return 1;
}

int TabCaptionServices::AlignmentCodeOf(int storedAlignment)
{
    if (storedAlignment == CDataTypeTabCaption::ALIGNMENT_TOP)
        return 0;
    if (storedAlignment == CDataTypeTabCaption::ALIGNMENT_BOTTOM)
        return 2;
    return 1;
}

int TabCaptionServices::GetTabRotation(const std::wstring& tabCaptionJson)
{
    auto value = std::make_unique<CDataTypeTabCaption>();
    ReadValue(tabCaptionJson, *value);
    return RotationCodeOf(value->m_eRotation);
}

int TabCaptionServices::GetTabAlignment(const std::wstring& tabCaptionJson)
{
    auto value = std::make_unique<CDataTypeTabCaption>();
    ReadValue(tabCaptionJson, *value);
    return AlignmentCodeOf(value->m_eAlignment);
}

int TabCaptionServices::GetTranslateXInPSPoints(int sheetWidth)
{
    return Round(sheetWidth - kTabStripWidth);
}

int TabCaptionServices::GetSingleTabHeightInPSPoints(int sheetLength, int setSize, int indentMm)
{
    // The indent is taken off both ends of the sheet, hence twice. A length of 842 with 5 tabs and
    // no indent gives 168.4, so 168.
    const float usable = static_cast<float>(sheetLength) + NegativeMmInPoints(2LL * indentMm);
    return Round(static_cast<double>(usable) / UsableSetSize(setSize));
}

int TabCaptionServices::GetTranslateYInPSPoints(int sheetLength, int tabNumber, int setSize, int indentMm)
{
    const int n = UsableSetSize(setSize);
    // In a set of 5, tab 7 becomes 2, while tab 5 leaves remainder 0 and is put back to 5.
    int r = tabNumber % n;
    if (r == 0)
        r = n;
    // The step is the rounded tab height. With length 842, 5 tabs and no indent it is 168: tab 1
    // gives 842 - 168 + 14.67, so 689, and tab 5 gives 17. The value falls from the topmost tab
    // downwards.
    const int h = GetSingleTabHeightInPSPoints(sheetLength, n, indentMm);
    const float y = (NegativeMmInPoints(indentMm) + static_cast<float>(sheetLength)) -
                    static_cast<float>(static_cast<long long>(h) * r);
    return Round(static_cast<double>(y) + kCaptionBaselineLift);
}

int TabCaptionServices::GetTabTextAreaHeightInPSPoints(int sheetLengthTenthMm, int setSize)
{
    // 254 tenths of a millimetre are one inch, or 72 points. For 2970 and 5 tabs: 841.89 / 5 -
    // 28.85 = 139.53, so 140.
    return Round(sheetLengthTenthMm / 254.0 * 72.0 / UsableSetSize(setSize) - kTabTextAreaInset);
}

int TabCaptionServices::GetTabTextAreaHeightInPSPoints(int sheetLength, int setSize, int indentMm)
{
    const float usable = static_cast<float>(sheetLength) + NegativeMmInPoints(2LL * indentMm);
    return Round(static_cast<double>(usable) / UsableSetSize(setSize) - kTabTextAreaInset);
}

int TabCaptionServices::TenthMmToPoints(int tenthMm)
{
    // The cast cuts the fraction where the other functions round: 2970 is 841.89 points and gives
    // 841, not 842.
    return static_cast<int>(tenthMm / 254.0 * 72.0);
}
