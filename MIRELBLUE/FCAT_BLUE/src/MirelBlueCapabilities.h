#ifndef MIRELBLUECAPABILITIES_H
#define MIRELBLUECAPABILITIES_H

#include "CapabilitiesWithoutTables.h"

// The Mirel Blue family's capabilities, created by the driver specifications
// for its model code, which own it. Its generated tables are not built in
// yet, so it answers every table question as for an unknown key.
class CMirelBlueCapabilities : public CCapabilitiesWithoutTables
{
public:
    CMirelBlueCapabilities();
};

#endif
