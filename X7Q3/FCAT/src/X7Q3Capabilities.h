#ifndef X7Q3CAPABILITIES_H
#define X7Q3CAPABILITIES_H

#include "CapabilitiesWithoutTables.h"

// The X7Q3 family's capabilities, created by the driver specifications
// for its model code, which own it. Its generated tables are not built in
// yet, so it answers every table question as for an unknown key.
class CX7Q3Capabilities : public CCapabilitiesWithoutTables
{
public:
    CX7Q3Capabilities();
};

#endif
