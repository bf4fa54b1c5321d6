// The fixture of the shared family suite: one family's facts and its
// capability object with the catalog table filled.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EveryFamilysFacts.h"

class EveryFamilyTest : public ::testing::TestWithParam<const familyfacts::FamilyFacts*>
{
protected:
    const familyfacts::FamilyFacts& Facts() const { return *GetParam(); }

    // One object per family for the whole program, as the dialog keeps it.
    ISystemCapabilities& Caps() const
    {
        static std::map<std::string, std::unique_ptr<ISystemCapabilities>> filled;
        std::unique_ptr<ISystemCapabilities>& caps = filled[Facts().name];
        if (!caps)
        {
            caps = Facts().make();
            caps->InitConfigLUT();
        }
        return *caps;
    }

    std::string BlobOf(const std::string& key) const { return fcattest::BlobOf(Caps(), key); }

    std::shared_ptr<vek::iface::fcat::TLQ550_IDetector> Merged(const std::string& configuration,
                                                               std::string& error) const
    {
        return fcattest::Merged(Caps(), configuration, error, Facts().missingCatalog);
    }

    // The keys of the family's catalog table.
    std::vector<std::string> CatalogKeys() const
    {
        std::vector<std::string> keys = Facts().configurations;
        keys.insert(keys.end(), Facts().moduleKeys.begin(), Facts().moduleKeys.end());
        keys.insert(keys.end(), {"DRIVER_FAMILY", "DRIVER_GENERAL", "DEFAULT"});
        return keys;
    }

    // The module and driver keys.
    std::vector<std::string> ModuleAndDriverKeys() const
    {
        std::vector<std::string> keys = Facts().moduleKeys;
        keys.insert(keys.end(), {"DRIVER_FAMILY", "DRIVER_GENERAL"});
        return keys;
    }
};

inline std::vector<const familyfacts::FamilyFacts*> EveryFamily()
{
    std::vector<const familyfacts::FamilyFacts*> families;
    for (const familyfacts::FamilyFacts& facts : EveryFamilysFacts())
        families.push_back(&facts);
    return families;
}

inline std::string FamilyName(const ::testing::TestParamInfo<const familyfacts::FamilyFacts*>& info)
{
    return info.param->name;
}
