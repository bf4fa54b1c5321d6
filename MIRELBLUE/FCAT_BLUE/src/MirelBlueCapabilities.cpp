#include "MirelBlueCapabilities.h"

CMirelBlueCapabilities::CMirelBlueCapabilities()
    : CCapabilitiesWithoutTables("MirelBlue",
                                 "BookletFinisherQ7$FolderY9$InnerBookletTrimmerQ7$MirelBlue$OptionalPuncher$OptionalPuncherNX7$PuncherL4",
                                 PaperSizeLimits{1397.0, 3302.0, 1820.0, 4877.0, PAPERSIZEUNIT_TENTH_MM}, false)
{
}
