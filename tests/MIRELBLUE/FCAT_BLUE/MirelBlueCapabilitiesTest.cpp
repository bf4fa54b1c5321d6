#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MirelBlueCapabilities.h"

namespace {

std::vector<std::string> ModuleNames(const std::string& configuration)
{
    std::vector<std::string> names;
    std::string::size_type start = 0;
    for (;;)
    {
        const std::string::size_type end = configuration.find('$', start);
        names.push_back(configuration.substr(start, end - start));
        if (end == std::string::npos)
            return names;
        start = end + 1;
    }
}

TEST(CMirelBlueCapabilities, DefaultConfigurationIsNormalisedAndHoldsTheEngine)
{
    CMirelBlueCapabilities capabilities;
    const std::vector<std::string> names = ModuleNames(capabilities.GetDefaultConfiguration());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "duplicate module";
    EXPECT_EQ(std::count(names.begin(), names.end(), "MirelBlue"), 1);
}

TEST(CMirelBlueCapabilities, EngineAndPaperInputs)
{
    CMirelBlueCapabilities capabilities;
    const CModuleSpecification engine = capabilities.GetEngineModule();
    EXPECT_EQ(engine.m_strModuleType, "ENGINE");
    EXPECT_EQ(engine.m_iOrder, 100);
    EXPECT_EQ(engine.m_strModuleName, "MirelBlue");
    EXPECT_EQ(engine.m_strSecondName, "MirelBlue");
    EXPECT_EQ(engine.m_iModuleKind, CModuleSpecification::MODULEKIND_SINGLE);
    EXPECT_TRUE(capabilities.GetPaperInputModules().empty());
}

TEST(CMirelBlueCapabilities, EngineLimitsAndTabDuplex)
{
    CMirelBlueCapabilities capabilities;
    const PaperSizeLimits limits = capabilities.GetEnginePaperSizeLimits();
    EXPECT_EQ(limits.m_dMinWidth, 1397.0);
    EXPECT_EQ(limits.m_dMaxWidth, 3302.0);
    EXPECT_EQ(limits.m_dMinHeight, 1820.0);
    EXPECT_EQ(limits.m_dMaxHeight, 4877.0);
    EXPECT_EQ(limits.m_eUnit, PAPERSIZEUNIT_TENTH_MM);
    EXPECT_FALSE(capabilities.IsTabDuplexAllowed());
}

TEST(CMirelBlueCapabilities, UnknownKeysGiveEmptyAnswers)
{
    CMirelBlueCapabilities capabilities;
    for (const std::string key : {"", "NoSuchModule$MirelBlue"})
    {
        EXPECT_EQ(capabilities.GetConfiguration(key), nullptr) << key;
        EXPECT_EQ(capabilities.GetBufferSize(key), 0) << key;
        EXPECT_TRUE(capabilities.GetStapleOptions(key).empty()) << key;
        EXPECT_TRUE(capabilities.GetOutputLocations(key).empty()) << key;
        const TrimmingCapabilities trimming = capabilities.GetTrimmingCapabilities(key);
        EXPECT_EQ(trimming.m_iTrimSizeAllowed, 0) << key;
        EXPECT_EQ(trimming.m_iFinishedSizeAllowed, 0) << key;
        EXPECT_EQ(trimming.m_FirstLimits.m_dMaxWidth, -1.0) << key;
    }
    const CModuleSpecification unknown = capabilities.GetModuleSpec("NoSuchModule");
    EXPECT_EQ(unknown.m_strModuleType, "");
    EXPECT_EQ(unknown.m_iOrder, 0);
    EXPECT_EQ(unknown.m_strModuleName, "");
    EXPECT_FALSE(capabilities.IsOEMFinisher("NoSuchModule_Tray"));
}

}  // namespace
