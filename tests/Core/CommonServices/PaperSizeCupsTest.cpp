// The paper-size table against libcups' own media table.
#include "PaperSizeServices.h"
#include "StringServices.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace
{

// Names whose table size differs from libcups' by more than a point on
// purpose, with the reason.
const std::map<std::string, const char*> kExpectedDifferences = {
    // clang-format off
    {"A6", "nominal 105 x 148.5 mm (half of A5); libcups rounds to 105 x 148 mm, "
           "which the table keeps as the whole-millimetre pair"},
    {"A5", "nominal 148.5 x 210 mm (half of A4); libcups rounds to 148 x 210 mm, "
           "which the table keeps as the whole-millimetre pair"},
    // clang-format on
};

constexpr double kPointsPerTenthMM = 72.0 / 254.0;

// An entry of libcups' own table, not one it made up from a "WxH" name.
const pwg_media_t* NamedCupsSize(const std::string& name)
{
    const pwg_media_t* media = pwgMediaForPPD(name.c_str());
    if (!media || std::strncmp(media->pwg, "custom_", 7) == 0)
        return nullptr;
    // Sizes read from the name itself live in one per-thread scratch entry.
    const pwg_media_t* scratch = pwgMediaForPPD("1x1");
    return media == scratch ? nullptr : media;
}

TEST(PaperSizeCupsTest, NamedSizesAgreeWithLibcupsWithinOnePoint)
{
    std::set<std::string> compared, differing;
    for (const PaperSizeSpec* row = PaperSizeServices::GetSizesTable(); row->m_dHeight != 0; ++row)
    {
        for (const std::wstring* wideName : {&row->m_sName, &row->m_sQTVName})
        {
            if (wideName->empty())
                continue;
            std::string name = stringFromWString(*wideName);
            const pwg_media_t* media = NamedCupsSize(name);
            if (!media)
                continue;
            compared.insert(name);

            // libcups: hundredths of a millimetre; compare short sides and long sides.
            double cupsShort = std::min(media->width, media->length) / 1000.0 * 72.0 / 2.54;
            double cupsLong = std::max(media->width, media->length) / 1000.0 * 72.0 / 2.54;
            double ourShort = std::min(row->m_dWidth, row->m_dHeight) * kPointsPerTenthMM;
            double ourLong = std::max(row->m_dWidth, row->m_dHeight) * kPointsPerTenthMM;
            bool agrees = std::fabs(cupsShort - ourShort) <= 1.0 && std::fabs(cupsLong - ourLong) <= 1.0;
            if (kExpectedDifferences.count(name))
            {
                if (!agrees)
                    differing.insert(name);
                continue;
            }
            EXPECT_TRUE(agrees) << "\"" << name << "\" is " << ourShort << " x " << ourLong << " pt here, " << cupsShort
                                << " x " << cupsLong << " pt in libcups (" << media->pwg << ")";
        }
    }

    // Guard against a libcups that knows none of the names.
    for (const char* name : {"A4", "Letter", "Legal", "B5", "ISOB5", "Executive"})
        EXPECT_TRUE(compared.count(name)) << name << " was not compared";
    // Every listed difference must still be one.
    for (const auto& expected : kExpectedDifferences)
        EXPECT_TRUE(differing.count(expected.first)) << expected.first << " no longer differs: " << expected.second;
}

}  // namespace
