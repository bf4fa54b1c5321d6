#pragma once

#include "FamilyCapabilities.h"

// Capability object of the Mirel Orange family (model code "MIRO"). Holds no
// data: every answer comes from the family's constant tables, and the two
// catalog lookup tables are shared by the whole process.
class CMirelOrangeCapabilities : public CFamilyCapabilities
{
public:
    CMirelOrangeCapabilities();
    ~CMirelOrangeCapabilities() override;

protected:
    const CFamilyTables& Tables() const override;
};
