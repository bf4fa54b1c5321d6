#ifndef X7Q3CAPABILITIES_H
#define X7Q3CAPABILITIES_H

#include <string>
#include <vector>

#include "ISystemCapabilities.h"

// Capability object of the X7Q3 family (model code "X7Q3"). Holds no data:
// every answer comes from the family's constant tables, and the catalog
// lookup table is shared by the whole process.
class CX7Q3Capabilities : public ISystemCapabilities
{
public:
    CX7Q3Capabilities();
    ~CX7Q3Capabilities() override;

    const unsigned char* GetConfiguration(std::string key) override;
    int GetBufferSize(std::string key) override;
    void InitConfigLUT() override;
    std::string GetDefaultConfiguration() override;
    PaperSizeLimits GetEnginePaperSizeLimits() override;

    std::vector<CModuleSpecification> GetOutputFinisherModules() override;
    CModuleSpecification GetEngineModule() override;
    std::vector<CModuleSpecification> GetPaperInputModules() override;
    // "Puncher" stands for both optional punch units and answers "OptionalPuncher".
    std::string GetModuleIdentifier(std::string deviceCode) override;
    std::string GetSNMPIdentifier(std::string moduleName) override;
    CModuleSpecification GetModuleSpec(std::string moduleName) override;

    std::vector<COutputLocation> GetOutputLocations(std::string configuration) override;
    bool GetOffsetStack(std::string locationName) override;
    std::string GetJDFNameForOutputLocation(std::string locationName) override;
    std::string GetModuleTypeForOutputLocation(std::string locationName) override;

    std::vector<CStapleOption> GetStapleOptions(std::string configuration) override;
    std::vector<CFoldOption> GetFoldOptions(std::string configuration) override;
    std::vector<CPunchOption> GetPunchOptions(std::string configuration) override;
    std::vector<CPerfectBindOption> GetPerfectBindOptions(std::string configuration) override;
    // Searches the text for binder and trimmer names as plain substrings, so
    // any text of module names may be passed, not only a configuration. A
    // lone TrimmerH6 gives no trimming.
    TrimmingCapabilities GetTrimmingCapabilities(std::string configuration) override;

    bool IsTabDuplexAllowed() override;
    bool IsOEMFinisher(std::string locationName) override;
};

#endif
