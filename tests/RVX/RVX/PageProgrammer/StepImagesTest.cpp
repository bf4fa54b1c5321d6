// The images of the page programmer's step table: which resource a code
// names, and that the driver bundle holds every one of them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "PageProgrammerViewController.h"

namespace
{

typedef TLQ550_PageProgrammerViewController Dialog;

TEST(StepImagesTest, ProcessCodesNameTheirImages)
{
    struct Case
    {
        int code;
        const char* want;
    };
    // Codes 1 to 4 have a picture, and adding 1000 gives its repeat form: 4 becomes 1004 with
    // _REPEAT at the end. Codes just outside either range, such as 0, 5, 1000 and 1005, give an
    // empty name.
    const Case kCases[] = {
        {1, "PROCESS_SIMPLEX_SPECIAL"},
        {2, "PROCESS_DUPLEX_SPECIAL"},
        {3, "PROCESS_FTF_DUP_SPECIAL"},
        {4, "PROCESS_FTB_DUP_SPECIAL"},
        {1001, "PROCESS_SIMPLEX_SPECIAL_REPEAT"},
        {1004, "PROCESS_FTB_DUP_SPECIAL_REPEAT"},
        {0, ""},
        {5, ""},
        {1000, ""},
        {1005, ""},
        {-1, ""},
        {2001, ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Dialog::processImageName(c.code), c.want) << c.code;
}

TEST(StepImagesTest, SubsetCodesNameTheirImages)
{
    struct Case
    {
        int code;
        const char* want;
    };
    // Here the codes run from 1 to 20, with _J names from 11 on, and again from 1001. Code 1001
    // ends in a doubled _REPEAT, and the bundle test below opens the file by that exact name.
    const Case kCases[] = {
        {1, "SUBSET_START_LIGHT"},
        {2, "SUBSET_START_DOUBLE_LIGHT"},
        {5, "SUBSET_LIGHT_END"},
        {6, "SUBSET_START_DARK"},
        {10, "SUBSET_DARK_END"},
        {11, "SUBSET_START_LIGHT_J"},
        {20, "SUBSET_DARK_END_J"},
        {1001, "SUBSET_START_LIGHT_REPEAT_REPEAT"},
        {1002, "SUBSET_START_DOUBLE_LIGHT_REPEAT"},
        {1011, "SUBSET_START_LIGHT_J_REPEAT"},
        {1020, "SUBSET_DARK_END_J_REPEAT"},
        {0, ""},
        {21, ""},
        {1000, ""},
        {1021, ""},
        {-3, ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Dialog::subsetImageName(c.code), c.want) << c.code;
}

TEST(StepImagesTest, TheBundleHoldsEveryImageACodeNames)
{
    const std::string resources = std::string(OSPREL_SOURCE_DIR) + "/resources/shared/";
    int checked = 0;
    for (int base : {0, 1000})
    {
        for (int code = base + 1; code <= base + 20; ++code)
        {
            for (const std::string& name : {Dialog::subsetImageName(code), Dialog::processImageName(code)})
            {
                // Process names stop at 4, so the codes 5 to 20 give an empty one here.
                if (name.empty())
                    continue;
                std::ifstream png(resources + name + ".png", std::ios::binary);
                // Zeroed, so a file that cannot be opened fails the comparison below. A PNG starts
                // with one non-text byte followed by the letters, hence the offset of 1.
                char magic[4] = {};
                png.read(magic, 4);
                EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
                ++checked;
            }
        }
    }
    // Two bases with 20 subset and 4 process pictures each: 2 * (20 + 4) = 48. Without this count,
    // a code that wrongly gave an empty name would be skipped unnoticed.
    EXPECT_EQ(checked, 48);
}

}  // namespace
