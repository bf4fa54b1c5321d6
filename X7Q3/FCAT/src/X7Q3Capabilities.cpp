#include "X7Q3Capabilities.h"

#include <iterator>

#include "X7Q3CatalogData.h"     // generated from ../catalogs at build time
#include "X7Q3Configurations.h"  // generated from ../catalogs at build time

namespace
{

using namespace X7Q3Modules;
using Staple = CStapleCodes;
using Punch = CPunchCodes;
using Fold = CFoldCodes;
using Bind = CPerfectBindCodes;

std::vector<TrimmingRule> TrimmingRules()
{
    using L = TrimmingServices;
    const TrimmingCapabilities saddleLine = {1, 1, L::MillimetreLimits(-1.0, -1.0, -1.0, 2.0),
                                             L::MillimetreLimits(-1.0, -1.0, -1.0, 20.0),
                                             L::MillimetreLimits(-1.0, -1.0, -1.0, -1.0)};
    // TrimmerH6 without TrimmerQ7 or the binder trims nothing here, although
    // the catalogs offer one-side trimming at the saddle tray.
    return {
        {{"PerfectBinderH6"}, saddleLine},
        {{"TrimmerQ7", "TrimmerH6"}, saddleLine},
        {{"PerfectBinderN3"}, L::BinderTrimming()},
        {{"PerfectBinderL4"}, L::BinderTrimming()},
    };
}

CFamilyTables MakeTables()
{
    CFamilyTables t;
    t.engine = "X7Q3";
    t.defaultConfiguration =
        "FolderW8$OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher$PerfectBinderH6$"
        "PuncherN3$StackerHCS3_1$StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3";
    t.engineLimits = PaperSizeLimits{1000.0, 3302.0, 1480.0, 6300.0, PAPERSIZEUNIT_TENTH_MM};
    t.tabDuplexAllowed = false;
    // The engine with the copy tray alone; or the HCS3 stacker with any of
    // the external finisher, the binder and PuncherN3; or the Z3
    // stacker-stapler with or without its saddle stitcher and with no
    // optional punch unit or the L4 unit with one Ext kit; or the QZ
    // stacker-stapler with any of the HCS3 stacker and the binder, at most
    // one of the folder and the external finisher (which needs the stacker),
    // with or without PuncherN3, no optional punch unit or the unit with one
    // M kit, and nothing, the saddle stitcher, it with TrimmerH6, or it with
    // both trimmers.
    t.configurationsBegin = std::begin(X7Q3Configurations);
    t.configurationsEnd = std::end(X7Q3Configurations);
    t.listCatalogs = X7Q3CatalogData::ListCatalogs;

    // Every module name the family knows, in byte order of the names. The
    // first eight in no configuration are modules the family knows by name
    // only.
    t.modules = {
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
    // "Puncher" gives "OptionalPuncher"; the row of "OptionalPuncherL4"
    // serves the other way only.
    t.deviceCodes = {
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
    // Each stacker-stapler comes with its own punch unit and kits and its
    // own saddle stitcher.
    t.finishers = {
        {"CopyTray", {}, {}},
        {"ExternalFinisher", {}, {}},
        {"FolderW8", {}, {}},
        {"PerfectBinderH6", {}, {}},
        {"PuncherN3", {}, {}},
        {"StackerHCS3_1", {}, {}},
        {"StackerStaplerQZ",
         {},
         {"OptionalPuncher$OptionalPuncherMJ5", "OptionalPuncher$OptionalPuncherMF5",
          "OptionalPuncher$OptionalPuncherMG5", "OptionalSaddleStitcher",
          "OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher",
          "OptionalPuncher$OptionalPuncherMF5$OptionalSaddleStitcher",
          "OptionalPuncher$OptionalPuncherMG5$OptionalSaddleStitcher"}},
        {"StackerStaplerZ3",
         {},
         {"OptionalPuncherExt23H$OptionalPuncherL4", "OptionalPuncherExt2H$OptionalPuncherL4",
          "OptionalPuncherExtF24H$OptionalPuncherL4", "OptionalPuncherExtS4H$OptionalPuncherL4",
          "OptionalSaddleStitcherZ3", "OptionalPuncherExt23H$OptionalPuncherL4$OptionalSaddleStitcherZ3",
          "OptionalPuncherExt2H$OptionalPuncherL4$OptionalSaddleStitcherZ3",
          "OptionalPuncherExtF24H$OptionalPuncherL4$OptionalSaddleStitcherZ3",
          "OptionalPuncherExtS4H$OptionalPuncherL4$OptionalSaddleStitcherZ3"}},
        {"TrimmerQ7", {}, {}},
        {"TrimmerH6", {}, {}},
    };
    // Each saddle tray comes with its saddle stitcher, which comes only with
    // its own stacker-stapler.
    t.locations = {
        {"StackerStaplerQZ_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", StackerStaplerQZ},
        {"StackerStaplerQZ_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", StackerStaplerQZ},
        {"StackerStaplerQZ_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", OptionalSaddleStitcher},
        {"StackerStaplerZ3_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", StackerStaplerZ3},
        {"StackerStaplerZ3_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", StackerStaplerZ3},
        {"StackerStaplerZ3_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", OptionalSaddleStitcherZ3},
        {"ExternalFinisher_Tray", false, "ExternalFinisher", "OEM", ExternalFinisher},
        {"FolderW8_Tray", false, "Folder_Tray", "PUNCHERFOLDER", FolderW8},
        {"StackerHCS3_1_TopTray", false, "StackerHCS_1_TopTray", "STACKER", StackerHCS3_1},
        {"StackerHCS3_1_MainTray", true, "StackerHCS_1_MainTray", "STACKER", StackerHCS3_1},
        {"PerfectBinderH6_Tray", false, "PerfectBinder_Tray", "PERFECTBINDER", PerfectBinderH6},
        {"CopyTray_Tray", false, "CopyTray_Tray", "BASICFINISHER", CopyTray},
    };
    // The pressed saddle stitch first.
    t.staples = {
        {0, {{Staple::STAPLEKIND_NONE, Staple::STAPLEPOSITION_NONE, 0}}},
        {StackerStaplerQZ | StackerStaplerZ3, CFamilyTables::EdgeAndCornerStaples()},
        {OptionalSaddleStitcher | OptionalSaddleStitcherZ3,
         {{Staple::STAPLEKIND_TWO, Staple::STAPLEPOSITION_SADDLE, 1},
          {Staple::STAPLEKIND_TWO, Staple::STAPLEPOSITION_SADDLE, 0}}},
    };
    t.folds = {
        {0, {{Fold::FOLD_NONE}}},
        {FolderW8, CFamilyTables::FolderFolds()},
        {OptionalSaddleStitcher | OptionalSaddleStitcherZ3, {{Fold::FOLD_MULTI_HALF_FOLD}}},
    };
    // One kit at most, its hole counts ascending; PuncherN3's "n" holes follow
    // last.
    t.punches = {
        {0, {{Punch::PUNCHKIND_NONE, Punch::PUNCHPOSITION_NONE}}},
        {OptionalPuncherMJ5 | OptionalPuncherExt23H,
         CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_3_HOLES})},
        {OptionalPuncherMF5 | OptionalPuncherExtF24H,
         CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_4_HOLES})},
        {OptionalPuncherMG5 | OptionalPuncherExtS4H, CFamilyTables::Punches({Punch::PUNCHKIND_4_HOLES})},
        {OptionalPuncherExt2H, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES})},
        {PuncherN3, CFamilyTables::Punches({Punch::PUNCHKIND_STANDARD})},
    };
    t.bindings = {
        {0, {{Bind::PERFECTBIND_OFF, Bind::PERFECTBINDLOCATION_NONE}}},
        {PerfectBinderH6, CFamilyTables::EdgeBindings()},
    };
    t.trimming = TrimmingRules();
    return t;
}

}  // namespace

CX7Q3Capabilities::CX7Q3Capabilities() = default;

CX7Q3Capabilities::~CX7Q3Capabilities() = default;

const CFamilyTables& CX7Q3Capabilities::Tables() const
{
    static const CFamilyTables tables = MakeTables();
    return tables;
}
