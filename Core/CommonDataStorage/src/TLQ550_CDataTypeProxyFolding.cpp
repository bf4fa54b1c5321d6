// The fold really applied: a Z-fold for large sheets only folds only sheets
// that are large.
#include "PaperSizeServices.h"
#include "ProxySupport.h"

// Turns the stored fold setting into the fold that applies to the sheet at hand. GetCurrentValue
// passes most fold types through and consults sheet size and engine limits only for a Z-fold
// restricted to large sheets; SetCurrentValue stores a fold without that restriction. A stored
// number that matches no case leaves the caller's value unchanged.
int32_t TLQ550_CDataTypeProxyFolding::GetCurrentValue(EFoldingType& value, const std::string&,
                                                      EValueType eValueType) const
{
    int32_t status = ProxySupport::BaseStatus(*this, eValueType);
    const CDataTypeFolding folding = ProxySupport::Read<CDataTypeFolding>(DT_FOLDING);
    const int32_t fold = folding.m_eFoldType;
    if ((fold >= 0 && fold <= 7) || fold == 9 || fold == 10)
    {
        value = static_cast<EFoldingType>(fold);
    }
    else if (fold == CDataTypeFolding::FOLD_Z_FOLD)
    {
        if (folding.m_bLargeSheetsOnly == 0)
        {
            value = FOLDING_Z_FOLD;
        }
        else if (folding.m_bLargeSheetsOnly == 1)
        {
            if (eValueType == VALUETYPE_EFFECTIVE)
            {
                // The effective value does not look at the sheet: a restricted Z-fold is reported
                // as no fold, with status 12.
                value = FOLDING_NONE;
                status = 12;
            }
            else
            {
                int width = 0;
                int height = 0;
                TLQ550_CDataTypeMediaWidthProxy().ProxyGet(eValueType, width);
                TLQ550_CDataTypeMediaHeightProxy().ProxyGet(eValueType, height);
                const CDataTypeEnginePaperLimits limits =
                    ProxySupport::Read<CDataTypeEnginePaperLimits>(DT_ENGINE_PAPER_LIMITS);
                if (PaperSizeServices::IsLargeSheet(width, height, PAPERSIZEUNIT_TENTH_MM, limits.m_dLargeSheetLength,
                                                    limits.m_eLargeSheetUnit))
                {
                    value = FOLDING_Z_FOLD;
                    // Replaces the base status, which the branch for smaller sheets keeps.
                    status = 0;
                }
                else
                {
                    value = FOLDING_NONE;
                }
            }
        }
    }
    return ProxySupport::MarkInitiator(status, DT_FOLDING);
}

bool TLQ550_CDataTypeProxyFolding::SetCurrentValue(EFoldingType value, const std::string&) const
{
    CDataTypeFolding folding = ProxySupport::Read<CDataTypeFolding>(DT_FOLDING);
    if (value >= 0 && value <= 10)
    {
        folding.m_eFoldType = value;
        // Cleared so that a Z-fold set here reads back as a Z-fold whatever the sheet size.
        folding.m_bLargeSheetsOnly = 0;
    }
    return ProxySupport::WriteCorrection(DT_FOLDING, folding);
}
