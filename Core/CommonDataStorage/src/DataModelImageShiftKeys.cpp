/*
 * Reads and writes the image shift settings, which sit together in one record: a mode, a main
 * shift of four distances, and entries for page ranges. RegisterImageShiftKeys ties the keys to
 * the converters. Writers fetch the whole record, change the part their key names and store it
 * again, so the other parts survive. A distance or page range that does not parse is logged and
 * answered with false, while an unknown mode text just leaves the mode as it is.
 */
#include "DataModel.h"

#include <vector>

#include "DataStorage.h"
#include "StringServices.h"

namespace
{
// The numbers are cast to EImageShiftMode when written and compared with it when read, so they
// must stay equal to the values of that enumeration.
const DataModel::KeywordCode kModes[] = {
    {0, L"Printer Default"},    {1, L"Independent"},      {2, L"Back As Front"},
    {3, L"Back Mirrors Front"}, {4, L"Individual Pages"}, {5, L"Cover And Body"},
};

// The text ends in a space and the number follows directly. Registration and PageEntryIndex both
// build on this constant, which keeps their keys alike.
const char kPageRangeKeyPrefix[] = "Image Shift Individual Pages page range ";

// The field of the main shift a key names, or null.
double* ShiftField(CDataTypeImageShift::SImageShift& shift, const std::string& key)
{
    // The Cover and Body keys lead to the same four fields as the plain keys, so both read the
    // same distance. The pointer points into the shift passed in and is valid as long as that
    // object is.
    if (key == "Front Horizontal Image Shift" || key == "Cover and Body Front Horizontal Image Shift")
        return &shift.m_dFrontHorizontal;
    if (key == "Front Vertical Image Shift" || key == "Cover and Body Front Vertical Image Shift")
        return &shift.m_dFrontVertical;
    if (key == "Back Horizontal Image Shift" || key == "Cover and Body Back Horizontal Image Shift")
        return &shift.m_dBackHorizontal;
    if (key == "Back Vertical Image Shift" || key == "Cover and Body Back Vertical Image Shift")
        return &shift.m_dBackVertical;
    return nullptr;
}

// Entry n - 1 for the key ending in n (1 to 10); entry 0 for any other key.
std::size_t PageEntryIndex(const std::string& key)
{
    // The number is compared as text: "10" gives 9, but "01", "11" and an empty rest give 0, just
    // as "1" does. The result therefore does not tell an unknown key from the first entry.
    const std::string prefix = kPageRangeKeyPrefix;
    if (key.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string number = key.substr(prefix.size());
    for (int n = 1; n <= 10; ++n)
        if (number == std::to_string(n))
            return static_cast<std::size_t>(n - 1);
    return 0;
}

// Shared body of the four distance writers. The member pointer chooses the field in the main
// shift, m_dShift[0], and key serves the log text alone. The record is read before the text is
// parsed, because the refusal path stores it again.
bool WriteShift(const char* key, double CDataTypeImageShift::SImageShift::*field, const std::wstring& value,
                TLQ550_DataStorage& store, DATASRC eSource)
{
    CDataTypeImageShift imageShift;
    if (!store.getDataItem(DT_IMAGE_SHIFT, imageShift))
        return false;
    double distance = 0.0;
    if (!DataModel::TryParseDecimalNumber(value, distance))
    {
        DataModel::LogRefusedValue(key, value, "is no number");
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_IMAGE_SHIFT, imageShift);
        return false;
    }
    imageShift.m_dShift[0].*field = distance;
    return store.setDataItem(eSource, DT_IMAGE_SHIFT, imageShift);
}
}  // namespace

void DataModel::RegisterImageShiftKeys(ConverterTable& table)
{
    // The name alone does not tell the direction: convertImageShift with a source writes the mode,
    // its overload with a key reads the distances, and the mode is read by convertImageShiftMode.
    table.Read("Image shift", &DataModel::convertImageShiftMode);
    table.Write("Image shift", &DataModel::convertImageShift);
    // All eight keys share one reader, which receives the key and finds the field through
    // ShiftField.
    for (const char* key : {"Front Horizontal Image Shift", "Front Vertical Image Shift", "Back Horizontal Image Shift",
                            "Back Vertical Image Shift", "Cover and Body Front Horizontal Image Shift",
                            "Cover and Body Front Vertical Image Shift", "Cover and Body Back Horizontal Image Shift",
                            "Cover and Body Back Vertical Image Shift"})
        table.Read(key, &DataModel::convertImageShift);
    table.Write("Front Horizontal Image Shift", &DataModel::convertImageShiftFrontHorizontal);
    table.Write("Front Vertical Image Shift", &DataModel::convertImageShiftFrontVertical);
    table.Write("Back Horizontal Image Shift", &DataModel::convertImageShiftBackHorizontal);
    table.Write("Back Vertical Image Shift", &DataModel::convertImageShiftBackVertical);
    // These bounds must agree with the loop in PageEntryIndex. A key ending in 11 could be
    // registered, but it would read and write entry 0.
    for (int n = 1; n <= 10; ++n)
    {
        const std::string key = kPageRangeKeyPrefix + std::to_string(n);
        table.Read(key, &DataModel::convertImageShiftIndividualPageRange);
        table.Write(key, &DataModel::TrySetImageShift);
    }
}

bool DataModel::convertImageShiftMode(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeImageShift imageShift;
    if (!store.getDataItem(DT_IMAGE_SHIFT, imageShift))
        return false;
    // A mode without a keyword leaves value as the caller passed it, with true as the result.
    if (const wchar_t* keyword = KeywordOfCode(kModes, imageShift.m_eImageShiftMode))
        value = keyword;
    return true;
}

bool DataModel::convertImageShift(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeImageShift imageShift;
    if (!store.getDataItem(DT_IMAGE_SHIFT, imageShift))
        return false;
    int32_t mode = 0;
    if (CodeOfKeyword(kModes, value, mode))
        imageShift.m_eImageShiftMode = static_cast<CDataTypeImageShift::EImageShiftMode>(mode);
    return store.setDataItem(eSource, DT_IMAGE_SHIFT, imageShift);
}

bool DataModel::convertImageShift(TLQ550_DataStorage& store, std::wstring& value, const std::string& key) const
{
    CDataTypeImageShift imageShift;
    if (!store.getDataItem(DT_IMAGE_SHIFT, imageShift))
        return false;
    // A key that names no distance also gives true and leaves value alone.
    if (const double* field = ShiftField(imageShift.m_dShift[0], key))
        value = DecimalNumberText(*field);
    return true;
}

bool DataModel::convertImageShiftFrontHorizontal(const std::wstring& value, TLQ550_DataStorage& store,
                                                 DATASRC eSource) const
{
    // This writer and the three after it differ in the field they hand over and in the key named
    // in the log.
    return WriteShift("Front Horizontal Image Shift", &CDataTypeImageShift::SImageShift::m_dFrontHorizontal, value,
                      store, eSource);
}

bool DataModel::convertImageShiftFrontVertical(const std::wstring& value, TLQ550_DataStorage& store,
                                               DATASRC eSource) const
{
    return WriteShift("Front Vertical Image Shift", &CDataTypeImageShift::SImageShift::m_dFrontVertical, value, store,
                      eSource);
}

bool DataModel::convertImageShiftBackHorizontal(const std::wstring& value, TLQ550_DataStorage& store,
                                                DATASRC eSource) const
{
    return WriteShift("Back Horizontal Image Shift", &CDataTypeImageShift::SImageShift::m_dBackHorizontal, value, store,
                      eSource);
}

bool DataModel::convertImageShiftBackVertical(const std::wstring& value, TLQ550_DataStorage& store,
                                              DATASRC eSource) const
{
    return WriteShift("Back Vertical Image Shift", &CDataTypeImageShift::SImageShift::m_dBackVertical, value, store,
                      eSource);
}

bool DataModel::convertImageShiftIndividualPageRange(TLQ550_DataStorage& store, std::wstring& value,
                                                     const std::string& key) const
{
    CDataTypeImageShift imageShift;
    if (!store.getDataItem(DT_IMAGE_SHIFT, imageShift))
        return false;
    const CDataTypeImageShift::SPageEntry& entry = imageShift.m_entries[PageEntryIndex(key)];
    // An entry with an empty range counts as unused, and value stays as it was passed in.
    // Otherwise the parts come out in the order TrySetImageShift expects: the range "1-3" with 5,
    // 0, -2.5 and 0 gives "1-3#5#0#-2.5#0".
    const std::wstring range = GetFixedText(entry.m_strPageRange);
    if (range.empty())
        return true;
    value = range + L"#" + DecimalNumberText(entry.m_shift.m_dFrontHorizontal) + L"#" +
            DecimalNumberText(entry.m_shift.m_dFrontVertical) + L"#" +
            DecimalNumberText(entry.m_shift.m_dBackHorizontal) + L"#" +
            DecimalNumberText(entry.m_shift.m_dBackVertical);
    return true;
}

bool DataModel::TrySetImageShift(const std::string& key, const std::wstring& value, TLQ550_DataStorage& store,
                                 DATASRC eSource) const
{
    // Fields as they were joined: an empty field between two "#" counts, a
    // "#" at the very end starts none.
    const std::string text = stringFromWString(value);
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // "a##b" gives the parts "a", "" and "b". For "a#" start equals the text size after the first
    // part, so the loop ends with one part. An empty text gives none and is refused below.
    while (start < text.size())
    {
        const std::string::size_type at = text.find('#', start);
        if (at == std::string::npos)
        {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }

    CDataTypeImageShift imageShift;
    if (!store.getDataItem(DT_IMAGE_SHIFT, imageShift))
        return false;
    double distances[4] = {};
    // Five parts are the range and four distances; further parts are ignored. The test also
    // protects parts[i + 1], because the loop does not start with fewer, and the first text that
    // does not parse ends it.
    bool numbers = parts.size() >= 5;
    for (std::size_t i = 0; numbers && i < 4; ++i)
        numbers = TryParseDecimalNumber(stringToWString(parts[i + 1]), distances[i]);
    if (!numbers)
    {
        LogRefusedValue(key.c_str(), value, "is no page range followed by four numbers, joined by \"#\"");
        // Written back unchanged, so that a batch ending here is still resolved.
        store.setDataItem(eSource, DT_IMAGE_SHIFT, imageShift);
        return false;
    }
    // The entry is touched after all four distances have parsed, so a bad last number cannot leave
    // it half changed.
    CDataTypeImageShift::SPageEntry& entry = imageShift.m_entries[PageEntryIndex(key)];
    SetFixedText(entry.m_strPageRange, stringToWString(parts[0]), 100);
    entry.m_shift.m_dFrontHorizontal = distances[0];
    entry.m_shift.m_dFrontVertical = distances[1];
    entry.m_shift.m_dBackHorizontal = distances[2];
    entry.m_shift.m_dBackVertical = distances[3];
    return store.setDataItem(eSource, DT_IMAGE_SHIFT, imageShift);
}
