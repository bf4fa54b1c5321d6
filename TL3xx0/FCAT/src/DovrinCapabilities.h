#pragma once

#include "FamilyCapabilities.h"

// Capability object of the Dovrin family (model code "3230"), the one family
// whose tab sheets may be printed on both sides. Holds no data: every answer
// comes from the family's constant tables, and its catalog lookup table is
// shared by the whole process.
class CDovrinCapabilities : public CFamilyCapabilities
{
public:
    CDovrinCapabilities();
    ~CDovrinCapabilities() override;

protected:
    const CFamilyTables& Tables() const override;
};
