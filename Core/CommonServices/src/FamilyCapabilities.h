#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "CatalogTable.h"
#include "FamilyConfiguration.h"
#include "ISystemCapabilities.h"
#include "TrimmingServices.h"

// Everything one product family answers, as tables. Modules are named as in
// configuration identifiers; a module mask uses the bits of the family's
// generated configuration table (the <Family>Modules constants).
struct CFamilyTables
{
    struct Module
    {
        const char* name;
        const char* type;
        int32_t order;
        bool requiresOption;  // a punch unit that is offered only with one of its kits
    };
    // A code the printer reports and the module it stands for. Read front to
    // back either way: a code's first row gives its module, a module's first
    // row its code.
    struct DeviceCode
    {
        const char* code;
        const char* module;
    };
    // One entry of the output-finisher list: a module with its further
    // instances (added in order) and the choices it comes with. A name that
    // holds "$" is a combination entry (no type, order code 0, no second name).
    struct Finisher
    {
        const char* module;
        std::vector<const char*> instances;
        std::vector<const char*> options;
    };
    struct Location
    {
        const char* name;
        bool offsetStack;
        const char* jdfName;
        const char* moduleType;
        uint32_t listedWith;  // listed when any of these modules is installed; 0: never listed
    };
    // Options a configuration offers when it holds any of the modules; a
    // mask of 0 offers them always. Lists follow the rows' order.
    template <typename Option>
    struct Offer
    {
        uint32_t modules;
        std::vector<Option> options;
    };

    const char* engine = "";
    const char* defaultConfiguration = "";
    PaperSizeLimits engineLimits{};  // in tenths of a millimetre
    bool tabDuplexAllowed = false;
    // The generated configuration table, sorted by identifier in byte order.
    const FamilyConfiguration* configurationsBegin = nullptr;
    const FamilyConfiguration* configurationsEnd = nullptr;
    CatalogLister listCatalogs;
    std::vector<Module> modules;
    std::vector<DeviceCode> deviceCodes;
    std::vector<Finisher> finishers;
    std::vector<Location> locations;  // in the order every location list follows
    std::vector<Offer<CStapleOption>> staples;
    std::vector<Offer<CFoldOption>> folds;
    std::vector<Offer<CPunchOption>> punches;
    std::vector<Offer<CPerfectBindOption>> bindings;
    std::vector<TrimmingRule> trimming;  // the first rule that matches decides
    // Filled once by InitConfigLUT, then only read; the only part that changes.
    mutable CCatalogTable catalogs;

    // Corners (top left, top right, bottom left, bottom right), then two
    // staples at the top, left, right and bottom.
    static const std::vector<CStapleOption>& EdgeAndCornerStaples();
    // Z-fold, half-fold, parallel fold, tri-fold, tri-fold out.
    static const std::vector<CFoldOption>& FolderFolds();
    // Perfect binding at the left, right, top and bottom edge.
    static const std::vector<CPerfectBindOption>& EdgeBindings();
    // Each punch kind in turn at the top, left, right and bottom edge.
    static std::vector<CPunchOption> Punches(std::initializer_list<CPunchCodes::EPunchKind> kinds);
};

// The capability object of a family, answering from the family's tables. A
// family class hands over its tables and holds no data of its own: the
// tables, and the catalog lookup table in them, are process-wide statics of
// the family, so every object of a family shares one filled catalog table.
// Configurations are found by exact, byte-for-byte comparison; any other
// string gets empty lists.
class CFamilyCapabilities : public ISystemCapabilities
{
public:
    ~CFamilyCapabilities() override;

    const unsigned char* GetConfiguration(std::string key) override;
    int GetBufferSize(std::string key) override;
    void InitConfigLUT() override;
    bool IsKnownConfiguration(std::string identifier) override;
    std::string GetDefaultConfiguration() override;
    PaperSizeLimits GetEnginePaperSizeLimits() override;

    std::vector<CModuleSpecification> GetOutputFinisherModules() override;
    CModuleSpecification GetEngineModule() override;
    // Empty in every family.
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
    // Searches the text for the names of the family's trimming rules as plain
    // substrings, so any text of module names may be passed, not only a
    // configuration.
    TrimmingCapabilities GetTrimmingCapabilities(std::string configuration) override;

    bool IsTabDuplexAllowed() override;
    bool IsOEMFinisher(std::string locationName) override;

protected:
    // The family's tables; the same object on every call.
    virtual const CFamilyTables& Tables() const = 0;

    // The modules of one of the family's configurations; false, modules
    // untouched, for any other string.
    bool TryFindModules(const std::string& configuration, uint32_t& modules) const;
    // The record of a module name: kind 0 with nothing attached; the empty
    // record for an unknown name.
    CModuleSpecification ModuleSpecOf(const std::string& name) const;

private:
    const CFamilyTables::Location* FindLocation(const std::string& name) const;
    template <typename Option>
    std::vector<Option> Offered(const std::vector<CFamilyTables::Offer<Option>>& offers,
                                const std::string& configuration) const;
};
