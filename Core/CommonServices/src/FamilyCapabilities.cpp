/*
 * Answers a family's capability questions by searching the tables that Tables() supplies.
 * Questions about a configuration first turn its identifier into a module bit mask by binary
 * search, then keep the rows whose mask shares a bit with it. Questions about a name or device
 * code take the first matching row. Trimming skips the identifier search and hands the text to the
 * trimming rules. InitConfigLUT has to run before the catalog lookups, which find nothing until
 * the table is filled.
 */
#include "FamilyCapabilities.h"

#include <algorithm>
#include <string_view>

namespace
{
using Staple = CStapleCodes;
using Punch = CPunchCodes;
using Fold = CFoldCodes;
using Bind = CPerfectBindCodes;
}  // namespace

// A function-local static is built on the first call, so another static object, such as a family's
// tables, can use the list while it is itself being constructed, whatever the order of the source
// files.
const std::vector<CStapleOption>& CFamilyTables::EdgeAndCornerStaples()
{
    static const std::vector<CStapleOption> staples = {
        {Staple::STAPLEKIND_ONE, Staple::STAPLEPOSITION_TOP_LEFT, 0},
        {Staple::STAPLEKIND_ONE, Staple::STAPLEPOSITION_TOP_RIGHT, 0},
        {Staple::STAPLEKIND_ONE, Staple::STAPLEPOSITION_BOTTOM_LEFT, 0},
        {Staple::STAPLEKIND_ONE, Staple::STAPLEPOSITION_BOTTOM_RIGHT, 0},
        {Staple::STAPLEKIND_TWO, Staple::STAPLEPOSITION_TOP, 0},
        {Staple::STAPLEKIND_TWO, Staple::STAPLEPOSITION_LEFT, 0},
        {Staple::STAPLEKIND_TWO, Staple::STAPLEPOSITION_RIGHT, 0},
        {Staple::STAPLEKIND_TWO, Staple::STAPLEPOSITION_BOTTOM, 0},
    };
    return staples;
}

const std::vector<CFoldOption>& CFamilyTables::FolderFolds()
{
    static const std::vector<CFoldOption> folds = {
        {Fold::FOLD_Z_FOLD},   {Fold::FOLD_HALF_FOLD},    {Fold::FOLD_PARALLEL_FOLD},
        {Fold::FOLD_TRI_FOLD}, {Fold::FOLD_TRI_FOLD_OUT},
    };
    return folds;
}

const std::vector<CPerfectBindOption>& CFamilyTables::EdgeBindings()
{
    static const std::vector<CPerfectBindOption> bindings = {
        {Bind::PERFECTBIND_ON, Bind::PERFECTBINDLOCATION_LEFT},
        {Bind::PERFECTBIND_ON, Bind::PERFECTBINDLOCATION_RIGHT},
        {Bind::PERFECTBIND_ON, Bind::PERFECTBINDLOCATION_TOP},
        {Bind::PERFECTBIND_ON, Bind::PERFECTBINDLOCATION_BOTTOM},
    };
    return bindings;
}

// Kinds vary slowest and positions fastest: two kinds give eight options, the first kind's four
// edges before the second's. An empty list gives no options.
std::vector<CPunchOption> CFamilyTables::Punches(std::initializer_list<CPunchCodes::EPunchKind> kinds)
{
    std::vector<CPunchOption> punches;
    for (Punch::EPunchKind kind : kinds)
        for (Punch::EPunchPosition position : {Punch::PUNCHPOSITION_TOP, Punch::PUNCHPOSITION_LEFT,
                                               Punch::PUNCHPOSITION_RIGHT, Punch::PUNCHPOSITION_BOTTOM})
            punches.push_back(CPunchOption{kind, position});
    return punches;
}

CFamilyCapabilities::~CFamilyCapabilities() = default;

const unsigned char* CFamilyCapabilities::GetConfiguration(std::string key)
{
    return Tables().catalogs.GetConfiguration(key);
}

int CFamilyCapabilities::GetBufferSize(std::string key)
{
    return Tables().catalogs.GetBufferSize(key);
}

// Can run through the const tables because catalogs is mutable. Repeated calls are cheap once a
// catalog is stored; if the lister hands over none, the table stays empty and the next call asks
// again.
void CFamilyCapabilities::InitConfigLUT()
{
    Tables().catalogs.FillOnce(Tables().listCatalogs, Tables().defaultConfiguration);
}

bool CFamilyCapabilities::IsKnownConfiguration(std::string identifier)
{
    uint32_t modules = 0;
    return TryFindModules(identifier, modules);
}

std::string CFamilyCapabilities::GetDefaultConfiguration()
{
    return Tables().defaultConfiguration;
}

PaperSizeLimits CFamilyCapabilities::GetEnginePaperSizeLimits()
{
    return Tables().engineLimits;
}

std::vector<CModuleSpecification> CFamilyCapabilities::GetOutputFinisherModules()
{
    // Combination names go round the module table, because ModuleSpecOf answers a name without a
    // row with a blank record and the name would be lost.
    const auto entry = [this](const std::string& name) {
        return name.find('$') == std::string::npos ? ModuleSpecOf(name) : CModuleSpecification("", 0, name, "", false);
    };
    std::vector<CModuleSpecification> modules;
    for (const CFamilyTables::Finisher& finisher : Tables().finishers)
    {
        CModuleSpecification module = entry(finisher.module);
        for (const char* instance : finisher.instances)
            module.AddInstance(entry(instance));
        for (const char* option : finisher.options)
        {
            module.m_vOptions.push_back(entry(option));
            // Set only inside the loop, so a finisher without options keeps the kind its record
            // started with.
            module.m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
        }
        modules.push_back(module);
    }
    return modules;
}

CModuleSpecification CFamilyCapabilities::GetEngineModule()
{
    return ModuleSpecOf(Tables().engine);
}

std::vector<CModuleSpecification> CFamilyCapabilities::GetPaperInputModules()
{
    return {};
}

std::string CFamilyCapabilities::GetModuleIdentifier(std::string deviceCode)
{
    for (const CFamilyTables::DeviceCode& row : Tables().deviceCodes)
        if (deviceCode == row.code)
            return row.module;
    return "";
}

std::string CFamilyCapabilities::GetSNMPIdentifier(std::string moduleName)
{
    // The reverse search need not undo GetModuleIdentifier: if codes A and B both stand for module
    // X, in that order, B gives X but X gives back A.
    for (const CFamilyTables::DeviceCode& row : Tables().deviceCodes)
        if (moduleName == row.module)
            return row.code;
    return "";
}

CModuleSpecification CFamilyCapabilities::GetModuleSpec(std::string moduleName)
{
    return ModuleSpecOf(moduleName);
}

std::vector<COutputLocation> CFamilyCapabilities::GetOutputLocations(std::string configuration)
{
    std::vector<COutputLocation> locations;
    uint32_t modules = 0;
    // An unknown identifier and a known one without trays both give an empty list;
    // IsKnownConfiguration tells them apart.
    if (!TryFindModules(configuration, modules))
        return locations;
    // A row with mask 0 never passes this test, yet FindLocation still finds it by name, so its
    // stacking, JDF name and module type can be asked for.
    for (const CFamilyTables::Location& row : Tables().locations)
        if ((row.listedWith & modules) != 0)
            locations.emplace_back(row.name, row.offsetStack);
    return locations;
}

bool CFamilyCapabilities::GetOffsetStack(std::string locationName)
{
    const CFamilyTables::Location* row = FindLocation(locationName);
    return row != nullptr && row->offsetStack;
}

std::string CFamilyCapabilities::GetJDFNameForOutputLocation(std::string locationName)
{
    const CFamilyTables::Location* row = FindLocation(locationName);
    return row != nullptr ? row->jdfName : "";
}

std::string CFamilyCapabilities::GetModuleTypeForOutputLocation(std::string locationName)
{
    const CFamilyTables::Location* row = FindLocation(locationName);
    return row != nullptr ? row->moduleType : "";
}

std::vector<CStapleOption> CFamilyCapabilities::GetStapleOptions(std::string configuration)
{
    return Offered(Tables().staples, configuration);
}

std::vector<CFoldOption> CFamilyCapabilities::GetFoldOptions(std::string configuration)
{
    return Offered(Tables().folds, configuration);
}

std::vector<CPunchOption> CFamilyCapabilities::GetPunchOptions(std::string configuration)
{
    return Offered(Tables().punches, configuration);
}

std::vector<CPerfectBindOption> CFamilyCapabilities::GetPerfectBindOptions(std::string configuration)
{
    return Offered(Tables().bindings, configuration);
}

TrimmingCapabilities CFamilyCapabilities::GetTrimmingCapabilities(std::string configuration)
{
    return TrimmingServices::FirstMatch(Tables().trimming, configuration);
}

bool CFamilyCapabilities::IsTabDuplexAllowed()
{
    return Tables().tabDuplexAllowed;
}

bool CFamilyCapabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(locationName) == "OEM";
}

// The binary search relies on the rows being sorted by identifier in the order string_view
// compares: byte by byte, a prefix before the longer text. A row out of place can make identifiers
// that are present go unfound.
bool CFamilyCapabilities::TryFindModules(const std::string& configuration, uint32_t& modules) const
{
    const std::string_view wanted(configuration);
    const FamilyConfiguration* end = Tables().configurationsEnd;
    const FamilyConfiguration* found =
        std::lower_bound(Tables().configurationsBegin, end, wanted,
                         [](const FamilyConfiguration& row, std::string_view id) { return row.identifier < id; });
    // The search stops at the first row not below the wanted text, which may be a different one:
    // with rows "A" and "C", "B" lands on "C". The end test has to come first, as there is no row
    // to read there; an empty table ends here too.
    if (found == end || found->identifier != wanted)
        return false;
    modules = found->modules;
    return true;
}

// Row names are compared with and copied into strings, so none of them may be null.
CModuleSpecification CFamilyCapabilities::ModuleSpecOf(const std::string& name) const
{
    for (const CFamilyTables::Module& row : Tables().modules)
        if (name == row.name)
            return CModuleSpecification(row.type, row.order, row.name, row.name, row.requiresOption);
    return CModuleSpecification("", 0, "", "", false);
}

const CFamilyTables::Location* CFamilyCapabilities::FindLocation(const std::string& name) const
{
    // The result points into the family's own table, so callers must not free it, and it holds
    // only while the vector is unchanged.
    for (const CFamilyTables::Location& row : Tables().locations)
        if (name == row.name)
            return &row;
    return nullptr;
}

// The template can be defined in this source file because it is private and its users, the four
// option getters, are here too.
template <typename Option>
std::vector<Option> CFamilyCapabilities::Offered(const std::vector<CFamilyTables::Offer<Option>>& offers,
                                                 const std::string& configuration) const
{
    std::vector<Option> options;
    uint32_t modules = 0;
    // Comes before the loop so that an unknown configuration does not get even the offers with
    // mask 0.
    if (!TryFindModules(configuration, modules))
        return options;
    // With modules 5 (binary 101), offers with masks 0, 1 and 6 are taken, 6 through the shared
    // bit 4, and mask 2 is skipped. Options are appended without removing duplicates, so one held
    // by two matching offers appears twice.
    for (const CFamilyTables::Offer<Option>& offer : offers)
        if (offer.modules == 0 || (offer.modules & modules) != 0)
            options.insert(options.end(), offer.options.begin(), offer.options.end());
    return options;
}
