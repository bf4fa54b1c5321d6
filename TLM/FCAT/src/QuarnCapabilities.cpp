#include "QuarnCapabilities.h"

#include <iterator>

#include "QuarnCatalogData.h"     // generated from ../catalogs at build time
#include "QuarnConfigurations.h"  // generated from ../catalogs at build time

namespace
{

using namespace QuarnModules;
using Staple = CStapleCodes;
using Punch = CPunchCodes;
using Fold = CFoldCodes;
using Bind = CPerfectBindCodes;

CFamilyTables MakeTables()
{
    CFamilyTables t;
    t.engine = "Quarn";
    t.defaultConfiguration =
        "ExternalFinisher$FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$"
        "QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM$TrimmerH6$TrimmerQ7";
    t.engineLimits = PaperSizeLimits{1397.0, 3200.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM};
    t.tabDuplexAllowed = false;
    // The engine with one stacking choice (none; one or two HCS3 stackers,
    // each also with the external finisher; one or two J2 stackers),
    // optionally the stacker-stapler with its punch unit (none, or the
    // optional puncher with one kit), its saddle line (none; the saddle
    // stitcher; with TrimmerH6; with both trimmers), the folder and the
    // binder, and optionally PuncherN3; the stacker-stapler or a stacker is
    // installed.
    t.configurationsBegin = std::begin(QuarnConfigurations);
    t.configurationsEnd = std::end(QuarnConfigurations);
    t.listCatalogs = QuarnCatalogData::ListCatalogs;

    // Every module name the family knows, in ascending order code, ties in
    // byte order of the name; eighteen of them occur in no configuration.
    t.modules = {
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
    // The modules a printer reports, engine excepted. The QW stacker-stapler
    // and punch unit have no configurations or catalogs of their own, so
    // their codes stand for the QM modules.
    t.deviceCodes = {
        {"QMPuncher", "QMOptionalPuncher"},
        {"QWPuncher", "QMOptionalPuncher"},
        {"PuncherNK7", "QMOptionalPuncherNK7"},
        {"PuncherNP7", "QMOptionalPuncherNP7"},
        {"PuncherNS7", "QMOptionalPuncherNS7"},
        {"PuncherNV7", "QMOptionalPuncherNV7"},
        {"SaddleStitcherL4", "QMOptionalSaddleStitcherL4"},
        {"ExternalFinisher", "ExternalFinisher"},
        {"FolderW8", "FolderW8"},
        {"PerfectBinderL4", "PerfectBinderL4"},
        {"PuncherN3", "PuncherN3"},
        {"StackerJ2_1", "StackerJ2_1"},
        {"StackerJ2_2", "StackerJ2_2"},
        {"StackerHCS3_1", "StackerHCS3_1"},
        {"StackerHCS3_2", "StackerHCS3_2"},
        {"StackerStaplerQM", "StackerStaplerQM"},
        {"StackerStaplerQW", "StackerStaplerQM"},
        {"TrimmerQ7", "TrimmerQ7"},
        {"TrimmerH6", "TrimmerH6"},
    };
    // The stacker-stapler comes with its punch unit and one kit, the saddle
    // stitcher, or both, each as one choice of the configuration pane.
    t.finishers = {
        {"ExternalFinisher", {}, {}},
        {"FolderW8", {}, {}},
        {"PerfectBinderL4", {}, {}},
        {"PuncherN3", {}, {}},
        {"StackerJ2_1", {"StackerJ2_2"}, {}},
        {"StackerHCS3_1", {"StackerHCS3_2"}, {}},
        {"StackerStaplerQM",
         {},
         {"QMOptionalPuncher$QMOptionalPuncherNK7", "QMOptionalPuncher$QMOptionalPuncherNP7",
          "QMOptionalPuncher$QMOptionalPuncherNS7", "QMOptionalPuncher$QMOptionalPuncherNV7",
          "QMOptionalSaddleStitcherL4", "QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalSaddleStitcherL4",
          "QMOptionalPuncher$QMOptionalPuncherNP7$QMOptionalSaddleStitcherL4",
          "QMOptionalPuncher$QMOptionalPuncherNS7$QMOptionalSaddleStitcherL4",
          "QMOptionalPuncher$QMOptionalPuncherNV7$QMOptionalSaddleStitcherL4"}},
        {"TrimmerQ7", {}, {}},
        {"TrimmerH6", {}, {}},
    };
    // The saddle tray bears the stacker-stapler's name but comes with the
    // saddle stitcher; the QW stacker-stapler's trays are known but never
    // listed.
    t.locations = {
        {"StackerStaplerQM_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", StackerStaplerQM},
        {"StackerStaplerQM_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", StackerStaplerQM},
        {"StackerStaplerQM_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER",
         QMOptionalSaddleStitcherL4},
        {"StackerStaplerQW_UpperTray", true, "StackerStapler_UpperTray", "BASICFINISHER", 0},
        {"StackerStaplerQW_LowerTray", true, "StackerStapler_LowerTray", "BASICFINISHER", 0},
        {"StackerStaplerQW_SaddleTray", false, "StackerStapler_SaddleTray", "SADDLESTITCHER", 0},
        {"ExternalFinisher_Tray", true, "ExternalFinisher", "OEM", ExternalFinisher},
        {"FolderW8_Tray", false, "Folder_Tray", "PUNCHERFOLDER", FolderW8},
        {"StackerJ2_1_TopTray", true, "Stacker_1_TopTray", "STACKER", StackerJ2_1},
        {"StackerJ2_1_StackTray1", true, "Stacker_1_StackTray1", "STACKER", StackerJ2_1},
        {"StackerJ2_1_StackTray2", true, "Stacker_1_StackTray2", "STACKER", StackerJ2_1},
        {"StackerJ2_2_TopTray", true, "Stacker_2_TopTray", "STACKER", StackerJ2_2},
        {"StackerJ2_2_StackTray1", true, "Stacker_2_StackTray1", "STACKER", StackerJ2_2},
        {"StackerJ2_2_StackTray2", true, "Stacker_2_StackTray2", "STACKER", StackerJ2_2},
        {"StackerHCS3_1_TopTray", false, "StackerHCS_1_TopTray", "STACKER", StackerHCS3_1},
        {"StackerHCS3_1_MainTray", true, "StackerHCS_1_MainTray", "STACKER", StackerHCS3_1},
        {"StackerHCS3_2_TopTray", false, "StackerHCS_2_TopTray", "STACKER", StackerHCS3_2},
        {"StackerHCS3_2_MainTray", true, "StackerHCS_2_MainTray", "STACKER", StackerHCS3_2},
        {"PerfectBinderL4_Tray", false, "PerfectBinder_Tray", "PERFECTBINDER", PerfectBinderL4},
    };
    // The family's saddle stitcher has no saddle press.
    t.staples = {
        {0, {{Staple::STAPLEKIND_NONE, Staple::STAPLEPOSITION_NONE, 0}}},
        {StackerStaplerQM, CFamilyTables::EdgeAndCornerStaples()},
        {QMOptionalSaddleStitcherL4, {{Staple::STAPLEKIND_TWO, Staple::STAPLEPOSITION_SADDLE, 0}}},
    };
    t.folds = {
        {0, {{Fold::FOLD_NONE}}},
        {FolderW8, CFamilyTables::FolderFolds()},
        {QMOptionalSaddleStitcherL4, {{Fold::FOLD_MULTI_HALF_FOLD}}},
    };
    // One kit at most; PuncherN3's "n" holes follow last.
    t.punches = {
        {0, {{Punch::PUNCHKIND_NONE, Punch::PUNCHPOSITION_NONE}}},
        {QMOptionalPuncherNK7, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES})},
        {QMOptionalPuncherNP7, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_3_HOLES})},
        {QMOptionalPuncherNS7, CFamilyTables::Punches({Punch::PUNCHKIND_2_HOLES, Punch::PUNCHKIND_4_HOLES})},
        {QMOptionalPuncherNV7, CFamilyTables::Punches({Punch::PUNCHKIND_4_HOLES})},
        {PuncherN3, CFamilyTables::Punches({Punch::PUNCHKIND_STANDARD})},
    };
    t.bindings = {
        {0, {{Bind::PERFECTBIND_OFF, Bind::PERFECTBINDLOCATION_NONE}}},
        {PerfectBinderL4, CFamilyTables::EdgeBindings()},
    };
    t.trimming = TrimmingServices::SaddleLineRules();
    return t;
}

}  // namespace

CQuarnCapabilities::CQuarnCapabilities() = default;

CQuarnCapabilities::~CQuarnCapabilities() = default;

const CFamilyTables& CQuarnCapabilities::Tables() const
{
    static const CFamilyTables tables = MakeTables();
    return tables;
}
