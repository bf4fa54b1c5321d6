// Dynamic lists given out: rows built afresh from the store on every call.
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "DataModel.h"
#include "DataStorage.h"
#include "ISystemCapabilities.h"
#include "PrinterDriverSpecs.h"
#include "StringServices.h"

namespace
{
// A media row still carries one icon id, the number 0, whereas a toner row of unknown colour
// carries an empty icon list.
const int kMediaIcon = 0;
const int kTrayIcon = 5036;
const int kStaplerLowIcon = 5090;
const int kStaplerFullIcon = 5114;
const int kStaplerEmptyIcon = 5120;
const int kDestinationIcon = 5800;
const int kListIcon = 5812;
const int kOutputLocationIcon = 11048;

const wchar_t* YesNo(bool flag)
{
    return flag ? L"Yes" : L"No";
}

// Fills the title and icons only; callers add to the property bag afterwards. The icon list is
// taken by value so that a braced list can be moved into the item.
ViewModelDynamicItem Row(const std::wstring& title, std::vector<int> icons)
{
    ViewModelDynamicItem item;
    item.m_title = title;
    item.m_iconIds = std::move(icons);
    return item;
}

// The name serves as both key and title, so two equal names give two rows with the same key. Order
// follows the input, and rows already in the list stay in front.
void AppendNames(const std::vector<std::wstring>& names, int icon, DynamicItemList& items)
{
    for (const std::wstring& name : names)
        items.emplace_back(name, Row(name, {icon}));
}

// The result of getDataItem is dropped, so a caller cannot tell a failed read from a record that
// holds the same values. T needs a default constructor, and the record comes back by value,
// detached from the store.
template <class T>
T Read(const TLQ550_DataStorage& store, DATATYPE key)
{
    T record;
    store.getDataItem(key, record);
    return record;
}

// The fields TLQ550_CMedia compares.
typedef std::tuple<std::wstring, std::wstring, std::wstring, int32_t, int32_t, int32_t, int32_t, int32_t, bool, bool>
    MediaKey;

// Index and lookup in MediaIds both go through this function. A field that media equality compares
// but this key lacks would make two different media share one id.
MediaKey KeyOf(const TLQ550_CMedia& media)
{
    return MediaKey(media.getName(), media.getType(), media.getColorName(), media.m_iWidth, media.m_iLength,
                    media.m_iWeight, media.m_iPunchCount, media.m_iCycleLength, media.m_bIsTab, media.m_bIsInsert);
}

// GetID for every row from one index of the collection already read: the
// printer's media list can be long, and a search per row made it quadratic.
class MediaIds
{
public:
    // emplace leaves an existing key alone: if ids 4 and 9 hold equal media, the key keeps 4 and
    // rows for both show 4. Assigning with operator[] would let 9 win instead.
    explicit MediaIds(const CDataTypeMediaCollection& collection)
    {
        // Ascending ids: the first equal media keeps its id, as GetID answers.
        for (const auto& entry : collection.m_mapMedia)
            m_ids.emplace(KeyOf(entry.second), entry.first);
    }
    // Media that is in the row list but not in m_mapMedia, such as a temporary media the printer
    // does not list, gets kNoMediaId.
    int32_t Get(const TLQ550_CMedia& media) const
    {
        auto it = m_ids.find(KeyOf(media));
        return it == m_ids.end() ? TLQ550_CDataTypeProxyMediaCollection::kNoMediaId : it->second;
    }

private:
    // The keys hold copies of the names, so the index does not refer back to the collection once
    // it is built.
    std::map<MediaKey, int32_t> m_ids;
};

// With widened set, the temporary media and the default cover media join the printer's own list;
// without it the rows are the collection alone. Display name, flags and JSON text are worked out
// per row.
void AppendMediaRows(bool widened, DynamicItemList& items)
{
    typedef TLQ550_CDataTypeProxyMediaCollection Proxy;
    auto collection = std::make_unique<CDataTypeMediaCollection>();
    // The collection is taken from the instance for PRINTERTYPE_NONE and not from a store handed
    // in by the caller, unlike the other lists that read a record.
    TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE)
        ->getDataItem(DT_MEDIA_COLLECTION, *collection);
    // Rows are added to a copy, because the collection itself must stay as read for the id index
    // built below.
    std::vector<TLQ550_CMedia> media = collection->m_vecMedia;
    if (widened)
    {
        TLQ550_CMedia extra;
        // The temporary media goes to the front without a search for an equal one, so it can
        // appear twice. The covers are searched for first, and the back cover also against a front
        // cover just added: list A, B with temporary T and C as both covers gives T, A, B, C.
        if (Proxy::TryGetTemporaryMedia(extra))
            media.insert(media.begin(), extra);
        if (Proxy::TryGetDefaultFrontCoverMedia(extra) && std::find(media.begin(), media.end(), extra) == media.end())
            media.push_back(extra);
        if (Proxy::TryGetDefaultBackCoverMedia(extra) && std::find(media.begin(), media.end(), extra) == media.end())
            media.push_back(extra);
    }
    const MediaIds ids(*collection);
    for (TLQ550_CMedia& entry : media)
    {
        ViewModelDynamicItem item = Row(Proxy::GetMediaDisplayName(entry), {kMediaIcon});
        item.m_propertyBag["PropertyIsTabSheet"] = YesNo(entry.m_bIsTab);
        item.m_propertyBag["PropertyIsInsertSheet"] = YesNo(entry.m_bIsInsert);
        item.m_propertyBag["PropertyIsUserDefinedMedia"] = YesNo(Proxy::IsUserDefinedMedia(entry));
        item.m_propertyBag["PropertyMediaJsonDescription"] = stringToWString(entry.SerializedString());
        // The key is the id in decimal. It need not be unique: equal media share an id, and rows
        // without one share the text of kNoMediaId.
        items.emplace_back(std::to_wstring(ids.Get(entry)), item);
    }
}

void AppendTrayRows(const TLQ550_DataStorage& store, DynamicItemList& items)
{
    const CDataTypeMediaStatus status = Read<CDataTypeMediaStatus>(store, DT_MEDIA_STATUS);
    for (const CDataTypeMediaStatus::CMediaStatus& tray : status.m_mediaStatus)
    {
        std::wstring title = tray.m_strDisplayName;
        // A level of -1 leaves the title as the bare display name; any other value is printed as
        // it is, so level 40 appends " (40%)".
        if (tray.m_iLevel != -1)
            title += L" (" + std::to_wstring(tray.m_iLevel) + L"%)";
        items.emplace_back(L"", Row(title, {kTrayIcon}));
    }
}

// The state is judged before the level: state 1 or another non-zero state fixes the icon, and only
// state 0 picks it from the level bands. Cyan in state 0 at level 60 gets 5156 + 18 = 5174 and the
// title "Cyan 60 %".
void AppendTonerRows(const TLQ550_DataStorage& store, DynamicItemList& items)
{
    static const wchar_t* const kColourNames[] = {L"Black", L"Cyan", L"Magenta", L"Yellow"};
    static const int kIconBases[] = {5126, 5156, 5186, 5216};
    const CDataTypeTonerStatus status = Read<CDataTypeTonerStatus>(store, DT_TONER_STATUS);
    for (const CDataTypeTonerStatus::CToner& toner : status.m_toners)
    {
        // Guards the index into both tables above, which must keep the same colour order and four
        // entries each.
        const bool knownColour = toner.m_eColor >= 0 && toner.m_eColor <= 3;
        const int base = knownColour ? kIconBases[toner.m_eColor] : 0;
        int icon = base;
        // A full toner reporting no usable level counts as full.
        int fallback = 100;
        // The fallback replaces only a level outside 0 to 100: state 1 with level 150 shows 25,
        // but with level 80 it shows 80 beside the icon for state 1.
        if (toner.m_eState == 1)
        {
            icon = base + 6;
            fallback = 25;
        }
        else if (toner.m_eState != 0)
        {
            fallback = 0;
        }
        else if (toner.m_iLevel >= 76)
            icon = base + 24;  // NOLINT(bugprone-branch-clone): 0 or less shows full too
        else if (toner.m_iLevel >= 51)
            icon = base + 18;
        else if (toner.m_iLevel >= 26)
            icon = base + 12;
        else if (toner.m_iLevel >= 1)
            icon = base + 6;
        else
            icon = base + 24;
        const int shown = toner.m_iLevel >= 0 && toner.m_iLevel <= 100 ? toner.m_iLevel : fallback;
        const std::wstring name = knownColour ? kColourNames[toner.m_eColor] : L"";
        // A level the printer did not report is shown as none, not as a
        // made-up number: the title is the colour name alone.
        ViewModelDynamicItem item = Row(toner.m_iLevel == CDataTypeTonerStatus::kLevelNotReported
                                            ? name
                                            : name + L" " + std::to_wstring(shown) + L" %",
                                        {});
        // Without a known colour the base is 0 and the computed icon number means nothing, so the
        // row gets no icon.
        if (knownColour)
            item.m_iconIds.push_back(icon);
        items.emplace_back(L"", item);
    }
}

// Gives one row however many staples are reported, and the worst state wins: 2 before 1 before the
// rest. States 0, 1 and 2 together give Empty, while an empty list gives Full, since any_of is
// false on it. The title stays blank; the property carries the state.
void AppendStaplerRow(const TLQ550_DataStorage& store, DynamicItemList& items)
{
    const CDataTypeStapleStatus status = Read<CDataTypeStapleStatus>(store, DT_STAPLE_STATUS);
    auto any = [&](int32_t state) {
        return std::any_of(status.m_staples.begin(), status.m_staples.end(),
                           [state](const CDataTypeStapleStatus::CStaple& s) { return s.m_eState == state; });
    };
    ViewModelDynamicItem item;
    if (any(2))
    {
        item.m_iconIds = {kStaplerEmptyIcon};
        item.m_propertyBag["StaplerStapleState"] = L"StaplerStapleStateEmpty";
    }
    else if (any(1))
    {
        item.m_iconIds = {kStaplerLowIcon};
        item.m_propertyBag["StaplerStapleState"] = L"StaplerStapleStateLow";
    }
    else
    {
        item.m_iconIds = {kStaplerFullIcon};
        item.m_propertyBag["StaplerStapleState"] = L"StaplerStapleStateFull";
    }
    items.emplace_back(L"", item);
}

void AppendOutputLocationRows(const TLQ550_DataStorage& store, DynamicItemList& items)
{
    ISystemCapabilities* pCapabilities = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
    if (pCapabilities == nullptr)
        return;
    const std::vector<COutputLocation> locations = pCapabilities->GetOutputLocations(
        TLQ550_CDataTypeProxyPrinterConfiguration::GetCurrentPrinterConfigurationId());
    const int stackers = TLQ550_CDataTypeProxyPrinterConfiguration::GetNumberOfStackers();
    Read<CDataTypeOutputDevice>(store, DT_OUTPUT_DEVICE);
    for (const COutputLocation& location : locations)
    {
        // Declared inside the loop so that a location without a resource string starts from an
        // empty title and falls back to its own name, not to the previous title. The key stays the
        // raw location name, the form that the PrintDelivery write looks up.
        std::wstring title;
        CDataTypeOutputDevice::OutputIdentifierToResourceString(location.m_strLocationName, stackers, title);
        const std::wstring name = stringToWString(location.m_strLocationName);
        items.emplace_back(name, Row(title.empty() ? name : title, {kOutputLocationIcon}));
    }
}

void AppendModuleRows(DynamicItemList& items)
{
    typedef TLQ550_CDataTypeProxyPrinterConfiguration Proxy;
    ISystemCapabilities* pCapabilities = CPrinterDriverSpecs::GetInstance()->m_pSystemCapabilities;
    if (pCapabilities == nullptr)
        return;
    // Read once before the loop, so that the selected values of all rows come from the same
    // configuration.
    const std::string configuration = Proxy::GetCurrentPrinterConfigurationId();
    for (const CModuleSpecification& module : pCapabilities->GetOutputFinisherModules())
    {
        const std::wstring name = stringToWString(module.m_strModuleName);
        ViewModelDynamicItem item = Row(name, {});
        // ApplyModuleValues reads this property back under the row's key when
        // ConfigurationModulesValues is written, so the property name and the key must match on
        // both sides.
        item.m_propertyBag["CURRENT_KEY"] = stringToWString(Proxy::GetSelectedModuleValue(module, configuration));
        const std::vector<std::string> values = Proxy::GetModuleValues(module);
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            const std::wstring value = stringToWString(values[i]);
            // Choices are numbered from 0 without gaps, id and value being the same text: values A
            // and B give 0_ID = A, 0_VALUE = A, 1_ID = B, 1_VALUE = B.
            item.m_propertyBag[std::to_string(i) + "_ID"] = value;
            item.m_propertyBag[std::to_string(i) + "_VALUE"] = value;
        }
        items.emplace_back(name, item);
    }
}
}  // namespace

// Appends to the list without clearing it, so a caller that wants only this group passes an empty
// one. An unknown group key also returns true and adds nothing; the result therefore does not tell
// whether the group exists.
bool DataModel::TryGetDynamicItems(const std::string& groupKey, DynamicItemList& items) const
{
    const TLQ550_DataStorage& store = *m_pDataStorage;
    if (groupKey == "filteredMediaCatalog" || groupKey == "mediaCatalog")
    {
        AppendMediaRows(groupKey == "mediaCatalog", items);
    }
    else if (groupKey == "MediaStatus")
    {
        AppendTrayRows(store, items);
    }
    else if (groupKey == "TonerStatus")
    {
        AppendTonerRows(store, items);
    }
    else if (groupKey == "StapleStatus")
    {
        AppendStaplerRow(store, items);
    }
    else if (groupKey == "DeviceStatus")
    {
        TryGetDeviceStatusDynamicItems(items);
    }
    else if (groupKey == "destinations")
    {
        const CDataTypeEnableMailbox mailbox = Read<CDataTypeEnableMailbox>(store, DT_ENABLE_MAILBOX);
        // Any non-zero flag leaves the list without destinations, even if the store holds some.
        if (mailbox.m_eTessaryDestinationsOff == 0)
            AppendNames(Read<CDataTypeTessaryDestinations>(store, DT_TESSARY_DESTINATIONS).m_destinations,
                        kDestinationIcon, items);
    }
    else if (groupKey == "ColorBarList")
    {
        AppendNames(Read<TLQ550_CDataTypeICCProfilesCatalog>(store, DT_ICC_PROFILES_CATALOG).m_colorBars, kListIcon,
                    items);
    }
    else if (groupKey == "InfoBarList")
    {
        AppendNames(Read<TLQ550_CDataTypeICCProfilesCatalog>(store, DT_ICC_PROFILES_CATALOG).m_infoBars, kListIcon,
                    items);
    }
    else if (groupKey == "RgbSourceProfiles")
    {
        AppendNames(Read<TLQ550_CDataTypeICCProfilesCatalog>(store, DT_ICC_PROFILES_CATALOG).m_rgbSourceProfiles,
                    kListIcon, items);
    }
    else if (groupKey == "CmykSourceProfiles")
    {
        AppendNames(Read<TLQ550_CDataTypeICCProfilesCatalog>(store, DT_ICC_PROFILES_CATALOG).m_cmykSourceProfiles,
                    kListIcon, items);
    }
    else if (groupKey == "ColorMappingGroup")
    {
        AppendNames(Read<TLQ550_CDataTypeICCProfilesCatalog>(store, DT_ICC_PROFILES_CATALOG).m_colorMappingGroups,
                    kListIcon, items);
    }
    else if (groupKey == "outputLocations")
    {
        AppendOutputLocationRows(store, items);
    }
    else if (groupKey == "ConfigurationModules")
    {
        AppendModuleRows(items);
    }
    else if (groupKey == "Templates")
    {
        // Looping over a data member of the returned record keeps the whole temporary alive until
        // the loop ends. Going through an accessor that returns a reference would not extend its
        // life that way. The paper size and colour preset loops rely on the same rule.
        for (const TemplateSpecification& entry :
             Read<CDataTypeTemplateCollection>(store, DT_TEMPLATE_COLLECTION).m_templates)
        {
            ViewModelDynamicItem item = Row(entry.m_strName, {});
            item.m_propertyBag["PropertyReadOnly"] = YesNo(entry.m_bReadOnly);
            item.m_propertyBag["PropertyTemplateIcon"] = entry.m_strDescription;
            // The path is the key, so templates with equal names can still be told apart.
            items.emplace_back(entry.m_strPath, item);
        }
    }
    else if (groupKey == "paperSizes")
    {
        for (const PaperSizeSpecification& size :
             Read<CDataTypePaperSizesCollection>(store, DT_PAPER_SIZES_COLLECTION).m_offeredPaperSizes)
            items.emplace_back(size.m_strName, Row(size.m_strName, {kListIcon}));
    }
    else if (groupKey == "colorPresets")
    {
        for (const SColourMode& preset : Read<TLQ550_CDataTypeColorProfiles>(store, DT_COLOR_PROFILES).m_presets)
            items.emplace_back(preset.m_strName, Row(preset.m_strName, {kListIcon}));
        // Comes last, after the presets, and is added even when there are none. Its key is empty
        // and its title is a resource identifier, not display text.
        items.emplace_back(L"", Row(L"IDS_CUSTOM", {kListIcon}));
    }
    return true;
}

// Condenses the failures into one row whose key is the summary; the item itself stays empty. The
// levels are tested in the order 2, 1, 3, 4, not by number: failures of level 1 and 3 together
// give "MRE". No failures, or only other levels, leave "OK".
bool DataModel::TryGetDeviceStatusDynamicItems(DynamicItemList& items) const
{
    const CDataTypeDeviceStatus status = Read<CDataTypeDeviceStatus>(*m_pDataStorage, DT_DEVICE_STATUS);
    auto any = [&](int32_t level) {
        return std::any_of(status.m_failures.begin(), status.m_failures.end(),
                           [level](const CDataTypeDeviceStatus::CFailure& f) { return f.m_eLevel == level; });
    };
    std::wstring summary = L"OK";
    if (any(2))
        summary = L"PE";
    else if (any(1))
        summary = L"MRE";
    else if (any(3))
        summary = L"Power down";
    else if (any(4))
        summary = L"Unknown error";
    items.emplace_back(summary, ViewModelDynamicItem());
    return true;
}
