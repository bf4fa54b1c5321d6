#include "QuarnCapabilities.h"

CQuarnCapabilities::CQuarnCapabilities()
    : CCapabilitiesWithoutTables("Quarn",
                                 "ExternalFinisher$FolderW8$PerfectBinderL4$PuncherN3$QMOptionalPuncher$QMOptionalPuncherNK7$QMOptionalSaddleStitcherL4$Quarn$StackerHCS3_1$StackerHCS3_2$StackerStaplerQM$TrimmerH6$TrimmerQ7",
                                 PaperSizeLimits{1397.0, 3200.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM}, false)
{
}
