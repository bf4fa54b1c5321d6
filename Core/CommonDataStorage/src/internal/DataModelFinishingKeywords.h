// The keyword tables of the finishing keys ("Binding", "Punchhole",
// "Folding"): read and written by their converters, consulted by the
// validity checks.
#pragma once

#include <cstdint>

#include "DataModel.h"
#include "FinishingCodes.h"

namespace FinishingKeywords
{
// One table serves both directions, so each code and each text may stand here only once. A code
// outside 0 to 15 has no keyword.
inline constexpr DataModel::KeywordCode kStaples[] = {
    {0, L"StapleOff"},         {1, L"StapleOne"},     {2, L"StapleTwo"},         {3, L"StapleBooklet"},
    {4, L"StapleAsInDoc"},     {5, L"StapleTopLeft"}, {6, L"StapleTopRight"},    {7, L"StapleBottomLeft"},
    {8, L"StapleBottomRight"}, {9, L"StapleDualTop"}, {10, L"StapleDualBottom"}, {11, L"StapleDualLeft"},
    {12, L"StapleDualRight"},  {13, L"StapleSaddle"}, {14, L"StapleSaddleTrim"}, {15, L"StapleSaddlePress"},
};

inline constexpr DataModel::KeywordCode kPerfectBindLocations[] = {
    {CPerfectBindCodes::PERFECTBINDLOCATION_TOP, L"PerfectBindLocationTop"},
    {CPerfectBindCodes::PERFECTBINDLOCATION_BOTTOM, L"PerfectBindLocationBottom"},
    {CPerfectBindCodes::PERFECTBINDLOCATION_LEFT, L"PerfectBindLocationLeft"},
    {CPerfectBindCodes::PERFECTBINDLOCATION_RIGHT, L"PerfectBindLocationRight"},
};

// Code 1 (standard holes) reads as "n left" but is never written; every
// other code reads as it is written.
inline constexpr DataModel::KeywordCode kPunches[] = {
    {0, L"None"},      {2, L"n left"},  {3, L"n right"},  {4, L"n top"},   {5, L"n bottom"},  {6, L"2 left"},
    {7, L"2 right"},   {8, L"2 top"},   {9, L"2 bottom"}, {10, L"3 left"}, {11, L"3 right"},  {12, L"3 top"},
    {13, L"3 bottom"}, {14, L"4 left"}, {15, L"4 right"}, {16, L"4 top"},  {17, L"4 bottom"}, {18, L"As in document"},
};

// Folds need a row of their own because the fold type alone does not settle the keyword.
struct FoldRow
{
    int32_t foldType;
    // 1 only in the second Z-fold row, 0 in all others.
    int32_t largeSheetsOnly;
    const wchar_t* keyword;
};

// Type and sheet flag have to be matched together: FOLD_Z_FOLD with 0 is "Z-fold", with 1 "Z-fold
// large sheets only". A pair such as FOLD_HALF_FOLD with 1 has no row. The spelling is part of the
// stored value and is not uniform: "Simple Gate Fold" has capitals where "Gate fold" has not, and
// "as in document" starts small, unlike the punch keyword. Evening it out would change the texts
// that are written and no longer match the old ones.
inline constexpr FoldRow kFolds[] = {
    {CFoldCodes::FOLD_NONE, 0, L"None"},
    {CFoldCodes::FOLD_MULTI_HALF_FOLD, 0, L"Multi half-fold"},
    {CFoldCodes::FOLD_MULTI_TRI_FOLD, 0, L"Multi tri-fold"},
    {CFoldCodes::FOLD_GATE_FOLD, 0, L"Gate fold"},
    {CFoldCodes::FOLD_PARALLEL_FOLD, 0, L"Parallel fold"},
    {CFoldCodes::FOLD_TRI_FOLD_OUT, 0, L"Tri-fold out"},
    {CFoldCodes::FOLD_TRI_FOLD, 0, L"Tri-fold"},
    {CFoldCodes::FOLD_HALF_FOLD, 0, L"Half-fold"},
    {CFoldCodes::FOLD_Z_FOLD, 0, L"Z-fold"},
    {CFoldCodes::FOLD_Z_FOLD, 1, L"Z-fold large sheets only"},
    {CFoldCodes::FOLD_SIMPLE_GATE_FOLD, 0, L"Simple Gate Fold"},
    {CFoldCodes::FOLD_AS_IN_DOCUMENT, 0, L"as in document"},
};
}  // namespace FinishingKeywords
