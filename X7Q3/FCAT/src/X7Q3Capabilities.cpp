#include "X7Q3Capabilities.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "CatalogTable.h"
#include "X7Q3Catalogs.h"
#include "X7Q3Configurations.h"

namespace {

struct ModuleRow
{
    const char* name;
    const char* type;
    int32_t order;
    bool requiresOption;  // an optional punch unit that punches only with a kit
};

// Every module name the family knows, in byte order of the names. The first
// eight in no configuration are modules the family knows by name only.
const ModuleRow kModules[] = {
    {"ADF", "PIM", 102, false},
    {"CopyTray", "BASICFINISHER", 200, false},
    {"ExternalFinisher", "OEM", 600, false},
    {"FolderW8", "PUNCHERFOLDER", 700, false},
    {"InserterU5", "POST_INSERTER", 200, false},
    {"InterfaceUnitQ7", "RELAYUNIT", 299, false},
    {"InternalPIM", "PIM", 3, false},
    {"MultiDrawerDeckN3", "PIM", 1, false},
    {"OptionalPuncher", "PUNCHER", 798, true},
    {"OptionalPuncherExt23H", "PUNCHKIT", 199, false},
    {"OptionalPuncherExt2H", "PUNCHKIT", 199, false},
    {"OptionalPuncherExtF24H", "PUNCHKIT", 199, false},
    {"OptionalPuncherExtS4H", "PUNCHKIT", 199, false},
    {"OptionalPuncherL4", "PUNCHER", 198, true},
    {"OptionalPuncherMF5", "PUNCHKIT", 799, false},
    {"OptionalPuncherMG5", "PUNCHKIT", 799, false},
    {"OptionalPuncherMJ5", "PUNCHKIT", 799, false},
    {"OptionalSaddleStitcher", "SADDLESTITCHER", 900, false},
    {"OptionalSaddleStitcherZ3", "SADDLESTITCHER", 300, false},
    {"PODDeckLiteN3", "PIM", 1, false},
    {"PerfectBinderH6", "PERFECTBINDER", 400, false},
    {"PuncherN3", "PUNCHER", 300, false},
    {"Scanner", "SCANNER", 101, false},
    {"StackByPassN3", "PIM", 2, false},
    {"StackerHCS3_1", "STACKER", 500, false},
    {"StackerStaplerQZ", "BASICFINISHER", 800, false},
    {"StackerStaplerZ3", "BASICFINISHER", 200, false},
    {"TrimmerH6", "TRIMMER", 898, false},
    {"TrimmerQ7", "TRIMMER", 899, false},
    {"X7Q3", "ENGINE", 100, false},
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

// A combination of modules offered as one option: no type, no order code.
CModuleSpecification CombinationOption(const char* modules)
{
    return CModuleSpecification("", 0, modules, "", false);
}

struct DeviceRow
{
    const char* code;
    const char* module;
};

// Read front to back from code to module, so "Puncher" gives
// "OptionalPuncher"; the row of "OptionalPuncherL4" serves the other way only.
const DeviceRow kDevices[] = {
    {"CopyTray", "CopyTray"},
    {"ExternalFinisher", "ExternalFinisher"},
    {"FolderW8", "FolderW8"},
    {"Puncher", "OptionalPuncher"},
    {"PuncherMJ5", "OptionalPuncherMJ5"},
    {"PuncherMF5", "OptionalPuncherMF5"},
    {"PuncherMG5", "OptionalPuncherMG5"},
    {"Puncher", "OptionalPuncherL4"},
    {"PuncherExt23H", "OptionalPuncherExt23H"},
    {"PuncherExt2H", "OptionalPuncherExt2H"},
    {"PuncherExtF24H", "OptionalPuncherExtF24H"},
    {"PuncherExtS4H", "OptionalPuncherExtS4H"},
    {"SaddleStitcher", "OptionalSaddleStitcher"},
    {"SaddleStitcherZ3", "OptionalSaddleStitcherZ3"},
    {"PerfectBinderH6", "PerfectBinderH6"},
    {"PuncherN3", "PuncherN3"},
    {"StackerHCS3_1", "StackerHCS3_1"},
    {"StackerStaplerQZ", "StackerStaplerQZ"},
    {"StackerStaplerZ3", "StackerStaplerZ3"},
    {"TrimmerQ7", "TrimmerQ7"},
    {"TrimmerH6", "TrimmerH6"},
};

struct LocationRow
{
    const char* name;
    bool offsetStack;
    const char* jdfName;
    const char* moduleType;
    uint32_t listedWith;  // listed when all of these modules are installed
};

// In the order every location list follows.
const LocationRow kLocations[] = {
    {"StackerStaplerQZ_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", STACKER_STAPLER_QZ},
    {"StackerStaplerQZ_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", STACKER_STAPLER_QZ},
    {"StackerStaplerQZ_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER",
     STACKER_STAPLER_QZ | SADDLE_STITCHER},
    {"StackerStaplerZ3_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", STACKER_STAPLER_Z3},
    {"StackerStaplerZ3_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", STACKER_STAPLER_Z3},
    {"StackerStaplerZ3_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER",
     STACKER_STAPLER_Z3 | SADDLE_STITCHER_Z3},
    {"ExternalFinisher_Tray", false, "ExternalFinisher", "OEM", EXTERNAL_FINISHER},
    {"FolderW8_Tray", false, "Folder_Tray", "PUNCHERFOLDER", FOLDER_W8},
    {"StackerHCS3_1_TopTray", false, "StackerHCS_1_TopTray", "STACKER", STACKER_HCS3_1},
    {"StackerHCS3_1_MainTray", true, "StackerHCS_1_MainTray", "STACKER", STACKER_HCS3_1},
    {"PerfectBinderH6_Tray", false, "PerfectBinder_Tray", "PERFECTBINDER", PERFECT_BINDER_H6},
    {"CopyTray_Tray", false, "CopyTray_Tray", "BASICFINISHER", COPY_TRAY},
};

const LocationRow* FindLocation(const std::string& name)
{
    for (const LocationRow& row : kLocations)
        if (name == row.name)
            return &row;
    return nullptr;
}

// Corners (top left, top right, bottom left, bottom right), then two staples
// at the top, left, right and bottom.
const CStapleOption kEdgeAndCornerStaples[] = {
    {2, 6, 0}, {2, 7, 0}, {2, 8, 0}, {2, 9, 0}, {3, 1, 0}, {3, 3, 0}, {3, 4, 0}, {3, 2, 0},
};
// The pressed saddle stitch first.
const CStapleOption kSaddleStaples[] = {{3, 5, 1}, {3, 5, 0}};

// Z-fold, half-fold, parallel fold, tri-fold, tri-fold out.
const CFoldOption kFolderFolds[] = {{8}, {7}, {4}, {6}, {5}};
const CFoldOption kMultiHalfFold = {1};

struct KitHoles
{
    uint32_t kit;
    uint8_t holeCounts;  // bit h: h holes
};

const KitHoles kKitHoles[] = {
    {KIT_MJ5, (1u << 2) | (1u << 3)}, {KIT_EXT23H, (1u << 2) | (1u << 3)},
    {KIT_MF5, (1u << 2) | (1u << 4)}, {KIT_EXTF24H, (1u << 2) | (1u << 4)},
    {KIT_MG5, 1u << 4},               {KIT_EXTS4H, 1u << 4},
    {KIT_EXT2H, 1u << 2},
};

// Top, left, right, bottom.
const int32_t kPunchEdges[] = {4, 2, 3, 5};

// Perfect binding at the left, right, top and bottom edge.
const CPerfectBindOption kBinderOptions[] = {{1, 3}, {1, 4}, {1, 1}, {1, 2}};

PaperSizeLimits MillimetreLimits(double minWidth, double maxWidth, double minHeight, double maxHeight)
{
    return PaperSizeLimits{minWidth, maxWidth, minHeight, maxHeight, PAPERSIZEUNIT_MM};
}

// The family's own catalog lookup tables, filled once by InitConfigLUT.
CCatalogTable& CatalogTable()
{
    static CCatalogTable table;
    return table;
}

} // namespace

CX7Q3Capabilities::CX7Q3Capabilities() = default;

CX7Q3Capabilities::~CX7Q3Capabilities() = default;

const unsigned char* CX7Q3Capabilities::GetConfiguration(std::string key)
{
    return CatalogTable().GetConfiguration(key);
}

int CX7Q3Capabilities::GetBufferSize(std::string key)
{
    return CatalogTable().GetBufferSize(key);
}

void CX7Q3Capabilities::InitConfigLUT()
{
    CatalogTable().FillOnce(ListX7Q3Catalogs, kX7Q3DefaultConfiguration);
}

std::string CX7Q3Capabilities::GetDefaultConfiguration()
{
    return kX7Q3DefaultConfiguration;
}

PaperSizeLimits CX7Q3Capabilities::GetEnginePaperSizeLimits()
{
    return PaperSizeLimits{1000.0, 3302.0, 1480.0, 6300.0, PAPERSIZEUNIT_TENTH_MM};
}

std::vector<CModuleSpecification> CX7Q3Capabilities::GetOutputFinisherModules()
{
    std::vector<CModuleSpecification> modules;
    for (const char* name : {"CopyTray", "ExternalFinisher", "FolderW8", "PerfectBinderH6", "PuncherN3",
                             "StackerHCS3_1"})
        modules.push_back(ModuleSpecOf(name));

    modules.push_back(ModuleSpecOf("StackerStaplerQZ"));
    modules.back().m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
    for (const char* option : {"OptionalPuncher$OptionalPuncherMJ5", "OptionalPuncher$OptionalPuncherMF5",
                               "OptionalPuncher$OptionalPuncherMG5"})
        modules.back().m_vOptions.push_back(CombinationOption(option));
    modules.back().m_vOptions.push_back(ModuleSpecOf("OptionalSaddleStitcher"));
    for (const char* option : {"OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher",
                               "OptionalPuncher$OptionalPuncherMF5$OptionalSaddleStitcher",
                               "OptionalPuncher$OptionalPuncherMG5$OptionalSaddleStitcher"})
        modules.back().m_vOptions.push_back(CombinationOption(option));

    modules.push_back(ModuleSpecOf("StackerStaplerZ3"));
    modules.back().m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
    for (const char* option : {"OptionalPuncherExt23H$OptionalPuncherL4", "OptionalPuncherExt2H$OptionalPuncherL4",
                               "OptionalPuncherExtF24H$OptionalPuncherL4", "OptionalPuncherExtS4H$OptionalPuncherL4"})
        modules.back().m_vOptions.push_back(CombinationOption(option));
    modules.back().m_vOptions.push_back(ModuleSpecOf("OptionalSaddleStitcherZ3"));
    for (const char* option : {"OptionalPuncherExt23H$OptionalPuncherL4$OptionalSaddleStitcherZ3",
                               "OptionalPuncherExt2H$OptionalPuncherL4$OptionalSaddleStitcherZ3",
                               "OptionalPuncherExtF24H$OptionalPuncherL4$OptionalSaddleStitcherZ3",
                               "OptionalPuncherExtS4H$OptionalPuncherL4$OptionalSaddleStitcherZ3"})
        modules.back().m_vOptions.push_back(CombinationOption(option));

    modules.push_back(ModuleSpecOf("TrimmerQ7"));
    modules.push_back(ModuleSpecOf("TrimmerH6"));
    return modules;
}

CModuleSpecification CX7Q3Capabilities::GetEngineModule()
{
    return ModuleSpecOf("X7Q3");
}

std::vector<CModuleSpecification> CX7Q3Capabilities::GetPaperInputModules()
{
    return {};
}

std::string CX7Q3Capabilities::GetModuleIdentifier(std::string deviceCode)
{
    for (const DeviceRow& row : kDevices)
        if (deviceCode == row.code)
            return row.module;
    return "";
}

std::string CX7Q3Capabilities::GetSNMPIdentifier(std::string moduleName)
{
    for (const DeviceRow& row : kDevices)
        if (moduleName == row.module)
            return row.code;
    return "";
}

CModuleSpecification CX7Q3Capabilities::GetModuleSpec(std::string moduleName)
{
    return ModuleSpecOf(moduleName);
}

std::vector<COutputLocation> CX7Q3Capabilities::GetOutputLocations(std::string configuration)
{
    std::vector<COutputLocation> locations;
    uint32_t modules = 0;
    if (!TryFindX7Q3Modules(configuration, modules))
        return locations;
    for (const LocationRow& row : kLocations)
        if ((row.listedWith & modules) == row.listedWith)
            locations.emplace_back(row.name, row.offsetStack);
    return locations;
}

bool CX7Q3Capabilities::GetOffsetStack(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr && row->offsetStack;
}

std::string CX7Q3Capabilities::GetJDFNameForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->jdfName : "";
}

std::string CX7Q3Capabilities::GetModuleTypeForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->moduleType : "";
}

std::vector<CStapleOption> CX7Q3Capabilities::GetStapleOptions(std::string configuration)
{
    std::vector<CStapleOption> options;
    uint32_t modules = 0;
    if (!TryFindX7Q3Modules(configuration, modules))
        return options;
    options.push_back(CStapleOption{0, 0, 0});
    if ((modules & (STACKER_STAPLER_QZ | STACKER_STAPLER_Z3)) != 0)
        options.insert(options.end(), std::begin(kEdgeAndCornerStaples), std::end(kEdgeAndCornerStaples));
    if ((modules & (SADDLE_STITCHER | SADDLE_STITCHER_Z3)) != 0)
        options.insert(options.end(), std::begin(kSaddleStaples), std::end(kSaddleStaples));
    return options;
}

std::vector<CFoldOption> CX7Q3Capabilities::GetFoldOptions(std::string configuration)
{
    std::vector<CFoldOption> options;
    uint32_t modules = 0;
    if (!TryFindX7Q3Modules(configuration, modules))
        return options;
    options.push_back(CFoldOption{0});
    if ((modules & FOLDER_W8) != 0)
        options.insert(options.end(), std::begin(kFolderFolds), std::end(kFolderFolds));
    if ((modules & (SADDLE_STITCHER | SADDLE_STITCHER_Z3)) != 0)
        options.push_back(kMultiHalfFold);
    return options;
}

std::vector<CPunchOption> CX7Q3Capabilities::GetPunchOptions(std::string configuration)
{
    std::vector<CPunchOption> options;
    uint32_t modules = 0;
    if (!TryFindX7Q3Modules(configuration, modules))
        return options;
    options.push_back(CPunchOption{0, 1});
    unsigned holeCounts = 0;
    for (const KitHoles& kit : kKitHoles)
        if ((modules & kit.kit) != 0)
            holeCounts |= kit.holeCounts;
    for (int32_t holes = 2; holes <= 4; ++holes)
        if ((holeCounts & (1u << holes)) != 0)
            for (int32_t edge : kPunchEdges)
                options.push_back(CPunchOption{holes, edge});
    if ((modules & PUNCHER_N3) != 0)
        for (int32_t edge : kPunchEdges)
            options.push_back(CPunchOption{1, edge});
    return options;
}

std::vector<CPerfectBindOption> CX7Q3Capabilities::GetPerfectBindOptions(std::string configuration)
{
    std::vector<CPerfectBindOption> options;
    uint32_t modules = 0;
    if (!TryFindX7Q3Modules(configuration, modules))
        return options;
    options.push_back(CPerfectBindOption{0, 0});
    if ((modules & PERFECT_BINDER_H6) != 0)
        options.insert(options.end(), std::begin(kBinderOptions), std::end(kBinderOptions));
    return options;
}

TrimmingCapabilities CX7Q3Capabilities::GetTrimmingCapabilities(std::string configuration)
{
    const auto contains = [&configuration](const char* name) {
        return configuration.find(name) != std::string::npos;
    };
    const PaperSizeLimits none = MillimetreLimits(-1.0, -1.0, -1.0, -1.0);
    // TrimmerH6 without TrimmerQ7 or the binder trims nothing here, although
    // the catalogs offer one-side trimming at the saddle tray.
    if (contains("PerfectBinderH6") || (contains("TrimmerQ7") && contains("TrimmerH6")))
        return TrimmingCapabilities{1, 1, MillimetreLimits(-1.0, -1.0, -1.0, 2.0),
                                    MillimetreLimits(-1.0, -1.0, -1.0, 20.0), none};
    if (contains("PerfectBinderN3") || contains("PerfectBinderL4"))
        return TrimmingCapabilities{1, 1, MillimetreLimits(6.5, 6.5, -1.0, 6.5),
                                    MillimetreLimits(39.5, 39.5, -1.0, 49.5),
                                    MillimetreLimits(182.0, 228.6, 257.0, 320.0)};
    return TrimmingCapabilities{0, 0, none, none, none};
}

bool CX7Q3Capabilities::IsTabDuplexAllowed()
{
    return false;
}

bool CX7Q3Capabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(locationName) == "OEM";
}
