/*
 * Checks the content of stored MirelOrange catalogs: the order in which labels are declared, the
 * exact text and position of selected rules, and the effect of merging. A catalog is fetched by
 * its key and either scanned for labels or loaded into a detector whose rules are compared as
 * text. Positions matter here, so reordering a catalog fails these tests even if its rules stay
 * the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FamilyCatalogTestSupport.h"
#include "MirelOrangeCapabilities.h"
#include "MirelOrangeTestConfigurations.h"

using namespace mireloranget;
using namespace fcattest;

namespace
{

using Catalogs = fcattest::FamilyCatalogs<CMirelOrangeCapabilities>;

// ---- Configuration catalogs

TEST(MirelOrangeCatalogsTest, ThePunchLabelsFollowTheKit)
{
    // With the NV7 kit "TWO" is unavailable and comes before "FOUR"; with NK7 it is the unsupported one.
    const std::vector<std::string> nv7 = DeclaredLabels(
        Catalogs::BlobOf("MirelOrange$OptionalPuncher$OptionalPuncherNV7$StackerHCS3_1$StackerStaplerQR"));
    // Guards the iterators below, which reach up to begin() + 8.
    ASSERT_GE(nv7.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(nv7.begin() + 6, nv7.begin() + 8),
              (std::vector<std::string>{"SC_UNAVAILABLE_PUNCH", "SC_UNSUPPORTED_PUNCH"}));
    const std::vector<std::string> nk7 = DeclaredLabels(
        Catalogs::BlobOf("MirelOrange$OptionalPuncher$OptionalPuncherNK7$StackerHCS3_1$StackerStaplerQR"));
    // Gives a label's index, or the list size if it is absent, so a missing SC_UNSUPPORTED_PUNCH
    // fails the comparison below.
    const auto at = [](const std::vector<std::string>& labels, const char* label) {
        return std::find(labels.begin(), labels.end(), label) - labels.begin();
    };
    EXPECT_LT(at(nk7, "SC_UNSUPPORTED_PUNCH"), at(nk7, "SC_UNAVAILABLE_PUNCH"));
}

TEST(MirelOrangeCatalogsTest, RulesOfTheDefaultConfigurationInStoredOrder)
{
    auto detector = Load(Catalogs::BlobOf(kDefault));
    ASSERT_TRUE(detector);
    // Values inside a rule are sorted, which keeps these four trays adjacent and lets them be
    // spliced in as one piece.
    const std::string l4 = "StackerL4_1_StackTray,StackerL4_1_TopTray,StackerL4_2_StackTray,StackerL4_2_TopTray";
    const std::vector<std::string> rules = AllRules(detector);
    // Must stop the test on a mismatch, as index 20 is read below.
    ASSERT_EQ(rules.size(), 21u);
    EXPECT_EQ(rules[0], "SC_UNSUPPORTED_BIND_LOCATION: bind_location{BOTTOM,LEFT,MIXED,RIGHT,TOP} output_location{" +
                            l4 + ",StackerStaplerQR_LowerTray,StackerStaplerQR_SaddleTray,StackerStaplerQR_UpperTray}");
    EXPECT_EQ(rules[4],
              "SC_UNSUPPORTED_OUTPUT_LOCATION: input_location{PerfectBinderN3_LowerTray,"
              "PerfectBinderN3_UpperTray} output_location{" +
                  l4 + "}");
    EXPECT_EQ(rules[15],
              "SC_UNSUPPORTED_STACK_METHOD: output_location{PerfectBinderN3_Tray,"
              "StackerStaplerQR_SaddleTray} stack_method{OFFSET}");
    EXPECT_EQ(rules[17], "SC_UNSUPPORTED_TRIMMING: output_location{" + l4 +
                             ",StackerStaplerQR_LowerTray,StackerStaplerQR_UpperTray} trimming{ONE_SIDE,THREE_SIDES}");
    EXPECT_EQ(rules[20], "SC_UNAVAILABLE_TRIMMING: trimming{MIXED}");
}

// The punch unit and its kit carry the same rules: merged, they hold them once.
TEST(MirelOrangeCatalogsTest, APunchKitMergesToTheUnitsRules)
{
    auto merged = Load({Catalogs::BlobOf("OptionalPuncher"), Catalogs::BlobOf("OptionalPuncherNK7")}, 0);
    ASSERT_TRUE(merged);
    EXPECT_EQ(AllRules(merged).size(), 1043u);
    std::string error;
    auto full = Catalogs::Merged(kPunchNK7, error);
    ASSERT_TRUE(full) << error;
    size_t punchSize = 0;
    // rfind with position 0 tries only the start of the rule, making it a prefix test. Keeping the
    // rules of both unit and kit would count 2048.
    for (const std::string& rule : AllRules(full))
        punchSize += rule.rfind("SC_PUNCH_SIZE:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(punchSize, 1024u);
}

}  // namespace
