#include "MirelOrangeCapabilities.h"

#include <iterator>

#include "MirelOrangeCatalogData.h"     // generated from ../catalogs at build time
#include "MirelOrangeConfigurations.h"  // generated from ../catalogs at build time

namespace
{

using namespace MirelOrangeModules;
using Staple = CStapleCodes;
using Punch = CPunchCodes;
using Fold = CFoldCodes;
using Bind = CPerfectBindCodes;

CFamilyTables MakeTables()
{
    CFamilyTables t;
    t.engine = "MirelOrange";
    t.defaultConfiguration =
        "MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$"
        "PuncherN3$StackerL4_1$StackerL4_2$StackerStaplerQR$TrimmerH6$TrimmerQ7";
    t.engineLimits = PaperSizeLimits{1397.0, 3302.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM};
    t.tabDuplexAllowed = false;
    // The engine with one choice of each group (stacker-stapler: none, alone
    // or with the saddle stitcher; optional punch unit: none or with one kit;
    // stackers: none, one or two of one kind; external finisher; perfect
    // binder; trimmers: none, H6 or H6 with Q7; PuncherN3), where the
    // optional punch unit needs the stacker-stapler, the stacker-stapler or a
    // stacker is installed, the external finisher stands only with HCS3
    // stackers and never with the binder, and trimmers need the saddle
    // stitcher.
    t.configurationsBegin = std::begin(MirelOrangeConfigurations);
    t.configurationsEnd = std::end(MirelOrangeConfigurations);
    t.listCatalogs = MirelOrangeCatalogData::ListCatalogs;

    // Every module name the family knows, in byte order of the names; eleven
    // of them occur in no configuration.
    t.modules = {
        {"ADF", "PIM", 99, false},
        {"BufferUnit", "PIM", 2, false},
        {"CatchTray", "BASICFINISHER", 101, false},
        {"ExternalFinisher", "OEM", 505, false},
        {"InserterL4", "POST_INSERTER", 1000, false},
        {"InterfaceUnitQ7", "RELAYUNIT", 400, false},
        {"InternalPIM", "PIM", 3, false},
        {"MirelOrange", "ENGINE", 100, false},
        {"OptionalPuncher", "PUNCHER", 301, true},
        {"OptionalPuncherNK7", "PUNCHKIT", 700, false},
        {"OptionalPuncherNP7", "PUNCHKIT", 700, false},
        {"OptionalPuncherNS7", "PUNCHKIT", 700, false},
        {"OptionalPuncherNV7", "PUNCHKIT", 700, false},
        {"OptionalSaddleStitcher", "SADDLESTITCHER", 1100, false},
        {"PODDeckLightQG1", "PIM", 1, false},
        {"PODDeckQ7_1", "PIM", 1, false},
        {"PODDeckQ7_2", "PIM", 0, false},
        {"PerfectBinderN3", "PERFECTBINDER", 600, false},
        {"PuncherN3", "PUNCHER", 300, false},
        {"Scanner", "SCANNER", 200, false},
        {"StackByPassQ7", "PIM", 2, false},
        {"StackerHCS3_1", "STACKER", 503, false},
        {"StackerHCS3_2", "STACKER", 504, false},
        {"StackerL4_1", "STACKER", 500, false},
        {"StackerL4_2", "STACKER", 501, false},
        {"StackerStaplerQR", "BASICFINISHER", 800, false},
        {"TrimmerH6", "TRIMMER", 900, false},
        {"TrimmerQ7", "TRIMMER", 901, false},
    };
    t.deviceCodes = {
        {"ExternalFinisher", "ExternalFinisher"},
        {"Puncher", "OptionalPuncher"},
        {"PuncherNK7", "OptionalPuncherNK7"},
        {"PuncherNP7", "OptionalPuncherNP7"},
        {"PuncherNS7", "OptionalPuncherNS7"},
        {"PuncherNV7", "OptionalPuncherNV7"},
        {"SaddleStitcher", "OptionalSaddleStitcher"},
        {"PerfectBinderN3", "PerfectBinderN3"},
        {"PuncherN3", "PuncherN3"},
        {"StackerHCS3_1", "StackerHCS3_1"},
        {"StackerHCS3_2", "StackerHCS3_2"},
        {"StackerL4_1", "StackerL4_1"},
        {"StackerL4_2", "StackerL4_2"},
        {"StackerStaplerQR", "StackerStaplerQR"},
        {"TrimmerH6", "TrimmerH6"},
        {"TrimmerQ7", "TrimmerQ7"},
    };
    // The optional punch unit with one kit, and possibly the saddle stitcher,
    // are entries of their own here, not choices of the stacker-stapler.
    t.finishers = {
        {"ExternalFinisher", {}, {}},
        {"PerfectBinderN3", {}, {}},
        {"PuncherN3", {}, {}},
        {"StackerL4_1", {"StackerL4_2"}, {}},
        {"StackerHCS3_1", {"StackerHCS3_2"}, {}},
        {"StackerStaplerQR", {}, {}},
        {"OptionalPuncher$OptionalPuncherNK7", {}, {}},
        {"OptionalPuncher$OptionalPuncherNP7", {}, {}},
        {"OptionalPuncher$OptionalPuncherNS7", {}, {}},
        {"OptionalPuncher$OptionalPuncherNV7", {}, {}},
        {"OptionalSaddleStitcher", {}, {}},
        {"OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher", {}, {}},
        {"OptionalPuncher$OptionalPuncherNP7$OptionalSaddleStitcher", {}, {}},
        {"OptionalPuncher$OptionalPuncherNS7$OptionalSaddleStitcher", {}, {}},
        {"OptionalPuncher$OptionalPuncherNV7$OptionalSaddleStitcher", {}, {}},
        {"TrimmerQ7", {}, {}},
        {"TrimmerH6", {}, {}},
    };
    // The saddle tray bears the stacker-stapler's name but comes with the
    // saddle stitcher.
    t.locations = {
        {"StackerStaplerQR_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", StackerStaplerQR},
        {"StackerStaplerQR_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", StackerStaplerQR},
        {"StackerStaplerQR_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", OptionalSaddleStitcher},
        {"ExternalFinisher_Tray", true, "ExternalFinisher", "OEM", ExternalFinisher},
        {"StackerL4_1_TopTray", false, "Stacker_1_TopTray", "STACKER", StackerL4_1},
        {"StackerL4_1_StackTray", true, "Stacker_1_StackTray", "STACKER", StackerL4_1},
        {"StackerL4_2_TopTray", false, "Stacker_2_TopTray", "STACKER", StackerL4_2},
        {"StackerL4_2_StackTray", true, "Stacker_2_StackTray", "STACKER", StackerL4_2},
        {"StackerHCS3_1_TopTray", false, "StackerHCS_1_TopTray", "STACKER", StackerHCS3_1},
        {"StackerHCS3_1_MainTray", true, "StackerHCS_1_MainTray", "STACKER", StackerHCS3_1},
        {"StackerHCS3_2_TopTray", false, "StackerHCS_2_TopTray", "STACKER", StackerHCS3_2},
        {"StackerHCS3_2_MainTray", true, "StackerHCS_2_MainTray", "STACKER", StackerHCS3_2},
        {"PerfectBinderN3_Tray", false, "PerfectBinder_Tray", "PERFECTBINDER", PerfectBinderN3},
        {"CatchTray_Tray", false, "CopyTray_Tray", "BASICFINISHER", 0},
    };
    // On the fold, with the saddle press first.
    t.staples = {
        {0, {{Staple::STAPLEKIND_NONE, Staple::STAPLEPOSITION_NONE, 0}}},
        {StackerStaplerQR, CFamilyTables::EdgeAndCornerStaples()},
        {OptionalSaddleStitcher,
         {{Staple::STAPLEKIND_TWO, Staple::STAPLEPOSITION_SADDLE, 1},
          {Staple::STAPLEKIND_TWO, Staple::STAPLEPOSITION_SADDLE, 0}}},
    };
    t.folds = {
        {0, {{Fold::FOLD_NONE}}},
        {OptionalSaddleStitcher, {{Fold::FOLD_MULTI_HALF_FOLD}}},
    };
    // One kit at most; PuncherN3's "n" holes follow last.
    t.punches = {
        {0, {{Punch::PUNCHKIND_NONE, Punch::PUNCHPOSITION_NONE}}},
        {OptionalPuncherNK7, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES})},
        {OptionalPuncherNP7, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_3_HOLES})},
        {OptionalPuncherNS7, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_4_HOLES})},
        {OptionalPuncherNV7, CFamilyTables::Punches({Punch::PUNCHKIND_4_HOLES})},
        {PuncherN3, CFamilyTables::Punches({Punch::PUNCHKIND_STANDARD})},
    };
    t.bindings = {
        {0, {{Bind::PERFECTBIND_OFF, Bind::PERFECTBINDLOCATION_NONE}}},
        {PerfectBinderN3, CFamilyTables::EdgeBindings()},
    };
    t.trimming = TrimmingServices::SaddleLineRules();
    return t;
}

}  // namespace

CMirelOrangeCapabilities::CMirelOrangeCapabilities() = default;

CMirelOrangeCapabilities::~CMirelOrangeCapabilities() = default;

const CFamilyTables& CMirelOrangeCapabilities::Tables() const
{
    static const CFamilyTables tables = MakeTables();
    return tables;
}
