/*
 * Maps a Mirel Blue configuration identifier, module names joined by '$', to the bit mask of its
 * optional modules. The rows sit in one table built at compile time, so nothing has to be set up
 * before the first call and concurrent readers need no lock. TryFindMirelBlueModules bisects that
 * table, which is why its order and uniqueness are asserted during the build; the Begin and End
 * functions expose the same rows for walking. The default identifier is a separate literal that
 * has to stay equal to one of the rows.
 */
#include "MirelBlueConfigurations.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

// Every Mirel Blue configuration: the engine with exactly one of the copy
// tray, the booklet finisher and the staple finisher; with a finisher, the
// folder, the optional punch unit with one of its kits and PuncherL4 each
// present or not, and the inner trimmer with the booklet finisher only;
// nothing beside the copy tray. Sorted by identifier in byte order, searched
// by bisection.
constexpr MirelBlueConfiguration kConfigurations[] = {
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER},
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNH7",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NH7},
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NH7 | PUNCHER_L4},
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NX7},
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NX7 | PUNCHER_L4},
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNY7",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NY7},
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NY7 | PUNCHER_L4},
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNZ7",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NZ7},
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNZ7$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NZ7 | PUNCHER_L4},
    {"BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | INNER_TRIMMER | PUNCHER_L4},
    {"BookletFinisherQ7$FolderY9$MirelBlue",
     BOOKLET_FINISHER | FOLDER_Y9},
    {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNH7",
     BOOKLET_FINISHER | FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NH7},
    {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NH7 | PUNCHER_L4},
    {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNX7",
     BOOKLET_FINISHER | FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NX7},
    {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NX7 | PUNCHER_L4},
    {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNY7",
     BOOKLET_FINISHER | FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NY7},
    {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NY7 | PUNCHER_L4},
    {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNZ7",
     BOOKLET_FINISHER | FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NZ7},
    {"BookletFinisherQ7$FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNZ7$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NZ7 | PUNCHER_L4},
    {"BookletFinisherQ7$FolderY9$MirelBlue$PuncherL4",
     BOOKLET_FINISHER | FOLDER_Y9 | PUNCHER_L4},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue",
     BOOKLET_FINISHER | INNER_TRIMMER},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNH7",
     BOOKLET_FINISHER | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NH7},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4",
     BOOKLET_FINISHER | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NH7 | PUNCHER_L4},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7",
     BOOKLET_FINISHER | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NX7},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4",
     BOOKLET_FINISHER | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NX7 | PUNCHER_L4},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNY7",
     BOOKLET_FINISHER | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NY7},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4",
     BOOKLET_FINISHER | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NY7 | PUNCHER_L4},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNZ7",
     BOOKLET_FINISHER | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NZ7},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNZ7$PuncherL4",
     BOOKLET_FINISHER | INNER_TRIMMER | OPTIONAL_PUNCHER | KIT_NZ7 | PUNCHER_L4},
    {"BookletFinisherQ7$InnerBookletTrimmerQ7$MirelBlue$PuncherL4",
     BOOKLET_FINISHER | INNER_TRIMMER | PUNCHER_L4},
    {"BookletFinisherQ7$MirelBlue",
     BOOKLET_FINISHER},
    {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNH7",
     BOOKLET_FINISHER | OPTIONAL_PUNCHER | KIT_NH7},
    {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4",
     BOOKLET_FINISHER | OPTIONAL_PUNCHER | KIT_NH7 | PUNCHER_L4},
    {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7",
     BOOKLET_FINISHER | OPTIONAL_PUNCHER | KIT_NX7},
    {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4",
     BOOKLET_FINISHER | OPTIONAL_PUNCHER | KIT_NX7 | PUNCHER_L4},
    {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNY7",
     BOOKLET_FINISHER | OPTIONAL_PUNCHER | KIT_NY7},
    {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4",
     BOOKLET_FINISHER | OPTIONAL_PUNCHER | KIT_NY7 | PUNCHER_L4},
    {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNZ7",
     BOOKLET_FINISHER | OPTIONAL_PUNCHER | KIT_NZ7},
    {"BookletFinisherQ7$MirelBlue$OptionalPuncher$OptionalPuncherNZ7$PuncherL4",
     BOOKLET_FINISHER | OPTIONAL_PUNCHER | KIT_NZ7 | PUNCHER_L4},
    {"BookletFinisherQ7$MirelBlue$PuncherL4",
     BOOKLET_FINISHER | PUNCHER_L4},
    {"CopyTray$MirelBlue",
     COPY_TRAY},
    {"FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4$StapleFinisherQ7",
     FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NH7 | PUNCHER_L4 | STAPLE_FINISHER},
    {"FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNH7$StapleFinisherQ7",
     FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NH7 | STAPLE_FINISHER},
    {"FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4$StapleFinisherQ7",
     FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NX7 | PUNCHER_L4 | STAPLE_FINISHER},
    {"FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNX7$StapleFinisherQ7",
     FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NX7 | STAPLE_FINISHER},
    {"FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4$StapleFinisherQ7",
     FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NY7 | PUNCHER_L4 | STAPLE_FINISHER},
    {"FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNY7$StapleFinisherQ7",
     FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NY7 | STAPLE_FINISHER},
    {"FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNZ7$PuncherL4$StapleFinisherQ7",
     FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NZ7 | PUNCHER_L4 | STAPLE_FINISHER},
    {"FolderY9$MirelBlue$OptionalPuncher$OptionalPuncherNZ7$StapleFinisherQ7",
     FOLDER_Y9 | OPTIONAL_PUNCHER | KIT_NZ7 | STAPLE_FINISHER},
    {"FolderY9$MirelBlue$PuncherL4$StapleFinisherQ7",
     FOLDER_Y9 | PUNCHER_L4 | STAPLE_FINISHER},
    {"FolderY9$MirelBlue$StapleFinisherQ7",
     FOLDER_Y9 | STAPLE_FINISHER},
    {"MirelBlue$OptionalPuncher$OptionalPuncherNH7$PuncherL4$StapleFinisherQ7",
     OPTIONAL_PUNCHER | KIT_NH7 | PUNCHER_L4 | STAPLE_FINISHER},
    {"MirelBlue$OptionalPuncher$OptionalPuncherNH7$StapleFinisherQ7",
     OPTIONAL_PUNCHER | KIT_NH7 | STAPLE_FINISHER},
    {"MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4$StapleFinisherQ7",
     OPTIONAL_PUNCHER | KIT_NX7 | PUNCHER_L4 | STAPLE_FINISHER},
    {"MirelBlue$OptionalPuncher$OptionalPuncherNX7$StapleFinisherQ7",
     OPTIONAL_PUNCHER | KIT_NX7 | STAPLE_FINISHER},
    {"MirelBlue$OptionalPuncher$OptionalPuncherNY7$PuncherL4$StapleFinisherQ7",
     OPTIONAL_PUNCHER | KIT_NY7 | PUNCHER_L4 | STAPLE_FINISHER},
    {"MirelBlue$OptionalPuncher$OptionalPuncherNY7$StapleFinisherQ7",
     OPTIONAL_PUNCHER | KIT_NY7 | STAPLE_FINISHER},
    {"MirelBlue$OptionalPuncher$OptionalPuncherNZ7$PuncherL4$StapleFinisherQ7",
     OPTIONAL_PUNCHER | KIT_NZ7 | PUNCHER_L4 | STAPLE_FINISHER},
    {"MirelBlue$OptionalPuncher$OptionalPuncherNZ7$StapleFinisherQ7",
     OPTIONAL_PUNCHER | KIT_NZ7 | STAPLE_FINISHER},
    {"MirelBlue$PuncherL4$StapleFinisherQ7",
     PUNCHER_L4 | STAPLE_FINISHER},
    {"MirelBlue$StapleFinisherQ7",
     STAPLE_FINISHER},
};

// Derived from the array, so adding or removing a row trips the assertion on 61 below until that
// number is changed too.
constexpr size_t kConfigurationCount = sizeof(kConfigurations) / sizeof(kConfigurations[0]);

// Evaluated by the compiler through the static_assert below. Comparing neighbours is enough
// because the order is transitive: if each row is below the next, no two rows anywhere are equal
// or reversed.
constexpr bool IsSortedByIdentifier()
{
    // Starts at 1 because each step looks back at row i - 1; 61 rows make 60 comparisons. The
    // negated '<' rejects equal neighbours as well as reversed ones. A prefix sorts before the
    // longer text, so in the booklet finisher rows "...NH7" precedes "...NH7$PuncherL4"; in the
    // staple finisher rows the one with PuncherL4 comes first, because its 'P' meets the 'S' of
    // "StapleFinisherQ7".
    for (size_t i = 1; i < kConfigurationCount; ++i)
        if (!(kConfigurations[i - 1].identifier < kConfigurations[i].identifier))
            return false;
    return true;
}
// The number follows from the combinations. The copy tray gives 1. The booklet finisher gives 2
// (folder) x 2 (inner trimmer) x 5 (no punch unit, or one of four kits) x 2 (PuncherL4) = 40. The
// staple finisher has no trimmer and gives 2 x 5 x 2 = 20. A new module or kit changes these
// factors, so rows come and go in groups.
static_assert(kConfigurationCount == 61, "the Mirel Blue family has 61 configurations");
// Bisection over an unsorted table would miss existing rows without any error, so a misplaced row
// has to stop the build.
static_assert(IsSortedByIdentifier(), "kConfigurations must be sorted without duplicates");

} // namespace

const char* const kMirelBlueDefaultConfiguration =
    "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4";

// Start of a half-open range that stops at MirelBlueConfigurationsEnd. It points into static
// storage, so it stays valid for the life of the process and the caller must not free it.
const MirelBlueConfiguration* MirelBlueConfigurationsBegin()
{
    return std::begin(kConfigurations);
}

// One past the last row: compare with it, but do not dereference it. End minus Begin is 61.
const MirelBlueConfiguration* MirelBlueConfigurationsEnd()
{
    return std::end(kConfigurations);
}

// Finds the first row not below the wanted identifier, then requires equality, because lower_bound
// yields a position even without a match. "CopyTray$MirelBlue" lands on its own row and sets
// modules to 2, the COPY_TRAY bit alone. An empty identifier lands on the first row and fails the
// equality test.
bool TryFindMirelBlueModules(const std::string& configuration, uint16_t& modules)
{
    // A view of the caller's string, so no text is copied and an embedded zero byte counts in the
    // comparison.
    const std::string_view wanted(configuration);
    const MirelBlueConfiguration* end = std::end(kConfigurations);
    // The lambda has to order rows by the same '<' that IsSortedByIdentifier checked. For 61 rows
    // it runs at most six times.
    const MirelBlueConfiguration* found = std::lower_bound(
        std::begin(kConfigurations), end, wanted,
        [](const MirelBlueConfiguration& row, std::string_view id) { return row.identifier < id; });
    // The end test has to come first: an identifier above the last row, such as "Z", yields end,
    // which must not be dereferenced. The second test turns away near misses: "MirelBlue" alone
    // lands on a row that merely starts with it.
    if (found == end || found->identifier != wanted)
        return false;
    modules = found->modules;
    return true;
}
