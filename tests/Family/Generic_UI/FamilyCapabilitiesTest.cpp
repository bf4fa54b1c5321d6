// What every family's capability object answers before (and apart from) its
// generated tables: engine module, engine limits, tab duplex, default
// configuration, and empty answers for keys it does not know.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DovrinCapabilities.h"
#include "MirelBlueCapabilities.h"
#include "MirelOrangeCapabilities.h"
#include "QuarnCapabilities.h"
#include "X7Q3Capabilities.h"

namespace
{

// One row of expected answers per family. The engine name is both the expected module name and the
// name looked for inside the configuration identifiers.
struct FamilyCase
{
    const char* engine;
    std::function<std::unique_ptr<ISystemCapabilities>()> create;
    PaperSizeLimits limits;
    bool tabDuplexAllowed;
};

// Returns a function rather than an object, so each test builds fresh capabilities and nothing
// carries over between tests or rows. The unique_ptr frees the object at the end of the loop body
// or expression that made it.
template <class T>
std::function<std::unique_ptr<ISystemCapabilities>()> CapabilitiesFactory()
{
    return [] { return std::unique_ptr<ISystemCapabilities>(new T()); };
}

// Limits are in tenths of a millimetre, so 2030 means 203 mm. Two families share the same limits
// and differ in engine name, which is why the engine is checked as well.
const FamilyCase kFamilies[] = {
    {"Dovrin", CapabilitiesFactory<CDovrinCapabilities>(), {2030, 3200, 1778, 4880, PAPERSIZEUNIT_TENTH_MM}, true},
    {"MirelBlue",
     CapabilitiesFactory<CMirelBlueCapabilities>(),
     {1397, 3302, 1820, 4877, PAPERSIZEUNIT_TENTH_MM},
     false},
    {"X7Q3", CapabilitiesFactory<CX7Q3Capabilities>(), {1000, 3302, 1480, 6300, PAPERSIZEUNIT_TENTH_MM}, false},
    {"MirelOrange",
     CapabilitiesFactory<CMirelOrangeCapabilities>(),
     {1397, 3302, 1820, 4877, PAPERSIZEUNIT_TENTH_MM},
     false},
    {"Quarn", CapabilitiesFactory<CQuarnCapabilities>(), {1397, 3200, 1820, 4877, PAPERSIZEUNIT_TENTH_MM}, false},
};

std::vector<std::string> ModuleNames(const std::string& configuration)
{
    std::vector<std::string> names;
    std::string::size_type start = 0;
    for (;;)
    {
        // For the last name end is npos, and end - start is then a huge count that substr cuts to
        // the rest of the string. "A$B" gives "A" with start 0 and end 1, then "B" with start 2
        // and no further '$'. An empty string gives one empty name.
        const std::string::size_type end = configuration.find('$', start);
        names.push_back(configuration.substr(start, end - start));
        if (end == std::string::npos)
            return names;
        start = end + 1;
    }
}

TEST(FamilyCapabilities, DefaultConfigurationIsNormalisedAndHoldsTheEngineOnce)
{
    for (const FamilyCase& family : kFamilies)
    {
        const std::vector<std::string> names = ModuleNames(family.create()->GetDefaultConfiguration());
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << family.engine;
        // adjacent_find sees only neighbours that are equal, so it proves the absence of
        // duplicates just because the names were checked to be sorted first.
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << family.engine;
        EXPECT_EQ(std::count(names.begin(), names.end(), family.engine), 1) << family.engine;
    }
}

TEST(FamilyCapabilities, EngineModuleLimitsAndTabDuplex)
{
    for (const FamilyCase& family : kFamilies)
    {
        const std::unique_ptr<ISystemCapabilities> capabilities = family.create();
        // The engine specification must be filled in on a newly built object, before any
        // configuration is asked for.
        const CModuleSpecification engine = capabilities->GetEngineModule();
        EXPECT_EQ(engine.m_strModuleType, "ENGINE") << family.engine;
        EXPECT_EQ(engine.m_iOrder, 100) << family.engine;
        EXPECT_EQ(engine.m_strModuleName, family.engine);
        EXPECT_TRUE(capabilities->GetPaperInputModules().empty()) << family.engine;

        const PaperSizeLimits limits = capabilities->GetEnginePaperSizeLimits();
        EXPECT_EQ(limits.m_dMinWidth, family.limits.m_dMinWidth) << family.engine;
        EXPECT_EQ(limits.m_dMaxWidth, family.limits.m_dMaxWidth) << family.engine;
        EXPECT_EQ(limits.m_dMinHeight, family.limits.m_dMinHeight) << family.engine;
        EXPECT_EQ(limits.m_dMaxHeight, family.limits.m_dMaxHeight) << family.engine;
        EXPECT_EQ(limits.m_eUnit, family.limits.m_eUnit) << family.engine;
        EXPECT_EQ(capabilities->IsTabDuplexAllowed(), family.tabDuplexAllowed) << family.engine;
    }
}

TEST(FamilyCapabilities, UnknownKeysGiveEmptyAnswers)
{
    for (const FamilyCase& family : kFamilies)
    {
        const std::unique_ptr<ISystemCapabilities> capabilities = family.create();
        // The key joins an unknown module to a real engine, for instance "NoSuchModule$Quarn". A
        // known part must not be enough: lookups go by the whole identifier and give null, 0 or
        // empty lists instead of the engine's own answers.
        const std::string key = std::string("NoSuchModule$") + family.engine;
        EXPECT_EQ(capabilities->GetConfiguration(key), nullptr) << key;
        EXPECT_EQ(capabilities->GetBufferSize(key), 0) << key;
        EXPECT_TRUE(capabilities->GetStapleOptions(key).empty()) << key;
        EXPECT_TRUE(capabilities->GetOutputLocations(key).empty()) << key;
        const TrimmingCapabilities trimming = capabilities->GetTrimmingCapabilities(key);
        EXPECT_EQ(trimming.m_iTrimSizeAllowed, 0) << key;
        EXPECT_EQ(trimming.m_iFinishedSizeAllowed, 0) << key;

        // A single unknown name gives a specification with empty texts and no error, so callers
        // can recognise a miss by the empty name.
        const CModuleSpecification unknown = capabilities->GetModuleSpec("NoSuchModule");
        EXPECT_EQ(unknown.m_strModuleType, "") << family.engine;
        EXPECT_EQ(unknown.m_strModuleName, "") << family.engine;
        EXPECT_FALSE(capabilities->IsOEMFinisher("NoSuchModule_Tray")) << family.engine;
    }
}

}  // namespace
