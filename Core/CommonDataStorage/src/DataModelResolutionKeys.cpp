/*
 * Translates the resolution, halftone, fattening, line width and image smoothing settings between
 * stored codes and the keywords of the text keys. Tables of code and keyword pairs serve both
 * directions: a read converter fetches a record and looks up its code, a write converter looks up
 * the keyword, changes the fetched record and hands it back to the store. Halftones need more,
 * since a screen number has a meaning only together with the record's mode, and three keys share
 * one record. The device default keys compare the current record with the store's default, or copy
 * that default over it.
 */
#include "DataModel.h"
#include "DataModelKeywordFields.h"

#include "DataStorage.h"

namespace
{
// One table serves reading and writing, so an entry changed here changes both. Codes are the
// stored values and must stay fixed; codes and keywords each have to be unique for a value to
// survive the round trip.
const DataModel::KeywordCode kResolutions[] = {
    {0, L"Default"}, {1, L"300 x 300"}, {2, L"600 x 600"}, {3, L"600 x 1200"}, {4, L"1200 x 1200"}, {5, L"600 x 2400"},
};

// Shared by fattening and image smoothing. Code 0 is "Default" and "Off" is 2, so the code cannot
// be used as a truth value.
const DataModel::KeywordCode kOnOff[] = {{0, L"Default"}, {1, L"On"}, {2, L"Off"}};

// Not interchangeable with kOnOff, though both contain "On" and "Off": "Off" is 4 here and 2
// there.
const DataModel::KeywordCode kLineWidths[] = {{0, L"Default"}, {1, L"On"}, {2, L"Normal"}, {3, L"Light"}, {4, L"Off"}};

// Screen numbers per halftone mode (0 to 5).
const DataModel::KeywordCode kHalftonesPro[] = {
    {0, L"HalftonePro125lpi92values"}, {1, L"HalftonePro106lpi124values"}, {2, L"HalftonePro85lpi196values"}};
// Numbers start again at 0 in modes 0, 1 and 2. Screen 1 is "HalftonePro106lpi124values" in mode
// 0, "Halftone3Normal" in mode 1 and "Halftone5MediumFine" in mode 2, so a number must be looked
// up in the table of its mode.
const DataModel::KeywordCode kHalftones3[] = {{0, L"Halftone3Fine"}, {1, L"Halftone3Normal"}, {2, L"Halftone3Coarse"}};
const DataModel::KeywordCode kHalftones5[] = {{0, L"Halftone5Fine"},
                                              {1, L"Halftone5MediumFine"},
                                              {2, L"Halftone5Normal"},
                                              {3, L"Halftone5MediumCoarse"},
                                              {4, L"Halftone5Coarse"}};
// Numbers 3 and 4 also occur in the mode 2 table, so this one too depends on the mode. The tables
// of modes 4 and 5 use 9 to 14 and 6 to 8, which occur nowhere else.
const DataModel::KeywordCode kHalftonesZLine[] = {
    {3, L"Halftone200lpiLines"}, {4, L"Halftone200lpiDots"}, {5, L"Halftone125lpiDots"}};
const DataModel::KeywordCode kHalftonesLine[] = {{9, L"HalftonePrinterDefault"}, {10, L"Halftone85lpi"},
                                                 {11, L"Halftone106lpi"},        {12, L"Halftone125lpi"},
                                                 {13, L"Halftone141lpi"},        {14, L"Halftone180lpi"}};
const DataModel::KeywordCode kHalftonesTextGraphics[] = {
    {6, L"HalftoneCoarse"}, {7, L"HalftoneFine"}, {8, L"HalftoneVeryFine"}};

// Picks the table by mode, then the keyword by number. An unknown mode gives null, which
// convertHalftone takes as having no keyword to report.
const wchar_t* HalftoneKeyword(int32_t mode, int32_t screen)
{
    switch (mode)
    {
        case 0: return DataModel::KeywordOfCode(kHalftonesPro, screen);
        case 1: return DataModel::KeywordOfCode(kHalftones3, screen);
        case 2: return DataModel::KeywordOfCode(kHalftones5, screen);
        case 3: return DataModel::KeywordOfCode(kHalftonesZLine, screen);
        case 4: return DataModel::KeywordOfCode(kHalftonesLine, screen);
        case 5: return DataModel::KeywordOfCode(kHalftonesTextGraphics, screen);
        default: return nullptr;
    }
}

// The screen number of a keyword of any mode.
bool HalftoneNumber(const std::wstring& keyword, int32_t& screen)
{
    // Stops at the first table that holds the keyword. The keywords differ across all six tables,
    // so the order of the search does not affect the result. The mode the keyword belongs to is
    // not reported: "Halftone5Coarse" yields just 4.
    return DataModel::CodeOfKeyword(kHalftonesPro, keyword, screen) ||
           DataModel::CodeOfKeyword(kHalftones3, keyword, screen) ||
           DataModel::CodeOfKeyword(kHalftones5, keyword, screen) ||
           DataModel::CodeOfKeyword(kHalftonesZLine, keyword, screen) ||
           DataModel::CodeOfKeyword(kHalftonesLine, keyword, screen) ||
           DataModel::CodeOfKeyword(kHalftonesTextGraphics, keyword, screen);
}

// Returns a reference into the caller's record, so the same function serves reading and assigning.
// It is valid only while that record exists. Any key other than the two tested selects the general
// halftone field.
TLQ550_CDataTypeHalftone::EHalftone& HalftoneField(TLQ550_CDataTypeHalftone& halftone, const std::string& key)
{
    if (key == "Halftone text")
        return halftone.m_eHalftoneText;
    if (key == "Halftone graphics")
        return halftone.m_eHalftoneGraphics;
    return halftone.m_eHalftone;
}

}  // namespace

void DataModel::RegisterResolutionKeys(ConverterTable& table)
{
    table.Read("Resolution", &DataModel::convertResolution);
    table.Write("Resolution", &DataModel::convertResolution);
    table.Read("ResolutionDeviceDefault", &DataModel::convertResolutionDeviceDefault);
    table.Write("ResolutionDeviceDefault", &DataModel::convertResolutionDeviceDefault);
    // The three keys share converters that also receive the key, which HalftoneField uses to
    // choose the field. The spelling here and there must agree; a key it does not test for would
    // end up on the general field.
    for (const char* key : {"Halftone", "Halftone text", "Halftone graphics"})
    {
        table.Read(key, &DataModel::convertHalftone);
        table.Write(key, &DataModel::convertHalftoneAllTextGraphics);
    }
    table.Read("HalftoneDeviceDefault", &DataModel::convertHalftoneDeviceDefault);
    table.Write("HalftoneDeviceDefault", &DataModel::convertHalftoneDefault);
    table.Read("Fattening", &DataModel::convertFattening);
    table.Write("Fattening", &DataModel::convertFattening);
    table.Read("Minimum line width", &DataModel::convertMinimumLineWidth);
    table.Write("Minimum line width", &DataModel::convertMinimumLineWidth);
    table.Read("Image smoothing", &DataModel::convertImageSmoothing);
    table.Write("Image smoothing", &DataModel::convertImageSmoothing);
}

bool DataModel::convertResolution(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeResolution resolution;
    if (!store.getDataItem(DT_RESOLUTION, resolution))
        return false;
    // A code without a table entry leaves the text as the caller passed it, and the read still
    // succeeds.
    if (const wchar_t* keyword = KeywordOfCode(kResolutions, resolution.m_eResolution))
        value = keyword;
    return true;
}

bool DataModel::convertResolution(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeResolution resolution;
    if (!store.getDataItem(DT_RESOLUTION, resolution))
        return false;
    int32_t code = 0;
    // The code is used only when the keyword was found: "600 x 1200" stores 3. For an unknown
    // keyword the record goes back with its resolution unchanged, rather than with the initial 0,
    // which would mean "Default".
    if (CodeOfKeyword(kResolutions, value, code))
        resolution.m_eResolution = static_cast<CDataTypeResolution::EResolution>(code);
    return store.setDataItem(eSource, DT_RESOLUTION, resolution);
}

bool DataModel::convertResolutionDeviceDefault(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeResolution current;
    CDataTypeResolution deviceDefault;
    // Both records are needed for the comparison, so the key fails when either the current value
    // or the default cannot be read.
    if (!store.getDataItem(DT_RESOLUTION, current) || !store.getDataItemDefault(DT_RESOLUTION, deviceDefault))
        return false;
    value = current.m_eResolution == deviceDefault.m_eResolution ? L"true" : L"false";
    return true;
}

bool DataModel::convertResolutionDeviceDefault(const std::wstring& value, TLQ550_DataStorage& store,
                                               DATASRC eSource) const
{
    CDataTypeResolution current;
    CDataTypeResolution deviceDefault;
    if (!store.getDataItem(DT_RESOLUTION, current) || !store.getDataItemDefault(DT_RESOLUTION, deviceDefault))
        return false;
    // Only "true" has an effect on the resolution. "false" names no other resolution to go to, so
    // the current one is written back.
    if (value == L"true")
        current.m_eResolution = deviceDefault.m_eResolution;
    return store.setDataItem(eSource, DT_RESOLUTION, current);
}

bool DataModel::convertHalftone(TLQ550_DataStorage& store, std::wstring& value, const std::string& key) const
{
    TLQ550_CDataTypeHalftone halftone;
    if (!store.getDataItem(DT_HALFTONE, halftone))
        return false;
    // The record's mode selects the table for all three keys; the key selects only which screen
    // number is looked up.
    if (const wchar_t* keyword = HalftoneKeyword(halftone.m_eHalftoneMode, HalftoneField(halftone, key)))
        value = keyword;
    return true;
}

// The store's assignment keeps only screens of the stored mode (or puts in
// the mode's fallback screen).
bool DataModel::convertHalftoneAllTextGraphics(const std::string& key, const std::wstring& value,
                                               TLQ550_DataStorage& store, DATASRC eSource) const
{
    TLQ550_CDataTypeHalftone halftone;
    if (!store.getDataItem(DT_HALFTONE, halftone))
        return false;
    int32_t screen = 0;
    // The keyword is searched in every mode, but the record's mode is left alone and only the
    // number is assigned. An unknown keyword leaves the field as it was. A later read names the
    // stored number through the table of the stored mode.
    if (HalftoneNumber(value, screen))
        HalftoneField(halftone, key) = static_cast<TLQ550_CDataTypeHalftone::EHalftone>(screen);
    return store.setDataItem(eSource, DT_HALFTONE, halftone);
}

bool DataModel::convertHalftoneDeviceDefault(TLQ550_DataStorage& store, std::wstring& value) const
{
    TLQ550_CDataTypeHalftone current;
    TLQ550_CDataTypeHalftone deviceDefault;
    if (!store.getDataItem(DT_HALFTONE, current) || !store.getDataItemDefault(DT_HALFTONE, deviceDefault))
        return false;
    // Uses the record's own equality, not one field as the resolution key does, so a difference in
    // any part that operator compares gives "false".
    value = current == deviceDefault ? L"true" : L"false";
    return true;
}

bool DataModel::convertHalftoneDefault(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    TLQ550_CDataTypeHalftone current;
    TLQ550_CDataTypeHalftone deviceDefault;
    if (!store.getDataItem(DT_HALFTONE, current) || !store.getDataItemDefault(DT_HALFTONE, deviceDefault))
        return false;
    // Replaces the whole record, so the mode and the general, text and graphics screens move to
    // the default together and stay matched to each other.
    if (value == L"true")
        current = deviceDefault;
    return store.setDataItem(eSource, DT_HALFTONE, current);
}

bool DataModel::convertFattening(TLQ550_DataStorage& store, std::wstring& value) const
{
    // The remaining settings are single-field records, so the shared helpers do the work. The
    // record type number, the member pointer and the table must belong together.
    return ReadKeywordField(store, DT_FATTENING, &CDataTypeFattening::m_eFattening, kOnOff, value);
}

bool DataModel::convertFattening(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_FATTENING, &CDataTypeFattening::m_eFattening, kOnOff);
}

bool DataModel::convertMinimumLineWidth(TLQ550_DataStorage& store, std::wstring& value) const
{
    // Takes kLineWidths because this setting has two steps, "Normal" and "Light", that kOnOff
    // lacks. The write converter has to use the same table.
    return ReadKeywordField(store, DT_MIN_LINE_WIDTH_ADJUSTMENT, &CDataTypeMinLineWidthAdjustment::m_eAdjustment,
                            kLineWidths, value);
}

bool DataModel::convertMinimumLineWidth(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    return WriteKeywordField(value, store, eSource, DT_MIN_LINE_WIDTH_ADJUSTMENT,
                             &CDataTypeMinLineWidthAdjustment::m_eAdjustment, kLineWidths);
}

bool DataModel::convertImageSmoothing(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadKeywordField(store, DT_IMAGE_SMOOTHING, &CDataTypeImageSmoothing::m_eImageSmoothing, kOnOff, value);
}

bool DataModel::convertImageSmoothing(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Uses the same table as fattening, but another record type and member, so the two settings
    // stay independent.
    return WriteKeywordField(value, store, eSource, DT_IMAGE_SMOOTHING, &CDataTypeImageSmoothing::m_eImageSmoothing,
                             kOnOff);
}
