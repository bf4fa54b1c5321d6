#pragma once

#include "FamilyCapabilities.h"

// Capability object of the Quarn family (model code "QRNX", and the family
// chosen when no model code is given). Holds no data: every answer comes from
// the family's constant tables, and its catalog lookup table is shared by the
// whole process.
class CQuarnCapabilities : public CFamilyCapabilities
{
public:
    CQuarnCapabilities();
    ~CQuarnCapabilities() override;

protected:
    const CFamilyTables& Tables() const override;
};
