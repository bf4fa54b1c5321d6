/*
 * Compares what the generated X7Q3 catalogs offer with what CX7Q3Capabilities answers, and probes
 * rules that depend on the tray. Both tests fetch a configuration's blob through the shared
 * Catalogs helper, load it, and read either the available values of an attribute or the texts of
 * the rules. The first test covers the whole family and pins the one permitted disagreement about
 * trimming; the second picks pairs of configurations in which a single module makes a rule appear
 * or vanish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FamilyCatalogTestSupport.h"
#include "X7Q3TestConfigurations.h"
#include "X7Q3Capabilities.h"

using namespace vek::iface::fcat;

using namespace fcattest;

namespace
{

using Catalogs = fcattest::FamilyCatalogs<CX7Q3Capabilities>;

// The trimming answer and the catalogs part ways where TrimmerH6 stands
// without TrimmerQ7 and without the binder: the catalog offers one-side
// trimming at the saddle tray, the answer offers no trimming method.
TEST(X7Q3CatalogsTest, TrimmingAnswerAndCatalogsOnlyDifferForALoneTrimmerH6)
{
    CX7Q3Capabilities& caps = Catalogs::Filled();
    int differing = 0;
    for (const std::string& id : x7q3test::AllConfigurations())
    {
        const std::vector<std::string> trim = AvailableValues(Load(Catalogs::BlobOf(id)), "trimming");
        const bool offered = Available(trim, "ONE_SIDE") || Available(trim, "THREE_SIDES");
        const bool answered = caps.GetTrimmingCapabilities(id).m_iTrimSizeAllowed == 1;
        const bool loneH6 = Holds(id, "TrimmerH6") && !Holds(id, "TrimmerQ7") && !Holds(id, "PerfectBinderH6");
        // Holds in both directions for each configuration: trimming is offered without an answer
        // only for a lone TrimmerH6, and an answer always has an offer behind it.
        EXPECT_EQ(offered, answered || loneH6) << id;
        if (loneH6)
        {
            ++differing;
            EXPECT_EQ(trim, (std::vector<std::string>{"NONE", "ONE_SIDE"})) << id;
            EXPECT_FALSE(answered) << id;
        }
    }
    // Keeps the branch above from passing unvisited. The capabilities test counts the same 40.
    EXPECT_EQ(differing, 40);
}

TEST(X7Q3CatalogsTest, TraySupportEdgeCases)
{
    struct Case
    {
        const char* what;
        const char* configuration;
        const char* label;  // a rule of this label naming both words below
        // An empty string is found in any rule, so it leaves the tray open. With present false
        // this is the stricter form: no rule of the label may name the value at all.
        const char* tray;
        const char* value;
        bool present;
    };
    // Unsupported rules tie a value to trays. The unavailable rule concerns a value the whole
    // configuration lacks, so its row names no tray.
    const Case kCases[] = {
        {"the four edges at the stacker without PuncherN3",
         "FolderW8$OptionalPuncher$OptionalPuncherMG5$PerfectBinderH6$StackerHCS3_1$StackerStaplerQZ$X7Q3",
         "SC_UNSUPPORTED_PUNCH_LOCATION:", "StackerHCS3_1_MainTray", "TOP", true},
        {"the four edges everywhere with PuncherN3",
         "FolderW8$OptionalPuncher$OptionalPuncherMG5$PerfectBinderH6$PuncherN3$StackerHCS3_1$StackerStaplerQZ$X7Q3",
         "SC_UNSUPPORTED_PUNCH_LOCATION:", "", "TOP", false},
        {"the four edges at the external finisher without PuncherN3", "ExternalFinisher$StackerHCS3_1$X7Q3",
         "SC_UNAVAILABLE_PUNCH_LOCATION:", "", "TOP", true},
        {"three sides at the saddle tray without TrimmerQ7",
         "OptionalSaddleStitcher$PerfectBinderH6$StackerStaplerQZ$TrimmerH6$X7Q3",
         "SC_UNSUPPORTED_TRIMMING:", "StackerStaplerQZ_SaddleTray", "THREE_SIDES", true},
        {"three sides at the saddle tray with TrimmerQ7",
         "OptionalSaddleStitcher$PerfectBinderH6$StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3",
         "SC_UNSUPPORTED_TRIMMING:", "StackerStaplerQZ_SaddleTray", "THREE_SIDES", false},
    };
    for (const Case& c : kCases)
    {
        const std::vector<std::string> rules = AllRules(Load(Catalogs::BlobOf(c.configuration)));
        const bool present = std::any_of(rules.begin(), rules.end(), [&](const std::string& rule) {
            // rfind with position 0 succeeds only at the start of the rule, and the colon in the
            // label shuts out longer labels. The search is case-sensitive, so TOP is not mistaken
            // for the Top in StackerHCS3_1_TopTray.
            return rule.rfind(c.label, 0) == 0 && rule.find(c.tray) != std::string::npos &&
                   rule.find(c.value) != std::string::npos;
        });
        EXPECT_EQ(present, c.present) << c.what;
    }
    // Three sides stay available there through the binder.
    EXPECT_TRUE(
        Available(AvailableValues(
                      Load(Catalogs::BlobOf("OptionalSaddleStitcher$PerfectBinderH6$StackerStaplerQZ$TrimmerH6$X7Q3")),
                      "trimming"),
                  "THREE_SIDES"));
}

}  // namespace
