#include "MirelOrangeCapabilities.h"

#include <cstdint>
#include <iterator>

#include "CatalogTable.h"
#include "MirelOrangeCatalogs.h"
#include "MirelOrangeConfigurations.h"
#include "TrimmingServices.h"

namespace {

struct ModuleRow
{
    const char* name;
    const char* type;
    int32_t order;
    bool requiresOption;     // the optional punch unit works only with a kit
    const char* deviceCode;  // as the printer reports it; null when it reports none
};

// Every module name the family knows, in byte order of the names; eleven of
// them occur in no configuration.
const ModuleRow kModules[] = {
    {"ADF", "PIM", 99, false, nullptr},
    {"BufferUnit", "PIM", 2, false, nullptr},
    {"CatchTray", "BASICFINISHER", 101, false, nullptr},
    {"ExternalFinisher", "OEM", 505, false, "ExternalFinisher"},
    {"InserterL4", "POST_INSERTER", 1000, false, nullptr},
    {"InterfaceUnitQ7", "RELAYUNIT", 400, false, nullptr},
    {"InternalPIM", "PIM", 3, false, nullptr},
    {"MirelOrange", "ENGINE", 100, false, nullptr},
    {"OptionalPuncher", "PUNCHER", 301, true, "Puncher"},
    {"OptionalPuncherNK7", "PUNCHKIT", 700, false, "PuncherNK7"},
    {"OptionalPuncherNP7", "PUNCHKIT", 700, false, "PuncherNP7"},
    {"OptionalPuncherNS7", "PUNCHKIT", 700, false, "PuncherNS7"},
    {"OptionalPuncherNV7", "PUNCHKIT", 700, false, "PuncherNV7"},
    {"OptionalSaddleStitcher", "SADDLESTITCHER", 1100, false, "SaddleStitcher"},
    {"PODDeckLightQG1", "PIM", 1, false, nullptr},
    {"PODDeckQ7_1", "PIM", 1, false, nullptr},
    {"PODDeckQ7_2", "PIM", 0, false, nullptr},
    {"PerfectBinderN3", "PERFECTBINDER", 600, false, "PerfectBinderN3"},
    {"PuncherN3", "PUNCHER", 300, false, "PuncherN3"},
    {"Scanner", "SCANNER", 200, false, nullptr},
    {"StackByPassQ7", "PIM", 2, false, nullptr},
    {"StackerHCS3_1", "STACKER", 503, false, "StackerHCS3_1"},
    {"StackerHCS3_2", "STACKER", 504, false, "StackerHCS3_2"},
    {"StackerL4_1", "STACKER", 500, false, "StackerL4_1"},
    {"StackerL4_2", "STACKER", 501, false, "StackerL4_2"},
    {"StackerStaplerQR", "BASICFINISHER", 800, false, "StackerStaplerQR"},
    {"TrimmerH6", "TRIMMER", 900, false, "TrimmerH6"},
    {"TrimmerQ7", "TRIMMER", 901, false, "TrimmerQ7"},
};

const ModuleRow* FindModule(const std::string& name)
{
    for (const ModuleRow& row : kModules)
        if (name == row.name)
            return &row;
    return nullptr;
}

// Kind 0 with nothing attached; the empty record for an unknown name.
CModuleSpecification ModuleSpecOf(const std::string& name)
{
    const ModuleRow* row = FindModule(name);
    if (row == nullptr)
        return CModuleSpecification("", 0, "", "", false);
    return CModuleSpecification(row->type, row->order, row->name, row->name, row->requiresOption);
}

// The optional punch unit with one kit, and possibly the saddle stitcher, as
// one choice of the configuration pane: a fragment of a configuration string.
CModuleSpecification CombinationOf(const char* names)
{
    return CModuleSpecification("", 0, names, "", false);
}

struct LocationRow
{
    const char* name;
    bool offsetStack;
    const char* jdfName;
    const char* moduleType;
    uint16_t listedWith;  // listed when this module is installed; 0: never listed
};

// The output location pool, in the order every location list follows. The
// saddle tray bears the stacker-stapler's name but comes with the saddle
// stitcher.
const LocationRow kLocations[] = {
    {"StackerStaplerQR_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", STACKER_STAPLER},
    {"StackerStaplerQR_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", STACKER_STAPLER},
    {"StackerStaplerQR_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", SADDLE_STITCHER},
    {"ExternalFinisher_Tray", true, "ExternalFinisher", "OEM", EXTERNAL_FINISHER},
    {"StackerL4_1_TopTray", false, "Stacker_1_TopTray", "STACKER", STACKER_L4_1},
    {"StackerL4_1_StackTray", true, "Stacker_1_StackTray", "STACKER", STACKER_L4_1},
    {"StackerL4_2_TopTray", false, "Stacker_2_TopTray", "STACKER", STACKER_L4_2},
    {"StackerL4_2_StackTray", true, "Stacker_2_StackTray", "STACKER", STACKER_L4_2},
    {"StackerHCS3_1_TopTray", false, "StackerHCS_1_TopTray", "STACKER", STACKER_HCS3_1},
    {"StackerHCS3_1_MainTray", true, "StackerHCS_1_MainTray", "STACKER", STACKER_HCS3_1},
    {"StackerHCS3_2_TopTray", false, "StackerHCS_2_TopTray", "STACKER", STACKER_HCS3_2},
    {"StackerHCS3_2_MainTray", true, "StackerHCS_2_MainTray", "STACKER", STACKER_HCS3_2},
    {"PerfectBinderN3_Tray", false, "PerfectBinder_Tray", "PERFECTBINDER", PERFECT_BINDER},
    {"CatchTray_Tray", false, "CopyTray_Tray", "BASICFINISHER", 0},
};

const LocationRow* FindLocation(const std::string& name)
{
    for (const LocationRow& row : kLocations)
        if (name == row.name)
            return &row;
    return nullptr;
}

const CStapleOption kNoStaple = {0, 0, 0};
// Corners (top left, top right, bottom left, bottom right), then two staples
// at the top, left, right and bottom.
const CStapleOption kEdgeAndCornerStaples[] = {
    {2, 6, 0}, {2, 7, 0}, {2, 8, 0}, {2, 9, 0}, {3, 1, 0}, {3, 3, 0}, {3, 4, 0}, {3, 2, 0},
};
// On the fold, with the saddle press first.
const CStapleOption kSaddleStaples[] = {{3, 5, 1}, {3, 5, 0}};

// Hole codes of each punch kit, in the order offered; PuncherN3's "n" holes (1) follow last.
struct KitHoles
{
    uint16_t kit;
    int32_t holes[2];  // 0 ends the list
};
const KitHoles kKitHoles[] = {
    {KIT_NK7, {2, 0}},
    {KIT_NP7, {2, 3}},
    {KIT_NS7, {2, 4}},
    {KIT_NV7, {4, 0}},
};
// Top, left, right, bottom.
const int32_t kPunchPositions[] = {4, 2, 3, 5};

// Left, right, top, bottom.
const CPerfectBindOption kBindings[] = {{1, 3}, {1, 4}, {1, 1}, {1, 2}};

// The family's own catalog lookup tables, filled once by InitConfigLUT.
CCatalogTable& CatalogTable()
{
    static CCatalogTable table;
    return table;
}

} // namespace

CMirelOrangeCapabilities::CMirelOrangeCapabilities() = default;

CMirelOrangeCapabilities::~CMirelOrangeCapabilities() = default;

const unsigned char* CMirelOrangeCapabilities::GetConfiguration(std::string key)
{
    return CatalogTable().GetConfiguration(key);
}

int CMirelOrangeCapabilities::GetBufferSize(std::string key)
{
    return CatalogTable().GetBufferSize(key);
}

void CMirelOrangeCapabilities::InitConfigLUT()
{
    CatalogTable().FillOnce(ListMirelOrangeCatalogs, kMirelOrangeDefaultConfiguration);
}

std::string CMirelOrangeCapabilities::GetDefaultConfiguration()
{
    return kMirelOrangeDefaultConfiguration;
}

PaperSizeLimits CMirelOrangeCapabilities::GetEnginePaperSizeLimits()
{
    return PaperSizeLimits{1397.0, 3302.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM};
}

std::vector<CModuleSpecification> CMirelOrangeCapabilities::GetOutputFinisherModules()
{
    std::vector<CModuleSpecification> modules;
    modules.push_back(ModuleSpecOf("ExternalFinisher"));
    modules.push_back(ModuleSpecOf("PerfectBinderN3"));
    modules.push_back(ModuleSpecOf("PuncherN3"));
    modules.push_back(ModuleSpecOf("StackerL4_1"));
    modules.back().AddInstance(ModuleSpecOf("StackerL4_2"));
    modules.push_back(ModuleSpecOf("StackerHCS3_1"));
    modules.back().AddInstance(ModuleSpecOf("StackerHCS3_2"));
    modules.push_back(ModuleSpecOf("StackerStaplerQR"));
    for (const char* unit : {"OptionalPuncher$OptionalPuncherNK7", "OptionalPuncher$OptionalPuncherNP7",
                             "OptionalPuncher$OptionalPuncherNS7", "OptionalPuncher$OptionalPuncherNV7"})
        modules.push_back(CombinationOf(unit));
    modules.push_back(ModuleSpecOf("OptionalSaddleStitcher"));
    for (const char* unit : {"OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher",
                             "OptionalPuncher$OptionalPuncherNP7$OptionalSaddleStitcher",
                             "OptionalPuncher$OptionalPuncherNS7$OptionalSaddleStitcher",
                             "OptionalPuncher$OptionalPuncherNV7$OptionalSaddleStitcher"})
        modules.push_back(CombinationOf(unit));
    modules.push_back(ModuleSpecOf("TrimmerQ7"));
    modules.push_back(ModuleSpecOf("TrimmerH6"));
    return modules;
}

CModuleSpecification CMirelOrangeCapabilities::GetEngineModule()
{
    return ModuleSpecOf("MirelOrange");
}

std::vector<CModuleSpecification> CMirelOrangeCapabilities::GetPaperInputModules()
{
    return {};
}

std::string CMirelOrangeCapabilities::GetModuleIdentifier(std::string deviceCode)
{
    for (const ModuleRow& row : kModules)
        if (row.deviceCode != nullptr && deviceCode == row.deviceCode)
            return row.name;
    return "";
}

std::string CMirelOrangeCapabilities::GetSNMPIdentifier(std::string moduleName)
{
    const ModuleRow* row = FindModule(moduleName);
    return row != nullptr && row->deviceCode != nullptr ? row->deviceCode : "";
}

CModuleSpecification CMirelOrangeCapabilities::GetModuleSpec(std::string moduleName)
{
    return ModuleSpecOf(moduleName);
}

std::vector<COutputLocation> CMirelOrangeCapabilities::GetOutputLocations(std::string configuration)
{
    std::vector<COutputLocation> locations;
    uint16_t modules = 0;
    if (!TryFindMirelOrangeModules(configuration, modules))
        return locations;
    for (const LocationRow& row : kLocations)
        if ((row.listedWith & modules) != 0)
            locations.emplace_back(row.name, row.offsetStack);
    return locations;
}

bool CMirelOrangeCapabilities::GetOffsetStack(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr && row->offsetStack;
}

std::string CMirelOrangeCapabilities::GetJDFNameForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->jdfName : "";
}

std::string CMirelOrangeCapabilities::GetModuleTypeForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->moduleType : "";
}

std::vector<CStapleOption> CMirelOrangeCapabilities::GetStapleOptions(std::string configuration)
{
    std::vector<CStapleOption> options;
    uint16_t modules = 0;
    if (!TryFindMirelOrangeModules(configuration, modules))
        return options;
    options.push_back(kNoStaple);
    if ((modules & STACKER_STAPLER) != 0)
        options.insert(options.end(), std::begin(kEdgeAndCornerStaples), std::end(kEdgeAndCornerStaples));
    if ((modules & SADDLE_STITCHER) != 0)
        options.insert(options.end(), std::begin(kSaddleStaples), std::end(kSaddleStaples));
    return options;
}

std::vector<CFoldOption> CMirelOrangeCapabilities::GetFoldOptions(std::string configuration)
{
    std::vector<CFoldOption> options;
    uint16_t modules = 0;
    if (!TryFindMirelOrangeModules(configuration, modules))
        return options;
    options.push_back(CFoldOption{0});
    if ((modules & SADDLE_STITCHER) != 0)
        options.push_back(CFoldOption{1});  // multi half-fold
    return options;
}

std::vector<CPunchOption> CMirelOrangeCapabilities::GetPunchOptions(std::string configuration)
{
    std::vector<CPunchOption> options;
    uint16_t modules = 0;
    if (!TryFindMirelOrangeModules(configuration, modules))
        return options;
    options.push_back(CPunchOption{0, 1});
    const auto addHoles = [&options](int32_t holes) {
        for (int32_t position : kPunchPositions)
            options.push_back(CPunchOption{holes, position});
    };
    for (const KitHoles& kit : kKitHoles)
        if ((modules & kit.kit) != 0)
            for (int32_t holes : kit.holes)
                if (holes != 0)
                    addHoles(holes);
    if ((modules & PUNCHER_N3) != 0)
        addHoles(1);
    return options;
}

std::vector<CPerfectBindOption> CMirelOrangeCapabilities::GetPerfectBindOptions(std::string configuration)
{
    std::vector<CPerfectBindOption> options;
    uint16_t modules = 0;
    if (!TryFindMirelOrangeModules(configuration, modules))
        return options;
    options.push_back(CPerfectBindOption{0, 0});
    if ((modules & PERFECT_BINDER) != 0)
        options.insert(options.end(), std::begin(kBindings), std::end(kBindings));
    return options;
}

TrimmingCapabilities CMirelOrangeCapabilities::GetTrimmingCapabilities(std::string configuration)
{
    return TrimmingServices::GetTrimmingCapabilities(configuration);
}

bool CMirelOrangeCapabilities::IsTabDuplexAllowed()
{
    return false;
}

bool CMirelOrangeCapabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(locationName) == "OEM";
}
