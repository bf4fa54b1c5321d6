#include "QuarnCapabilities.h"

#include <cstdint>
#include <iterator>

#include "CatalogTable.h"
#include "QuarnCatalogs.h"
#include "QuarnConfigurations.h"
#include "TrimmingServices.h"

namespace {

struct ModuleRow
{
    const char* name;
    const char* type;
    int32_t order;
    bool requiresOption;  // the optional punchers work only with a kit
};

// Every module name the family knows, in ascending order code, ties in byte
// order of the name; eighteen of them occur in no configuration.
const ModuleRow kModules[] = {
    {"PIM3", "PIM", 0, false},
    {"PIM2", "PIM", 1, false},
    {"PIM1", "PIM", 2, false},
    {"ADF", "PIM", 99, false},
    {"Quarn", "ENGINE", 100, false},
    {"DrumContaminationSensor", "BASICFINISHER", 110, false},
    {"DecurlerQ7", "RELAYUNIT", 350, false},
    {"InserterW8", "PUNCHERFOLDER", 400, false},
    {"InterfaceUnitQ7", "RELAYUNIT", 450, false},
    {"PuncherN3", "PUNCHER", 451, false},
    {"StackerJ2_1", "STACKER", 500, false},
    {"StackerJ2_2", "STACKER", 501, false},
    {"StackerHCS3_1", "STACKER", 503, false},
    {"StackerHCS3_2", "STACKER", 504, false},
    {"PerfectBinderL4", "PERFECTBINDER", 600, false},
    {"FolderW8", "PUNCHERFOLDER", 650, false},
    {"ExternalFinisher", "OEM", 700, false},
    {"QMOptionalPuncherNK7", "PUNCHKIT", 795, false},
    {"QMOptionalPuncherNP7", "PUNCHKIT", 795, false},
    {"QMOptionalPuncherNS7", "PUNCHKIT", 795, false},
    {"QMOptionalPuncherNV7", "PUNCHKIT", 795, false},
    {"QWOptionalPuncherNK7", "PUNCHKIT", 795, false},
    {"QWOptionalPuncherNP7", "PUNCHKIT", 795, false},
    {"QWOptionalPuncherNS7", "PUNCHKIT", 795, false},
    {"QWOptionalPuncherNV7", "PUNCHKIT", 795, false},
    {"QMOptionalPuncher", "PUNCHER", 799, true},
    {"QWOptionalPuncher", "PUNCHER", 799, true},
    {"StackerStaplerQM", "BASICFINISHER", 800, false},
    {"StackerStaplerQW", "BASICFINISHER", 800, false},
    {"QMOptionalImprovedStackingModuleServicePart", "BASICFINISHER", 810, false},
    {"QWFixedImprovedStackingModuleServicePart", "BASICFINISHER", 810, false},
    {"TrimmerH6", "TRIMMER", 901, false},
    {"TrimmerQ7", "TRIMMER", 902, false},
    {"QMOptionalSaddleStitcherL4", "SADDLESTITCHER", 1000, false},
    {"QWOptionalSaddleStitcherL4", "SADDLESTITCHER", 1000, false},
    {"Scanner", "SCANNER", 1100, false},
};

struct DeviceCodeRow
{
    const char* name;
    const char* deviceCode;         // what GetSNMPIdentifier answers
    const char* furtherDeviceCode;  // the QW twin reported for the same module; null when none
};

// The modules a printer reports, engine excepted. The QW stacker-stapler and
// punch unit have no configurations or catalogs of their own, so their codes
// stand for the QM modules.
const DeviceCodeRow kDeviceCodes[] = {
    {"QMOptionalPuncher", "QMPuncher", "QWPuncher"},
    {"QMOptionalPuncherNK7", "PuncherNK7", nullptr},
    {"QMOptionalPuncherNP7", "PuncherNP7", nullptr},
    {"QMOptionalPuncherNS7", "PuncherNS7", nullptr},
    {"QMOptionalPuncherNV7", "PuncherNV7", nullptr},
    {"QMOptionalSaddleStitcherL4", "SaddleStitcherL4", nullptr},
    {"ExternalFinisher", "ExternalFinisher", nullptr},
    {"FolderW8", "FolderW8", nullptr},
    {"PerfectBinderL4", "PerfectBinderL4", nullptr},
    {"PuncherN3", "PuncherN3", nullptr},
    {"StackerJ2_1", "StackerJ2_1", nullptr},
    {"StackerJ2_2", "StackerJ2_2", nullptr},
    {"StackerHCS3_1", "StackerHCS3_1", nullptr},
    {"StackerHCS3_2", "StackerHCS3_2", nullptr},
    {"StackerStaplerQM", "StackerStaplerQM", "StackerStaplerQW"},
    {"TrimmerQ7", "TrimmerQ7", nullptr},
    {"TrimmerH6", "TrimmerH6", nullptr},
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

// The optional puncher with one kit, and possibly the saddle stitcher, as one
// choice of the configuration pane: a fragment of a configuration string.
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
    uint32_t listedWith;  // listed when this module is installed; 0: never listed
};

// The output location pool, in the order every location list follows. The
// saddle tray bears the stacker-stapler's name but comes with the saddle
// stitcher; the QW stacker-stapler's trays are known but never listed.
const LocationRow kLocations[] = {
    {"StackerStaplerQM_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", STACKER_STAPLER},
    {"StackerStaplerQM_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", STACKER_STAPLER},
    {"StackerStaplerQM_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", SADDLE_STITCHER},
    {"StackerStaplerQW_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", 0},
    {"StackerStaplerQW_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", 0},
    {"StackerStaplerQW_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", 0},
    {"ExternalFinisher_Tray", true, "ExternalFinisher", "OEM", EXTERNAL_FINISHER},
    {"FolderW8_Tray", false, "Folder_Tray", "PUNCHERFOLDER", FOLDER_W8},
    {"StackerJ2_1_TopTray", true, "Stacker_1_TopTray", "STACKER", STACKER_J2_1},
    {"StackerJ2_1_StackTray1", true, "Stacker_1_StackTray1", "STACKER", STACKER_J2_1},
    {"StackerJ2_1_StackTray2", true, "Stacker_1_StackTray2", "STACKER", STACKER_J2_1},
    {"StackerJ2_2_TopTray", true, "Stacker_2_TopTray", "STACKER", STACKER_J2_2},
    {"StackerJ2_2_StackTray1", true, "Stacker_2_StackTray1", "STACKER", STACKER_J2_2},
    {"StackerJ2_2_StackTray2", true, "Stacker_2_StackTray2", "STACKER", STACKER_J2_2},
    {"StackerHCS3_1_TopTray", false, "StackerHCS_1_TopTray", "STACKER", STACKER_HCS3_1},
    {"StackerHCS3_1_MainTray", true, "StackerHCS_1_MainTray", "STACKER", STACKER_HCS3_1},
    {"StackerHCS3_2_TopTray", false, "StackerHCS_2_TopTray", "STACKER", STACKER_HCS3_2},
    {"StackerHCS3_2_MainTray", true, "StackerHCS_2_MainTray", "STACKER", STACKER_HCS3_2},
    {"PerfectBinderL4_Tray", false, "PerfectBinder_Tray", "PERFECTBINDER", PERFECT_BINDER},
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
// On the fold; the family's saddle stitcher has no saddle press.
const CStapleOption kSaddleStaple = {3, 5, 0};

// Z-fold, half-fold, parallel fold, tri-fold, tri-fold out.
const int32_t kFolderFolds[] = {8, 7, 4, 6, 5};

// Hole codes of each punch kit, in the order offered; PuncherN3's "n" holes (1) follow last.
struct KitHoles
{
    uint32_t kit;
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

CQuarnCapabilities::CQuarnCapabilities() = default;

CQuarnCapabilities::~CQuarnCapabilities() = default;

const unsigned char* CQuarnCapabilities::GetConfiguration(std::string key)
{
    return CatalogTable().GetConfiguration(key);
}

int CQuarnCapabilities::GetBufferSize(std::string key)
{
    return CatalogTable().GetBufferSize(key);
}

void CQuarnCapabilities::InitConfigLUT()
{
    CatalogTable().FillOnce(ListQuarnCatalogs, kQuarnDefaultConfiguration);
}

std::string CQuarnCapabilities::GetDefaultConfiguration()
{
    return kQuarnDefaultConfiguration;
}

PaperSizeLimits CQuarnCapabilities::GetEnginePaperSizeLimits()
{
    return PaperSizeLimits{1397.0, 3200.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM};
}

std::vector<CModuleSpecification> CQuarnCapabilities::GetOutputFinisherModules()
{
    std::vector<CModuleSpecification> modules;
    for (const char* name : {"ExternalFinisher", "FolderW8", "PerfectBinderL4", "PuncherN3", "StackerJ2_1"})
        modules.push_back(ModuleSpecOf(name));
    modules.back().AddInstance(ModuleSpecOf("StackerJ2_2"));
    modules.push_back(ModuleSpecOf("StackerHCS3_1"));
    modules.back().AddInstance(ModuleSpecOf("StackerHCS3_2"));
    modules.push_back(ModuleSpecOf("StackerStaplerQM"));
    CModuleSpecification& stapler = modules.back();
    const auto addOption = [&stapler](const CModuleSpecification& option) {
        stapler.m_vOptions.push_back(option);
        stapler.m_iModuleKind = CModuleSpecification::MODULEKIND_OPTIONS;
    };
    for (const char* unit : {"QMOptionalPuncher$QMOptionalPuncherNK7", "QMOptionalPuncher$QMOptionalPuncherNP7",
                             "QMOptionalPuncher$QMOptionalPuncherNS7", "QMOptionalPuncher$QMOptionalPuncherNV7"})
        addOption(CombinationOf(unit));
    addOption(ModuleSpecOf("QMOptionalSaddleStitcherL4"));
    for (const char* unit : {"QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalSaddleStitcherL4",
                             "QMOptionalPuncher$QMOptionalPuncherNP7$QMOptionalSaddleStitcherL4",
                             "QMOptionalPuncher$QMOptionalPuncherNS7$QMOptionalSaddleStitcherL4",
                             "QMOptionalPuncher$QMOptionalPuncherNV7$QMOptionalSaddleStitcherL4"})
        addOption(CombinationOf(unit));
    modules.push_back(ModuleSpecOf("TrimmerQ7"));
    modules.push_back(ModuleSpecOf("TrimmerH6"));
    return modules;
}

CModuleSpecification CQuarnCapabilities::GetEngineModule()
{
    return ModuleSpecOf("Quarn");
}

std::vector<CModuleSpecification> CQuarnCapabilities::GetPaperInputModules()
{
    return {};
}

std::string CQuarnCapabilities::GetModuleIdentifier(std::string deviceCode)
{
    for (const DeviceCodeRow& row : kDeviceCodes)
        if (deviceCode == row.deviceCode || (row.furtherDeviceCode != nullptr && deviceCode == row.furtherDeviceCode))
            return row.name;
    return "";
}

std::string CQuarnCapabilities::GetSNMPIdentifier(std::string moduleName)
{
    for (const DeviceCodeRow& row : kDeviceCodes)
        if (moduleName == row.name)
            return row.deviceCode;
    return "";
}

CModuleSpecification CQuarnCapabilities::GetModuleSpec(std::string moduleName)
{
    return ModuleSpecOf(moduleName);
}

std::vector<COutputLocation> CQuarnCapabilities::GetOutputLocations(std::string configuration)
{
    std::vector<COutputLocation> locations;
    uint32_t modules = 0;
    if (!TryFindQuarnModules(configuration, modules))
        return locations;
    for (const LocationRow& row : kLocations)
        if ((row.listedWith & modules) != 0)
            locations.emplace_back(row.name, row.offsetStack);
    return locations;
}

bool CQuarnCapabilities::GetOffsetStack(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr && row->offsetStack;
}

std::string CQuarnCapabilities::GetJDFNameForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->jdfName : "";
}

std::string CQuarnCapabilities::GetModuleTypeForOutputLocation(std::string locationName)
{
    const LocationRow* row = FindLocation(locationName);
    return row != nullptr ? row->moduleType : "";
}

std::vector<CStapleOption> CQuarnCapabilities::GetStapleOptions(std::string configuration)
{
    std::vector<CStapleOption> options;
    uint32_t modules = 0;
    if (!TryFindQuarnModules(configuration, modules))
        return options;
    options.push_back(kNoStaple);
    if ((modules & STACKER_STAPLER) != 0)
        options.insert(options.end(), std::begin(kEdgeAndCornerStaples), std::end(kEdgeAndCornerStaples));
    if ((modules & SADDLE_STITCHER) != 0)
        options.push_back(kSaddleStaple);
    return options;
}

std::vector<CFoldOption> CQuarnCapabilities::GetFoldOptions(std::string configuration)
{
    std::vector<CFoldOption> options;
    uint32_t modules = 0;
    if (!TryFindQuarnModules(configuration, modules))
        return options;
    options.push_back(CFoldOption{0});
    if ((modules & FOLDER_W8) != 0)
        for (int32_t fold : kFolderFolds)
            options.push_back(CFoldOption{fold});
    if ((modules & SADDLE_STITCHER) != 0)
        options.push_back(CFoldOption{1});  // multi half-fold
    return options;
}

std::vector<CPunchOption> CQuarnCapabilities::GetPunchOptions(std::string configuration)
{
    std::vector<CPunchOption> options;
    uint32_t modules = 0;
    if (!TryFindQuarnModules(configuration, modules))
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

std::vector<CPerfectBindOption> CQuarnCapabilities::GetPerfectBindOptions(std::string configuration)
{
    std::vector<CPerfectBindOption> options;
    uint32_t modules = 0;
    if (!TryFindQuarnModules(configuration, modules))
        return options;
    options.push_back(CPerfectBindOption{0, 0});
    if ((modules & PERFECT_BINDER) != 0)
        options.insert(options.end(), std::begin(kBindings), std::end(kBindings));
    return options;
}

TrimmingCapabilities CQuarnCapabilities::GetTrimmingCapabilities(std::string configuration)
{
    return TrimmingServices::GetTrimmingCapabilities(configuration);
}

bool CQuarnCapabilities::IsTabDuplexAllowed()
{
    return false;
}

bool CQuarnCapabilities::IsOEMFinisher(std::string locationName)
{
    return GetModuleTypeForOutputLocation(locationName) == "OEM";
}
