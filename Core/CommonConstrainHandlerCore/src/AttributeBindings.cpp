/*
 * Builds the get and set functions through which catalog attributes reach the settings store. A
 * typical getter reads a record, copies one field out and returns a value status; a typical setter
 * reads the record, changes one field and writes the whole record back, so that its other fields
 * survive. Where a plain field binding nearly fits, only the half that needs special treatment is
 * replaced. The remaining bindings go through proxy classes or document property functions instead
 * of a record field.
 */
#include "AttributeBindings.h"

namespace AttributeBindings
{
namespace
{
typedef TLQ550_CDataTypeProxyDocumentProperties Properties;

// Writes the record under DS_CONSTRAINT, which marks it as a correction by the resolver, and
// passes the store's answer on as the result of the binding's set.
template <class T>
bool WriteRecord(TLQ550_DataStorage& store, DATATYPE key, const T& record)
{
    return store.setDataItem(DS_CONSTRAINT, key, record);
}

// Status of a re-run load of a record whose third header word asks for the
// resolved value.
int32_t ReRunStatus(const DataTypeBase& record, DataTypeBase::EValueType eValueType)
{
    // Both conditions are needed: a record with status 2 gives ValueUseResolved when the effective
    // value is asked for, but ValueIsValid for another value type, and so does a record with
    // status 0 in either case.
    if (eValueType == DataTypeBase::VALUETYPE_EFFECTIVE && (record.m_iStatus == 1 || record.m_iStatus == 2))
        return ValueUseResolved;
    return ValueIsValid;
}

// Stored driver value (0 automatic, 1 first, 2 second) to the engine's
// (0 first, 1 second); automatic is read-only and keeps the value.
int32_t EngineValue(int32_t stored, int32_t& value)
{
    // Stored 2 becomes 1 and stored 1 becomes 0. For stored 0 the caller's value is not touched,
    // so it must hold something meaningful before the call. Any other number leaves it alone too,
    // but is reported as ValueIsValid.
    if (stored == 2)
        value = 1;
    else if (stored == 1)
        value = 0;
    else if (stored == 0)
        return ValueIsAutoReadOnly;
    return ValueIsValid;
}
}  // namespace

// While m_bAsInDocument is 1 the getter still hands over the collate value, but as automatic and
// read-only, so that a save does not write over it. The setter of the plain field binding stays in
// use.
Binding Collate()
{
    Binding binding = Field(DT_COLLATE, &CDataTypeCollate::m_eCollate);
    binding.get = [](TLQ550_DataStorage& store, DataTypeBase::EValueType, const std::string&, int32_t& value) {
        auto record = Read<CDataTypeCollate>(store, DT_COLLATE);
        value = record->m_eCollate;
        return record->m_bAsInDocument == 1 ? ValueIsAutoReadOnly : ValueIsValid;
    };
    return binding;
}

// Direction 0 is reported as automatic and read-only, which keeps a save from writing a correction
// over it; any other direction is an ordinary valid value.
Binding HeaderDirection()
{
    Binding binding = Field(DT_HEADER_DIRECTION, &CDataTypeHeaderDirection::m_eHeaderDirection);
    binding.get = [](TLQ550_DataStorage& store, DataTypeBase::EValueType, const std::string&, int32_t& value) {
        value = Read<CDataTypeHeaderDirection>(store, DT_HEADER_DIRECTION)->m_eHeaderDirection;
        return value == 0 ? ValueIsAutoReadOnly : ValueIsValid;
    };
    return binding;
}

// The number handed over is the record's staple kind. Only the getter is replaced, because a
// re-run has to learn from the record whether the value is limited to the previous solution.
Binding StapleCount()
{
    Binding binding = Field(DT_STAPLE, &CDataTypeStaple::m_eStapleKind);
    binding.get = [](TLQ550_DataStorage& store, DataTypeBase::EValueType eValueType, const std::string&,
                     int32_t& value) {
        auto record = Read<CDataTypeStaple>(store, DT_STAPLE);
        value = record->m_eStapleKind;
        return ReRunStatus(*record, eValueType);
    };
    return binding;
}

// Follows the same pattern as StapleCount. Value and status come from one read of the record, so
// they describe the same state of the store.
Binding PrintSide()
{
    Binding binding = Field(DT_PRINT_SIDE, &CDataTypePrintSide::m_ePrintSide);
    binding.get = [](TLQ550_DataStorage& store, DataTypeBase::EValueType eValueType, const std::string&,
                     int32_t& value) {
        auto record = Read<CDataTypePrintSide>(store, DT_PRINT_SIDE);
        value = record->m_ePrintSide;
        return ReRunStatus(*record, eValueType);
    };
    return binding;
}

// Only the setter is replaced: choosing CUTSTYLE_NONE has to change a second field, m_bNoTrimming,
// and both must reach the store in the same write.
Binding Trimming()
{
    Binding binding = Field(DT_TRIMMING, &CDataTypeTrimming::m_eCutStyle);
    binding.set = [](TLQ550_DataStorage& store, const std::string&, const int32_t& value) {
        auto record = Read<CDataTypeTrimming>(store, DT_TRIMMING);
        record->m_eCutStyle = static_cast<CDataTypeTrimming::ETrimmingCutStyle>(value);
        // The pairing the trimming's own calculation makes.
        if (value == CDataTypeTrimming::CUTSTYLE_NONE)
            record->m_bNoTrimming = 1;
        return WriteRecord(store, DT_TRIMMING, *record);
    };
    return binding;
}

// Starts from an empty binding because the value depends on the selector. The record's own
// GetCurrentValue and SetCurrentValue do the selection, and the getter's status comes from the
// record as well.
Binding CoverType()
{
    Binding binding;
    binding.get = [](TLQ550_DataStorage& store, DataTypeBase::EValueType eValueType, const std::string& selector,
                     int32_t& value) {
        auto record = Read<CDataTypeCoverType>(store, DT_COVER_TYPE);
        // The record works on its own enum type, so the value travels through a typed local in
        // both directions. It starts from the caller's value, which therefore comes back unchanged
        // if the record does not set it.
        CDataTypeCoverType::ECoverType typed = static_cast<CDataTypeCoverType::ECoverType>(value);
        const int32_t status = record->GetCurrentValue(typed, selector, eValueType);
        value = typed;
        return status;
    };
    binding.set = [](TLQ550_DataStorage& store, const std::string& selector, const int32_t& value) {
        auto record = Read<CDataTypeCoverType>(store, DT_COVER_TYPE);
        record->SetCurrentValue(static_cast<CDataTypeCoverType::ECoverType>(value), selector);
        return WriteRecord(store, DT_COVER_TYPE, *record);
    };
    return binding;
}

// The engine's two-valued view of the stored sheet order. DriverSheetOrder works on the same key
// with the stored numbers, so a write through one binding is seen by the other's next read.
Binding EngineSheetOrder()
{
    Binding binding;
    binding.get = [](TLQ550_DataStorage& store, DataTypeBase::EValueType, const std::string&, int32_t& value) {
        return EngineValue(Read<CDataTypeSheetOrder>(store, DT_SHEET_ORDER)->m_eSheetOrder, value);
    };
    binding.set = [](TLQ550_DataStorage& store, const std::string&, const int32_t& value) {
        auto record = Read<CDataTypeSheetOrder>(store, DT_SHEET_ORDER);
        // Turns the engine's number back into the stored enum: 1 is reversed, 0 is normal. Any
        // other value keeps the order just read, and the record is still written.
        if (value == 1)
            record->m_eSheetOrder = CDataTypeSheetOrder::SHEETORDER_REVERSED;
        else if (value == 0)
            record->m_eSheetOrder = CDataTypeSheetOrder::SHEETORDER_NORMAL;
        return WriteRecord(store, DT_SHEET_ORDER, *record);
    };
    return binding;
}

// The same conversion for the face direction, sharing DT_FACE_DIRECTION with DriverFaceDirection.
// An automatic direction is reported as read-only and leaves the caller's value in place.
Binding EngineFaceDirection()
{
    Binding binding;
    binding.get = [](TLQ550_DataStorage& store, DataTypeBase::EValueType, const std::string&, int32_t& value) {
        return EngineValue(Read<CDataTypeFaceDirection>(store, DT_FACE_DIRECTION)->m_eFaceDirection, value);
    };
    binding.set = [](TLQ550_DataStorage& store, const std::string&, const int32_t& value) {
        auto record = Read<CDataTypeFaceDirection>(store, DT_FACE_DIRECTION);
        // Engine value 1 is stored as up and 0 as down; another value writes the record back with
        // the direction it already had.
        if (value == 1)
            record->m_eFaceDirection = CDataTypeFaceDirection::FACEDIRECTION_UP;
        else if (value == 0)
            record->m_eFaceDirection = CDataTypeFaceDirection::FACEDIRECTION_DOWN;
        return WriteRecord(store, DT_FACE_DIRECTION, *record);
    };
    return binding;
}

Binding DriverSheetOrder()
{
    Binding binding = Field(DT_SHEET_ORDER, &CDataTypeSheetOrder::m_eSheetOrder);
    binding.set = [](TLQ550_DataStorage& store, const std::string&, const int32_t& value) {
        auto record = Read<CDataTypeSheetOrder>(store, DT_SHEET_ORDER);
        // The stored order decides whether the new value counts. With 1 or 2 stored, a write
        // returns the order to automatic whatever value is passed; with 0 stored, the value is
        // taken, so 0 and a value of 2 end as 2. Any other stored number is written back as it is.
        if (record->m_eSheetOrder == 1 || record->m_eSheetOrder == 2)
            record->m_eSheetOrder = CDataTypeSheetOrder::SHEETORDER_AUTOMATIC;
        else if (record->m_eSheetOrder == 0)
            record->m_eSheetOrder = static_cast<CDataTypeSheetOrder::EOutputSheetOrder>(value);
        return WriteRecord(store, DT_SHEET_ORDER, *record);
    };
    return binding;
}

Binding DriverFaceDirection()
{
    Binding binding = Field(DT_FACE_DIRECTION, &CDataTypeFaceDirection::m_eFaceDirection);
    binding.set = [](TLQ550_DataStorage& store, const std::string&, const int32_t& value) {
        auto record = Read<CDataTypeFaceDirection>(store, DT_FACE_DIRECTION);
        // Unlike the sheet order, the new value is taken for each stored direction from 0 to 2:
        // stored 2 and value 1 end as 1. A stored number outside that range is kept.
        if (record->m_eFaceDirection >= 0 && record->m_eFaceDirection <= 2)
            record->m_eFaceDirection = static_cast<CDataTypeFaceDirection::EOutputFaceDirection>(value);
        return WriteRecord(store, DT_FACE_DIRECTION, *record);
    };
    return binding;
}

Binding TrueTypeTabFont()
{
    return Field(DT_TAB_CAPTION, &CDataTypeTabCaption::m_eTrueTypeFonts);
}

namespace
{
// A document property: its value, whether the change set altered it, and its writer.
Binding Property(int32_t (*determine)(), bool (*isInitiator)(), bool (*write)(int32_t))
{
    Binding binding;
    // The function pointers are captured by value because the binding is used after this function
    // has returned. The null test must stand before the call: a property without an initiator
    // question passes nullptr and is then reported as ValueIsValid.
    binding.get = [determine, isInitiator](TLQ550_DataStorage&, DataTypeBase::EValueType, const std::string&,
                                           int32_t& value) {
        value = determine();
        return isInitiator != nullptr && isInitiator() ? ValueIsValidInitiator : ValueIsValid;
    };
    // The store and the selector are ignored, since the writer takes the value alone; its answer
    // becomes the result of set.
    binding.set = [write](TLQ550_DataStorage&, const std::string&, const int32_t& value) { return write(value); };
    return binding;
}

// Property takes bare function pointers that receive no store, so this adapter has to fetch the
// instance itself before it can ask the open change set.
bool PageProgrammerIsInitiator()
{
    return TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_NONE)
        ->m_transaction.IsInitiator(DT_PAGE_PROGRAMMER);
}
}  // namespace

// The initiator question goes to the change set's DT_PAGE_PROGRAMMER key, whereas the tab
// properties below each bring a question of their own.
Binding JobHasPageProgram()
{
    return Property(&Properties::DetermineJobHasPageProgram, &PageProgrammerIsInitiator,
                    &Properties::SetJobHasPageProgram);
}

Binding JobMediaHasTabs()
{
    return Property(&Properties::DetermineJobMediaHasTabs, &Properties::DetermineJobMediaHasTabsIsInitiator,
                    &Properties::RemoveJobMediaTabsIfNotAllowed);
}

Binding SheetIsTab()
{
    return Property(&Properties::DetermineSheetIsTab, &Properties::DetermineSheetIsTabIsInitiator,
                    &Properties::RemoveSheetIsTabIfNotAllowed);
}

Binding JobHasTabs()
{
    return Property(&Properties::DetermineJobHasTabs, &Properties::DetermineJobHasTabsIsInitiator,
                    &Properties::RemoveJobTabsIfNotAllowed);
}

// There is no initiator question for this property, hence the nullptr. Its container can still
// become an initiator, because TakeFullLoadStatus also asks the change set about the container's
// key.
Binding JobHasEqualSetSizeAfterFolding()
{
    return Property(&Properties::DetermineJobHasEqualSetSizeAfterFolding, nullptr,
                    &Properties::SetJobHasEqualSetSizeAfterFolding);
}

// Written out instead of using Property, which would drop the selector that tells the covers
// apart.
Binding CoverHasTabs()
{
    Binding binding;
    binding.get = [](TLQ550_DataStorage&, DataTypeBase::EValueType, const std::string& selector, int32_t& value) {
        // An empty selector stands for both covers. The replaced text is used for the value and
        // for the initiator question, so both answers refer to the same covers.
        const std::string which = selector.empty() ? std::string("BOTH") : selector;
        value = Properties::DetermineCoverHasTabs(which);
        return Properties::DetermineCoverHasTabsIsInitiator(which) ? ValueIsValidInitiator : ValueIsValid;
    };
    binding.set = [](TLQ550_DataStorage&, const std::string& selector, const int32_t& value) {
        return Properties::SetCoverHasTabs(value, selector);
    };
    return binding;
}

// The one binding here that carries a string. The getter fills a proxy record from the store and
// lets it work out value and status for the selector; the setter hands the value to a temporary
// proxy and returns its answer.
TLQ550_CAttributeBinding<std::string> OutputLocation()
{
    TLQ550_CAttributeBinding<std::string> binding;
    binding.get = [](TLQ550_DataStorage& store, DataTypeBase::EValueType eValueType, const std::string& selector,
                     std::string& value) {
        TLQ550_CDataTypeProxyOutputDevice record(TLQ550_CDataTypeProxyOutputDevice::kStatusWord);
        store.getDataItem(DT_PROXY_OUTPUT_DEVICE, record);
        return record.GetCurrentValue(value, selector, eValueType);
    };
    binding.set = [](TLQ550_DataStorage&, const std::string& selector, const std::string& value) {
        return TLQ550_CDataTypeProxyOutputDevice(TLQ550_CDataTypeProxyOutputDevice::kStatusWord)
            .SetCurrentValue(value, selector);
    };
    return binding;
}

// The getter reports ValueIsValid whatever the record's own status is, so a copy count becomes an
// initiator only through the change set that TakeFullLoadStatus asks.
TLQ550_CAttributeBinding<int> Copies()
{
    TLQ550_CAttributeBinding<int> binding;
    binding.get = [](TLQ550_DataStorage& store, DataTypeBase::EValueType, const std::string&, int& value) {
        value = Read<CDataTypeCopy>(store, DT_COPY)->m_iCopies;
        return static_cast<int32_t>(ValueIsValid);
    };
    binding.set = [](TLQ550_DataStorage& store, const std::string&, const int& value) {
        auto record = Read<CDataTypeCopy>(store, DT_COPY);
        record->m_iCopies = value;
        return WriteRecord(store, DT_COPY, *record);
    };
    return binding;
}

namespace
{
// Common pair for both trim amounts. P has to supply kStatusWord, a ProxyGet that returns the
// value status and a ProxySet; a new proxy is built for each call, so the binding itself keeps no
// state.
template <class P>
TLQ550_CAttributeBinding<int> TrimAmount()
{
    TLQ550_CAttributeBinding<int> binding;
    binding.get = [](TLQ550_DataStorage&, DataTypeBase::EValueType, const std::string&, int& value) {
        return P(P::kStatusWord).ProxyGet(value);
    };
    binding.set = [](TLQ550_DataStorage&, const std::string&, const int& value) {
        // The proxy gets a modifiable copy, as the parameter is const; whatever it does to the
        // copy does not reach the caller.
        int amount = value;
        return P(P::kStatusWord).ProxySet(amount);
    };
    return binding;
}

// Differs from TrimAmount in handing the value type to ProxyGet, so the proxy can tell a request
// for the effective value from the others.
template <class P>
TLQ550_CAttributeBinding<int> MediaSide()
{
    TLQ550_CAttributeBinding<int> binding;
    binding.get = [](TLQ550_DataStorage&, DataTypeBase::EValueType eValueType, const std::string&, int& value) {
        return P(P::kStatusWord).ProxyGet(eValueType, value);
    };
    binding.set = [](TLQ550_DataStorage&, const std::string&, const int& value) {
        int side = value;
        return P(P::kStatusWord).ProxySet(side);
    };
    return binding;
}
}  // namespace

TLQ550_CAttributeBinding<int> TrimAmountWidth()
{
    return TrimAmount<TLQ550_CDataTypeTrimAmountWidthProxy>();
}

TLQ550_CAttributeBinding<int> TrimAmountHeight()
{
    return TrimAmount<TLQ550_CDataTypeTrimAmountHeightProxy>();
}

TLQ550_CAttributeBinding<int> MediaWidth()
{
    return MediaSide<TLQ550_CDataTypeMediaWidthProxy>();
}

TLQ550_CAttributeBinding<int> MediaHeight()
{
    return MediaSide<TLQ550_CDataTypeMediaHeightProxy>();
}
}  // namespace AttributeBindings
