#pragma once

#include "FamilyCapabilities.h"

// Capability object of the Mirel Blue family (model code "MIRB"). Holds no
// data: every answer comes from the family's constant tables, and the two
// catalog lookup tables are shared by the whole process.
class CMirelBlueCapabilities : public CFamilyCapabilities
{
public:
    CMirelBlueCapabilities();
    ~CMirelBlueCapabilities() override;

protected:
    const CFamilyTables& Tables() const override;
};
