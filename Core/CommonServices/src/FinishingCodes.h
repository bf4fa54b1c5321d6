// The codes of the staple, punch, fold and perfect-binding choices, shared
// by the store's records (which take them in as bases, so that
// CDataTypeStaple::STAPLEKIND_ONE still names them) and by the capability
// tables. Values are stored in settings and records: do not renumber.
#pragma once

#include <cstdint>

struct CStapleCodes
{
    // Values of CDataTypeStaple::m_eStapleKind.
    enum EStapleKind : int32_t
    {
        STAPLEKIND_NONE = 0,
        STAPLEKIND_BOOKLET = 1,
        STAPLEKIND_ONE = 2,
        STAPLEKIND_TWO = 3,
        STAPLEKIND_AS_IN_DOCUMENT = 4
    };
    // Values of CDataTypeStaple::m_eStaplePosition; 10 to 13 are unused.
    enum EStaplePosition : int32_t
    {
        STAPLEPOSITION_NONE = 0,
        STAPLEPOSITION_TOP = 1,
        STAPLEPOSITION_BOTTOM = 2,
        STAPLEPOSITION_LEFT = 3,
        STAPLEPOSITION_RIGHT = 4,
        STAPLEPOSITION_SADDLE = 5,
        STAPLEPOSITION_TOP_LEFT = 6,
        STAPLEPOSITION_TOP_RIGHT = 7,
        STAPLEPOSITION_BOTTOM_LEFT = 8,
        STAPLEPOSITION_BOTTOM_RIGHT = 9,
        STAPLEPOSITION_ANY = 14,
        STAPLEPOSITION_AS_IN_DOCUMENT = 15
    };
};

struct CPunchCodes
{
    // Values of CDataTypePunchhole::m_ePunchKind: the unit's standard holes,
    // or a number of holes.
    enum EPunchKind : int32_t
    {
        PUNCHKIND_NONE = 0,
        PUNCHKIND_STANDARD = 1,
        PUNCHKIND_2_HOLES = 2,
        PUNCHKIND_3_HOLES = 3,
        PUNCHKIND_4_HOLES = 4,
        PUNCHKIND_AS_IN_DOCUMENT = 5
    };
    // Values of CDataTypePunchhole::m_ePunchPosition.
    enum EPunchPosition : int32_t
    {
        PUNCHPOSITION_STANDARD = 0,
        PUNCHPOSITION_NONE = 1,
        PUNCHPOSITION_LEFT = 2,
        PUNCHPOSITION_RIGHT = 3,
        PUNCHPOSITION_TOP = 4,
        PUNCHPOSITION_BOTTOM = 5,
        PUNCHPOSITION_AS_IN_DOCUMENT = 6
    };
};

struct CFoldCodes
{
    // Values of CDataTypeFolding::m_eFoldType.
    enum EFoldType : int32_t
    {
        FOLD_NONE = 0,
        FOLD_MULTI_HALF_FOLD = 1,
        FOLD_MULTI_TRI_FOLD = 2,
        FOLD_GATE_FOLD = 3,
        FOLD_PARALLEL_FOLD = 4,
        FOLD_TRI_FOLD_OUT = 5,
        FOLD_TRI_FOLD = 6,
        FOLD_HALF_FOLD = 7,
        FOLD_Z_FOLD = 8,
        FOLD_SIMPLE_GATE_FOLD = 9,
        FOLD_AS_IN_DOCUMENT = 10
    };
};

struct CPerfectBindCodes
{
    // Values of CDataTypePerfectBinding::m_ePerfectBind.
    enum EPerfectBind : int32_t
    {
        PERFECTBIND_OFF = 0,
        PERFECTBIND_ON = 1
    };
    // Values of CDataTypePerfectBinding::m_eLocation.
    enum EPerfectBindLocation : int32_t
    {
        PERFECTBINDLOCATION_NONE = 0,
        PERFECTBINDLOCATION_TOP = 1,
        PERFECTBINDLOCATION_BOTTOM = 2,
        PERFECTBINDLOCATION_LEFT = 3,
        PERFECTBINDLOCATION_RIGHT = 4
    };
};
