#pragma once

#include <cstdint>
#include <string>

// Length units. Values are stored in settings and records: do not renumber.
enum EPaperSizeUnit : int32_t
{
    PAPERSIZEUNIT_INCH = 0,
    PAPERSIZEUNIT_TENTH_INCH = 1,
    PAPERSIZEUNIT_HUNDREDTH_INCH = 2,
    PAPERSIZEUNIT_MM = 3,
    PAPERSIZEUNIT_TENTH_MM = 4,
    PAPERSIZEUNIT_POINT = 5
};

// Size limits of a sheet, all four values in m_eUnit.
struct PaperSizeLimits
{
    double m_dMinWidth;
    double m_dMaxWidth;
    double m_dMinHeight;
    double m_dMaxHeight;
    EPaperSizeUnit m_eUnit;
};

// One row of the paper-size table. Every pair is in tenths of a millimetre;
// a pair of zeros means the row has no such pair.
struct PaperSizeSpec
{
    std::wstring m_sName;     // general name, shared by aliases; may be empty
    std::wstring m_sQTVName;  // the row's own (standard) name; may be empty
    double m_dWidth;          // nominal size
    double m_dHeight;
    double m_dPointWidth;  // size rounded to whole points (points x 254 / 72)
    double m_dPointHeight;
    double m_dPointWidth2;  // second points rendering
    double m_dPointHeight2;
    double m_dMMWidth;  // half-millimetre sizes rounded to whole millimetres
    double m_dMMHeight;
};

// Paper sizes, unit conversion and the size arithmetic of folding and
// impositioning. Static operations over one constant table; reentrant.
// Inside the core lengths are tenths of a millimetre, shorter side first.
class PaperSizeServices
{
public:
    // Numbered as the fold types of the folding setting.
    enum EFoldingType : int32_t
    {
        FOLDINGTYPE_NONE = 0,
        FOLDINGTYPE_MULTI_HALF_FOLD = 1,
        FOLDINGTYPE_MULTI_TRI_FOLD = 2,
        FOLDINGTYPE_GATE_FOLD = 3,
        FOLDINGTYPE_PARALLEL_FOLD = 4,
        FOLDINGTYPE_TRI_FOLD_OUT = 5,
        FOLDINGTYPE_TRI_FOLD = 6,
        FOLDINGTYPE_HALF_FOLD = 7,
        FOLDINGTYPE_Z_FOLD = 8,
        FOLDINGTYPE_SIMPLE_GATE_FOLD = 9
    };

    // Any other value means the sheet is not folded.
    enum EFoldScope : int32_t
    {
        FOLDSCOPE_ALL_SHEETS = 0,
        FOLDSCOPE_LARGE_SHEETS_ONLY = 1
    };

    // With S the short and L the long side of the input.
    enum EScaleFactor : int32_t
    {
        SCALEFACTOR_QUARTER = 0,   // S/2 x L/2
        SCALEFACTOR_THIRD = 1,     // L/3 x S
        SCALEFACTOR_HALF = 2,      // L/2 x S
        SCALEFACTOR_NONE = 3,      // S x L
        SCALEFACTOR_DOUBLE = 4,    // L x 2S
        SCALEFACTOR_QUADRUPLE = 5  // 2S x 2L
    };

    enum EAllowedSizes : int32_t
    {
        ALLOWEDSIZES_NAMED_ONLY = 0,  // the result must be a table size with a QTV name
        ALLOWEDSIZES_ANY = 1          // any size within the limits
    };

    enum EImpositioning : int32_t
    {
        IMPOSITIONING_NONE = 0,
        IMPOSITIONING_2_UP = 1,
        IMPOSITIONING_4_UP = 2,
        IMPOSITIONING_6_UP = 3,
        IMPOSITIONING_9_UP = 4,
        IMPOSITIONING_16_UP = 5,
        IMPOSITIONING_BOOKLET = 6,
        IMPOSITIONING_2_SAME_UP = 7,
        IMPOSITIONING_4_SAME_UP = 8,
        IMPOSITIONING_6_SAME_UP = 9,
        IMPOSITIONING_9_SAME_UP = 10,
        IMPOSITIONING_16_SAME_UP = 11,
        IMPOSITIONING_2_SAME_UP_FLIPPED = 12
    };

    PaperSizeServices() = delete;

    // The value in the target unit; 0.0 when either unit is unknown.
    static double ConvertSize(double value, EPaperSizeUnit from, EPaperSizeUnit to);

    // Converts the four limits in place; true when both maxima end up above 0.
    static bool ConvertSizeLimits(PaperSizeLimits& limits, EPaperSizeUnit to);

    // Size of a table name, a "width W length H" name (tenths of a millimetre)
    // or a "WxH" name (millimetres). Unknown names give A4 and false; an
    // empty name gives 0 x 0 and false.
    static bool GetPaperSize(double& width, double& height, EPaperSizeUnit unit, std::wstring name);

    // The table's QTV name of a size (true), the general name of a row
    // without QTV name (false) or "Custom WxH" in nameUnit (false). A larger
    // precision factor is stricter: 1 allows 0.15 mm, 15 allows 0.01 mm.
    static bool GetPaperSizeQTVName(double width, double height, std::wstring& name, EPaperSizeUnit unit,
                                    EPaperSizeUnit nameUnit, int precisionFactor);

    // The Windows DEVMODE paper number of a name, or 0.
    static int GetPaperSizeID(std::wstring name);

    static bool IsEqual(double a, double b, EPaperSizeUnit unit, int precisionFactor);

    // 420 x 297 mm, long side first.
    static void GetLargeSheetSize(double& width, double& height, EPaperSizeUnit unit);

    // Only the height counts: large when height >= limit.
    static bool IsLargeSheet(double width, double height, EPaperSizeUnit unit, double limit, EPaperSizeUnit limitUnit);

    // False (factor untouched) for an unknown fold type of a folded sheet.
    static bool GetScaleFactor(EFoldingType folding, EFoldScope scope, double width, double height, EPaperSizeUnit unit,
                               EScaleFactor& factor, double largeSheetLimit, EPaperSizeUnit limitUnit);

    // Snap halved A4/A5/ISO B4 results onto whole-millimetre table sizes.
    static bool RedefineSizeForDownScaling(double& width, double& height, EPaperSizeUnit unit, EScaleFactor factor);
    // Widen whole-millimetre A6/A5/ISO B5 again before doubling.
    static bool RedefineSizeForUpScaling(double& width, double& height, EPaperSizeUnit unit, EScaleFactor factor);

    // Outputs are written (shorter side first, in unit) even when the result
    // is false. nameUnit only words the discarded custom name.
    static bool ScaleSize(double width, double height, EPaperSizeUnit unit, double& outWidth, double& outHeight,
                          EPaperSizeUnit nameUnit, EScaleFactor factor, EAllowedSizes allowed, PaperSizeLimits limits,
                          int precisionFactor);

    // The page size that a sheet of the media size carries.
    static bool ConvertMediaSizeToPaperSize(double mediaWidth, double mediaHeight, EPaperSizeUnit unit,
                                            double& paperWidth, double& paperHeight, EPaperSizeUnit nameUnit,
                                            EImpositioning impositioning, PaperSizeLimits& limits);

    // The sheet size needed for pages of the paper size.
    static bool ConvertPaperSizeToMediaSize(double paperWidth, double paperHeight, EPaperSizeUnit unit,
                                            double& mediaWidth, double& mediaHeight, EPaperSizeUnit nameUnit,
                                            EImpositioning impositioning, PaperSizeLimits& limits);

    // Size of a sheet after the fold; false and outputs untouched for an
    // unknown fold type of a folded sheet.
    static bool GetFoldedSize(EFoldingType folding, EFoldScope scope, double width, double height, EPaperSizeUnit unit,
                              double& outWidth, double& outHeight, EPaperSizeUnit nameUnit, PaperSizeLimits limits,
                              double largeSheetLimit, EPaperSizeUnit limitUnit, int precisionFactor);

    // The table, ended by a row whose nominal height is 0.
    static const PaperSizeSpec* GetSizesTable();
};
