// A capability object whose answers a test sets, and the store fixture that
// puts it in place of the family's own for the life of one test.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ISystemCapabilities.h"
#include "ModelCapabilities.h"
#include "StoreFixture.h"

class FakeCapabilities : public ISystemCapabilities
{
public:
    // Answers for this configuration only; any other gets empty lists.
    std::string configuration;
    std::vector<CStapleOption> staples;
    std::vector<CFoldOption> folds;
    std::vector<CPunchOption> punches;
    std::vector<CPerfectBindOption> perfectBinds;
    std::vector<COutputLocation> locations;
    std::vector<CModuleSpecification> modules;
    // Keyed by the finisher configuration asked.
    std::map<std::string, TrimmingCapabilities> trimming;
    // Configurations GetConfiguration knows.
    std::vector<std::string> knownConfigurations;
    std::map<std::string, std::string> jdfNames;

    const unsigned char* GetConfiguration(std::string key) override;
    int GetBufferSize(std::string) override { return 0; }
    void InitConfigLUT() override {}
    bool IsKnownConfiguration(std::string key) override { return GetConfiguration(key) != nullptr; }
    std::string GetDefaultConfiguration() override { return configuration; }
    PaperSizeLimits GetEnginePaperSizeLimits() override { return {0, 9999, 0, 9999, PAPERSIZEUNIT_TENTH_MM}; }
    std::vector<CModuleSpecification> GetOutputFinisherModules() override { return modules; }
    CModuleSpecification GetEngineModule() override { return CModuleSpecification("ENGINE", 100, "Engine", "", false); }
    std::vector<CModuleSpecification> GetPaperInputModules() override { return {}; }
    std::string GetModuleIdentifier(std::string) override { return std::string(); }
    std::string GetSNMPIdentifier(std::string) override { return std::string(); }
    CModuleSpecification GetModuleSpec(std::string) override { return CModuleSpecification("", 0, "", "", false); }
    std::vector<COutputLocation> GetOutputLocations(std::string c) override { return Only(c, locations); }
    bool GetOffsetStack(std::string) override { return false; }
    std::string GetJDFNameForOutputLocation(std::string location) override;
    std::string GetModuleTypeForOutputLocation(std::string) override { return std::string(); }
    std::vector<CStapleOption> GetStapleOptions(std::string c) override { return Only(c, staples); }
    std::vector<CFoldOption> GetFoldOptions(std::string c) override { return Only(c, folds); }
    std::vector<CPunchOption> GetPunchOptions(std::string c) override { return Only(c, punches); }
    std::vector<CPerfectBindOption> GetPerfectBindOptions(std::string c) override { return Only(c, perfectBinds); }
    TrimmingCapabilities GetTrimmingCapabilities(std::string finisher) override;
    bool IsTabDuplexAllowed() override { return false; }
    bool IsOEMFinisher(std::string) override { return false; }

private:
    template <class T>
    std::vector<T> Only(const std::string& c, const std::vector<T>& list) const
    {
        return c == configuration ? list : std::vector<T>();
    }
};

// The Quarn store (no family tables) with a fake capability object and
// model capabilities; the current configuration is "Engine$Finisher".
class ModelFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the current printer configuration item.
    void SetConfiguration(const std::string& engine, const std::string& finisher);
    // Removes the capability object, as for a model code without a family.
    void DropCapabilities();

    FakeCapabilities capabilities;
    ModelCapabilities modelCapabilities{
        {ResolutionOptions::RESOLUTION_600X600, ResolutionOptions::RESOLUTION_1200X1200}};

private:
    ISystemCapabilities* m_savedCapabilities = nullptr;
    IModelCapabilities* m_savedModelCapabilities = nullptr;
};
