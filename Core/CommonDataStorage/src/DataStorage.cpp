/*
 * Builds and holds the single store of printer settings, through which they are reset, observed,
 * undone and exchanged by keyword. Start-up creates the data items in m_datamap and fills in
 * defaults while the constraint handler is off, then turns it on so that conflicts are resolved
 * over the finished set. A later reset of one item is backed up, applied and recorded in
 * m_transaction as its source demands, and then committed, announced or left for an open
 * transaction. Keyword calls pass straight to the DataModel. The store lives until DestroyInstance
 * is called.
 */
#include "DataStorage.h"

#include <algorithm>

#include "DataModel.h"
#include "PrinterDriverSpecs.h"

// Null while there is no store. It owns the object once GetInstance has returned, and
// DestroyInstance frees it.
TLQ550_DataStorage* SDataStorageContainer::m_pTheDataStorageObject = nullptr;

// The printer type counts only for the call that creates the store; with a store in place the
// argument is ignored. To change to another type this way, destroy the store first.
TLQ550_DataStorage* TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::EPrinterType ePrinterType)
{
    if (SDataStorageContainer::m_pTheDataStorageObject != nullptr)
        return SDataStorageContainer::m_pTheDataStorageObject;
    std::unique_ptr<TLQ550_DataStorage> store(new TLQ550_DataStorage());
    // Published before initialisation, so that code running during it and asking for the instance
    // gets this store instead of starting to build a second one.
    SDataStorageContainer::m_pTheDataStorageObject = store.get();
    try
    {
        store->initializeDataStorage(ePrinterType);
    }
    catch (...)
    {
        // The unique_ptr frees the store as the exception leaves, so the static pointer must not
        // keep its address. The next call can then start afresh.
        SDataStorageContainer::m_pTheDataStorageObject = nullptr;
        throw;
    }
    return store.release();
}

TLQ550_DataStorage* TLQ550_DataStorage::GetInstance(std::wstring printerModelName)
{
    // An existing store is returned without a look at the name, even if the name belongs to
    // another model.
    if (SDataStorageContainer::m_pTheDataStorageObject != nullptr)
        return SDataStorageContainer::m_pTheDataStorageObject;
    const int32_t type = CPrinterDriverSpecs::GetInstance()->GetPrinterModel(printerModelName);
    // A model of no family has no settings to offer: its caller must fail
    // rather than run on a store without a printer.
    if (type == CDataTypePrinterModel::PRINTERTYPE_NONE)
        return nullptr;
    return GetInstance(static_cast<CDataTypePrinterModel::EPrinterType>(type));
}

void TLQ550_DataStorage::DestroyInstance()
{
    CPrinterDriverSpecs::DestroyInstance();
    TLQ550_DataStorage* store = SDataStorageContainer::m_pTheDataStorageObject;
    // Cleared before the delete, so that nothing running in the destructor can reach the dying
    // store through the static pointer. With no store the delete of null does nothing.
    SDataStorageContainer::m_pTheDataStorageObject = nullptr;
    delete store;
}

// Null when there are no specifications or they hold no handler; both callers below test for it.
INewConstraintHandler* TLQ550_DataStorage::GetConstraintHandler()
{
    CPrinterDriverSpecs* pSpecs = CPrinterDriverSpecs::GetInstance();
    return pSpecs != nullptr ? pSpecs->m_pConstraintHandler : nullptr;
}

// The transaction and the data model receive the store's address while m_datamap is still empty.
// The items come only with initializeDataStorage, so neither may look for one while it is being
// constructed.
TLQ550_DataStorage::TLQ550_DataStorage()
    : m_bNotify(true), m_transaction(this), m_pDataModel(new DataModel(this)), m_bSessionOpen(false)
{
}

TLQ550_DataStorage::~TLQ550_DataStorage()
{
    m_transaction.Detach(DT_TRANSACTION, nullptr);
    // The data model was given a pointer to this store, so it goes before the items it works on.
    m_pDataModel.reset();
    m_observers.clear();
    m_datamap.clear();
    m_presenters.clear();
}

// The order matters: create the items, switch the constraints off, set the model, apply the
// defaults, set the model again, and only then resolve and notify.
void TLQ550_DataStorage::initializeDataStorage(CDataTypePrinterModel::EPrinterType ePrinterType)
{
    createDataItemsPart1();
    createDataItemsPart2();
    // While items are being filled one by one the set is incomplete, and resolving it now would
    // judge values that are about to change.
    DisableConstraintHandler();

    CDataTypePrinterModel printerModel;
    printerModel.m_ePrinterType = ePrinterType;
    printerModel.m_bKnownPrinter = 1;
    if (ePrinterType != CDataTypePrinterModel::PRINTERTYPE_NONE)
        setDataItem(DS_REGISTRY, DT_PRINTER_MODEL, printerModel);

    // Sets up the defaults that the reset on the next line applies, so the two cannot be swapped.
    m_configurator.configureDataItemDefaults();
    setDataItemToDefault(DS_INIT, DT_ALL);

    // Set a second time because the reset has just run: whatever it did to this item, the caller's
    // printer type is what remains. For PRINTERTYPE_NONE the item is left at its default.
    if (ePrinterType != CDataTypePrinterModel::PRINTERTYPE_NONE)
        setDataItem(DS_REGISTRY, DT_PRINTER_MODEL, printerModel);
    // The reset left its transaction open. Enabling the handler commits it, so the defaults are
    // resolved in one go.
    EnableConstraintHandler(DS_INIT, DT_ALL, true);
    NotifyAll(DS_INIT);
}

template <class T>
void TLQ550_DataStorage::createDataItem(DATATYPE eDataType)
{
    // The template argument fixes which record type belongs to the key, for example
    // CDataTypeMailbox to DT_MAILBOX. A second call for the same key would replace the item and
    // destroy the first.
    m_datamap[eDataType] = std::make_unique<DataItem<T>>(eDataType);
}

// A type needs a line here or in the second part: without one it has no entry in m_datamap, and
// resetting, attaching to or notifying it returns false.
void TLQ550_DataStorage::createDataItemsPart1()
{
    createDataItem<CDataTypeAccounting>(DT_ACCOUNTING);
    createDataItem<CDataTypeBindingEdge>(DT_BINDING_EDGE);
    createDataItem<CDataTypeBooklet>(DT_BOOKLET);
    createDataItem<CDataTypeCollate>(DT_COLLATE);
    createDataItem<CDataTypeColor>(DT_COLOR);
    createDataItem<CDataTypeColorTicket>(DT_COLOR_TICKET);
    createDataItem<CDataTypeColourMode>(DT_COLOUR_MODE);
    createDataItem<CDataTypeCopy>(DT_COPY);
    createDataItem<CDataTypeCovers>(DT_COVERS);
    createDataItem<CDataTypeDuplex>(DT_DUPLEX);
    createDataItem<CDataTypeEnableAccounting>(DT_ENABLE_ACCOUNTING);
    createDataItem<CDataTypeEnableAsInDocument>(DT_ENABLE_AS_IN_DOCUMENT);
    createDataItem<CDataTypeEnableColourPreSets>(DT_ENABLE_COLOUR_PRE_SETS);
    createDataItem<CDataTypeEnableMailbox>(DT_ENABLE_MAILBOX);
    createDataItem<CDataTypeEnablePageProgrammer>(DT_ENABLE_PAGE_PROGRAMMER);
    createDataItem<CDataTypeEnableSNMP>(DT_ENABLE_SNMP);
    createDataItem<TLQ550_CDataTypeHalftone>(DT_HALFTONE);
    createDataItem<CDataTypeICCWorkflow>(DT_ICC_WORKFLOW);
    createDataItem<CDataTypeImageShift>(DT_IMAGE_SHIFT);
    createDataItem<CDataTypeImageAlignment>(DT_IMAGE_ALIGNMENT);
    createDataItem<CDataTypeImageSmoothing>(DT_IMAGE_SMOOTHING);
    createDataItem<CDataTypeJobName>(DT_JOB_NAME);
    createDataItem<CDataTypeMailbox>(DT_MAILBOX);
    createDataItem<CDataTypeMarginShift>(DT_MARGIN_SHIFT);
    createDataItem<CDataTypeMediaCatalog>(DT_MEDIA_CATALOG);
    createDataItem<CDataTypeMediaSize>(DT_MEDIA_SIZE);
    createDataItem<CDataTypeMediaSizePolicy>(DT_MEDIA_SIZE_POLICY);
    createDataItem<CDataTypeMediaStatus>(DT_MEDIA_STATUS);
    createDataItem<CDataTypeMirrored>(DT_MIRRORED);
    createDataItem<CDataTypeMultipleQueues>(DT_MULTIPLE_QUEUES);
    createDataItem<CDataTypeNegative>(DT_NEGATIVE);
    createDataItem<CDataTypeOffsetStack>(DT_OFFSET_STACK);
    createDataItem<CDataTypeOperatorMessage>(DT_OPERATOR_MESSAGE);
    createDataItem<CDataTypeOrientation>(DT_ORIENTATION);
    createDataItem<CDataTypeOutputDevice>(DT_OUTPUT_DEVICE);
    createDataItem<CDataTypePageOrder>(DT_PAGE_ORDER);
    createDataItem<CDataTypePageProgrammer>(DT_PAGE_PROGRAMMER);
    createDataItem<CDataTypePagesPerSheet>(DT_PAGES_PER_SHEET);
    createDataItem<CDataTypePaperSize>(DT_PAPER_SIZE);
    createDataItem<CDataTypeApplicationPageSize>(DT_APPLICATION_PAGE_SIZE);
    createDataItem<CDataTypeRenderPageSize>(DT_RENDER_PAGE_SIZE);
    createDataItem<CDataTypePath>(DT_PATH);
    createDataItem<CDataTypePrinterModel>(DT_PRINTER_MODEL);
    createDataItem<CDataTypePunchhole>(DT_PUNCHHOLE);
    createDataItem<CDataTypeRecipientName>(DT_RECIPIENT_NAME);
    createDataItem<CDataTypeResolution>(DT_RESOLUTION);
    createDataItem<CDataTypeScale>(DT_SCALE);
    createDataItem<CDataTypeSpotColour>(DT_SPOT_COLOUR);
    createDataItem<CDataTypeStaple>(DT_STAPLE);
    createDataItem<CDataTypeTabCaption>(DT_TAB_CAPTION);
    createDataItem<CDataTypeTemplate>(DT_TEMPLATE);
    createDataItem<CDataTypeTonerState>(DT_TONER_STATE);
    createDataItem<CDataTypeWatermark>(DT_WATERMARK);
    createDataItem<CDataTypeFolding>(DT_FOLDING);
}

// Continues the list with the remaining items, among them the proxies. Each key should appear once
// across both parts.
void TLQ550_DataStorage::createDataItemsPart2()
{
    createDataItem<CDataTypeRotate180>(DT_ROTATE_180);
    createDataItem<CDataTypeSlimText>(DT_SLIM_TEXT);
    createDataItem<CDataTypePerfectBinding>(DT_PERFECT_BINDING);
    createDataItem<CDataTypeBrightness>(DT_BRIGHTNESS);
    createDataItem<CDataTypeContrast>(DT_CONTRAST);
    createDataItem<CDataTypeEnableBrightnessContrast>(DT_ENABLE_BRIGHTNESS_CONTRAST);
    createDataItem<CDataTypeFeedEdge>(DT_FEED_EDGE);
    createDataItem<CDataTypeAutoDetectedConfiguration>(DT_AUTO_DETECTED_CONFIGURATION);
    createDataItem<CDataTypeSheetOrder>(DT_SHEET_ORDER);
    createDataItem<CDataTypeFaceDirection>(DT_FACE_DIRECTION);
    createDataItem<CDataTypeHeaderDirection>(DT_HEADER_DIRECTION);
    createDataItem<CDataTypeEnginePaperLimits>(DT_ENGINE_PAPER_LIMITS);
    createDataItem<CDataTypeFattening>(DT_FATTENING);
    createDataItem<CDataTypeMinLineWidthAdjustment>(DT_MIN_LINE_WIDTH_ADJUSTMENT);
    createDataItem<CDataTypeColourManagement>(DT_COLOUR_MANAGEMENT);
    createDataItem<CDataTypeCurrentPrinterConfiguration>(DT_CURRENT_PRINTER_CONFIGURATION);
    createDataItem<CDataTypeTrimming>(DT_TRIMMING);
    createDataItem<CDataTypeUsedMedia>(DT_USED_MEDIA);
    createDataItem<CDataTypeRendererContext>(DT_RENDERER_CONTEXT);
    createDataItem<CDataTypeSystemCapabilities>(DT_SYSTEM_CAPABILITIES);
    createDataItem<CDataTypeCoverType>(DT_COVER_TYPE);
    createDataItem<CDataTypeMediaCollection>(DT_MEDIA_COLLECTION);
    createDataItem<CDataTypePaperSizesCollection>(DT_PAPER_SIZES_COLLECTION);
    createDataItem<CDataTypeDriverContext>(DT_DRIVER_CONTEXT);
    createDataItem<CDataTypeTemplateCollection>(DT_TEMPLATE_COLLECTION);
    createDataItem<CDataTypeBookletTurnEdge>(DT_BOOKLET_TURN_EDGE);
    createDataItem<TLQ550_CDataTypeColorProfiles>(DT_COLOR_PROFILES);
    createDataItem<CDataTypeStapleStatus>(DT_STAPLE_STATUS);
    createDataItem<CDataTypeTonerStatus>(DT_TONER_STATUS);
    createDataItem<CDataTypeGlobalActions>(DT_GLOBAL_ACTIONS);
    createDataItem<CDataTypeAdvanced>(DT_ADVANCED);
    createDataItem<CDataTypeDeviceStatus>(DT_DEVICE_STATUS);
    createDataItem<CDataTypePrintSide>(DT_PRINT_SIDE);
    createDataItem<CDataTypeCIBars>(DT_CI_BARS);
    createDataItem<CDataTypePrinterConfigurationDescription>(DT_PRINTER_CONFIGURATION_DESCRIPTION);
    createDataItem<CDataTypeTessaryDestinations>(DT_TESSARY_DESTINATIONS);
    createDataItem<TLQ550_CDataTypeICCProfilesCatalog>(DT_ICC_PROFILES_CATALOG);
    createDataItem<TLQ550_CDataTypeMediaWidthProxy>(DT_MEDIA_WIDTH_PROXY);
    createDataItem<TLQ550_CDataTypeMediaHeightProxy>(DT_MEDIA_HEIGHT_PROXY);
    createDataItem<TLQ550_CDataTypeProxyPrinterConfiguration>(DT_PROXY_PRINTER_CONFIGURATION);
    createDataItem<TLQ550_CDataTypeProxyDocumentProperties>(DT_PROXY_DOCUMENT_PROPERTIES);
    createDataItem<TLQ550_CDataTypeProxyPrintSheetOrientation>(DT_PROXY_PRINT_SHEET_ORIENTATION);
    createDataItem<CDataTypeProxyOutputOrder>(DT_PROXY_OUTPUT_ORDER);
    createDataItem<TLQ550_CDataTypeProxyPunchSide>(DT_PROXY_PUNCH_SIDE);
    createDataItem<TLQ550_CDataTypeProxyStapleSide>(DT_PROXY_STAPLE_SIDE);
    createDataItem<TLQ550_CDataTypeProxyFeedEdge>(DT_PROXY_FEED_EDGE);
    createDataItem<TLQ550_CDataTypeProxyFolding>(DT_PROXY_FOLDING);
    createDataItem<TLQ550_CDataTypeProxyMediaBindingEdge>(DT_PROXY_MEDIA_BINDING_EDGE);
    createDataItem<TLQ550_CDataTypeProxyRendererContext>(DT_PROXY_RENDERER_CONTEXT);
    createDataItem<TLQ550_CDataTypeTrimAmountWidthProxy>(DT_TRIM_AMOUNT_WIDTH_PROXY);
    createDataItem<TLQ550_CDataTypeTrimAmountHeightProxy>(DT_TRIM_AMOUNT_HEIGHT_PROXY);
    createDataItem<TLQ550_CDataTypeProxyMediaCollection>(DT_PROXY_MEDIA_COLLECTION);
    createDataItem<TLQ550_CDataTypeProxyOutputDevice>(DT_PROXY_OUTPUT_DEVICE);
    createDataItem<CDataTypeBidiPrinterInformation>(DT_BIDI_PRINTER_INFORMATION);
}

// Resets one item or, with DT_ALL, the resettable ones. For a single item the source decides
// whether the change starts a transaction, is recorded in it and triggers a commit.
bool TLQ550_DataStorage::setDataItemToDefault(DATASRC eSource, DATATYPE eDataType)
{
    if (eDataType == DT_ALL)
    {
        // The transaction is opened here but not closed, so the caller has to see to the commit.
        // ResetToDefaults does so by enabling the constraint handler afterwards.
        if (!m_transaction.IsStarted())
            m_transaction.Start();
        // Types above DT_LAST_RESETTABLE keep their values. No backup or recorded change is made
        // in this branch, unlike for a single item.
        for (auto& entry : m_datamap)
            if (entry.first <= DT_LAST_RESETTABLE)
                entry.second->setDataItemToDefault(eSource, true);
        return true;
    }

    auto it = m_datamap.find(eDataType);
    if (it == m_datamap.end())
        return false;
    // Must come before the backup, so that the backup and the change belong to an open
    // transaction.
    if (IsStartTrigger(eSource) && !m_transaction.IsStarted())
        m_transaction.Start();
    // Without a backup the old value could not be restored, so the item is not touched. The
    // rollback covers the whole transaction, including changes made earlier in it.
    if (IsRecordTrigger(eSource) && !TryBackUpDataItem(eDataType, eSource))
    {
        m_transaction.Complete(CTransaction::CompletionAction::ROLLBACK, false);
        return false;
    }
    it->second->setDataItemToDefault(eSource, false);
    if (IsRecordTrigger(eSource))
        m_transaction.StoreChange(eDataType, eSource);
    // The reset came while a commit is already informing observers. No second commit is started;
    // the running one is told that something was added, except when the constraints themselves
    // made the change.
    if (m_transaction.IsNotifyingCommit())
    {
        if (IsRecordTrigger(eSource) && eSource != DS_CONSTRAINT)
            m_transaction.AddedWhileNotifying();
        return true;
    }
    if (IsTryCommitTrigger(eSource))
    {
        // Only the two results without a solution count as failure; any other outcome of the
        // commit returns true.
        const ResolverResultEnum eResult = m_transaction.TryCommit(eSource, eDataType, false);
        return eResult != RESOLVERRESULT_NO_SOLUTION && eResult != RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE;
    }
    // With no transaction open there is nobody to announce the change later, so it is done at
    // once. If one is open, the reset stays silent until that transaction is completed.
    if (!m_transaction.IsStarted())
    {
        m_transaction.NotifyChangedDataItems();
        m_transaction.Close();
        NotifyPresenters();
    }
    return true;
}

bool TLQ550_DataStorage::TryNotifyDataItem(DATATYPE eDataType, DATASRC eSource)
{
    auto it = m_datamap.find(eDataType);
    if (it == m_datamap.end())
        return false;
    it->second->Notify(eSource);
    return true;
}

// False has two causes: the type has no item, or the item's own backup failed. The reset above
// treats both as a reason to roll back.
bool TLQ550_DataStorage::TryBackUpDataItem(DATATYPE eDataType, DATASRC eSource)
{
    auto it = m_datamap.find(eDataType);
    return it != m_datamap.end() && it->second->Backup(eSource);
}

bool TLQ550_DataStorage::TryRestoreDataItem(DATATYPE eDataType)
{
    auto it = m_datamap.find(eDataType);
    if (it == m_datamap.end())
        return false;
    // The result says only that the item exists, not whether there was a backup to restore.
    it->second->Restore();
    return true;
}

bool TLQ550_DataStorage::TryDiscardDataItem(DATATYPE eDataType)
{
    auto it = m_datamap.find(eDataType);
    if (it == m_datamap.end())
        return false;
    it->second->Discard();
    return true;
}

void TLQ550_DataStorage::NotifyAll(DATASRC eSource)
{
    // Walks the live map without a copy, so observers must not remove items from it meanwhile.
    for (auto& entry : m_datamap)
        entry.second->Notify(eSource);
}

void TLQ550_DataStorage::DisableConstraintHandler()
{
    INewConstraintHandler* pHandler = GetConstraintHandler();
    // Switching off does not nest: a second call changes nothing, and a single enable ends the
    // pause.
    if (pHandler != nullptr && pHandler->IsEnabled())
        pHandler->Disable();
}

ResolverResultEnum TLQ550_DataStorage::EnableConstraintHandler(DATASRC eSource, DATATYPE eDataType, bool quiet)
{
    INewConstraintHandler* pHandler = GetConstraintHandler();
    // A missing handler, or one that is already on, ends the call here without a commit, even if a
    // transaction is open.
    if (pHandler == nullptr || pHandler->IsEnabled())
        return RESOLVERRESULT_NOCONFLICTS;
    // Enabled before the commit, so that the changes gathered during the pause are checked with
    // the constraints in force.
    pHandler->Enable();
    if (m_transaction.IsStarted())
        return m_transaction.TryCommit(eSource, eDataType, quiet);
    return RESOLVERRESULT_NOCONFLICTS;
}

bool TLQ550_DataStorage::Attach(DATATYPE eDataType, const IDataObserver* pObserver)
{
    // These types stand for no single item. Observers of the store as a whole use AttachObserver
    // instead.
    if (pObserver == nullptr || eDataType == DT_NONE || eDataType == DT_ALL || eDataType == DT_STORE)
        return false;
    if (eDataType == DT_TRANSACTION)
    {
        m_transaction.Attach(eDataType, pObserver);
    }
    else
    {
        auto it = m_datamap.find(eDataType);
        if (it == m_datamap.end())
            return false;
        it->second->Attach(eDataType, pObserver);
    }
    // The new observer is called at once with DS_INIT to pick up the present state, so it must be
    // ready for Update before it attaches.
    pObserver->Update(DS_INIT, eDataType);
    return true;
}

bool TLQ550_DataStorage::Detach(DATATYPE eDataType, const IDataObserver* pObserver)
{
    switch (eDataType)
    {
        case DT_NONE: return false;
        case DT_ALL: m_transaction.Detach(DT_TRANSACTION, pObserver); return false;
        // Transaction observers are held by m_transaction and have no entry in m_datamap, hence
        // the separate case before the lookup.
        case DT_TRANSACTION: return m_transaction.Detach(DT_TRANSACTION, pObserver);
        case DT_STORE: return true;
        default: break;
    }
    auto it = m_datamap.find(eDataType);
    if (it == m_datamap.end())
        return false;
    // True means that the type has an item, not that the observer had been attached to it.
    it->second->Detach(eDataType, pObserver);
    return true;
}

void TLQ550_DataStorage::Notify(DATASRC eSource)
{
    if (!m_bNotify)
        return;
    // A copy is walked because an observer may attach or detach others, or itself, during Update,
    // which would disturb a loop over the list itself.
    const std::vector<const IDataObserver*> observers(m_observers.begin(), m_observers.end());
    for (const IDataObserver* pObserver : observers)
    {
        // Checked against the live list before each call. If A and B are attached and A's update
        // detaches B, B is still in the copy but is skipped. One attached meanwhile waits for the
        // next round.
        if (std::find(m_observers.begin(), m_observers.end(), pObserver) != m_observers.end())
            pObserver->Update(eSource, DT_STORE);
    }
}

bool TLQ550_DataStorage::AttachObserver(const IDataObserver* pObserver)
{
    // Null is ignored, yet the result is true. Duplicates are not filtered: an observer added
    // twice is called twice per notification.
    if (pObserver != nullptr)
        m_observers.push_back(pObserver);
    return true;
}

bool TLQ550_DataStorage::DetachObserver(const IDataObserver* pObserver)
{
    // Removes each entry equal to the pointer, so one call also undoes a double attachment. An
    // unknown pointer is no error.
    m_observers.remove(pObserver);
    return true;
}

bool TLQ550_DataStorage::TryGetDataItems(const std::list<std::string>& keys, DataModelValues& values) const
{
    return m_pDataModel->TryGetDataItems(keys, values);
}

bool TLQ550_DataStorage::TrySetDataItems(const DataModelValues& values)
{
    return m_pDataModel->TrySetDataItems(values);
}

bool TLQ550_DataStorage::TrySetDataItemsNamingRefused(const DataModelValues& values,
                                                      std::vector<RefusedDataItem>& refused)
{
    // Takes the same values as TrySetDataItems, with a list in which the caller can receive the
    // refused items.
    return m_pDataModel->TrySetDataItemsNamingRefused(values, refused);
}

bool TLQ550_DataStorage::TryUndoSetDataItems()
{
    // Rolls back what the transaction holds as a whole, not just the latest call. The result is
    // true whether or not there was something to undo.
    m_transaction.Complete(CTransaction::CompletionAction::ROLLBACK, false);
    return true;
}

bool TLQ550_DataStorage::TryGetDynamicItems(const std::string& groupKey, DynamicItemList& items) const
{
    return m_pDataModel->TryGetDynamicItems(groupKey, items);
}

bool TLQ550_DataStorage::TrySetDynamicItems(const std::string& groupKey, const std::list<DataModelDynamicItem>& items)
{
    return m_pDataModel->TrySetDynamicItems(groupKey, items);
}

bool TLQ550_DataStorage::IsValidSetting(const DataModelValues& values) const
{
    return m_pDataModel->IsValidSetting(values);
}

void TLQ550_DataStorage::GetFilename(std::wstring& fileName) const
{
    // There is no file name to report, so the caller's string comes back empty whatever it held.
    fileName.clear();
}

void TLQ550_DataStorage::ResetToDefaults()
{
    // The handler is off during the reset so that single defaults are not judged against old
    // values. Enabling it afterwards commits them together. Unlike at start-up, the printer model
    // is not set again and NotifyAll is not called.
    DisableConstraintHandler();
    setDataItemToDefault(DS_INIT, DT_ALL);
    EnableConstraintHandler(DS_INIT, DT_ALL, true);
}
