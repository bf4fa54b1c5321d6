#ifndef QUARNCAPABILITIES_H
#define QUARNCAPABILITIES_H

#include "CapabilitiesWithoutTables.h"

// The Quarn family's capabilities, created by the driver specifications
// for its model code, which own it. Its generated tables are not built in
// yet, so it answers every table question as for an unknown key.
class CQuarnCapabilities : public CCapabilitiesWithoutTables
{
public:
    CQuarnCapabilities();
};

#endif
