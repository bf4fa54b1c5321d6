#include "MirelBlueCapabilities.h"

#include <iterator>

#include "MirelBlueCatalogData.h"     // generated from ../catalogs at build time
#include "MirelBlueConfigurations.h"  // generated from ../catalogs at build time

namespace
{

using namespace MirelBlueModules;
using Staple = CStapleCodes;
using Punch = CPunchCodes;
using Fold = CFoldCodes;
using Bind = CPerfectBindCodes;

std::vector<TrimmingRule> TrimmingRules()
{
    using L = TrimmingServices;
    // Matches "InnerBookletTrimmerQ7": the inner trimmer trims at the saddle tray.
    const TrimmingCapabilities innerTrimmer = {1, 0, L::MillimetreLimits(-1.0, -1.0, -1.0, 2.0),
                                               L::MillimetreLimits(-1.0, -1.0, -1.0, 20.0),
                                               L::MillimetreLimits(-1.0, -1.0, -1.0, -1.0)};
    return {
        {{"TrimmerQ7"}, innerTrimmer},
        {{"PerfectBinderN3"}, L::BinderTrimming()},
        {{"PerfectBinderL4"}, L::BinderTrimming()},
    };
}

CFamilyTables MakeTables()
{
    CFamilyTables t;
    t.engine = "MirelBlue";
    t.defaultConfiguration =
        "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4";
    t.engineLimits = PaperSizeLimits{1397.0, 3302.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM};
    t.tabDuplexAllowed = false;
    // The engine with exactly one of the copy tray, the booklet finisher and
    // the staple finisher; with a finisher, the folder, the optional punch
    // unit with one of its kits and PuncherL4 each present or not, and the
    // inner trimmer with the booklet finisher only; nothing beside the copy
    // tray.
    t.configurationsBegin = std::begin(MirelBlueConfigurations);
    t.configurationsEnd = std::end(MirelBlueConfigurations);
    t.listCatalogs = MirelBlueCatalogData::ListCatalogs;

    // Every module name the family knows, in byte order of the names; eleven
    // of them occur in no configuration.
    t.modules = {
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
    // The printer reports the booklet finisher as "StapleFinisher", without
    // an accessory code, and the staple finisher under its own name.
    t.deviceCodes = {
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
    // Both finishers take the optional punch unit with each kit; only the
    // booklet finisher takes the inner trimmer.
    t.finishers = {
        {"BookletFinisherQ7",
         {},
         {"OptionalPuncher$OptionalPuncherNX7", "OptionalPuncher$OptionalPuncherNY7",
          "OptionalPuncher$OptionalPuncherNZ7", "OptionalPuncher$OptionalPuncherNH7", "InnerBookletTrimmerQ7",
          "OptionalPuncher$OptionalPuncherNX7$InnerBookletTrimmerQ7",
          "OptionalPuncher$OptionalPuncherNY7$InnerBookletTrimmerQ7",
          "OptionalPuncher$OptionalPuncherNZ7$InnerBookletTrimmerQ7",
          "OptionalPuncher$OptionalPuncherNH7$InnerBookletTrimmerQ7"}},
        {"CopyTray", {}, {}},
        {"FolderY9", {}, {}},
        {"PuncherL4", {}, {}},
        {"StapleFinisherQ7",
         {},
         {"OptionalPuncher$OptionalPuncherNX7", "OptionalPuncher$OptionalPuncherNY7",
          "OptionalPuncher$OptionalPuncherNZ7", "OptionalPuncher$OptionalPuncherNH7"}},
    };
    // The saddle tray bears the booklet finisher's name and the saddle
    // stitcher's type, and no configuration lists it.
    t.locations = {
        {"StapleFinisherQ7_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", StapleFinisherQ7},
        {"StapleFinisherQ7_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", StapleFinisherQ7},
        {"StapleFinisherQ7_SampleTray", false, "StackerStapler_SampleTray", "BASICFINISHER", StapleFinisherQ7},
        {"BookletFinisherQ7_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", BookletFinisherQ7},
        {"BookletFinisherQ7_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", BookletFinisherQ7},
        {"BookletFinisherQ7_SampleTray", false, "StackerStapler_SampleTray", "BASICFINISHER", BookletFinisherQ7},
        {"BookletFinisherQ7_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", 0},
        {"FolderY9_Tray", true, "Folder_Tray", "PUNCHERFOLDER", FolderY9},
        {"CopyTray_Tray", false, "CopyTray_Tray", "BASICFINISHER", CopyTray},
    };
    // Neither finisher offers a booklet or saddle row.
    t.staples = {
        {0, {{Staple::STAPLEKIND_NONE, Staple::STAPLEPOSITION_NONE, 0}}},
        {BookletFinisherQ7 | StapleFinisherQ7, CFamilyTables::EdgeAndCornerStaples()},
    };
    t.folds = {
        {0, {{Fold::FOLD_NONE}}},
        {FolderY9, CFamilyTables::FolderFolds()},
    };
    // One kit at most; PuncherL4's "n" holes follow last.
    t.punches = {
        {0, {{Punch::PUNCHKIND_NONE, Punch::PUNCHPOSITION_NONE}}},
        {OptionalPuncherNX7, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES})},
        {OptionalPuncherNY7, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_3_HOLES})},
        {OptionalPuncherNZ7, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_4_HOLES})},
        {OptionalPuncherNH7, CFamilyTables::Punches({Punch::PUNCHKIND_4_HOLES})},
        {PuncherL4, CFamilyTables::Punches({Punch::PUNCHKIND_STANDARD})},
    };
    t.bindings = {{0, {{Bind::PERFECTBIND_OFF, Bind::PERFECTBINDLOCATION_NONE}}}};
    t.trimming = TrimmingRules();
    return t;
}

}  // namespace

CMirelBlueCapabilities::CMirelBlueCapabilities() = default;

CMirelBlueCapabilities::~CMirelBlueCapabilities() = default;

const CFamilyTables& CMirelBlueCapabilities::Tables() const
{
    static const CFamilyTables tables = MakeTables();
    return tables;
}
