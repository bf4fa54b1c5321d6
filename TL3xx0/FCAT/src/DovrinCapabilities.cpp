/*
 * Describes one printer family entirely as data: its modules, valid configurations, output trays
 * and finishing choices. MakeTables fills a CFamilyTables once, and Tables() returns that same
 * object on each call. The rows for trays, staples, folds, punches and bindings carry a mask of
 * module bits from DovrinModules, while modules, device codes and finishers go by name, so a
 * change to a module has to be carried through both kinds of table.
 */
#include "DovrinCapabilities.h"

#include <iterator>

#include "DovrinCatalogData.h"     // generated from ../catalogs at build time
#include "DovrinConfigurations.h"  // generated from ../catalogs at build time

namespace
{

using namespace DovrinModules;
using Staple = CStapleCodes;
using Punch = CPunchCodes;
using Fold = CFoldCodes;
using Bind = CPerfectBindCodes;

CFamilyTables MakeTables()
{
    CFamilyTables t;
    t.engine = "Dovrin";
    // The identifier is the module names joined by "$" in byte order ("HCS2_3" before "Holmire",
    // as C sorts before o). TryGetDovrinCatalog compares keys whole, so the same modules in
    // another order would find nothing.
    t.defaultConfiguration = "Dovrin$Finisher$HCS2_1$HCS2_2$HCS2_3$Holmire$Puncher_Punchkit_ROW$StackerStapler";
    // In tenths of a millimetre: 2030.0 is 203 mm and 1778.0 is 177.8 mm.
    t.engineLimits = PaperSizeLimits{2030.0, 3200.0, 1778.0, 4880.0, PAPERSIZEUNIT_TENTH_MM};
    t.tabDuplexAllowed = true;
    // The engine, at most one of ExternalFinisher and StackerStapler,
    // Finisher or not, one to three HCS2 stackers in order, and no punch
    // unit or one with exactly one of its own kits.
    t.configurationsBegin = std::begin(DovrinConfigurations);
    t.configurationsEnd = std::end(DovrinConfigurations);
    t.listCatalogs = DovrinCatalogData::ListCatalogs;

    // Every module name the family knows, in byte order of the names.
    t.modules = {
        {"CoolUnit", "COOLUNIT", 200, false},
        {"Dovrin", "ENGINE", 100, false},
        {"ExternalFinisher", "OEM", 900, false},
        {"Finisher", "BASICFINISHER", 800, false},
        {"HCS1_1", "STACKER", 700, false},
        {"HCS1_2", "STACKER", 701, false},
        {"HCS1_3", "STACKER", 702, false},
        {"HCS2_1", "STACKER", 700, false},
        {"HCS2_2", "STACKER", 701, false},
        {"HCS2_3", "STACKER", 702, false},
        {"Holmire", "PUNCHER", 500, true},
        {"InputInterface", "INPUT_INTERFACE", 50, false},
        {"OPIM1", "PIM", 3, false},
        {"OPIM2", "PIM", 2, false},
        {"OPIM3", "PIM", 1, false},
        {"PIM1", "PIM", 3, false},
        {"PIM2", "PIM", 2, false},
        {"PIM3", "PIM", 1, false},
        {"PostFuser_1", "POSTFUSER", 300, false},
        {"PostFuser_2", "POSTFUSER", 301, false},
        {"PuncherFolder", "PUNCHERFOLDER", 600, true},
        {"PuncherFolder_Punchkit_ROW", "PUNCHKIT", 401, false},
        {"PuncherFolder_Punchkit_US", "PUNCHKIT", 401, false},
        {"Puncher_Punchkit_ROW", "PUNCHKIT", 400, false},
        {"Puncher_Punchkit_US", "PUNCHKIT", 400, false},
        {"RollFeeder", "PIM", 0, false},
        {"StackerStapler", "BASICFINISHER", 801, false},
    };
    // The HCS codes stand for the HCS2 stackers, so no code leads to an HCS1 module. Each punch
    // unit has two kit codes, the one ending in U being the US kit.
    t.deviceCodes = {
        {"OEM", "ExternalFinisher"},
        {"FIN", "Finisher"},
        {"HCS_1", "HCS2_1"},
        {"HCS_2", "HCS2_2"},
        {"HCS_3", "HCS2_3"},
        {"HM", "Holmire"},
        {"PF", "PuncherFolder"},
        {"PFK", "PuncherFolder_Punchkit_ROW"},
        {"PFKU", "PuncherFolder_Punchkit_US"},
        {"PK", "Puncher_Punchkit_ROW"},
        {"PKU", "Puncher_Punchkit_US"},
        {"SS", "StackerStapler"},
    };
    // The second field holds the units that may follow the first, as HCS2_2 and HCS2_3 follow
    // HCS2_1. The third holds alternative kits, of which an installed punch unit has exactly one.
    t.finishers = {
        {"ExternalFinisher", {}, {}},
        {"Finisher", {}, {}},
        {"HCS2_1", {"HCS2_2", "HCS2_3"}, {}},
        {"PuncherFolder", {}, {"PuncherFolder_Punchkit_ROW", "PuncherFolder_Punchkit_US"}},
        {"StackerStapler", {}, {}},
        {"Holmire", {}, {"Puncher_Punchkit_ROW", "Puncher_Punchkit_US"}},
    };
    // Any one module of a row's mask is enough for its tray. Mask 0 matches no module: such a tray
    // is known by name but not listed, so the HCS1 trays do not clash with the HCS2 trays that
    // bear the same LargeCapacity names.
    t.locations = {
        // The external finisher delivers through the finisher's trays as well.
        {"Finisher_UpperOutputBin", false, "Top", "BASICFINISHER", Finisher | ExternalFinisher},
        {"Finisher_BasicBin", true, "Finisher", "BASICFINISHER", Finisher | ExternalFinisher},
        {"StackerStapler_MainTray", true, "StackerStapler", "BASICFINISHER", StackerStapler},
        {"StackerStapler_TopTray", false, "StackerTray", "BASICFINISHER", StackerStapler},
        {"HCS1_1_Tray", true, "LargeCapacity-1", "STACKER", 0},
        {"HCS1_2_Tray", true, "LargeCapacity-2", "STACKER", 0},
        {"HCS1_3_Tray", true, "LargeCapacity-3", "STACKER", 0},
        {"HCS2_1_Tray", true, "LargeCapacity-1", "STACKER", HCS2_1},
        {"HCS2_2_Tray", true, "LargeCapacity-2", "STACKER", HCS2_2},
        {"HCS2_3_Tray", true, "LargeCapacity-3", "STACKER", HCS2_3},
        {"Dovrin_ErrorBin", false, "ErrorBin", "ENGINE", 0},
        {"ExternalFinisher_Tray", true, "ExternalFinisher", "OEM", ExternalFinisher},
    };
    // Here, and in the folds, punches and bindings below, mask 0 means that the row needs no
    // module, unlike in the trays above, so "none" is a choice without a finisher too.
    t.staples = {
        {0, {{Staple::STAPLEKIND_NONE, Staple::STAPLEPOSITION_NONE, 0}}},
        {Finisher | ExternalFinisher | StackerStapler, CFamilyTables::EdgeAndCornerStaples()},
    };
    t.folds = {
        {0, {{Fold::FOLD_NONE}}},
        {PuncherFolder, {{Fold::FOLD_Z_FOLD}, {Fold::FOLD_HALF_FOLD}}},
    };
    // A kit comes only with its own punch unit, so each kit stands for both.
    t.punches = {
        {0, {{Punch::PUNCHKIND_NONE, Punch::PUNCHPOSITION_NONE}}},
        {PuncherFolder_Punchkit_ROW, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_4_HOLES})},
        {PuncherFolder_Punchkit_US, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_3_HOLES})},
        {Puncher_Punchkit_ROW | Puncher_Punchkit_US, CFamilyTables::Punches({Punch::PUNCHKIND_STANDARD})},
    };
    // No module of the family binds, so off is the sole choice.
    t.bindings = {{0, {{Bind::PERFECTBIND_OFF, Bind::PERFECTBINDLOCATION_NONE}}}};
    t.trimming = TrimmingServices::SaddleLineRules();
    return t;
}

}  // namespace

CDovrinCapabilities::CDovrinCapabilities() = default;

CDovrinCapabilities::~CDovrinCapabilities() = default;

const CFamilyTables& CDovrinCapabilities::Tables() const
{
    // Built on the first call and, being a function-local static, only once even when several
    // threads arrive together. References to it stay valid until the program exits.
    static const CFamilyTables tables = MakeTables();
    return tables;
}
