#ifndef MIRELORANGECAPABILITIES_H
#define MIRELORANGECAPABILITIES_H

#include "CapabilitiesWithoutTables.h"

// The Mirel Orange family's capabilities, created by the driver specifications
// for its model code, which own it. Its generated tables are not built in
// yet, so it answers every table question as for an unknown key.
class CMirelOrangeCapabilities : public CCapabilitiesWithoutTables
{
public:
    CMirelOrangeCapabilities();
};

#endif
