// The checks every family's capability answers share over its
// configurations, one row of facts per family.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CapabilityListText.h"
#include "EveryFamilyTest.h"
#include "PrinterConfigurationServices.h"

using namespace familyfacts;

namespace
{

using FamilyAnswersTest = EveryFamilyTest;

// The modules of a configuration without the engine.
std::list<std::string> Finishers(const std::string& identifier, const std::string& engine)
{
    // Drops each module equal to the engine and keeps the others in the order ModulesOf gave them,
    // so an identifier holding just the engine ends as an empty list.
    std::list<std::string> modules;
    for (const std::string& module : captest::ModulesOf(identifier))
        if (module != engine)
            modules.push_back(module);
    return modules;
}

// The set's size falls below the list's when an identifier is stated twice, and the default must
// be one of the list. byNames is a histogram over module counts: an identifier of four modules
// adds one to byNames[4]. A module count that no configuration has gets no entry, so the stated
// map must leave it out rather than give it as 0.
TEST_P(FamilyAnswersTest, TheConfigurationsByNameCount)
{
    const FamilyFacts& f = Facts();
    if (f.configurationsByNameCount.empty())
        GTEST_SKIP() << "the family states no counts";
    std::set<std::string> distinct;
    std::map<size_t, int> byNames;
    for (const std::string& id : f.configurations)
    {
        distinct.insert(id);
        ++byNames[captest::ModulesOf(id).size()];
    }
    EXPECT_EQ(distinct.size(), f.configurations.size());
    EXPECT_EQ(distinct.count(f.defaultConfiguration), 1u);
    EXPECT_EQ(byNames, f.configurationsByNameCount);
}

// Which trimming case each configuration reaches, whole and as the finisher
// part alone (without the engine); the cases themselves are the shared rule's.
TEST_P(FamilyAnswersTest, TrimmingCasesOfTheConfigurations)
{
    const FamilyFacts& f = Facts();
    if (!f.trimmingCases)
        GTEST_SKIP() << "the family states no trimming cases";
    ISystemCapabilities& caps = Caps();
    // The order of the checks matters: a trim size of 0 settles E before the third limits are
    // looked at, and B or C is decided only when neither A's minimum height nor D's minimum width
    // matched. The doubles are compared exactly, so an answer has to carry the very values 279.4
    // and 182.0.
    const auto caseOf = [&caps](const std::string& modules) {
        const TrimmingCapabilities t = caps.GetTrimmingCapabilities(modules);
        if (t.m_iTrimSizeAllowed == 0)
            return 'E';
        if (t.m_ThirdLimits.m_dMinHeight == 279.4)
            return 'A';
        if (t.m_ThirdLimits.m_dMinWidth == 182.0)
            return 'D';
        return t.m_iFinishedSizeAllowed == 1 ? 'B' : 'C';
    };
    const std::string& binder = f.trimmingCases->binder;
    std::map<char, int> byCase;
    for (const std::string& id : f.configurations)
    {
        const char whole = caseOf(id);
        EXPECT_EQ(caseOf(PrinterConfigurationServices::CreateConfigurationIdentifier(Finishers(id, f.engine))), whole)
            << id;
        // The expected letter comes from module names alone, independent of the limits caseOf
        // reads. TrimmerQ7 outranks the rest, so with the binder beside it the case is still A;
        // TrimmerH6 gives B with the binder and C without it; the binder alone gives D.
        const char want = captest::Holds(id, "TrimmerQ7")   ? 'A'
                          : captest::Holds(id, "TrimmerH6") ? (captest::Holds(id, binder) ? 'B' : 'C')
                          : captest::Holds(id, binder)      ? 'D'
                                                            : 'E';
        EXPECT_EQ(whole, want) << id;
        ++byCase[whole];
    }
    EXPECT_EQ(byCase, f.trimmingCases->configurations);
    for (const auto& text : f.trimmingCases->texts)
        EXPECT_EQ(caseOf(text.first), text.second) << text.first;
}

// The trays of every configuration, how long the lists are and how many
// configurations list each tray.
TEST_P(FamilyAnswersTest, OutputLocationsOverTheFamily)
{
    const FamilyFacts& f = Facts();
    if (!f.outputLocations)
        GTEST_SKIP() << "the family states no tray counts";
    const OutputLocationFacts& want = *f.outputLocations;
    ISystemCapabilities& caps = Caps();
    std::map<size_t, int> byLength;
    std::map<std::string, int> byTray;
    std::set<std::string> distinctLists;
    long entries = 0;
    for (const std::string& id : f.configurations)
    {
        SCOPED_TRACE(id);
        const std::vector<COutputLocation> got = caps.GetOutputLocations(id);
        std::vector<std::string> names;
        for (const COutputLocation& l : got)
        {
            names.push_back(l.m_strLocationName);
            // Counts list entries, so a tray repeated within one configuration's list would add
            // two here.
            ++byTray[l.m_strLocationName];
            EXPECT_EQ(l.m_bOffsetStack, caps.GetOffsetStack(l.m_strLocationName));
        }
        if (!want.walk.empty())
        {
            // The walk over the installed modules.
            std::vector<std::string> walked;
            // Trays are appended in the order of the rows, so the comparison covers order and
            // repeats as well as names.
            for (const TrayWalkRow& row : want.walk)
                if (captest::Holds(id, row.module))
                    walked.insert(walked.end(), row.trays.begin(), row.trays.end());
            EXPECT_EQ(names, walked);
        }
        ++byLength[got.size()];
        entries += static_cast<long>(got.size());
        distinctLists.insert(captest::Text(got));
        // Two calls give equal, independent lists.
        std::vector<COutputLocation> again = caps.GetOutputLocations(id);
        // front() on an empty vector is undefined, hence the fatal check; a configuration without
        // trays fails here.
        ASSERT_FALSE(again.empty());
        again.front().m_strLocationName = "changed";
        EXPECT_EQ(captest::Text(caps.GetOutputLocations(id)), captest::Text(got));
    }
    EXPECT_EQ(byLength, want.byLength);
    EXPECT_EQ(byTray, want.byTray);
    EXPECT_EQ(static_cast<int>(distinctLists.size()), want.distinctLists);
    // A negative number means that the family states no total.
    if (want.entries >= 0)
    {
        EXPECT_EQ(entries, want.entries);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, FamilyAnswersTest, ::testing::ValuesIn(EveryFamily()), FamilyName);

}  // namespace
