/*
 * Checks the paper-size arithmetic from unit conversion up to folding and imposition, mostly with
 * tables of cases whose inputs and results are written out. Lookups translate between names and
 * sizes, scaling halves or multiplies a size and snaps it to whole millimetres, and the imposition
 * and folding functions choose a scale and test the result against limits. Rows with a false
 * result matter as much as the others, because many functions still write a size when they report
 * failure. Most sizes are in tenths of a millimetre, so A4 appears as 2100 x 2970.
 */
#include "PaperSizeServices.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace
{

using PSS = PaperSizeServices;

// An absolute difference in the unit of the compared value, whichever that is, so it allows for
// rounding in the floating-point conversions and nothing more.
constexpr double kTolerance = 1e-6;

// Limits of 0 to 9999 tenths of a millimetre, or a smaller maximum height.
PaperSizeLimits Limits(double maxHeight = 9999, double minWidth = 0)
{
    // The members run minimum width, maximum width, minimum height, maximum height, while the
    // parameters put the maximum height first: Limits(9999, 1500) sets a minimum width of 1500.
    return PaperSizeLimits{minWidth, 9999, 0, maxHeight, PAPERSIZEUNIT_TENTH_MM};
}

TEST(PaperSizeServicesTest, ConvertSize)
{
    struct Case
    {
        double value;
        EPaperSizeUnit from;
        EPaperSizeUnit to;
        double want;
    };
    // 72 points are one inch, hence 100 hundredths, and 2540 tenths of a millimetre are ten
    // inches, hence 100 tenths. A value outside the unit enumeration, on either side, gives 0
    // instead of an unconverted number.
    const Case kCases[] = {
        {72, PAPERSIZEUNIT_POINT, PAPERSIZEUNIT_HUNDREDTH_INCH, 100},
        {1, PAPERSIZEUNIT_INCH, PAPERSIZEUNIT_TENTH_MM, 254},
        {2540, PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_TENTH_INCH, 100},
        {210, PAPERSIZEUNIT_MM, PAPERSIZEUNIT_POINT, 210 * 72 / 25.4},
        {7, PAPERSIZEUNIT_POINT, PAPERSIZEUNIT_POINT, 7},
        {7, static_cast<EPaperSizeUnit>(9), PAPERSIZEUNIT_MM, 0},
        {7, PAPERSIZEUNIT_MM, static_cast<EPaperSizeUnit>(-1), 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " from " << c.from << " to " << c.to);
        EXPECT_NEAR(PSS::ConvertSize(c.value, c.from, c.to), c.want, kTolerance);
    }
}

TEST(PaperSizeServicesTest, ConvertSizeLimitsConvertsOnceAndReportsUnusableMaxima)
{
    PaperSizeLimits limits{100, 300, 150, 450, PAPERSIZEUNIT_MM};
    // Works in place and changes the stored unit along with the four values, so 100 mm becomes
    // 1000 tenths. The stored unit is what keeps a second call from multiplying by ten again.
    ASSERT_TRUE(PSS::ConvertSizeLimits(limits, PAPERSIZEUNIT_TENTH_MM));
    EXPECT_EQ(limits.m_eUnit, PAPERSIZEUNIT_TENTH_MM);
    EXPECT_NEAR(limits.m_dMinWidth, 1000, kTolerance);
    EXPECT_NEAR(limits.m_dMaxWidth, 3000, kTolerance);
    EXPECT_NEAR(limits.m_dMinHeight, 1500, kTolerance);
    EXPECT_NEAR(limits.m_dMaxHeight, 4500, kTolerance);

    // Already in the target unit: nothing changes.
    ASSERT_TRUE(PSS::ConvertSizeLimits(limits, PAPERSIZEUNIT_TENTH_MM));
    EXPECT_NEAR(limits.m_dMaxHeight, 4500, kTolerance);

    // A maximum of 0 would admit no paper at all, so it is reported as false, whereas a minimum of
    // 0 is ordinary and used by Limits.
    PaperSizeLimits noWidth{0, 0, 0, 450, PAPERSIZEUNIT_MM};
    EXPECT_FALSE(PSS::ConvertSizeLimits(noWidth, PAPERSIZEUNIT_INCH));
    // ConvertSize gives 0 for an unknown unit, so no usable maximum can come from these limits.
    PaperSizeLimits unknownUnit{0, 300, 0, 450, static_cast<EPaperSizeUnit>(42)};
    EXPECT_FALSE(PSS::ConvertSizeLimits(unknownUnit, PAPERSIZEUNIT_MM));
}

// A name is matched against the table first, then read as the width-and-length form in tenths of a
// millimetre, then as a WxH pair in millimetres. Text that fits none of them gives A4 with a false
// result, so only the return value tells a real A4 from the fallback. An empty name is the
// exception and gives 0 x 0.
TEST(PaperSizeServicesTest, GetPaperSize)
{
    struct Case
    {
        const wchar_t* name;
        EPaperSizeUnit unit;
        double width;
        double height;
        bool found;
    };
    // Table names are matched with their case, so a4 is unknown. 12x17.3 is a table name in
    // inches: 12 x 254 = 3048 and 17.3 x 254 = 4394.2, where the millimetre form would have given
    // 120 x 173. Decimals are accepted in the WxH form, as in 100.5x200, but not in the
    // width-and-length form.
    const Case kCases[] = {
        {L"A4", PAPERSIZEUNIT_MM, 210, 297, true},
        {L"US Letter", PAPERSIZEUNIT_INCH, 8.5, 11, true},
        {L"Letter 8.5x11", PAPERSIZEUNIT_POINT, 612, 792, true},
        {L"Standard Folio", PAPERSIZEUNIT_TENTH_MM, 2100, 3300, true},
        // The first row wins: the folio alias, not the 8 1/4 x 13 inch row.
        {L"8.25x13", PAPERSIZEUNIT_TENTH_MM, 2100, 3300, true},
        {L"8 1/4x13", PAPERSIZEUNIT_TENTH_MM, 2095.5, 3302, true},
        // A table name wins over the millimetre form.
        {L"12x17.3", PAPERSIZEUNIT_TENTH_MM, 3048, 4394.2, true},
        {L"13x19", PAPERSIZEUNIT_TENTH_MM, 3302, 4826, true},
        {L"a4", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        // Width-and-length form: tenths of a millimetre, short side first.
        {L"width 2100 length 2970", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, true},
        {L"width 2970 length 2100", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, true},
        {L"width  1000   length 1500", PAPERSIZEUNIT_MM, 100, 150, true},
        {L"width 210.5 length 297", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        {L"width 1000 length 1500 x", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        {L"length 1500 width 1000", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        // Millimetre form.
        {L"297x210", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, true},
        {L"100.5x200", PAPERSIZEUNIT_TENTH_MM, 1005, 2000, true},
        {L"210 x 297", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        {L"1x2x3", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        {L"", PAPERSIZEUNIT_TENTH_MM, 0, 0, false},
        {L"", PAPERSIZEUNIT_INCH, 0, 0, false},
        // Outside input that would give no usable size falls back to A4.
        {L"-100x200", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        {L"0x200", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        {L"infxnan", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        {L"1e3x200", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        {L"width -1000 length 1500", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
        {L"width 99999999999 length 1500", PAPERSIZEUNIT_TENTH_MM, 2100, 2970, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "name \"" << c.name << "\"");
        // The outputs start at -1, so a row expecting 0 x 0 or A4 also proves that the function
        // wrote them in the failing case.
        double width = -1, height = -1;
        EXPECT_EQ(PSS::GetPaperSize(width, height, c.unit, c.name), c.found);
        EXPECT_NEAR(width, c.width, kTolerance);
        EXPECT_NEAR(height, c.height, kTolerance);
    }
}

// Looks a size up in the other direction, from measurements to a name. The orientation does not
// matter, and the result is true only when the matching row has a QTV name; otherwise the output
// is the row's plain name or a Custom name made from the size.
TEST(PaperSizeServicesTest, GetPaperSizeQTVName)
{
    struct Case
    {
        double width, height;
        EPaperSizeUnit unit, nameUnit;
        int precision;
        const wchar_t* name;
        bool found;
    };
    // Custom names carry one decimal in millimetres, two in inches and six in the other units
    // tried here: 100 mm is 3.937 inches and becomes 3.94. A width of 209.7 mm is 0.3 mm short of
    // A4, too far even for precision 1.
    const Case kCases[] = {
        {595, 842, PAPERSIZEUNIT_POINT, PAPERSIZEUNIT_MM, 1, L"A4", true},
        {842, 595, PAPERSIZEUNIT_POINT, PAPERSIZEUNIT_MM, 1, L"A4", true},
        {2159, 2794, PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_MM, 1, L"Letter 8.5x11", true},
        {8.5, 11, PAPERSIZEUNIT_INCH, PAPERSIZEUNIT_MM, 15, L"Letter 8.5x11", true},
        // A size first named by a row without QTV name gives the row's name.
        {3302, 4826, PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_MM, 1, L"13x19", false},
        // Whole-millimetre and second point pairs.
        {1480, 2100, PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_MM, 1, L"A5", true},
        {105, 148, PAPERSIZEUNIT_MM, PAPERSIZEUNIT_MM, 1, L"A6", true},
        {364, 516, PAPERSIZEUNIT_POINT, PAPERSIZEUNIT_MM, 1, L"JIS B6", true},
        {2286, 3048, PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_MM, 1, L"228x305", true},
        // Precision: 0.1 mm off matches with factor 1 only.
        {2099, 2970, PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_MM, 1, L"A4", true},
        {2099, 2970, PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_MM, 15, L"Custom 209.9x297.0", false},
        {2097, 2970, PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_MM, 1, L"Custom 209.7x297.0", false},
        // Custom names in the name unit, short side first.
        {100, 100, PAPERSIZEUNIT_MM, PAPERSIZEUNIT_MM, 1, L"Custom 100.0x100.0", false},
        {100, 100, PAPERSIZEUNIT_MM, PAPERSIZEUNIT_INCH, 1, L"Custom 3.94x3.94", false},
        {100, 100, PAPERSIZEUNIT_MM, PAPERSIZEUNIT_TENTH_MM, 1, L"Custom 1000.000000x1000.000000", false},
        {300, 200, PAPERSIZEUNIT_POINT, PAPERSIZEUNIT_POINT, 1, L"Custom 200.000000x300.000000", false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " unit " << c.unit << " precision "
                                        << c.precision);
        // The old content must be replaced in every row, including those that return false.
        std::wstring name = L"stale";
        EXPECT_EQ(PSS::GetPaperSizeQTVName(c.width, c.height, name, c.unit, c.nameUnit, c.precision), c.found);
        EXPECT_EQ(name, c.name);
    }
}

// Overrides only the decimal point. The std::locale built from it below takes ownership of the
// facet, so the test does not delete it.
struct DecimalComma : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST(PaperSizeServicesTest, CustomNameIgnoresTheGlobalLocale)
{
    // A user locale with a decimal comma must not change the job ticket's names.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    std::wstring name;
    PSS::GetPaperSizeQTVName(100, 100, name, PAPERSIZEUNIT_MM, PAPERSIZEUNIT_MM, 1);
    // Put back before the check, so that neither a failure message nor a later test is formatted
    // with the comma.
    std::locale::global(previous);
    // Formatting through the global locale would have produced Custom 100,0x100,0 here.
    EXPECT_EQ(name, L"Custom 100.0x100.0");
}

TEST(PaperSizeServicesTest, GetPaperSizeID)
{
    struct Case
    {
        const wchar_t* name;
        int id;
    };
    // Only exact names have an id, and 0 stands for none. A size known elsewhere need not have
    // one: A5 gives 0, and so does Letter 8.5x11, although GetPaperSize finds it and plain Letter
    // has id 1.
    const Case kCases[] = {
        {L"Letter", 1},
        {L"Tabloid", 3},
        {L"Legal", 5},
        {L"Statement", 6},
        {L"A3", 8},
        {L"A4", 9},
        {L"B4", 12},
        {L"B5", 13},
        {L"ISOB5", 34},
        {L"Legal Gov 8.5x12", 40},
        {L"Legal 8.5x13", 41},
        {L"ISOB4", 42},
        {L"Letter tab", 44},
        {L"letter", 0},
        {L"Letter 8.5x11", 0},
        {L"A5", 0},
        {L"", 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(PSS::GetPaperSizeID(c.name), c.id) << "name \"" << c.name << "\"";
}

TEST(PaperSizeServicesTest, IsEqual)
{
    struct Case
    {
        double a, b;
        EPaperSizeUnit unit;
        int precision;
        bool equal;
    };
    // The allowed difference depends on the unit and shrinks as the precision grows. In tenths of
    // a millimetre with precision 1, 0.4 apart is equal and 0.6 is not; 0.004 mm passes with
    // precision 1 but fails with 15.
    const Case kCases[] = {
        {2100, 2100.4, PAPERSIZEUNIT_TENTH_MM, 1, true}, {2100, 2100.6, PAPERSIZEUNIT_TENTH_MM, 1, false},
        {210, 210.004, PAPERSIZEUNIT_MM, 1, true},       {210, 210.004, PAPERSIZEUNIT_MM, 15, false},
        {8.5, 8.5001, PAPERSIZEUNIT_INCH, 15, true},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(PSS::IsEqual(c.a, c.b, c.unit, c.precision), c.equal)
            << c.a << " vs " << c.b << " precision " << c.precision;
    }
}

TEST(PaperSizeServicesTest, LargeSheet)
{
    double width = 0, height = 0;
    // This size comes with the long side as its width, 420 x 297, unlike the scaling functions
    // below, which put the short side first. In points that is 420 x 72 / 25.4 = 1190.55.
    PSS::GetLargeSheetSize(width, height, PAPERSIZEUNIT_MM);
    EXPECT_NEAR(width, 420, kTolerance);
    EXPECT_NEAR(height, 297, kTolerance);
    PSS::GetLargeSheetSize(width, height, PAPERSIZEUNIT_POINT);
    EXPECT_NEAR(width, 1190.5511811, 1e-6);
    EXPECT_NEAR(height, 841.8897638, 1e-6);

    struct Case
    {
        double width, height;
        EPaperSizeUnit unit;
        double limit;
        EPaperSizeUnit limitUnit;
        bool large;
    };
    // The limit is converted to a common unit and is itself large: a height of 3640 against 3640
    // counts, 389.9 mm against 3900 tenths falls just short. In the last row 1224 points are 17
    // inches, above 16.5.
    const Case kCases[] = {
        {297, 420, PAPERSIZEUNIT_MM, 3900, PAPERSIZEUNIT_TENTH_MM, true},
        // Only the height counts.
        {420, 297, PAPERSIZEUNIT_MM, 3900, PAPERSIZEUNIT_TENTH_MM, false},
        {10, 389.9, PAPERSIZEUNIT_MM, 3900, PAPERSIZEUNIT_TENTH_MM, false},
        {2570, 3640, PAPERSIZEUNIT_TENTH_MM, 3900, PAPERSIZEUNIT_TENTH_MM, false},
        {2570, 3640, PAPERSIZEUNIT_TENTH_MM, 3640, PAPERSIZEUNIT_TENTH_MM, true},
        {792, 1224, PAPERSIZEUNIT_POINT, 16.5, PAPERSIZEUNIT_INCH, true},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(PSS::IsLargeSheet(c.width, c.height, c.unit, c.limit, c.limitUnit), c.large)
            << c.width << " x " << c.height << " against " << c.limit;
    }
}

// The fold decides the factor when all sheets are folded. When only large sheets are, the height
// decides first whether there is any scaling, so a Z-fold halves a 4200 sheet and leaves a 2970
// one at SCALEFACTOR_NONE.
TEST(PaperSizeServicesTest, GetScaleFactor)
{
    const auto kUnknownFold = static_cast<PSS::EFoldingType>(10);
    const auto kNoScope = static_cast<PSS::EFoldScope>(2);
    // A starting value that matches no factor in the table's successful rows, so a failing call
    // that still wrote its output would be noticed.
    const auto kUntouched = static_cast<PSS::EScaleFactor>(-1);
    struct Case
    {
        PSS::EFoldingType fold;
        PSS::EFoldScope scope;
        double height;  // tenths of a millimetre; large from 3640
        bool ok;
        PSS::EScaleFactor factor;
    };
    // An unknown fold fails only under FOLDSCOPE_ALL_SHEETS, and then leaves the factor untouched.
    // With the large-sheet scope and a height of 2970, below the limit of 3640, the same fold
    // succeeds with no scaling. A scope outside the enumeration also means no scaling, even for a
    // sheet of 4200.
    const Case kCases[] = {
        {PSS::FOLDINGTYPE_NONE, PSS::FOLDSCOPE_ALL_SHEETS, 2970, true, PSS::SCALEFACTOR_NONE},
        {PSS::FOLDINGTYPE_MULTI_HALF_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2970, true, PSS::SCALEFACTOR_HALF},
        {PSS::FOLDINGTYPE_HALF_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2970, true, PSS::SCALEFACTOR_HALF},
        {PSS::FOLDINGTYPE_SIMPLE_GATE_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2970, true, PSS::SCALEFACTOR_HALF},
        {PSS::FOLDINGTYPE_MULTI_TRI_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2970, true, PSS::SCALEFACTOR_THIRD},
        {PSS::FOLDINGTYPE_TRI_FOLD_OUT, PSS::FOLDSCOPE_ALL_SHEETS, 2970, true, PSS::SCALEFACTOR_THIRD},
        {PSS::FOLDINGTYPE_TRI_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2970, true, PSS::SCALEFACTOR_THIRD},
        {PSS::FOLDINGTYPE_GATE_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2970, true, PSS::SCALEFACTOR_QUARTER},
        {PSS::FOLDINGTYPE_PARALLEL_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2970, true, PSS::SCALEFACTOR_QUARTER},
        {PSS::FOLDINGTYPE_Z_FOLD, PSS::FOLDSCOPE_LARGE_SHEETS_ONLY, 4200, true, PSS::SCALEFACTOR_HALF},
        {PSS::FOLDINGTYPE_Z_FOLD, PSS::FOLDSCOPE_LARGE_SHEETS_ONLY, 2970, true, PSS::SCALEFACTOR_NONE},
        {PSS::FOLDINGTYPE_Z_FOLD, kNoScope, 4200, true, PSS::SCALEFACTOR_NONE},
        {kUnknownFold, PSS::FOLDSCOPE_ALL_SHEETS, 2970, false, kUntouched},
        {kUnknownFold, PSS::FOLDSCOPE_LARGE_SHEETS_ONLY, 2970, true, PSS::SCALEFACTOR_NONE},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "fold " << c.fold << " scope " << c.scope << " height " << c.height);
        PSS::EScaleFactor factor = kUntouched;
        EXPECT_EQ(PSS::GetScaleFactor(c.fold, c.scope, 2100, c.height, PAPERSIZEUNIT_TENTH_MM, factor, 3640,
                                      PAPERSIZEUNIT_TENTH_MM),
                  c.ok);
        EXPECT_EQ(factor, c.factor);
    }
}

// Halving A4 gives 148.5 mm, while the named A5 used here has 148. Down-scaling therefore trims
// the half millimetre after the division, and up-scaling puts it back before the multiplication:
// twice 148.5 is the 297 of A4, twice 148 would be 296.
TEST(PaperSizeServicesTest, RedefineSize)
{
    enum Direction
    {
        kDown,
        kUp
    };
    struct Case
    {
        Direction direction;
        double width, height;
        EPaperSizeUnit unit;
        PSS::EScaleFactor factor;
        double wantWidth, wantHeight;
        bool snapped;
    };
    // Each direction reacts only to its own factors: SCALEFACTOR_DOUBLE does nothing going down
    // and SCALEFACTOR_HALF nothing going up. Only the side with the half millimetre is replaced,
    // so 1485.4 x 2099.6 becomes 1480 x 2099.6, the second side keeping its small error. At 1485.6
    // the difference is too large, and both sides stay.
    const Case kCases[] = {
        {kDown, 1050, 1485, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_QUARTER, 1050, 1480, true},
        {kDown, 1485, 2100, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_HALF, 1480, 2100, true},
        // Landscape stays landscape.
        {kDown, 2100, 1485, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_HALF, 2100, 1480, true},
        {kDown, 1765, 2500, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_THIRD, 1760, 2500, true},
        {kDown, 148.5, 210, PAPERSIZEUNIT_MM, PSS::SCALEFACTOR_HALF, 148, 210, true},
        {kDown, 1485.4, 2099.6, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_HALF, 1480, 2099.6, true},
        {kDown, 1485.6, 2100, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_HALF, 1485.6, 2100, false},
        {kDown, 1485, 2100, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_NONE, 1485, 2100, false},
        {kDown, 1485, 2100, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_DOUBLE, 1485, 2100, false},
        {kUp, 1050, 1480, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_DOUBLE, 1050, 1485, true},
        {kUp, 2100, 1480, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_QUADRUPLE, 2100, 1485, true},
        {kUp, 176, 250, PAPERSIZEUNIT_MM, PSS::SCALEFACTOR_DOUBLE, 176.5, 250, true},
        {kUp, 2100, 2970, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_DOUBLE, 2100, 2970, false},
        {kUp, 1480, 2100, PAPERSIZEUNIT_TENTH_MM, PSS::SCALEFACTOR_HALF, 1480, 2100, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << (c.direction == kDown ? "down " : "up ") << c.width << " x " << c.height
                                        << " factor " << c.factor);
        // Both functions change the size in place, so each row works on copies.
        double width = c.width, height = c.height;
        bool snapped = c.direction == kDown ? PSS::RedefineSizeForDownScaling(width, height, c.unit, c.factor)
                                            : PSS::RedefineSizeForUpScaling(width, height, c.unit, c.factor);
        EXPECT_EQ(snapped, c.snapped);
        EXPECT_NEAR(width, c.wantWidth, kTolerance);
        EXPECT_NEAR(height, c.wantHeight, kTolerance);
    }
}

// Halving and doubling act on one side, quartering and quadrupling on both, and the result comes
// out short side first. The scaled size must then lie within the limits and, with
// ALLOWEDSIZES_NAMED_ONLY, have a name in the table.
TEST(PaperSizeServicesTest, ScaleSize)
{
    struct Case
    {
        const char* what;
        double width, height;
        PSS::EScaleFactor factor;
        PSS::EAllowedSizes allowed;
        PaperSizeLimits limits;
        double wantWidth, wantHeight;
        bool ok;
    };
    // A4 halved goes from 2970 / 2 = 1485 to 1480 x 2100. A third of it is 2970 / 3 = 990 x 2100,
    // which passes only when any size is allowed. A size refused by name or limits is still
    // written, as with A3 against a maximum height of 4000; an unknown factor or limit unit
    // returns the input size instead. In the millimetre row, 419 mm is 4190 tenths, just under the
    // 4200 needed.
    const Case kCases[] = {
        // clang-format off
        {"A4 halved snaps to A5", 2100, 2970, PSS::SCALEFACTOR_HALF, PSS::ALLOWEDSIZES_NAMED_ONLY, Limits(), 1480, 2100, true},
        {"A4 quartered snaps to A6", 2100, 2970, PSS::SCALEFACTOR_QUARTER, PSS::ALLOWEDSIZES_NAMED_ONLY, Limits(), 1050, 1480, true},
        {"ISO B4 halved snaps to ISO B5", 2500, 3530, PSS::SCALEFACTOR_HALF, PSS::ALLOWEDSIZES_NAMED_ONLY, Limits(), 1760, 2500, true},
        {"A4 doubled is A3", 2100, 2970, PSS::SCALEFACTOR_DOUBLE, PSS::ALLOWEDSIZES_NAMED_ONLY, Limits(), 2970, 4200, true},
        {"A3 too high for the limits", 2100, 2970, PSS::SCALEFACTOR_DOUBLE, PSS::ALLOWEDSIZES_NAMED_ONLY, Limits(4000), 2970, 4200, false},
        {"whole-mm A5 widened before doubling", 1480, 2100, PSS::SCALEFACTOR_DOUBLE, PSS::ALLOWEDSIZES_NAMED_ONLY, Limits(), 2100, 2970, true},
        {"A4 quadrupled", 2100, 2970, PSS::SCALEFACTOR_QUADRUPLE, PSS::ALLOWEDSIZES_ANY, Limits(), 4200, 5940, true},
        {"third of A4 has no name", 2100, 2970, PSS::SCALEFACTOR_THIRD, PSS::ALLOWEDSIZES_NAMED_ONLY, Limits(), 990, 2100, false},
        {"third of A4, any size", 2100, 2970, PSS::SCALEFACTOR_THIRD, PSS::ALLOWEDSIZES_ANY, Limits(), 990, 2100, true},
        {"landscape input comes out short side first", 2970, 2100, PSS::SCALEFACTOR_NONE, PSS::ALLOWEDSIZES_ANY, Limits(), 2100, 2970, true},
        {"below the minimum width", 2100, 2970, PSS::SCALEFACTOR_HALF, PSS::ALLOWEDSIZES_ANY, Limits(9999, 1500), 1480, 2100, false},
        {"limits in millimetres", 2100, 2970, PSS::SCALEFACTOR_DOUBLE, PSS::ALLOWEDSIZES_ANY,
         PaperSizeLimits{0, 999, 0, 419, PAPERSIZEUNIT_MM}, 2970, 4200, false},
        {"limits in an unknown unit", 2100, 2970, PSS::SCALEFACTOR_NONE, PSS::ALLOWEDSIZES_ANY,
         PaperSizeLimits{0, 9999, 0, 9999, static_cast<EPaperSizeUnit>(6)}, 2100, 2970, false},
        {"unknown factor", 2100, 2970, static_cast<PSS::EScaleFactor>(6), PSS::ALLOWEDSIZES_ANY, Limits(), 2100, 2970, false},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        double width = -1, height = -1;
        // The outputs are in the unit of the input, here tenths of a millimetre; the
        // PAPERSIZEUNIT_MM that follows them is not their unit.
        EXPECT_EQ(PSS::ScaleSize(c.width, c.height, PAPERSIZEUNIT_TENTH_MM, width, height, PAPERSIZEUNIT_MM, c.factor,
                                 c.allowed, c.limits, 1),
                  c.ok);
        EXPECT_NEAR(width, c.wantWidth, kTolerance);
        EXPECT_NEAR(height, c.wantHeight, kTolerance);
    }
}

TEST(PaperSizeServicesTest, ScaleSizeInPoints)
{
    // A4 in points halves onto the whole-millimetre A5 and stays in points.
    double width = 0, height = 0;
    // The input is 210 x 297 mm. Half the height is 148.5 mm or 420.94 points, and snapping has to
    // bring that to 148 mm or 419.53 points, although the limits are given in another unit.
    EXPECT_TRUE(PSS::ScaleSize(595.2755906, 841.8897638, PAPERSIZEUNIT_POINT, width, height, PAPERSIZEUNIT_MM,
                               PSS::SCALEFACTOR_HALF, PSS::ALLOWEDSIZES_NAMED_ONLY, Limits(), 1));
    EXPECT_NEAR(width, 148 * 72 / 25.4, 1e-6);
    EXPECT_NEAR(height, 210 * 72 / 25.4, 1e-6);
}

// Shared by the two conversions between page and sheet. The first size is the page in one test and
// the sheet in the other, and the wanted size is the opposite one, short side first, in tenths of
// a millimetre.
struct ImpositionCase
{
    const char* what;
    PSS::EImpositioning impositioning;
    double width, height;
    PaperSizeLimits limits;
    double wantWidth, wantHeight;
    bool ok;
};

// Goes from the page to the sheet it is printed on. Booklet and 2 same-up look for the doubled
// size, 4 same-up for the quadrupled one and then the doubled one, and the remaining values tried
// here keep the size.
TEST(PaperSizeServicesTest, ConvertPaperSizeToMediaSize)
{
    // When no doubled sheet fits, booklet and 2 same-up keep the page size and still return true.
    // For 4 same-up with a maximum height of 4500, A4 times four is 5940 high and refused, so the
    // doubled 2970 x 4200 is taken; with 2000 nothing fits and the result is false. Doubling 1000
    // x 1000 gives 1000 x 2000, which a booklet refuses for want of a name.
    const ImpositionCase kCases[] = {
        // clang-format off
        {"booklet of A4 on A3", PSS::IMPOSITIONING_BOOKLET, 2100, 2970, Limits(), 2970, 4200, true},
        {"booklet without room for A3", PSS::IMPOSITIONING_BOOKLET, 2100, 2970, Limits(4100), 2100, 2970, true},
        {"booklet of a size without double", PSS::IMPOSITIONING_BOOKLET, 1000, 1000, Limits(), 1000, 1000, true},
        {"booklet of A5 given in whole mm", PSS::IMPOSITIONING_BOOKLET, 1480, 2100, Limits(), 2100, 2970, true},
        {"2 same-up doubles", PSS::IMPOSITIONING_2_SAME_UP, 2100, 2970, Limits(), 2970, 4200, true},
        {"2 same-up flipped, no room", PSS::IMPOSITIONING_2_SAME_UP_FLIPPED, 2100, 2970, Limits(4100), 2100, 2970, true},
        {"4 same-up quadruples", PSS::IMPOSITIONING_4_SAME_UP, 1485, 2100, Limits(), 2970, 4200, true},
        {"4 same-up falls back to double", PSS::IMPOSITIONING_4_SAME_UP, 2100, 2970, Limits(4500), 2970, 4200, true},
        {"4 same-up, nothing fits", PSS::IMPOSITIONING_4_SAME_UP, 2100, 2970, Limits(2000), 2100, 2970, false},
        {"n-up keeps the size", PSS::IMPOSITIONING_4_UP, 2100, 2970, Limits(), 2100, 2970, true},
        {"6 same-up keeps the size", PSS::IMPOSITIONING_6_SAME_UP, 2970, 2100, Limits(), 2100, 2970, true},
        {"value beyond the enumeration", static_cast<PSS::EImpositioning>(13), 2100, 2970, Limits(), 2100, 2970, true},
        // clang-format on
    };
    for (const ImpositionCase& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // The table is const, so the call gets a copy of the row's limits.
        PaperSizeLimits limits = c.limits;
        double width = -1, height = -1;
        EXPECT_EQ(PSS::ConvertPaperSizeToMediaSize(c.width, c.height, PAPERSIZEUNIT_TENTH_MM, width, height,
                                                   PAPERSIZEUNIT_MM, c.impositioning, limits),
                  c.ok);
        EXPECT_NEAR(width, c.wantWidth, kTolerance);
        EXPECT_NEAR(height, c.wantHeight, kTolerance);
    }

    // The caller's limits are read, never converted in place.
    PaperSizeLimits millimetres{0, 999.9, 0, 999.9, PAPERSIZEUNIT_MM};
    double width = 0, height = 0;
    EXPECT_TRUE(PSS::ConvertPaperSizeToMediaSize(2100, 2970, PAPERSIZEUNIT_TENTH_MM, width, height, PAPERSIZEUNIT_MM,
                                                 PSS::IMPOSITIONING_BOOKLET, millimetres));
    EXPECT_EQ(millimetres.m_eUnit, PAPERSIZEUNIT_MM);
    // An exact comparison on purpose: converting the limits to another unit and back could already
    // change the last digits.
    EXPECT_EQ(millimetres.m_dMaxHeight, 999.9);
}

// The reverse of the test above: from the sheet to the page it carries. A booklet takes the half
// only if it is a named size, 2 same-up takes any half within the limits, and 4 same-up needs a
// named quarter.
TEST(PaperSizeServicesTest, ConvertMediaSizeToPaperSize)
{
    // The sheet of 3000 x 4300 shows the difference: its half, 2150 x 3000, has no name, so 2
    // same-up uses it and a booklet keeps the sheet size. Keeping the size does not mean that it
    // fits: with a maximum height of 2000 the booklet row returns true for a height of 4200, while
    // 16-up returns false for 2970.
    const ImpositionCase kCases[] = {
        {"booklet on A3 carries A4", PSS::IMPOSITIONING_BOOKLET, 2970, 4200, Limits(), 2100, 2970, true},
        {"booklet on A4 carries whole-mm A5", PSS::IMPOSITIONING_BOOKLET, 2100, 2970, Limits(), 1480, 2100, true},
        {"booklet half without a name", PSS::IMPOSITIONING_BOOKLET, 3000, 4300, Limits(), 3000, 4300, true},
        {"booklet, nothing fits, still true", PSS::IMPOSITIONING_BOOKLET, 2970, 4200, Limits(2000), 2970, 4200, true},
        {"2 same-up halves any size", PSS::IMPOSITIONING_2_SAME_UP, 3000, 4300, Limits(), 2150, 3000, true},
        {"2 same-up half too narrow", PSS::IMPOSITIONING_2_SAME_UP, 2100, 2970, Limits(9999, 1500), 2100, 2970, true},
        {"4 same-up quarters A3", PSS::IMPOSITIONING_4_SAME_UP, 2970, 4200, Limits(), 1480, 2100, true},
        {"4 same-up of an unnamed size", PSS::IMPOSITIONING_4_SAME_UP, 3000, 4300, Limits(), 3000, 4300, true},
        {"one page per sheet", PSS::IMPOSITIONING_NONE, 2970, 2100, Limits(), 2100, 2970, true},
        {"16-up", PSS::IMPOSITIONING_16_UP, 2100, 2970, Limits(2000), 2100, 2970, false},
    };
    for (const ImpositionCase& c : kCases)
    {
        SCOPED_TRACE(c.what);
        PaperSizeLimits limits = c.limits;
        double width = -1, height = -1;
        EXPECT_EQ(PSS::ConvertMediaSizeToPaperSize(c.width, c.height, PAPERSIZEUNIT_TENTH_MM, width, height,
                                                   PAPERSIZEUNIT_MM, c.impositioning, limits),
                  c.ok);
        EXPECT_NEAR(width, c.wantWidth, kTolerance);
        EXPECT_NEAR(height, c.wantHeight, kTolerance);
    }
}

// Combines the two steps tested above: the fold, scope and height give a factor, and the sheet is
// scaled by it and checked against the limits. The fold limit of 3640 is separate from those
// limits and only decides what counts as a large sheet.
TEST(PaperSizeServicesTest, GetFoldedSize)
{
    struct Case
    {
        const char* what;
        PSS::EFoldingType fold;
        PSS::EFoldScope scope;
        double width, height;
        PaperSizeLimits limits;
        double wantWidth, wantHeight;
        bool ok;
    };
    // The tri-fold result of 990 x 2100 is accepted although it has no name, so folded sizes may
    // be any size. The gate-fold row is refused because 1050 is below the minimum width of 1100,
    // yet its size is written. An unknown fold yields no factor, and the outputs keep their -1.
    const Case kCases[] = {
        // clang-format off
        {"half-fold of A4", PSS::FOLDINGTYPE_HALF_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2100, 2970, Limits(), 1480, 2100, true},
        {"tri-fold of A4", PSS::FOLDINGTYPE_TRI_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2100, 2970, Limits(), 990, 2100, true},
        {"Z-fold of a large A3", PSS::FOLDINGTYPE_Z_FOLD, PSS::FOLDSCOPE_LARGE_SHEETS_ONLY, 2970, 4200, Limits(), 2100, 2970, true},
        {"Z-fold leaves small A4", PSS::FOLDINGTYPE_Z_FOLD, PSS::FOLDSCOPE_LARGE_SHEETS_ONLY, 2970, 2100, Limits(), 2100, 2970, true},
        {"folded size outside limits", PSS::FOLDINGTYPE_GATE_FOLD, PSS::FOLDSCOPE_ALL_SHEETS, 2100, 2970, Limits(9999, 1100), 1050, 1480, false},
        {"unknown fold leaves outputs", static_cast<PSS::EFoldingType>(12), PSS::FOLDSCOPE_ALL_SHEETS, 2100, 2970, Limits(), -1, -1, false},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        double width = -1, height = -1;
        EXPECT_EQ(PSS::GetFoldedSize(c.fold, c.scope, c.width, c.height, PAPERSIZEUNIT_TENTH_MM, width, height,
                                     PAPERSIZEUNIT_MM, c.limits, 3640, PAPERSIZEUNIT_TENTH_MM, 15),
                  c.ok);
        EXPECT_NEAR(width, c.wantWidth, kTolerance);
        EXPECT_NEAR(height, c.wantHeight, kTolerance);
    }
}

}  // namespace
