// The output media width and height: from the explicit media size, the job
// media of the catalog, or the paper size laid out on the sheet.
#include <climits>
#include <cmath>
#include <memory>

#include "PaperSizeServices.h"
#include "ProxySupport.h"

namespace
{
// Maps two runs of setting values onto two runs of enumerators by offset: 3 gives
// IMPOSITIONING_2_UP + 2, and 10 gives IMPOSITIONING_2_SAME_UP + 1. Both runs must keep the same
// order on either side. Values without a case, such as 0, 6 and 8, count as no impositioning.
PaperSizeServices::EImpositioning Impositioning(int32_t pagesPerSheet)
{
    if (pagesPerSheet >= 1 && pagesPerSheet <= 5)
        return static_cast<PaperSizeServices::EImpositioning>(PaperSizeServices::IMPOSITIONING_2_UP +
                                                              (pagesPerSheet - 1));
    if (pagesPerSheet == 7)
        return PaperSizeServices::IMPOSITIONING_BOOKLET;
    if (pagesPerSheet >= 9 && pagesPerSheet <= 13)
        return static_cast<PaperSizeServices::EImpositioning>(PaperSizeServices::IMPOSITIONING_2_SAME_UP +
                                                              (pagesPerSheet - 9));
    if (pagesPerSheet == 14)
        return PaperSizeServices::IMPOSITIONING_2_SAME_UP_FLIPPED;
    return PaperSizeServices::IMPOSITIONING_NONE;
}

// Width and length in tenths of a millimetre, with the item they came from.
void MediaSize(double& width, double& length, DATATYPE& source)
{
    using ProxySupport::Read;
    const CDataTypeMediaSize mediaSize = Read<CDataTypeMediaSize>(DT_MEDIA_SIZE);
    const std::wstring mediaSizeName = GetFixedText(mediaSize.m_strMediaSize);
    // An explicitly selected media size wins over both the job media and the paper size.
    if (mediaSize.m_eSelection == 0)
    {
        PaperSizeServices::GetPaperSize(width, length, PAPERSIZEUNIT_TENTH_MM, mediaSizeName);
        source = DT_MEDIA_SIZE;
        return;
    }
    const CDataTypeMediaSizePolicy policy = Read<CDataTypeMediaSizePolicy>(DT_MEDIA_SIZE_POLICY);
    auto catalog = std::make_unique<CDataTypeMediaCatalog>();
    ProxySupport::Store()->getDataItem(DT_MEDIA_CATALOG, *catalog);
    // Both conditions are needed; the width's ProxySet clears m_eMediaTypeUsed to switch this
    // branch off.
    if (policy.m_ePolicy == 1 && catalog->m_eMediaTypeUsed != 0)
    {
        width = catalog->m_jobMedia.m_iWidth;
        length = catalog->m_jobMedia.m_iLength;
        source = DT_MEDIA_CATALOG;
        return;
    }
    const CDataTypePaperSize paperSize = Read<CDataTypePaperSize>(DT_PAPER_SIZE);
    double paperWidth = paperSize.m_iWidth;
    double paperLength = paperSize.m_iLength;
    // One zero side is enough to have the size looked up by name.
    if (paperSize.m_iWidth == 0 || paperSize.m_iLength == 0)
        PaperSizeServices::GetPaperSize(paperWidth, paperLength, PAPERSIZEUNIT_TENTH_MM,
                                        GetFixedText(paperSize.m_strPaperSizeName));
    const CDataTypePagesPerSheet pagesPerSheet = Read<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET);
    CDataTypeEnginePaperLimits limits = Read<CDataTypeEnginePaperLimits>(DT_ENGINE_PAPER_LIMITS);
    // Fills width and length from the media size name first, because the conversion below is
    // handed both.
    PaperSizeServices::GetPaperSize(width, length, PAPERSIZEUNIT_TENTH_MM, mediaSizeName);
    PaperSizeServices::ConvertPaperSizeToMediaSize(paperWidth, paperLength, PAPERSIZEUNIT_TENTH_MM, width, length,
                                                   PAPERSIZEUNIT_TENTH_MM,
                                                   Impositioning(pagesPerSheet.m_ePagesPerSheet), limits.m_limits);
    source = DT_PAPER_SIZE;
}

// Rounded to whole tenths of a millimetre. Only a nonsense size name (a job
// option) gives a size beyond an int; it counts as unknown, 0.
int RoundedSize(double size)
{
    // Halves go up: 2099.5 gives 2100, 2099.4 gives 2099.
    const double rounded = std::floor(size + 0.5);
    // Written as a negated range test so that a NaN, for which every comparison is false, also
    // gives 0.
    if (!(rounded >= INT_MIN && rounded <= INT_MAX))
        return 0;
    return static_cast<int>(rounded);
}

// Shared by the width and height proxies. Works out both sides, hands back the one asked for, and
// returns a status marked with the item the size came from. Only the current value takes the large
// sheet of a Z-fold into account.
int32_t ProxyGet(DataTypeBase::EValueType eValueType, bool height, int& out)
{
    double width = 0.0;
    double length = 0.0;
    DATATYPE source = DT_PAPER_SIZE;
    MediaSize(width, length, source);
    out = RoundedSize(height ? length : width);
    int32_t status = 0;
    if (eValueType == DataTypeBase::VALUETYPE_CURRENT)
    {
        const CDataTypeFolding folding = ProxySupport::Read<CDataTypeFolding>(DT_FOLDING);
        if (folding.m_eFoldType == CDataTypeFolding::FOLD_Z_FOLD && folding.m_bLargeSheetsOnly == 1)
        {
            double a = 0.0;
            double b = 0.0;
            PaperSizeServices::GetLargeSheetSize(a, b, PAPERSIZEUNIT_TENTH_MM);
            // The shorter side counts as the width, in whichever order the two sides are
            // delivered.
            const double largeWidth = std::min(a, b);
            const double largeLength = std::max(a, b);
            out = static_cast<int>(std::floor((height ? largeLength : largeWidth) + 0.5));
            // Compares lengths even when the width was asked for, so both proxies report the same
            // status. Both sides are rounded first: 4199.6 against 4200 is no difference.
            if (std::floor(length + 0.5) < std::floor(largeLength + 0.5))
                status = 2;
        }
    }
    // The source stays the item that gave the media size, even when the large sheet replaced the
    // value.
    return ProxySupport::MarkInitiator(status, source);
}
}  // namespace

int32_t TLQ550_CDataTypeMediaWidthProxy::ProxyGet(EValueType eValueType, int& width) const
{
    // The leading :: is needed, since the member of the same name hides the function above.
    return ::ProxyGet(eValueType, false, width);
}

int32_t TLQ550_CDataTypeMediaHeightProxy::ProxyGet(EValueType eValueType, int& height) const
{
    return ::ProxyGet(eValueType, true, height);
}

// Stores the height as the paper length only, without touching names or the width. The width's
// ProxySet reads it from there as the media height, so a new size is set height first, then width.
bool TLQ550_CDataTypeMediaHeightProxy::ProxySet(int height) const
{
    CDataTypePaperSize paperSize = ProxySupport::Read<CDataTypePaperSize>(DT_PAPER_SIZE);
    paperSize.m_iLength = height;
    return ProxySupport::WriteCorrection(DT_PAPER_SIZE, paperSize);
}

// Completes a size change: pairs the width with the length stored in the paper size, finds the
// matching name and writes it to the media size. Without an explicit media size, the paper size is
// recomputed and the job media switched off as well.
bool TLQ550_CDataTypeMediaWidthProxy::ProxySet(int& width) const
{
    using ProxySupport::Read;
    CDataTypeMediaSize mediaSize = Read<CDataTypeMediaSize>(DT_MEDIA_SIZE);
    const PaperSizeServices::EImpositioning impositioning =
        Impositioning(Read<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET).m_ePagesPerSheet);
    CDataTypePaperSize paperSize = Read<CDataTypePaperSize>(DT_PAPER_SIZE);
    bool accepted = true;
    std::wstring name;
    if (mediaSize.m_eSelection == 0)
    {
        // Set in both cases, so that the booklet mark of an earlier setting does not linger.
        mediaSize.m_iReserved = impositioning == PaperSizeServices::IMPOSITIONING_BOOKLET ? 8 : 0;
        PaperSizeServices::GetPaperSizeQTVName(width, paperSize.m_iLength, name, PAPERSIZEUNIT_TENTH_MM,
                                               PAPERSIZEUNIT_MM, 1);
    }
    else
    {
        double paperWidth = 0.0;
        double paperHeight = 0.0;
        PaperSizeLimits limits = {0.0, 9999.0, 0.0, 9999.0, PAPERSIZEUNIT_TENTH_MM};
        // Goes the opposite way to MediaSize, from the media back to the paper laid out on it, and
        // with fixed limits instead of the engine's.
        PaperSizeServices::ConvertMediaSizeToPaperSize(width, paperSize.m_iLength, PAPERSIZEUNIT_TENTH_MM, paperWidth,
                                                       paperHeight, PAPERSIZEUNIT_TENTH_MM, impositioning, limits);
        PaperSizeServices::GetPaperSizeQTVName(paperWidth, paperHeight, name, PAPERSIZEUNIT_TENTH_MM,
                                               PAPERSIZEUNIT_TENTH_MM, 1);
        // Up to here m_iLength held the media height; from here on it is the length of the paper.
        paperSize.m_iWidth = RoundedSize(paperWidth);
        paperSize.m_iLength = RoundedSize(paperHeight);
        SetFixedText(paperSize.m_strPaperSizeName, name, 32);
        // Looked up from the text as stored in the field, so that the ID and the stored name
        // agree.
        paperSize.m_iPaperSizeId = PaperSizeServices::GetPaperSizeID(GetFixedText(paperSize.m_strPaperSizeName));
        // The write stands left of && here and below, so it runs even after an earlier one was
        // refused, and one refusal makes the result false.
        accepted = ProxySupport::WriteCorrection(DT_PAPER_SIZE, paperSize) && accepted;
        auto catalog = std::make_unique<CDataTypeMediaCatalog>();
        ProxySupport::Store()->getDataItem(DT_MEDIA_CATALOG, *catalog);
        // Otherwise MediaSize could go on returning the job media instead of the paper size just
        // stored. The catalog was read first so that its other fields are written back unchanged.
        catalog->m_eMediaTypeUsed = 0;
        accepted = ProxySupport::WriteCorrection(DT_MEDIA_CATALOG, *catalog) && accepted;
    }
    // The name is that of the media itself in the explicit case, and of the recomputed paper
    // otherwise.
    SetFixedText(mediaSize.m_strMediaSize, name, 32);
    return ProxySupport::WriteCorrection(DT_MEDIA_SIZE, mediaSize) && accepted;
}
