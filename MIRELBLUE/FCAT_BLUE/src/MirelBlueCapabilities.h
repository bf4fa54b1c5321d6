#ifndef MIRELBLUECAPABILITIES_H
#define MIRELBLUECAPABILITIES_H

#include <string>
#include <vector>

#include "ISystemCapabilities.h"

// Capability object of the Mirel Blue family (model code "MIRB"). Holds no
// data: every answer comes from the family's constant tables, and the two
// catalog lookup tables are shared by the whole process.
class CMirelBlueCapabilities : public ISystemCapabilities
{
public:
    CMirelBlueCapabilities();
    ~CMirelBlueCapabilities() override;

    const unsigned char* GetConfiguration(std::string key) override;
    int GetBufferSize(std::string key) override;
    void InitConfigLUT() override;
    std::string GetDefaultConfiguration() override;
    PaperSizeLimits GetEnginePaperSizeLimits() override;

    std::vector<CModuleSpecification> GetOutputFinisherModules() override;
    CModuleSpecification GetEngineModule() override;
    std::vector<CModuleSpecification> GetPaperInputModules() override;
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
    // Decided by the texts the argument contains, not by a table: any text of
    // module names may be passed, the finisher modules without the engine too.
    TrimmingCapabilities GetTrimmingCapabilities(std::string configuration) override;

    bool IsTabDuplexAllowed() override;
    bool IsOEMFinisher(std::string locationName) override;
};

#endif
