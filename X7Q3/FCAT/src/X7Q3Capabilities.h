#pragma once

#include "FamilyCapabilities.h"

// Capability object of the X7Q3 family (model code "X7Q3"). Holds no data:
// every answer comes from the family's constant tables, and the catalog
// lookup table is shared by the whole process.
class CX7Q3Capabilities : public CFamilyCapabilities
{
public:
    CX7Q3Capabilities();
    ~CX7Q3Capabilities() override;

protected:
    const CFamilyTables& Tables() const override;
};
