/*
 * Converts paper lengths between units, matches sizes with names and works out sheet sizes after
 * folding or imposition. Name lookup and snapping work in tenths of a millimetre. Names and sizes
 * meet in one constant table, scanned from the top until the row of height 0. GetFoldedSize and
 * the two conversions between media and paper choose scale factors and pass them to ScaleSize,
 * which snaps to rounded ISO sizes, checks the limits and looks up a name. No call leaves state
 * behind for the next.
 */
#include "PaperSizeServices.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

#include "NumberReader.h"
#include "StringServices.h"

namespace
{

// Point sizes are kept as points x 254 / 72 tenths of a millimetre.
constexpr double Pt(double points)
{
    // 595 points become about 2099.03, not the nominal 2100 of A4, so a row keeps its point pair
    // beside the nominal one.
    return points * 254.0 / 72.0;
}

// The last pair is in tenths of a millimetre, despite its name. Give each pair short side first,
// because lookups compare the sides without turning them. Pairs left out become 0 x 0.
PaperSizeSpec Row(const wchar_t* name, const wchar_t* qtvName, double width, double height, double pointWidth = 0,
                  double pointHeight = 0,  // points
                  double pointWidth2 = 0, double pointHeight2 = 0, double mmWidth = 0, double mmHeight = 0)
{
    return PaperSizeSpec{name,           qtvName,         width,           height,
                         Pt(pointWidth), Pt(pointHeight), Pt(pointWidth2), Pt(pointHeight2),
                         mmWidth,        mmHeight};
}

// Lookups take the first matching row, so the order matters: aliases of a
// size come before rows that repeat one of their names with another size.
const std::vector<PaperSizeSpec>& Sizes()
{
    // A name can match more than one row: "8.25x13" gives the 2100 x 3300 of Standard Folio,
    // because that row comes before the one with 2095.5 x 3302. The last row has height 0 and ends
    // each scan, so new rows must go above it and need another height.
    static const std::vector<PaperSizeSpec> sizes = {
        Row(L"A6", L"A6", 1050, 1485, 298, 420, 0, 0, 1050, 1480),
        Row(L"ISO B6", L"ISO B6", 1250, 1760, 354, 499),
        Row(L"ISO B6", L"ISOB6", 1250, 1760, 354, 499),
        Row(L"ISO B6", L"ISO_B6", 1250, 1760, 354, 499),
        Row(L"B6", L"JIS B6", 1280, 1820, 363, 516, 364, 516),
        Row(L"B6", L"jB6", 1280, 1820, 363, 516, 364, 516),
        Row(L"B6", L"B6", 1280, 1820, 363, 516, 364, 516),
        Row(L"B6", L"JISB6", 1280, 1820, 363, 516, 364, 516),
        Row(L"A5", L"A5", 1485, 2100, 420, 595, 0, 0, 1480, 2100),
        Row(L"ISO B5", L"ISO B5", 1760, 2500, 499, 709),
        Row(L"ISO B5", L"ISOB5", 1760, 2500, 499, 709),
        Row(L"ISO B5", L"ISO_B5", 1760, 2500, 499, 709),
        Row(L"B5", L"JIS B5", 1820, 2570, 516, 729),
        Row(L"B5", L"jB5", 1820, 2570, 516, 729),
        Row(L"B5", L"B5", 1820, 2570, 516, 729),
        Row(L"B5", L"JISB5", 1820, 2570, 516, 729),
        Row(L"16K", L"16K", 1950, 2700, 553, 765),
        Row(L"16K", L"K16", 1950, 2700, 553, 765),
        Row(L"Foolscap", L"Foolscap", 2032, 3302, 576, 936),
        Row(L"Commercial", L"Commercial", 2100, 2700, 595, 765),
        Row(L"A4", L"A4", 2100, 2970, 595, 842),
        Row(L"Standard Folio", L"Folio", 2100, 3300, 595, 935),
        Row(L"Standard Folio", L"Std Folio", 2100, 3300, 595, 935),
        Row(L"Standard Folio", L"Standard Folio", 2100, 3300, 595, 935),
        Row(L"Standard Folio", L"8.25x13", 2100, 3300, 595, 935),
        Row(L"Standard Folio", L"F4", 2100, 3300, 595, 935),
        Row(L"RA4", L"RA4", 2150, 3050, 609, 865),
        Row(L"223x297", L"223x297", 2230, 2970, 632, 842),
        Row(L"SRA4", L"SRA4", 2250, 3200, 638, 907),
        Row(L"9x12", L"228x305", 2286, 3048, 648, 864),
        Row(L"9x12", L"228x305 (9x12)", 2286, 3048, 648, 864),
        Row(L"ISO B4", L"ISO B4", 2500, 3530, 709, 1001),
        Row(L"ISO B4", L"ISOB4", 2500, 3530, 709, 1001),
        Row(L"ISO B4", L"ISO_B4", 2500, 3530, 709, 1001),
        Row(L"B4", L"JIS B4", 2570, 3640, 729, 1032),
        Row(L"B4", L"jB4", 2570, 3640, 729, 1032),
        Row(L"B4", L"B4", 2570, 3640, 729, 1032),
        Row(L"B4", L"JISB4", 2570, 3640, 729, 1032),
        Row(L"8K", L"8K", 2700, 3900, 765, 1106),
        Row(L"8K", L"K8", 2700, 3900, 765, 1106),
        Row(L"A3", L"A3", 2970, 4200, 842, 1191),
        Row(L"RA3", L"RA3", 3050, 4300, 865, 1219),
        Row(L"305x440", L"305x440", 3048, 4394.2, 864, 1246),
        Row(L"305x440", L"305x440 (12x17.3)", 3048, 4394.2, 864, 1246),
        Row(L"305x457 (Tabloid Extra 12x18)", L"305x457", 3048, 4572, 864, 1296),
        Row(L"305x457 (Tabloid Extra 12x18)", L"305x457 (Tabloid Extra 12x18)", 3048, 4572, 864, 1296),
        Row(L"", L"305x488", 3048, 4876.8, 864, 1383),
        Row(L"", L"305x488 (12x19.2)", 3048, 4876.8, 864, 1383),
        Row(L"SRA3", L"SRA3", 3200, 4500, 907, 1276),
        Row(L"", L"320x488", 3200, 4877, 907, 1383),
        Row(L"", L"330x488", 3302, 4877, 936, 1383),
        Row(L"", L"13x19.2", 3302, 4876.8, 936, 1383),
        Row(L"Statement", L"Statement 5.5x8.5", 1397, 2159, 396, 612),
        Row(L"Statement", L"5.5x8.5", 1397, 2159, 396, 612),
        Row(L"Statement", L"Statement", 1397, 2159, 396, 612),
        Row(L"Statement", L"US Std 5.5x8.5", 1397, 2159, 396, 612),
        Row(L"Statement", L"US Std", 1397, 2159, 396, 612),
        Row(L"US Gov 8x10.5", L"US Gov 8x10.5", 2032, 2667, 576, 756),
        Row(L"US Gov 8x10.5", L"8x10.5", 2032, 2667, 576, 756),
        Row(L"US Gov 8x10.5", L"USGov", 2032, 2667, 576, 756),
        Row(L"", L"Letter 8.25x10", 2095.5, 2540, 594, 720),
        Row(L"", L"8.25x10", 2095.5, 2540, 594, 720),
        Row(L"Letter Gov 8.5x10", L"Letter Gov 8.5x10", 2159, 2540, 612, 720),
        Row(L"Letter Gov 8.5x10", L"8.5x10", 2159, 2540, 612, 720),
        Row(L"Letter Gov 8.5x10", L"LetterGov", 2159, 2540, 612, 720),
        Row(L"Letter", L"Letter 8.5x11", 2159, 2794, 612, 792),
        Row(L"Letter", L"8.5x11", 2159, 2794, 612, 792),
        Row(L"Letter", L"Letter", 2159, 2794, 612, 792),
        Row(L"Letter", L"US Letter", 2159, 2794, 612, 792),
        Row(L"Legal Gov 8.5x12", L"Legal Gov 8.5x12", 2159, 3048, 612, 864),
        Row(L"Legal Gov 8.5x12", L"8.5x12", 2159, 3048, 612, 864),
        Row(L"Legal Gov 8.5x12", L"FanFoldGerman", 2159, 3048, 612, 864),
        Row(L"FanFoldGermanLegal", L"Legal 8.5x13", 2159, 3302, 612, 936),
        Row(L"FanFoldGermanLegal", L"8.5x13", 2159, 3302, 612, 936),
        Row(L"FanFoldGermanLegal", L"Legal13", 2159, 3302, 612, 936),
        Row(L"FanFoldGermanLegal", L"FanFoldGermanLegal", 2159, 3302, 612, 936),
        Row(L"Legal", L"Legal", 2159, 3556, 612, 1008),
        Row(L"Legal", L"Legal 8.5x14", 2159, 3556, 612, 1008),
        Row(L"Legal", L"8.5x14", 2159, 3556, 612, 1008),
        Row(L"Legal", L"US Legal", 2159, 3556, 612, 1008),
        Row(L"", L"9x11", 2286, 2794, 648, 792),
        Row(L"9x12", L"9x12", 2286, 3048, 648, 864),
        Row(L"9x12", L"ARCHA", 2286, 3048, 648, 864),
        Row(L"9x12", L"Envelope 9x12", 2286, 3048, 648, 864),
        Row(L"Tabloid", L"Tabloid 11x17", 2794, 4318, 792, 1224),
        Row(L"Tabloid", L"11x17", 2794, 4318, 792, 1224),
        Row(L"Tabloid", L"Tabloid", 2794, 4318, 792, 1224),
        Row(L"Tabloid", L"ledger", 2794, 4318, 792, 1224),
        Row(L"12x17.3", L"12x17.3", 3048, 4394.2, 864, 1246),
        Row(L"305x457 (Tabloid Extra 12x18)", L"Tabloid Extra 12x18", 3048, 4572, 864, 1296),
        Row(L"305x457 (Tabloid Extra 12x18)", L"12x18", 3048, 4572, 864, 1296),
        Row(L"305x457 (Tabloid Extra 12x18)", L"Tabloid Extra", 3048, 4572, 864, 1296),
        Row(L"305x457 (Tabloid Extra 12x18)", L"ARCHB", 3048, 4572, 864, 1296),
        Row(L"305x488/12x19.2", L"12x19.2", 3048, 4876.8, 864, 1383),
        Row(L"305x488/12x19.2", L"305x488", 3048, 4876.8, 864, 1383),
        Row(L"12.6x19.2", L"12.6x19.2", 3200.4, 4876.8, 907, 1383),
        Row(L"Legal 8.5x13", L"Legal 8.5x13", 2159, 3302),
        Row(L"", L"Executive", 1841.5, 2667),
        Row(L"", L"7x10", 1778, 2540),
        Row(L"8.125x13.25", L"8 1/8x13 1/4", 2063.75, 3365.5),
        Row(L"8.25x13", L"8 1/4x13", 2095.5, 3302),
        Row(L"13x19", L"", 3302, 4826),
        Row(L"", L"", 0, 0),
    };
    return sizes;
}

// Units per inch, indexed by EPaperSizeUnit.
const double kUnitsPerInch[] = {1.0, 10.0, 100.0, 25.4, 254.0, 72.0};

bool IsKnownUnit(EPaperSizeUnit unit)
{
    // The range test holds only while inch is the first unit, point the last and the values
    // between them have no gap; kUnitsPerInch needs the same order.
    return unit >= PAPERSIZEUNIT_INCH && unit <= PAPERSIZEUNIT_POINT;
}

// An unknown unit gives 0.
double ToTenthMM(double value, EPaperSizeUnit unit)
{
    switch (unit)
    {
        case PAPERSIZEUNIT_INCH: return value * 254.0;
        case PAPERSIZEUNIT_TENTH_INCH: return value / 10.0 * 254.0;
        case PAPERSIZEUNIT_HUNDREDTH_INCH: return value / 100.0 * 254.0;
        case PAPERSIZEUNIT_MM: return value * 10.0;
        case PAPERSIZEUNIT_TENTH_MM: return value;
        case PAPERSIZEUNIT_POINT: return value / 72.0 * 254.0;
    }
    return 0.0;
}

double FromTenthMM(double value, EPaperSizeUnit unit)
{
    switch (unit)
    {
        case PAPERSIZEUNIT_INCH: return value / 254.0;
        case PAPERSIZEUNIT_TENTH_INCH: return value / 254.0 * 10.0;
        case PAPERSIZEUNIT_HUNDREDTH_INCH: return value / 254.0 * 100.0;
        case PAPERSIZEUNIT_MM: return value / 10.0;
        case PAPERSIZEUNIT_TENTH_MM: return value;
        case PAPERSIZEUNIT_POINT: return value / 254.0 * 72.0;
    }
    return 0.0;
}

// floor(|a - b| x factor + 0.5) <= bound, lengths in tenths of a millimetre.
bool Near(double a, double b, double factor, double bound)
{
    // With bound 1 two lengths match when they differ by less than 1.5 / factor: 1.5 tenths at
    // factor 1, but 0.1 at factor 15. With bound 0 it is 0.5 / factor. A larger factor is
    // therefore stricter.
    return std::floor(std::fabs(a - b) * factor + 0.5) <= bound;
}

// The sides are not swapped here, so both pairs must come with the short side first.
bool PairMatches(double pairWidth, double pairHeight, double width, double height, int precisionFactor)
{
    return Near(pairWidth, width, precisionFactor, 1) && Near(pairHeight, height, precisionFactor, 1);
}

// Names come from job options: only plain ASCII digits count, and a size
// must be a positive, finite length.
bool ReadPositiveInteger(const std::wstring& text, double& value)
{
    int32_t number = 0;
    if (!NumberReader::TryReadPlainWholeNumber(text, number) || number <= 0)
        return false;
    value = static_cast<double>(number);
    return true;
}

// Millimetres are written plainly: no exponent.
bool ReadPositiveNumber(const std::wstring& text, double& value)
{
    double number = 0;
    if (text.find_first_of(L"eE") != std::wstring::npos || !NumberReader::TryReadDecimalNumber(text, number) ||
        number <= 0)
        return false;
    value = number;
    return true;
}

// "width W length H", both in tenths of a millimetre.
bool ReadWidthLengthName(const std::wstring& name, double& width, double& height)
{
    std::vector<std::wstring> pieces;
    StringServices<std::wstring>::SplitString(name, L" ", pieces, false);
    // The words must stand in this order, whichever side is longer: "width 2970 length 2100" gives
    // 2100 x 2970.
    if (pieces.size() != 4 || pieces[0] != L"width" || pieces[2] != L"length")
        return false;
    double w = 0, h = 0;
    if (!ReadPositiveInteger(pieces[1], w) || !ReadPositiveInteger(pieces[3], h))
        return false;
    width = std::min(w, h);
    height = std::max(w, h);
    return true;
}

// "WxH" in millimetres; returns tenths of a millimetre.
bool ReadMillimetreName(const std::wstring& name, double& width, double& height)
{
    std::vector<std::wstring> pieces;
    StringServices<std::wstring>::SplitString(name, L"x", pieces, false);
    if (pieces.size() != 2)
        return false;
    double a = 0, b = 0;
    if (!ReadPositiveNumber(pieces[0], a) || !ReadPositiveNumber(pieces[1], b))
        return false;
    width = std::min(a, b) * 10.0;
    height = std::max(a, b) * 10.0;
    return true;
}

// C "%.Nf" of the value rounded to single precision, whatever the locale.
std::string FormatFixed(double value, int decimals)
{
    // A new stream takes the global locale, which may write a decimal comma; the classic locale
    // keeps the point.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(decimals);
    out << static_cast<double>(static_cast<float>(value));
    return out.str();
}

// Takes the sides in tenths of a millimetre, short one first: 2159 x 2794 becomes "Custom
// 8.50x11.00" in inches and "Custom 215.9x279.4" in millimetres. Other units get six decimals.
std::wstring CustomName(double width, double height, EPaperSizeUnit nameUnit)
{
    int decimals = 6;
    if (nameUnit == PAPERSIZEUNIT_INCH)
        decimals = 2;
    else if (nameUnit == PAPERSIZEUNIT_MM)
        decimals = 1;
    std::string text = "Custom " + FormatFixed(FromTenthMM(width, nameUnit), decimals) + "x" +
                       FormatFixed(FromTenthMM(height, nameUnit), decimals);
    return std::wstring(text.begin(), text.end());
}

// Side equality of the snapping rules: closer than half a tenth of a millimetre.
bool SideIs(double side, double constant)
{
    return Near(side, constant, 1, 0);
}

// Runs rule on the short and long side in tenths of a millimetre and writes
// both back in the unit and in the input orientation.
template <class Rule>
bool Snap(double& width, double& height, EPaperSizeUnit unit, Rule rule)
{
    // The rule sees the short side first, so one pair of constants serves both orientations. The
    // flag is taken before any change, so each side returns to its own place. Both sides are
    // written back even when the rule declines, so conversion may alter their last digits.
    bool landscape = width > height;
    double s = ToTenthMM(landscape ? height : width, unit);
    double l = ToTenthMM(landscape ? width : height, unit);
    bool snapped = rule(s, l);
    width = FromTenthMM(landscape ? l : s, unit);
    height = FromTenthMM(landscape ? s : l, unit);
    return snapped;
}

}  // namespace

const PaperSizeSpec* PaperSizeServices::GetSizesTable()
{
    return Sizes().data();
}

double PaperSizeServices::ConvertSize(double value, EPaperSizeUnit from, EPaperSizeUnit to)
{
    if (from == to)
        return value;
    // The check must come before the table is indexed; an unknown unit gives 0 instead of reading
    // outside kUnitsPerInch.
    if (!IsKnownUnit(from) || !IsKnownUnit(to))
        return 0.0;
    return value * kUnitsPerInch[to] / kUnitsPerInch[from];
}

bool PaperSizeServices::ConvertSizeLimits(PaperSizeLimits& limits, EPaperSizeUnit to)
{
    if (limits.m_eUnit == to)
        return true;
    limits.m_dMaxHeight = ConvertSize(limits.m_dMaxHeight, limits.m_eUnit, to);
    limits.m_dMinHeight = ConvertSize(limits.m_dMinHeight, limits.m_eUnit, to);
    limits.m_dMaxWidth = ConvertSize(limits.m_dMaxWidth, limits.m_eUnit, to);
    limits.m_dMinWidth = ConvertSize(limits.m_dMinWidth, limits.m_eUnit, to);
    // The record must say what its values now are, or a second call converts again.
    limits.m_eUnit = to;
    // False when a maximum is 0 or negative, which is also what an unknown target unit leaves
    // behind. The record has been changed by then, so a caller that needs the old limits must pass
    // a copy, as ScaleSize does.
    return limits.m_dMaxHeight > 0 && limits.m_dMaxWidth > 0;
}

bool PaperSizeServices::GetPaperSize(double& width, double& height, EPaperSizeUnit unit, std::wstring name)
{
    if (name.empty())
    {
        width = 0;
        height = 0;
        return false;
    }

    // A name that is not understood leaves this default, so the caller gets the size of A4
    // together with false. An empty name gives 0 x 0 instead.
    double w = 2100, h = 2970;
    bool found = false;
    // The table is asked before the name is read as numbers, so "11x17" is found as Tabloid, 2794
    // x 4318, and is not taken for 11 x 17 millimetres.
    for (const PaperSizeSpec* row = GetSizesTable(); row->m_dHeight != 0; ++row)
    {
        if (row->m_sName == name || row->m_sQTVName == name)
        {
            w = row->m_dWidth;
            h = row->m_dHeight;
            found = true;
            break;
        }
    }
    if (!found)
    {
        double readWidth = 0, readHeight = 0;
        // A name with both words is read only in the "width W length H" form; a failure there does
        // not lead on to the "WxH" form.
        if (name.find(L"width") != std::wstring::npos && name.find(L"length") != std::wstring::npos)
            found = ReadWidthLengthName(name, readWidth, readHeight);
        else if (name.find(L'x') != std::wstring::npos)
            found = ReadMillimetreName(name, readWidth, readHeight);
        if (found)
        {
            w = readWidth;
            h = readHeight;
        }
    }
    width = FromTenthMM(w, unit);
    height = FromTenthMM(h, unit);
    return found;
}

bool PaperSizeServices::GetPaperSizeQTVName(double width, double height, std::wstring& name, EPaperSizeUnit unit,
                                            EPaperSizeUnit nameUnit, int precisionFactor)
{
    double w = ToTenthMM(std::min(width, height), unit);
    double h = ToTenthMM(std::max(width, height), unit);
    for (const PaperSizeSpec* row = GetSizesTable(); row->m_dHeight != 0; ++row)
    {
        // One size can arrive differently rounded: A5 is 1485 x 2100 when halved from A4 and 1480
        // x 2100 in whole millimetres. The first matching row wins, so 612 x 792 points gives
        // "Letter 8.5x11" rather than a later alias.
        if (PairMatches(row->m_dPointWidth, row->m_dPointHeight, w, h, precisionFactor) ||
            PairMatches(row->m_dWidth, row->m_dHeight, w, h, precisionFactor) ||
            PairMatches(row->m_dPointWidth2, row->m_dPointHeight2, w, h, precisionFactor) ||
            PairMatches(row->m_dMMWidth, row->m_dMMHeight, w, h, precisionFactor))
        {
            // Only a name from m_sQTVName counts as success. The general name of a row and a
            // custom name are delivered too, but with false.
            if (!row->m_sQTVName.empty())
            {
                name = row->m_sQTVName;
                return true;
            }
            name = row->m_sName;
            return false;
        }
    }
    name = CustomName(w, h, nameUnit);
    return false;
}

int PaperSizeServices::GetPaperSizeID(std::wstring name)
{
    static const struct
    {
        const wchar_t* name;
        int id;
    } kIds[] = {
        {L"Letter", 1}, {L"Tabloid", 3},     {L"Legal", 5},  {L"Statement", 6},         {L"A3", 8},
        {L"A4", 9},     {L"B4", 12},         {L"B5", 13},    {L"Legal Gov 8.5x12", 40}, {L"Legal 8.5x13", 41},
        {L"ISOB4", 42}, {L"Letter tab", 44}, {L"ISOB5", 34},
    };
    // Names are compared exactly and do not pass through the size table: "Letter" gives 1, while
    // its alias "US Letter" gives 0 like every name not listed.
    for (const auto& entry : kIds)
    {
        if (name == entry.name)
            return entry.id;
    }
    return 0;
}

bool PaperSizeServices::IsEqual(double a, double b, EPaperSizeUnit unit, int precisionFactor)
{
    // Bound 0 makes this stricter than the table lookup: the difference must stay below 0.5 tenths
    // of a millimetre at factor 1 and below 0.05 at factor 10.
    return Near(ToTenthMM(a, unit), ToTenthMM(b, unit), precisionFactor, 0);
}

void PaperSizeServices::GetLargeSheetSize(double& width, double& height, EPaperSizeUnit unit)
{
    width = FromTenthMM(4200, unit);
    height = FromTenthMM(2970, unit);
}

bool PaperSizeServices::IsLargeSheet(double /*width*/, double height, EPaperSizeUnit unit, double limit,
                                     EPaperSizeUnit limitUnit)
{
    // Only the height is tested, so the caller's orientation decides: a 297 x 420 mm sheet is
    // measured by 420, the same sheet turned by 297. A height equal to the limit counts as large.
    return ConvertSize(height, unit, PAPERSIZEUNIT_INCH) >= ConvertSize(limit, limitUnit, PAPERSIZEUNIT_INCH);
}

bool PaperSizeServices::GetScaleFactor(EFoldingType folding, EFoldScope scope, double width, double height,
                                       EPaperSizeUnit unit, EScaleFactor& factor, double largeSheetLimit,
                                       EPaperSizeUnit limitUnit)
{
    // The size matters only for FOLDSCOPE_LARGE_SHEETS_ONLY. A sheet that stays flat is a success
    // without scaling, whatever the folding type is.
    bool folded = scope == FOLDSCOPE_ALL_SHEETS || (scope == FOLDSCOPE_LARGE_SHEETS_ONLY &&
                                                    IsLargeSheet(width, height, unit, largeSheetLimit, limitUnit));
    if (!folded)
    {
        factor = SCALEFACTOR_NONE;
        return true;
    }
    switch (folding)
    {
        case FOLDINGTYPE_NONE: factor = SCALEFACTOR_NONE; return true;
        case FOLDINGTYPE_MULTI_HALF_FOLD:
        case FOLDINGTYPE_HALF_FOLD:
        case FOLDINGTYPE_Z_FOLD:
        case FOLDINGTYPE_SIMPLE_GATE_FOLD: factor = SCALEFACTOR_HALF; return true;
        case FOLDINGTYPE_MULTI_TRI_FOLD:
        case FOLDINGTYPE_TRI_FOLD_OUT:
        case FOLDINGTYPE_TRI_FOLD: factor = SCALEFACTOR_THIRD; return true;
        case FOLDINGTYPE_GATE_FOLD:
        case FOLDINGTYPE_PARALLEL_FOLD: factor = SCALEFACTOR_QUARTER; return true;
    }
    // Reached only by a folding type without a case; factor then keeps the caller's value.
    return false;
}

bool PaperSizeServices::RedefineSizeForDownScaling(double& width, double& height, EPaperSizeUnit unit,
                                                   EScaleFactor factor)
{
    if (factor != SCALEFACTOR_QUARTER && factor != SCALEFACTOR_THIRD && factor != SCALEFACTOR_HALF)
        return false;
    // Dividing the nominal sides can leave half a millimetre that the rounded ISO size lacks: A4
    // halved is 1485 x 2100 and becomes 1480 x 2100, and 2500 x 3530 halved is 1765 x 2500 and
    // becomes 1760 x 2500.
    return Snap(width, height, unit, [](double& s, double& l) {
        if (SideIs(s, 1050) && SideIs(l, 1485))
        {
            l = 1480;
            return true;
        }
        if (SideIs(s, 1485) && SideIs(l, 2100))
        {
            s = 1480;
            return true;
        }
        if (SideIs(s, 1765) && SideIs(l, 2500))
        {
            s = 1760;
            return true;
        }
        return false;
    });
}

bool PaperSizeServices::RedefineSizeForUpScaling(double& width, double& height, EPaperSizeUnit unit,
                                                 EScaleFactor factor)
{
    if (factor != SCALEFACTOR_DOUBLE && factor != SCALEFACTOR_QUADRUPLE)
        return false;
    // Puts the half millimetre back before the sides are multiplied: 1480 x 2100 becomes 1485 x
    // 2100, which doubles to 2100 x 2970, where 1480 would give 2960. Each rule needs a different
    // long side, so at most one applies.
    return Snap(width, height, unit, [](double& s, double& l) {
        bool snapped = false;
        if (SideIs(s, 1050) && SideIs(l, 1480))
        {
            l = 1485;
            snapped = true;
        }
        if (SideIs(s, 1480) && SideIs(l, 2100))
        {
            s = 1485;
            snapped = true;
        }
        if (SideIs(s, 1760) && SideIs(l, 2500))
        {
            s = 1765;
            snapped = true;
        }
        return snapped;
    });
}

// The outputs are written, short side first, before the limits and the name are checked, so they
// hold the scaled size even when the answer is false; the booklet cases below rely on this. Width
// and height are copies, so the outputs may be the caller's own variables.
bool PaperSizeServices::ScaleSize(double width, double height, EPaperSizeUnit unit, double& outWidth, double& outHeight,
                                  EPaperSizeUnit nameUnit, EScaleFactor factor, EAllowedSizes allowed,
                                  PaperSizeLimits limits, int precisionFactor)
{
    double s = std::min(width, height);
    double l = std::max(width, height);
    RedefineSizeForUpScaling(s, l, unit, factor);

    bool knownFactor = true;
    switch (factor)
    {
        case SCALEFACTOR_QUARTER:
            outWidth = s / 2;
            outHeight = l / 2;
            break;
        case SCALEFACTOR_THIRD:
            // A fold divides the long side and keeps the short one: 210 x 297 mm gives 99 x 210.
            outWidth = l / 3;
            outHeight = s;
            break;
        case SCALEFACTOR_HALF:
            outWidth = l / 2;
            outHeight = s;
            break;
        case SCALEFACTOR_NONE:
            outWidth = s;
            outHeight = l;
            break;
        case SCALEFACTOR_DOUBLE:
            // Two sheets lie side by side along their long edges, so 8.5 x 11 inches gives 11 x
            // 17.
            outWidth = l;
            outHeight = 2 * s;
            break;
        case SCALEFACTOR_QUADRUPLE:
            outWidth = 2 * s;
            outHeight = 2 * l;
            break;
        default:
            outWidth = s;
            outHeight = l;
            knownFactor = false;
            break;
    }
    // Needed for long narrow sheets: 210 x 500 mm halved is 250 x 210 and has to be turned,
    // because the limits below compare the short side with the widths.
    if (outWidth > outHeight)
        std::swap(outWidth, outHeight);
    RedefineSizeForDownScaling(outWidth, outHeight, unit, factor);
    if (!knownFactor)
        return false;

    if (!ConvertSizeLimits(limits, unit))
        return false;
    // The size is judged after snapping, and a side equal to a limit is allowed.
    if (outWidth < limits.m_dMinWidth || outWidth > limits.m_dMaxWidth || outHeight < limits.m_dMinHeight ||
        outHeight > limits.m_dMaxHeight)
        return false;

    std::wstring name;
    // The name itself is dropped; what counts is whether the table has a QTV name for the size,
    // and with ALLOWEDSIZES_ANY not even that.
    bool named = GetPaperSizeQTVName(outWidth, outHeight, name, unit, nameUnit, precisionFactor);
    return named || allowed == ALLOWEDSIZES_ANY;
}

bool PaperSizeServices::ConvertMediaSizeToPaperSize(double mediaWidth, double mediaHeight, EPaperSizeUnit unit,
                                                    double& paperWidth, double& paperHeight, EPaperSizeUnit nameUnit,
                                                    EImpositioning impositioning, PaperSizeLimits& limits)
{
    // Each attempt overwrites the paper size but starts again from the media size, so after
    // several failures the outputs come from the last one.
    auto attempt = [&](EScaleFactor factor, EAllowedSizes allowed) {
        return ScaleSize(mediaWidth, mediaHeight, unit, paperWidth, paperHeight, nameUnit, factor, allowed, limits, 1);
    };
    switch (impositioning)
    {
        case IMPOSITIONING_BOOKLET:
            // The second answer is ignored: a booklet gets the full sheet when half of it has no
            // name or breaks the limits. A 297 x 420 mm sheet gives 210 x 297.
            if (!attempt(SCALEFACTOR_HALF, ALLOWEDSIZES_NAMED_ONLY))
                attempt(SCALEFACTOR_NONE, ALLOWEDSIZES_ANY);
            return true;
        case IMPOSITIONING_2_SAME_UP:
        case IMPOSITIONING_2_SAME_UP_FLIPPED:
            return attempt(SCALEFACTOR_HALF, ALLOWEDSIZES_ANY) || attempt(SCALEFACTOR_NONE, ALLOWEDSIZES_ANY);
        case IMPOSITIONING_4_SAME_UP:
            // 297 x 420 mm quartered is 148.5 x 210, snapped to 148 x 210 and accepted as A5 if
            // the limits allow it. Otherwise the half is tried, then the whole sheet.
            return attempt(SCALEFACTOR_QUARTER, ALLOWEDSIZES_NAMED_ONLY) ||
                   attempt(SCALEFACTOR_HALF, ALLOWEDSIZES_NAMED_ONLY) || attempt(SCALEFACTOR_NONE, ALLOWEDSIZES_ANY);
        default: return attempt(SCALEFACTOR_NONE, ALLOWEDSIZES_ANY);
    }
}

bool PaperSizeServices::ConvertPaperSizeToMediaSize(double paperWidth, double paperHeight, EPaperSizeUnit unit,
                                                    double& mediaWidth, double& mediaHeight, EPaperSizeUnit nameUnit,
                                                    EImpositioning impositioning, PaperSizeLimits& limits)
{
    // Works like ConvertMediaSizeToPaperSize with enlarging factors. The precision factor of 15
    // narrows the table match to 0.1 tenths of a millimetre, which matters for the booklet, the
    // one case that insists on a name.
    auto attempt = [&](EScaleFactor factor, EAllowedSizes allowed, int precisionFactor) {
        return ScaleSize(paperWidth, paperHeight, unit, mediaWidth, mediaHeight, nameUnit, factor, allowed, limits,
                         precisionFactor);
    };
    switch (impositioning)
    {
        case IMPOSITIONING_NONE:
        case IMPOSITIONING_2_UP:
        case IMPOSITIONING_4_UP:
        case IMPOSITIONING_6_UP:
        case IMPOSITIONING_9_UP:
        case IMPOSITIONING_16_UP: return attempt(SCALEFACTOR_NONE, ALLOWEDSIZES_ANY, 1);
        case IMPOSITIONING_BOOKLET:
            // 8.5 x 11 inches doubles to 11 x 17, which is Tabloid; a double without a name or
            // beyond the limits leaves the paper size, and true is returned either way.
            if (!attempt(SCALEFACTOR_DOUBLE, ALLOWEDSIZES_NAMED_ONLY, 15))
                attempt(SCALEFACTOR_NONE, ALLOWEDSIZES_ANY, 15);
            return true;
        case IMPOSITIONING_2_SAME_UP:
        case IMPOSITIONING_2_SAME_UP_FLIPPED:
            return attempt(SCALEFACTOR_DOUBLE, ALLOWEDSIZES_ANY, 15) || attempt(SCALEFACTOR_NONE, ALLOWEDSIZES_ANY, 1);
        case IMPOSITIONING_4_SAME_UP:
            // 148 x 210 mm is first snapped to 148.5 x 210, so four of it make 297 x 420; if that
            // breaks the limits, two make 210 x 297, and then the single size is tried.
            return attempt(SCALEFACTOR_QUADRUPLE, ALLOWEDSIZES_ANY, 15) ||
                   attempt(SCALEFACTOR_DOUBLE, ALLOWEDSIZES_ANY, 15) || attempt(SCALEFACTOR_NONE, ALLOWEDSIZES_ANY, 15);
        default: return attempt(SCALEFACTOR_NONE, ALLOWEDSIZES_ANY, 15);
    }
}

bool PaperSizeServices::GetFoldedSize(EFoldingType folding, EFoldScope scope, double width, double height,
                                      EPaperSizeUnit unit, double& outWidth, double& outHeight, EPaperSizeUnit nameUnit,
                                      PaperSizeLimits limits, double largeSheetLimit, EPaperSizeUnit limitUnit,
                                      int precisionFactor)
{
    EScaleFactor factor = SCALEFACTOR_NONE;
    // An unknown folding type leaves the outputs untouched, while a size refused by ScaleSize has
    // already been written.
    if (!GetScaleFactor(folding, scope, width, height, unit, factor, largeSheetLimit, limitUnit))
        return false;
    // Any size within the limits will do, named or not: a tri-fold of 210 x 297 mm gives 99 x 210,
    // and an unfolded sheet comes back with its short side first.
    return ScaleSize(width, height, unit, outWidth, outHeight, nameUnit, factor, ALLOWEDSIZES_ANY, limits,
                     precisionFactor);
}
