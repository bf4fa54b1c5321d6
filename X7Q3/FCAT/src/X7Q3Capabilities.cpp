#include "X7Q3Capabilities.h"

CX7Q3Capabilities::CX7Q3Capabilities()
    : CCapabilitiesWithoutTables("X7Q3",
                                 "FolderW8$OptionalPuncher$OptionalPuncherMJ5$OptionalSaddleStitcher$PerfectBinderH6$PuncherN3$StackerHCS3_1$StackerStaplerQZ$TrimmerH6$TrimmerQ7$X7Q3",
                                 PaperSizeLimits{1000.0, 3302.0, 1480.0, 6300.0, PAPERSIZEUNIT_TENTH_MM}, false)
{
}
