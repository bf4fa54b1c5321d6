/*
 * Exposes the page programme, the tab captions and two tab capabilities as texts under named keys.
 * The page programme and the tab captions travel whole as serialized text through ReadJson and
 * WriteJson, while the other keys answer "Yes" or "No". Writing "No" to "Page programmer used"
 * sets to default the same two records that the serialized keys fill, so the order in which these
 * keys are written matters. The two tab capabilities share one record, which is loaded and set as
 * a whole to keep its other members.
 */
#include "DataModel.h"

#include <memory>

#include "DataStorage.h"
#include "StringServices.h"

namespace
{
// Shared by the duplex and the staple capability; the index order 0 for "No" and 1 for "Yes" must
// suit both members.
const DataModel::KeywordCode kNoYes[] = {{0, L"No"}, {1, L"Yes"}};

// Both values are large (the page programme about 140 KB): kept on the heap.
template <class T>
bool ReadJson(TLQ550_DataStorage& store, DATATYPE key, std::wstring& value)
{
    auto record = std::make_unique<T>();
    // A missing record leaves value untouched.
    if (!store.getDataItem(key, *record))
        return false;
    value = stringToWString(record->SerializedString());
    return true;
}

// A new value read from the text replaces the stored one as a whole. The
// serializer logs why a text was refused.
template <class T>
bool WriteJson(const std::wstring& value, TLQ550_DataStorage& store, DATATYPE key, DATASRC eSource)
{
    auto record = std::make_unique<T>();
    // The text is parsed into a fresh record, so the store is not touched before the text has been
    // accepted. On refusal the same object is refilled from the store before it is set, so that
    // the refused text does not go back.
    if (record->SerializeFromString(stringFromWString(value)))
        return store.setDataItem(eSource, key, *record);
    // Written back unchanged, so that a batch ending here is still resolved.
    if (store.getDataItem(key, *record))
        store.setDataItem(eSource, key, *record);
    // The refusal is reported even though the stored record was set again.
    return false;
}
}  // namespace

void DataModel::RegisterPageProgrammeKeys(ConverterTable& table)
{
    table.Read("PageProgrammerEnabled", &DataModel::convertPageProgrammerEnabled);
    table.Write("PageProgrammerEnabled", &DataModel::convertPageProgrammerEnabled);
    table.Read("Page programmer used", &DataModel::convertPageProgrammerUsed);
    table.Write("Page programmer used", &DataModel::convertPageProgrammerUsed);
    // Reader and writer differ here in the case of one letter (Datatype, DataType). They are two
    // functions, not overloads of one name.
    table.Read("PageProgrammerDataTypeJSONString", &DataModel::convertPageProgrammerDatatypeJson);
    table.Write("PageProgrammerDataTypeJSONString", &DataModel::convertPageProgrammerDataTypeJson);
    table.Read("SerializedTabCaptionDataType", &DataModel::convertTabCaptionDatatypeJson);
    table.Write("SerializedTabCaptionDataType", &DataModel::convertTabCaptionDatatypeJson);
    // The one key in this group without a write converter.
    table.Read("Contains tabs", &DataModel::convertContainsTabs);
    table.Read("IsTabDuplexAllowed", &DataModel::convertTabDuplexAllowed);
    table.Write("IsTabDuplexAllowed", &DataModel::convertTabDuplexAllowed);
    table.Read("IsTabStapleAllowed", &DataModel::convertTabStapleAllowed);
    table.Write("IsTabStapleAllowed", &DataModel::convertTabStapleAllowed);
}

bool DataModel::convertPageProgrammerEnabled(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeEnablePageProgrammer enabled;
    if (!store.getDataItem(DT_ENABLE_PAGE_PROGRAMMER, enabled))
        return false;
    // Exactly 1 reads as "Yes"; any other stored number reads as "No".
    value = enabled.m_bEnablePageProgrammer == 1 ? L"Yes" : L"No";
    return true;
}

bool DataModel::convertPageProgrammerEnabled(const std::wstring& value, TLQ550_DataStorage& store,
                                             DATASRC eSource) const
{
    CDataTypeEnablePageProgrammer enabled;
    if (!store.getDataItem(DT_ENABLE_PAGE_PROGRAMMER, enabled))
        return true;
    // Every text other than "Yes" switches the page programmer off, an empty one included.
    enabled.m_bEnablePageProgrammer = value == L"Yes" ? 1 : 0;
    // The store's result is not used: the converter answers true once the record could be loaded,
    // and also when there was none.
    store.setDataItem(eSource, DT_ENABLE_PAGE_PROGRAMMER, enabled);
    return true;
}

bool DataModel::convertPageProgrammerUsed(TLQ550_DataStorage&, std::wstring& value) const
{
    // The answer comes from the proxy and not from the store passed in. A result of 0 means "Yes",
    // anything else "No".
    value = TLQ550_CDataTypeProxyDocumentProperties::DetermineJobHasPageProgram() == 0 ? L"Yes" : L"No";
    return true;
}

bool DataModel::convertPageProgrammerUsed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    // Only "No" changes something. "Yes" brings no programme with it; the content arrives through
    // PageProgrammerDataTypeJSONString. The captions are reset together with the programme.
    if (value == L"No")
    {
        store.setDataItemToDefault(eSource, DT_PAGE_PROGRAMMER);
        store.setDataItemToDefault(eSource, DT_TAB_CAPTION);
        return true;
    }
    // Written back unchanged, so that a batch ending here is still resolved.
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    if (store.getDataItem(DT_PAGE_PROGRAMMER, *programme))
        store.setDataItem(eSource, DT_PAGE_PROGRAMMER, *programme);
    return true;
}

bool DataModel::convertPageProgrammerDatatypeJson(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadJson<CDataTypePageProgrammer>(store, DT_PAGE_PROGRAMMER, value);
}

bool DataModel::convertPageProgrammerDataTypeJson(const std::wstring& value, TLQ550_DataStorage& store,
                                                  DATASRC eSource) const
{
    return WriteJson<CDataTypePageProgrammer>(value, store, DT_PAGE_PROGRAMMER, eSource);
}

bool DataModel::convertTabCaptionDatatypeJson(TLQ550_DataStorage& store, std::wstring& value) const
{
    return ReadJson<CDataTypeTabCaption>(store, DT_TAB_CAPTION, value);
}

bool DataModel::convertTabCaptionDatatypeJson(const std::wstring& value, TLQ550_DataStorage& store,
                                              DATASRC eSource) const
{
    return WriteJson<CDataTypeTabCaption>(value, store, DT_TAB_CAPTION, eSource);
}

bool DataModel::convertContainsTabs(TLQ550_DataStorage&, std::wstring& value) const
{
    value = L"No";
    return true;
}

bool DataModel::convertTabDuplexAllowed(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeSystemCapabilities capabilities;
    if (!store.getDataItem(DT_SYSTEM_CAPABILITIES, capabilities))
        return false;
    // A code other than 0 or 1 has no keyword: value then keeps the caller's text and the result
    // is still true.
    if (const wchar_t* keyword = KeywordOfCode(kNoYes, capabilities.m_eDuplexTab))
        value = keyword;
    return true;
}

bool DataModel::convertTabDuplexAllowed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeSystemCapabilities capabilities;
    if (!store.getDataItem(DT_SYSTEM_CAPABILITIES, capabilities))
        return false;
    int32_t allowed = 0;
    // An unknown text leaves the capability as loaded, and the record is set again all the same.
    // The cast is needed because this member is an enumeration, unlike the staple one.
    if (CodeOfKeyword(kNoYes, value, allowed))
        capabilities.m_eDuplexTab = static_cast<CDataTypeSystemCapabilities::EDuplexTab>(allowed);
    return store.setDataItem(eSource, DT_SYSTEM_CAPABILITIES, capabilities);
}

bool DataModel::convertTabStapleAllowed(TLQ550_DataStorage& store, std::wstring& value) const
{
    CDataTypeSystemCapabilities capabilities;
    if (!store.getDataItem(DT_SYSTEM_CAPABILITIES, capabilities))
        return false;
    if (const wchar_t* keyword = KeywordOfCode(kNoYes, capabilities.m_bTabStapleAllowed))
        value = keyword;
    return true;
}

bool DataModel::convertTabStapleAllowed(const std::wstring& value, TLQ550_DataStorage& store, DATASRC eSource) const
{
    CDataTypeSystemCapabilities capabilities;
    if (!store.getDataItem(DT_SYSTEM_CAPABILITIES, capabilities))
        return false;
    int32_t allowed = 0;
    // The loaded record also holds the duplex capability, so setting it whole keeps that one as it
    // was.
    if (CodeOfKeyword(kNoYes, value, allowed))
        capabilities.m_bTabStapleAllowed = allowed;
    return store.setDataItem(eSource, DT_SYSTEM_CAPABILITIES, capabilities);
}
