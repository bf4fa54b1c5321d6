#include "MirelOrangeCapabilities.h"

CMirelOrangeCapabilities::CMirelOrangeCapabilities()
    : CCapabilitiesWithoutTables("MirelOrange",
                                 "MirelOrange$OptionalPuncher$OptionalPuncherNK7$OptionalSaddleStitcher$PerfectBinderN3$PuncherN3$StackerL4_1$StackerL4_2$StackerStaplerQR$TrimmerH6$TrimmerQ7",
                                 PaperSizeLimits{1397.0, 3302.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM}, false)
{
}
