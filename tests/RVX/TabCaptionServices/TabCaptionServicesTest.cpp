/*
 * Checks the arithmetic that places captions on the tabs of a tab sheet, and the reading of
 * caption settings from JSON. The geometry is table-driven: each row names an operation, and one
 * helper passes the row's numbers to the matching function. The JSON tests write their input with
 * the caption data type itself, so writer and reader are tested together. The defaults are
 * compared with a freshly made caption value.
 */
#include "TabCaptionServices.h"

#include <climits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "DataTypesPageProgramme.h"
#include "StringServices.h"

namespace
{
enum class Geometry
{
    TranslateX,
    SingleTabHeight,
    TranslateY,
    TextAreaTenthMm,
    TextArea
};

// One row serves several functions with different parameters. A column that the chosen operation
// does not take is left at 0.
struct GeometryCase
{
    const char* name;
    Geometry op;
    int length;  // width for TranslateX
    int tab;
    int setSize;
    int indent;
    int want;
};

// The text area function has two overloads told apart by the number of arguments: two arguments
// take the length in 0.1 mm, three take it in points. The indent must therefore be passed even
// when it is 0.
int Evaluate(const GeometryCase& c)
{
    switch (c.op)
    {
        case Geometry::TranslateX: return TabCaptionServices::GetTranslateXInPSPoints(c.length);
        case Geometry::SingleTabHeight:
            return TabCaptionServices::GetSingleTabHeightInPSPoints(c.length, c.setSize, c.indent);
        case Geometry::TranslateY:
            return TabCaptionServices::GetTranslateYInPSPoints(c.length, c.tab, c.setSize, c.indent);
        case Geometry::TextAreaTenthMm: return TabCaptionServices::GetTabTextAreaHeightInPSPoints(c.length, c.setSize);
        case Geometry::TextArea:
            return TabCaptionServices::GetTabTextAreaHeightInPSPoints(c.length, c.setSize, c.indent);
    }
    // Reached when op holds none of the enumerators. Without it such a value would run off the end
    // of a function that must return an int.
    return 0;
}

TEST(TabCaptionServicesTest, GeometryInPostScriptPoints)
{
    // Five tabs on 842 points give 842 / 5 = 168.4, cut to 168. Positions fall by that height from
    // tab to tab: 689 for tab 1, 521 for tab 2, and 689 - 4 * 168 = 17 for tab 5. Tab 6 starts
    // over at 689. The strip lies 37 points in from the right edge, 595 - 558 and 612 - 575 alike.
    // For INT_MIN that subtraction would overflow an int, so the result has to stay at INT_MIN.
    const GeometryCase kCases[] = {
        {"strip of an A4 sheet", Geometry::TranslateX, 595, 0, 0, 0, 558},
        {"strip of a letter sheet", Geometry::TranslateX, 612, 0, 0, 0, 575},
        {"one of five tabs", Geometry::SingleTabHeight, 842, 0, 5, 0, 168},
        {"one of five tabs, indent 10", Geometry::SingleTabHeight, 842, 0, 5, 10, 157},
        {"tab 1", Geometry::TranslateY, 842, 1, 5, 0, 689},
        {"tab 2", Geometry::TranslateY, 842, 2, 5, 0, 521},
        {"tab 5, last of the set", Geometry::TranslateY, 842, 5, 5, 0, 17},
        {"tab 6 wraps to tab 1", Geometry::TranslateY, 842, 6, 5, 0, 689},
        {"tab 1, indent 10", Geometry::TranslateY, 842, 1, 5, 10, 671},
        {"text area", Geometry::TextArea, 842, 0, 5, 0, 140},
        {"text area, indent 10", Geometry::TextArea, 842, 0, 5, 10, 128},
        {"text area from 0.1 mm", Geometry::TextAreaTenthMm, 2970, 0, 5, 0, 140},
        // A set size of 0 from job data counts as one tab, never a division by zero.
        {"set size 0: one tab", Geometry::SingleTabHeight, 842, 0, 0, 0, 842},
        {"set size 0: tab 3 at the top", Geometry::TranslateY, 842, 3, 0, 0, 15},
        {"set size 0: text area", Geometry::TextArea, 842, 0, 0, 0, 813},
        {"set size -4: text area from 0.1 mm", Geometry::TextAreaTenthMm, 2970, 0, -4, 0, 813},
        {"absurd width stays in range", Geometry::TranslateX, INT_MIN, 0, 0, 0, INT_MIN},
    };
    for (const GeometryCase& c : kCases)
        EXPECT_EQ(Evaluate(c), c.want) << c.name;
}

// Takes plain ints so that a test can also write button numbers the data type does not know, such
// as 1234.
std::wstring CaptionJson(int rotation, int alignment)
{
    auto value = std::make_unique<CDataTypeTabCaption>();
    value->m_eRotation = static_cast<CDataTypeTabCaption::ERotation>(rotation);
    value->m_eAlignment = static_cast<CDataTypeTabCaption::EAlignment>(alignment);
    return stringToWString(value->SerializedString());
}

TEST(TabCaptionServicesTest, ReadsRotationAndAlignmentFromTheJsonText)
{
    struct Case
    {
        int rotation;
        int alignment;
        int wantRotation;
        int wantAlignment;
    };
    // The codes do not follow the order of the button numbers: rotation 3294 gives 2 while 3295
    // gives 0. The second row yields 1 and 1, the same as the defaults, so it is the first and
    // third rows that tell real reading from falling back.
    const Case kCases[] = {
        {3294, 3290, 2, 0},
        {3292, 3296, 1, 1},
        {3295, 3297, 0, 2},
        {1234, 42, 1, 1},  // unknown buttons read as the defaults
    };
    for (const Case& c : kCases)
    {
        const std::wstring json = CaptionJson(c.rotation, c.alignment);
        EXPECT_EQ(TabCaptionServices::GetTabRotation(json), c.wantRotation) << c.rotation;
        EXPECT_EQ(TabCaptionServices::GetTabAlignment(json), c.wantAlignment) << c.alignment;
    }
    // Text that does not read as a tab captions value gives the defaults.
    EXPECT_EQ(TabCaptionServices::GetTabRotation(L"{not json"), 1);
    EXPECT_EQ(TabCaptionServices::GetTabAlignment(L"[]"), 1);
}

TEST(TabCaptionServicesTest, DefaultsMatchAFreshTabCaptionsValue)
{
    // A fresh value stands in for literal numbers, so a default changed in one place and not in
    // the other fails here. Rotation and alignment are stored as button numbers and have to be
    // turned into codes before they can be compared.
    auto value = std::make_unique<CDataTypeTabCaption>();
    EXPECT_EQ(TabCaptionServices::GetDefaultTabRotation(), TabCaptionServices::RotationCodeOf(value->m_eRotation));
    EXPECT_EQ(TabCaptionServices::GetDefaultTabAlignment(), TabCaptionServices::AlignmentCodeOf(value->m_eAlignment));
    EXPECT_EQ(TabCaptionServices::GetDefaultTabCaptionSetSize(), value->m_iSetSize);
    EXPECT_EQ(TabCaptionServices::GetDefaultTabCaptionFontSize(), value->m_iFontSize);
    EXPECT_EQ(TabCaptionServices::GetDefaultTabCaptionFont(), value->getFont());
    EXPECT_EQ(TabCaptionServices::GetDefaultTabCaptionText(), L"");
}

TEST(TabCaptionServicesTest, MediaLengthsInWholePoints)
{
    struct Case
    {
        int tenthMm;
        int points;
    };
    // Points are cut, not rounded: 297 mm is 297 / 25.4 * 72 = 841.89, which gives 841.
    const Case kCases[] = {{2970, 841}, {2100, 595}, {2230, 632}, {0, 0}};
    for (const Case& c : kCases)
        EXPECT_EQ(TabCaptionServices::TenthMmToPoints(c.tenthMm), c.points) << c.tenthMm;
}
}  // namespace
