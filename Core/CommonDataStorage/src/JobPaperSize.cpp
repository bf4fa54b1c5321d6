#include "JobPaperSize.h"

#include "DataStorage.h"
#include "DataTypesMedia.h"
#include "PaperSizeServices.h"

namespace
{
const PaperSizeSpec* FindRow(const std::wstring& name, bool standardNameOnly)
{
    if (name.empty())
        return nullptr;
    for (const PaperSizeSpec* row = PaperSizeServices::GetSizesTable(); row->m_dHeight != 0; ++row)
        if (row->m_sQTVName == name || (!standardNameOnly && row->m_sName == name))
            return row;
    return nullptr;
}
}  // namespace

bool TrySetJobPaperSize(TLQ550_DataStorage& store, const std::wstring& name, double widthPoints, double lengthPoints)
{
    double width = 0;
    double length = 0;
    if (const PaperSizeSpec* row = FindRow(name, false))
    {
        width = row->m_dWidth;
        length = row->m_dHeight;
    }
    else if (widthPoints > 0 && lengthPoints > 0)
    {
        width = PaperSizeServices::ConvertSize(widthPoints, PAPERSIZEUNIT_POINT, PAPERSIZEUNIT_TENTH_MM);
        length = PaperSizeServices::ConvertSize(lengthPoints, PAPERSIZEUNIT_POINT, PAPERSIZEUNIT_TENTH_MM);
    }
    // The standard name of the first row of that size, as the locale's
    // default uses it ("Letter 8.5x11", id 1).
    std::wstring standardName;
    if (!(width > 0 && length > 0) ||
        !PaperSizeServices::GetPaperSizeQTVName(width, length, standardName, PAPERSIZEUNIT_TENTH_MM,
                                                PAPERSIZEUNIT_TENTH_MM, 1))
        return false;
    const PaperSizeSpec* standard = FindRow(standardName, true);
    CDataTypePaperSize paperSize;
    if (!standard || !store.getDataItem(DT_PAPER_SIZE, paperSize))
        return false;
    SetFixedText(paperSize.m_strPaperSizeName, standardName, 32);
    paperSize.m_iPaperSizeId = PaperSizeServices::GetPaperSizeID(standard->m_sName);
    // The name gives the size, as for the locale's default.
    paperSize.m_iWidth = 0;
    paperSize.m_iLength = 0;
    return store.setDataItem(DS_DIALOG, DT_PAPER_SIZE, paperSize);
}

bool TryGetPaperTableSize(const std::wstring& name, double& widthPoints, double& lengthPoints)
{
    const PaperSizeSpec* row = FindRow(name, false);
    if (!row)
        return false;
    // Whole points where the row has them, as a PPD names A4 595 x 842.
    const bool inPoints = row->m_dPointWidth > 0 && row->m_dPointHeight > 0;
    widthPoints = PaperSizeServices::ConvertSize(inPoints ? row->m_dPointWidth : row->m_dWidth, PAPERSIZEUNIT_TENTH_MM,
                                                 PAPERSIZEUNIT_POINT);
    lengthPoints = PaperSizeServices::ConvertSize(inPoints ? row->m_dPointHeight : row->m_dHeight,
                                                  PAPERSIZEUNIT_TENTH_MM, PAPERSIZEUNIT_POINT);
    return true;
}
