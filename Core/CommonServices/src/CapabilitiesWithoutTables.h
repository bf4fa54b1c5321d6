#ifndef CAPABILITIESWITHOUTTABLES_H
#define CAPABILITIESWITHOUTTABLES_H

#include <string>
#include <vector>

#include "ISystemCapabilities.h"

// A family whose generated tables are not built in yet. It knows its engine,
// the engine's paper limits, whether tabs may be duplexed and its default
// configuration; every table question gets the answer for an unknown key
// (no catalog, no modules, trays or finishing options, no trimming).
class CCapabilitiesWithoutTables : public ISystemCapabilities
{
public:
    ~CCapabilitiesWithoutTables() override;

    const unsigned char* GetConfiguration(std::string key) override;
    int GetBufferSize(std::string key) override;
    void InitConfigLUT() override;
    std::string GetDefaultConfiguration() override;
    PaperSizeLimits GetEnginePaperSizeLimits() override;
    std::vector<CModuleSpecification> GetOutputFinisherModules() override;
    // Type "ENGINE", order code 100, named after the engine.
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
    TrimmingCapabilities GetTrimmingCapabilities(std::string configuration) override;
    bool IsTabDuplexAllowed() override;
    // A tray of a module of type "OEM".
    bool IsOEMFinisher(std::string locationName) override;

protected:
    // The default configuration is in normal form and holds the engine name.
    CCapabilitiesWithoutTables(std::string engineName, std::string defaultConfiguration,
                               PaperSizeLimits engineLimits, bool tabDuplexAllowed);

private:
    std::string m_strEngineName;
    std::string m_strDefaultConfiguration;
    PaperSizeLimits m_EngineLimits;
    bool m_bTabDuplexAllowed;
};

#endif
