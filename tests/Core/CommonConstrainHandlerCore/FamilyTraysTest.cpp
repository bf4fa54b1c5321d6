// Every output tray that a configuration of any family lists is a symbol the
// output location attribute declares: an undeclared tray is never chosen, so
// every change on a configuration with one would be rolled back.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DovrinCapabilities.h"
#include "DovrinConfigurations.h"
#include "FamilyConfigurationIdentifiers.h"
#include "MirelBlueCapabilities.h"
#include "MirelBlueConfigurations.h"
#include "MirelOrangeCapabilities.h"
#include "MirelOrangeConfigurations.h"
#include "QuarnCapabilities.h"
#include "QuarnConfigurations.h"
#include "TLQ550_CSettings.h"
#include "X7Q3Capabilities.h"
#include "X7Q3Configurations.h"

namespace
{
// The trays the family's configurations list, each once.
std::set<std::string> ListedTrays(ISystemCapabilities& capabilities, const std::vector<std::string>& configurations)
{
    std::set<std::string> trays;
    for (const std::string& configuration : configurations)
        for (const COutputLocation& location : capabilities.GetOutputLocations(configuration))
            trays.insert(location.m_strLocationName);
    return trays;
}

TEST(FamilyTraysTest, EveryTrayAConfigurationListsIsDeclared)
{
    CDovrinCapabilities dovrinCapabilities;
    CMirelBlueCapabilities mirelBlueCapabilities;
    CX7Q3Capabilities x7q3Capabilities;
    CMirelOrangeCapabilities mirelOrangeCapabilities;
    CQuarnCapabilities quarnCapabilities;
    const struct
    {
        const char* family;
        ISystemCapabilities* capabilities;
        std::vector<std::string> configurations;
    } kFamilies[] = {
        {"Dovrin", &dovrinCapabilities, FamilyConfigurationIdentifiers(DovrinConfigurations)},
        {"MirelBlue", &mirelBlueCapabilities, FamilyConfigurationIdentifiers(MirelBlueConfigurations)},
        {"X7Q3", &x7q3Capabilities, FamilyConfigurationIdentifiers(X7Q3Configurations)},
        {"MirelOrange", &mirelOrangeCapabilities, FamilyConfigurationIdentifiers(MirelOrangeConfigurations)},
        {"Quarn", &quarnCapabilities, FamilyConfigurationIdentifiers(QuarnConfigurations)},
    };
    const TLQ550_CSettings settings;
    const CAttributeContainerBase* output = settings.FindContainer("output_location");
    ASSERT_NE(output, nullptr);
    std::set<std::string> all;
    for (const auto& family : kFamilies)
    {
        const std::set<std::string> trays = ListedTrays(*family.capabilities, family.configurations);
        EXPECT_FALSE(trays.empty()) << family.family;
        for (const std::string& tray : trays)
            EXPECT_TRUE(output->DefinesSymbol(tray)) << family.family << ": " << tray;
        all.insert(trays.begin(), trays.end());
    }
    // The stacker-stapler Z3's three trays are among them.
    for (const char* tray : {"StackerStaplerZ3_LowerTray", "StackerStaplerZ3_UpperTray", "StackerStaplerZ3_SaddleTray"})
        EXPECT_EQ(all.count(tray), 1u) << tray;
}

// The Z3 trays weigh as those of their twin, the stacker-stapler QZ.
TEST(FamilyTraysTest, TheZ3TraysWeighAsTheirQzTwins)
{
    TLQ550_CSettings settings;
    CAttributeContainerBase* output = settings.FindContainer("output_location");
    ASSERT_NE(output, nullptr);
    for (const char* tray : {"LowerTray", "UpperTray", "SaddleTray"})
    {
        SCOPED_TRACE(tray);
        const int twin = output->GetWeightForValue(std::string("StackerStaplerQZ_") + tray);
        EXPECT_EQ(output->GetWeightForValue(std::string("StackerStaplerZ3_") + tray), twin);
    }
    EXPECT_EQ(output->GetWeightForValue("StackerStaplerZ3_LowerTray"), 1);
    EXPECT_EQ(output->GetWeightForValue("StackerStaplerZ3_SaddleTray"), 3);
}

}  // namespace
