#include "MirelBlueCapabilities.h"

#include <cstdint>
#include <iterator>

#include "CatalogTable.h"
#include "MirelBlueCatalogs.h"
#include "MirelBlueConfigurations.h"

namespace {

struct ModuleRow
{
    const char* name;
    const char* type;
    int32_t order;
    bool requiresOption;  // the optional punch unit works only with a kit
};

// Every module name the family knows, in byte order of the names; eleven of
// them occur in no configuration.
const ModuleRow kModules[] = {
    {"ADF", "PIM", 99, false},
    {"BookletFinisherQ7", "BASICFINISHER", 900, false},
    {"BookletFinisherQ7_SaddleStitcher", "SADDLESTITCHER", 1100, false},
    {"BufferUnit", "BASICFINISHER", 300, false},
    {"CopyTray", "BASICFINISHER", 900, false},
    {"FolderY9", "PUNCHERFOLDER", 502, false},
    {"InnerBookletTrimmerQ7", "TRIMMER", 701, false},
    {"InserterK3", "POST_INSERTER", 800, false},
    {"InterfaceUnitN3", "RELAYUNIT", 401, false},
    {"InternalPIM", "PIM", 3, false},
    {"MirelBlue", "ENGINE", 100, false},
    {"MultiDrawerDeckQ7", "PIM", 1, false},
    {"OptionalPuncher", "PUNCHER", 301, true},
    {"OptionalPuncherNH7", "PUNCHKIT", 600, false},
    {"OptionalPuncherNX7", "PUNCHKIT", 600, false},
    {"OptionalPuncherNY7", "PUNCHKIT", 600, false},
    {"OptionalPuncherNZ7", "PUNCHKIT", 600, false},
    {"PODDeckLiteQ7", "PIM", 1, false},
    {"PaperDeckQ7", "PIM", 0, false},
    {"PuncherL4", "PUNCHER", 400, false},
    {"Scanner", "SCANNER", 200, false},
    {"StackByPass", "PIM", 2, false},
    {"StapleFinisherQ7", "BASICFINISHER", 900, false},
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

// The optional punch unit with each kit, as the finishers offer it.
const char* const kPunchOptions[] = {
    "OptionalPuncher$OptionalPuncherNX7", "OptionalPuncher$OptionalPuncherNY7",
    "OptionalPuncher$OptionalPuncherNZ7", "OptionalPuncher$OptionalPuncherNH7"};
// The same with the inner trimmer, which only the booklet finisher takes.
const char* const kPunchAndTrimmerOptions[] = {
    "OptionalPuncher$OptionalPuncherNX7$InnerBookletTrimmerQ7", "OptionalPuncher$OptionalPuncherNY7$InnerBookletTrimmerQ7",
    "OptionalPuncher$OptionalPuncherNZ7$InnerBookletTrimmerQ7", "OptionalPuncher$OptionalPuncherNH7$InnerBookletTrimmerQ7"};

struct DeviceRow
{
    const char* code;
    const char* module;
};

// The printer reports the booklet finisher as "StapleFinisher", without an
// accessory code, and the staple finisher under its own name.
const DeviceRow kDevices[] = {
    {"StapleFinisher", "BookletFinisherQ7"},
    {"CopyTray", "CopyTray"},
    {"FolderY9", "FolderY9"},
    {"TrimmerQ7", "InnerBookletTrimmerQ7"},
    {"Puncher", "OptionalPuncher"},
    {"PuncherNX7", "OptionalPuncherNX7"},
    {"PuncherNY7", "OptionalPuncherNY7"},
    {"PuncherNZ7", "OptionalPuncherNZ7"},
    {"PuncherNH7", "OptionalPuncherNH7"},
    {"PuncherL4", "PuncherL4"},
    {"StapleFinisherQ7", "StapleFinisherQ7"},
};

struct LocationRow
{
    const char* name;
    bool offsetStack;
    const char* jdfName;
    const char* moduleType;
    uint16_t listedWith;  // listed when this module is installed; 0: never listed
};

// The output location pool, in the order every location list follows. The
// saddle tray bears the booklet finisher's name and the saddle stitcher's
// type, and no configuration lists it.
const LocationRow kLocations[] = {
    {"StapleFinisherQ7_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", STAPLE_FINISHER},
    {"StapleFinisherQ7_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", STAPLE_FINISHER},
    {"StapleFinisherQ7_SampleTray", false, "StackerStapler_SampleTray", "BASICFINISHER", STAPLE_FINISHER},
    {"BookletFinisherQ7_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", BOOKLET_FINISHER},
    {"BookletFinisherQ7_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", BOOKLET_FINISHER},
    {"BookletFinisherQ7_SampleTray", false, "StackerStapler_SampleTray", "BASICFINISHER", BOOKLET_FINISHER},
    {"BookletFinisherQ7_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", 0},
    {"FolderY9_Tray", true, "Folder_Tray", "PUNCHERFOLDER", FOLDER_Y9},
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
// at the top, left, right and bottom. Neither finisher offers a booklet or
// saddle row.
const CStapleOption kEdgeAndCornerStaples[] = {
    {2, 6, 0}, {2, 7, 0}, {2, 8, 0}, {2, 9, 0}, {3, 1, 0}, {3, 3, 0}, {3, 4, 0}, {3, 2, 0},
};

// Z-fold, half-fold, parallel fold, tri-fold, tri-fold out.
const CFoldOption kFolderFolds[] = {{8}, {7}, {4}, {6}, {5}};

// Hole codes of each punch kit, in the order offered; PuncherL4's "n" holes (1) follow last.
struct KitHoles
{
    uint16_t kit;
    int32_t holes[2];  // 0 ends the list
};
const KitHoles kKitHoles[] = {
    {KIT_NX7, {2, 0}},
    {KIT_NY7, {2, 3}},
    {KIT_NZ7, {2, 4}},
    {KIT_NH7, {4, 0}},
};
// Top, left, right, bottom.
const int32_t kPunchPositions[] = {4, 2, 3, 5};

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

CMirelBlueCapabilities::CMirelBlueCapabilities() = default;

CMirelBlueCapabilities::~CMirelBlueCapabilities() = default;

const unsigned char* CMirelBlueCapabilities::GetConfiguration(std::string key)
{
    return CatalogTable().GetConfiguration(key);
}

int CMirelBlueCapabilities::GetBufferSize(std::string key)
{
    return CatalogTable().GetBufferSize(key);
}

void CMirelBlueCapabilities::InitConfigLUT()
{
    CatalogTable().FillOnce(ListMirelBlueCatalogs, kMirelBlueDefaultConfiguration);
}

std::string CMirelBlueCapabilities::GetDefaultConfiguration()
{
    return kMirelBlueDefaultConfiguration;
}

PaperSizeLimits CMirelBlueCapabilities::GetEnginePaperSizeLimits()
{
    return PaperSizeLimits{1397.0, 3302.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM};
}

std::vector<CModuleSpecification> CMirelBlueCapabilities::GetOutputFinisherModules()
{
    std::vector<CModuleSpecification> modules;
    modules.push_back(ModuleSpecOf("BookletFinisherQ7"));
    modules.back().m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
    for (const char* option : kPunchOptions)
        modules.back().m_vOptions.push_back(CombinationOption(option));
    modules.back().m_vOptions.push_back(ModuleSpecOf("InnerBookletTrimmerQ7"));
    for (const char* option : kPunchAndTrimmerOptions)
        modules.back().m_vOptions.push_back(CombinationOption(option));
    modules.push_back(ModuleSpecOf("CopyTray"));
    modules.push_back(ModuleSpecOf("FolderY9"));
    modules.push_back(ModuleSpecOf("PuncherL4"));
    modules.push_back(ModuleSpecOf("StapleFinisherQ7"));
    modules.back().m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
    for (const char* option : kPunchOptions)
        modules.back().m_vOptions.push_back(CombinationOption(option));
    return modules;
}

CModuleSpecification CMirelBlueCapabilities::GetEngineModule()
{
    return ModuleSpecOf("MirelBlue");
}

std::vector<CModuleSpecification> CMirelBlueCapabilities::GetPaperInputModules()
{
    return {};
}

std::string CMirelBlueCapabilities::GetModuleIdentifier(std::string deviceCode)
{
    for (const DeviceRow& row : kDevices)
        if (deviceCode == row.code)
            return row.module;
    return "";
}

std::string CMirelBlueCapabilities::GetSNMPIdentifier(std::string moduleName)
{
    for (const DeviceRow& row : kDevices)
        if (moduleName == row.module)
            return row.code;
    return "";
}

CModuleSpecification CMirelBlueCapabilities::GetModuleSpec(std::string moduleName)
{
    return ModuleSpecOf(moduleName);
}

std::vector<COutputLocation> CMirelBlueCapabilities::GetOutputLocations(std::string configuration)
{
    std::vector<COutputLocation> locations;
    uint16_t modules = 0;
    if (!TryFindMirelBlueModules(configuration, modules))
        return locations;
    for (const LocationRow& row : kLocations)
        if ((row.listedWith & modules) != 0)
            locations.emplace_back(row.name, row.offsetStack);
    return locations;
}

bool CMirelBlueCapabilities::GetOffsetStack(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr && row->offsetStack;
}

std::string CMirelBlueCapabilities::GetJDFNameForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->jdfName : "";
}

std::string CMirelBlueCapabilities::GetModuleTypeForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->moduleType : "";
}

std::vector<CStapleOption> CMirelBlueCapabilities::GetStapleOptions(std::string configuration)
{
    std::vector<CStapleOption> options;
    uint16_t modules = 0;
    if (!TryFindMirelBlueModules(configuration, modules))
        return options;
    options.push_back(CStapleOption{0, 0, 0});
    if ((modules & (BOOKLET_FINISHER | STAPLE_FINISHER)) != 0)
        options.insert(options.end(), std::begin(kEdgeAndCornerStaples), std::end(kEdgeAndCornerStaples));
    return options;
}

std::vector<CFoldOption> CMirelBlueCapabilities::GetFoldOptions(std::string configuration)
{
    std::vector<CFoldOption> options;
    uint16_t modules = 0;
    if (!TryFindMirelBlueModules(configuration, modules))
        return options;
    options.push_back(CFoldOption{0});
    if ((modules & FOLDER_Y9) != 0)
        options.insert(options.end(), std::begin(kFolderFolds), std::end(kFolderFolds));
    return options;
}

std::vector<CPunchOption> CMirelBlueCapabilities::GetPunchOptions(std::string configuration)
{
    std::vector<CPunchOption> options;
    uint16_t modules = 0;
    if (!TryFindMirelBlueModules(configuration, modules))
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
    if ((modules & PUNCHER_L4) != 0)
        addHoles(1);
    return options;
}

std::vector<CPerfectBindOption> CMirelBlueCapabilities::GetPerfectBindOptions(std::string configuration)
{
    std::vector<CPerfectBindOption> options;
    uint16_t modules = 0;
    if (TryFindMirelBlueModules(configuration, modules))
        options.push_back(CPerfectBindOption{0, 0});
    return options;
}

TrimmingCapabilities CMirelBlueCapabilities::GetTrimmingCapabilities(std::string configuration)
{
    const auto contains = [&configuration](const char* name) {
        return configuration.find(name) != std::string::npos;
    };
    const PaperSizeLimits none = MillimetreLimits(-1.0, -1.0, -1.0, -1.0);
    // Matches "InnerBookletTrimmerQ7": the inner trimmer trims at the saddle tray.
    if (contains("TrimmerQ7"))
        return TrimmingCapabilities{1, 0, MillimetreLimits(-1.0, -1.0, -1.0, 2.0),
                                    MillimetreLimits(-1.0, -1.0, -1.0, 20.0), none};
    if (contains("PerfectBinderN3") || contains("PerfectBinderL4"))
        return TrimmingCapabilities{1, 1, MillimetreLimits(6.5, 6.5, -1.0, 6.5),
                                    MillimetreLimits(39.5, 39.5, -1.0, 49.5),
                                    MillimetreLimits(182.0, 228.6, 257.0, 320.0)};
    return TrimmingCapabilities{0, 0, none, none, none};
}

bool CMirelBlueCapabilities::IsTabDuplexAllowed()
{
    return false;
}

bool CMirelBlueCapabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(locationName) == "OEM";
}
