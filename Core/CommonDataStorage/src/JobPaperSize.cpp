#include "JobPaperSize.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "DataStorage.h"
#include "DataTypesMedia.h"
#include "DataTypesPrinter.h"
#include "PaperSizeServices.h"

namespace
{
bool EqualIgnoringAsciiCase(const std::wstring& a, const std::wstring& b)
{
    const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&fold](wchar_t x, wchar_t y) { return fold(x) == fold(y); });
}

// The first row that names it as it is spelled, else the first that names it
// in another case: jobs spell "A5" "a5" and "Tabloid" "TABLOID".
const PaperSizeSpec* FindRow(const std::wstring& name, bool standardNameOnly)
{
    if (name.empty())
        return nullptr;
    for (const bool exact : {true, false})
    {
        const auto same = [&name, exact](const std::wstring& rowName) {
            return exact ? rowName == name : EqualIgnoringAsciiCase(rowName, name);
        };
        for (const PaperSizeSpec* row = PaperSizeServices::GetSizesTable(); row->m_dHeight != 0; ++row)
            if (same(row->m_sQTVName) || (!standardNameOnly && same(row->m_sName)))
                return row;
    }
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
    if (!(width > 0 && length > 0))
        return false;
    CDataTypePaperSize paperSize;
    if (!store.getDataItem(DT_PAPER_SIZE, paperSize))
        return false;
    // The standard name of the first row of that size, as the locale's
    // default uses it ("Letter 8.5x11", id 1).
    std::wstring standardName;
    const PaperSizeSpec* standard = nullptr;
    if (PaperSizeServices::GetPaperSizeQTVName(width, length, standardName, PAPERSIZEUNIT_TENTH_MM,
                                               PAPERSIZEUNIT_TENTH_MM, 1))
        standard = FindRow(standardName, true);
    if (standard)
    {
        SetFixedText(paperSize.m_strPaperSizeName, standardName, 32);
        paperSize.m_iPaperSizeId = PaperSizeServices::GetPaperSizeID(standard->m_sName);
        // The name gives the size, as for the locale's default.
        paperSize.m_iWidth = 0;
        paperSize.m_iLength = 0;
    }
    else
    {
        // A size the table does not name carries its measures, shorter side
        // first, as a size the dialog's fields set does.
        const double shorter = std::round(std::min(width, length));
        const double longer = std::round(std::max(width, length));
        if (!(shorter > 0 && longer < INT_MAX))
            return false;
        // Named after the measures it carries.
        PaperSizeServices::GetPaperSizeQTVName(shorter, longer, standardName, PAPERSIZEUNIT_TENTH_MM,
                                               PAPERSIZEUNIT_TENTH_MM, 1);
        SetFixedText(paperSize.m_strPaperSizeName, standardName, 32);
        paperSize.m_iPaperSizeId = PaperSizeServices::GetPaperSizeID(standardName);
        paperSize.m_iWidth = static_cast<int32_t>(shorter);
        paperSize.m_iLength = static_cast<int32_t>(longer);
    }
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

bool TryGetLargestSheet(const TLQ550_DataStorage& store, double& shorterPoints, double& longerPoints)
{
    CDataTypeEnginePaperLimits record;
    if (!store.getDataItem(DT_ENGINE_PAPER_LIMITS, record))
        return false;
    PaperSizeLimits limits = record.m_limits;
    if (!PaperSizeServices::ConvertSizeLimits(limits, PAPERSIZEUNIT_POINT))
        return false;
    shorterPoints = std::min(limits.m_dMaxWidth, limits.m_dMaxHeight);
    longerPoints = std::max(limits.m_dMaxWidth, limits.m_dMaxHeight);
    return true;
}
