#include <gtest/gtest.h>

#include <array>

#include "TrimmingServices.h"

namespace
{

// Minimum width, maximum width, minimum height, maximum height, in millimetres.
using Block = std::array<double, 4>;

struct Case
{
    const char* modules;
    int trimSize;
    int finishedSize;
    char limits;  // which limit blocks: 'A' both trimmers, 'H' the H6 trimmer, 'D' a binder, 'E' none
};

const Case kCases[] = {
    {"", 0, 0, 'E'},
    // Both trimmers win over a binder.
    {"TrimmerH6$TrimmerQ7", 1, 1, 'A'},
    {"TrimmerQ7$TrimmerH6", 1, 1, 'A'},
    {"OptionalSaddleStitcher$PerfectBinderN3$StackerStaplerQR$TrimmerH6$TrimmerQ7", 1, 1, 'A'},
    {"PerfectBinderL4$PerfectBinderN3$TrimmerH6$TrimmerQ7", 1, 1, 'A'},
    // The H6 trimmer with a binder offers the finished size too.
    {"PerfectBinderN3$TrimmerH6", 1, 1, 'H'},
    {"PerfectBinderL4$TrimmerH6", 1, 1, 'H'},
    {"TrimmerH6", 1, 0, 'H'},
    {"MirelOrange$OptionalSaddleStitcher$StackerStaplerQR$TrimmerH6", 1, 0, 'H'},
    // The Q7 trimmer alone does nothing of its own.
    {"TrimmerQ7", 0, 0, 'E'},
    {"PerfectBinderN3$TrimmerQ7", 1, 1, 'D'},
    {"PerfectBinderL4", 1, 1, 'D'},
    {"MirelOrange$PerfectBinderN3$StackerL4_1", 1, 1, 'D'},
    // Plain substrings: part of a longer name counts, letter case does.
    {"XTrimmerH6Y", 1, 0, 'H'},
    {"trimmerh6", 0, 0, 'E'},
    {"Trimmer$H6", 0, 0, 'E'},
    {"MirelOrange$StackerStaplerQR", 0, 0, 'E'},
};

Block Values(const PaperSizeLimits& l)
{
    return {l.m_dMinWidth, l.m_dMaxWidth, l.m_dMinHeight, l.m_dMaxHeight};
}

TEST(TrimmingServicesTest, FirstMatchingCaseDecides)
{
    const Block none = {-1.0, -1.0, -1.0, -1.0};
    struct Blocks
    {
        Block first, second, third;
    };
    const auto blocksOf = [&](char limits) -> Blocks {
        switch (limits)
        {
            case 'A': return {{2.0, 2.0, -1.0, 2.0}, {15.0, 15.0, -1.0, 20.0}, {210.0, 330.2, 279.4, 487.7}};
            case 'H': return {{-1.0, -1.0, -1.0, 2.0}, {-1.0, -1.0, -1.0, 20.0}, {210.0, 330.2, -1.0, -1.0}};
            case 'D': return {{6.5, 6.5, -1.0, 6.5}, {39.5, 39.5, -1.0, 49.5}, {182.0, 228.6, 257.0, 320.0}};
            default: return {none, none, none};
        }
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.modules);
        const TrimmingCapabilities t = TrimmingServices::GetTrimmingCapabilities(c.modules);
        EXPECT_EQ(t.m_iTrimSizeAllowed, c.trimSize);
        EXPECT_EQ(t.m_iFinishedSizeAllowed, c.finishedSize);
        const Blocks want = blocksOf(c.limits);
        EXPECT_EQ(Values(t.m_FirstLimits), want.first);
        EXPECT_EQ(Values(t.m_SecondLimits), want.second);
        EXPECT_EQ(Values(t.m_ThirdLimits), want.third);
        for (const PaperSizeLimits* l : {&t.m_FirstLimits, &t.m_SecondLimits, &t.m_ThirdLimits})
            EXPECT_EQ(l->m_eUnit, PAPERSIZEUNIT_MM);
    }
}

}  // namespace
