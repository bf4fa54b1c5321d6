/*
 * Exercises the printer settings store from outside: typed records are written under a key and a
 * source, and the tests watch what happens to the value, its default, its backups and the
 * transaction. The fixture supplies an open store and a handler that logs resolutions and answers
 * from a settable script. A write goes into the transaction's change set, the handler is asked
 * about it, and the set is then committed to the observers or rolled back. Tests compare the
 * handler's log with its size taken beforehand, because start-up has already put one entry there.
 * Observer logs are cleared after attaching, since attaching to an item is itself reported.
 */
#include <set>

#include <gtest/gtest.h>

#include "PlatformException.h"
#include "PrinterDriverSpecs.h"
#include "StoreFixture.h"

namespace
{
using Call = RecordingObserver::Call;

// Reads the store afresh on each call, so the result follows writes, undos and rollbacks made in
// between. The count starts at 1, which is why a restored value shows up as 1 in the tests below.
int32_t CurrentCopies(TLQ550_DataStorage* store)
{
    return Read<CDataTypeCopy>(store, DT_COPY).m_iCopies;
}

// Gives access to the dialog flags that a refused change set raises.
CDataTypeGlobalActions GlobalActions(TLQ550_DataStorage* store)
{
    return Read<CDataTypeGlobalActions>(store, DT_GLOBAL_ACTIONS);
}

}  // namespace

using DataStorageTest = StoreFixture;

// The two expectations must agree. Keys 0 to 131 are 132 numbers, and 24 of the numbers in noItem
// lie in that range, which leaves the 108 items counted first. Adding an item means changing both
// the count and the set.
TEST_F(DataStorageTest, EveryKeyWithAValueClassButOneHasAnItem)
{
    // A new record's createDataItem in DataStorage.cpp raises the count, and
    // its key number leaves noItem.
    EXPECT_EQ(store->GetNumberOfDataItems(), 108u) << "a new item raises this count";
    const std::set<int> noItem = {0,  1,  2,  3,  4,  6,  18, 21, 23,  30,  31,  32,  37,
                                  54, 55, 62, 70, 71, 74, 81, 98, 112, 121, 125, 132, 200};
    for (int key = 0; key <= 200; ++key)
    {
        // Numbers above 131 count as having no item whether or not they stand in noItem, so 132
        // and 200 in the set change nothing here.
        const bool listed = noItem.count(key) != 0 || key > 131;
        EXPECT_EQ(store->HasDataItem(static_cast<DATATYPE>(key)), !listed)
            << "key number " << key
            << (listed ? " has an item: a new key's number comes out of noItem"
                       : " has no item: its createDataItem is missing from DataStorage.cpp");
    }
}

// The fixture has already opened the store, so what is checked is the state left behind by
// opening: handler enabled, no transaction open and one resolution logged.
TEST_F(DataStorageTest, StartUpLeavesAResolvedReadyStore)
{
    EXPECT_TRUE(handler->IsEnabled());
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    EXPECT_EQ(Read<CDataTypeDriverContext>(store, DT_DRIVER_CONTEXT).m_eConstraintMode, 0);
    const CDataTypePrinterModel model = Read<CDataTypePrinterModel>(store, DT_PRINTER_MODEL);
    EXPECT_EQ(model.m_ePrinterType, CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
    // The whole settings were resolved once, quietly, as a start-up run.
    ASSERT_EQ(handler->calls.size(), 1u);
    EXPECT_EQ(handler->calls[0].eSource, DS_INIT);
    EXPECT_EQ(handler->calls[0].eDataType, DT_ALL);
    EXPECT_EQ(handler->calls[0].configuration.find("Quarn") != std::string::npos, true);

    // A later GetInstance keeps the store and its printer type.
    EXPECT_EQ(TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_CORVANE), store);
    EXPECT_EQ(Read<CDataTypePrinterModel>(store, DT_PRINTER_MODEL).m_ePrinterType, 5);

    // Open ends with a store of the type it is given, whereas the GetInstance call above ignored
    // its argument because a store already existed.
    Open(CDataTypePrinterModel::PRINTERTYPE_NONE);
    EXPECT_EQ(Read<CDataTypePrinterModel>(store, DT_PRINTER_MODEL).m_ePrinterType, 0);
}

// A key accepts just its own record class. A refused read leaves the record marked invalid, and a
// refused write returns false without leaving a transaction open.
TEST_F(DataStorageTest, TypedAccessRefusesAForeignRecord)
{
    CDataTypeCopy copy;
    EXPECT_FALSE(store->getDataItem(DT_DUPLEX, copy));
    EXPECT_EQ(copy.m_iValid, 0);
    EXPECT_TRUE(store->getDataItem(DT_COPY, copy));
    EXPECT_EQ(copy.m_iValid, 1);
    // The record was filled by a successful read just before, so the refusal comes from the
    // mismatch with the key and not from an unread record.
    EXPECT_FALSE(store->setDataItem(DS_DIALOG, DT_DUPLEX, copy));
    // The record class fits the key this time, but the key has no item, so reading and resetting
    // fail all the same.
    TLQ550_CDataTypeProxySaddlePress saddle;
    EXPECT_FALSE(store->getDataItem(DT_PROXY_SADDLE_PRESS, saddle));
    EXPECT_FALSE(store->setDataItemToDefault(DS_DIALOG, DT_PROXY_SADDLE_PRESS));
    EXPECT_TRUE(store->m_transaction.IsCompleted());
}

// A peek returns a pointer instead of filling a record, so a wrong class or a key without an item
// shows as a null pointer that callers have to test for.
TEST_F(DataStorageTest, InPlaceReadIsTheCurrentValueWhereACopyWouldBeRead)
{
    EXPECT_EQ(store->peekDataItem<CDataTypeCopy>(DT_DUPLEX), nullptr);
    EXPECT_EQ(store->peekDataItem<TLQ550_CDataTypeProxySaddlePress>(DT_PROXY_SADDLE_PRESS), nullptr);

    CDataTypeCopy copy = Read<CDataTypeCopy>(store, DT_COPY);
    CDataTypeCopy defaults;
    ASSERT_TRUE(store->getDataItemDefault(DT_COPY, defaults));
    // An offset from the default keeps the written value different from it, so the last check can
    // tell the current value from the default.
    copy.m_iCopies = defaults.m_iCopies + 6;
    ASSERT_TRUE(store->setDataItem(DS_DIALOG, DT_COPY, copy));
    const CDataTypeCopy* inPlace = store->peekDataItem<CDataTypeCopy>(DT_COPY);
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(inPlace->m_iCopies, CurrentCopies(store));
    EXPECT_EQ(inPlace->m_iCopies, defaults.m_iCopies + 6);
}

// Writing back a record just read is no change: the call still returns true, but the handler is
// not asked and no transaction stays open. A freshly built record differs in its header even when
// its values match, so it runs through resolution.
TEST_F(DataStorageTest, AWriteIsAChangeByValueAndHeader)
{
    const size_t before = handler->calls.size();
    CDataTypeCopy read = Read<CDataTypeCopy>(store, DT_COPY);
    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_COPY, read));
    EXPECT_EQ(handler->calls.size(), before);
    EXPECT_TRUE(store->m_transaction.IsCompleted());

    // A fresh record with the same values counts as a change and is resolved.
    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_COPY, Copies(read.m_iCopies)));
    EXPECT_EQ(handler->calls.size(), before + 1);

    // Container values compare by content.
    CDataTypeTessaryDestinations destinations;
    destinations.m_destinations = {L"Box"};
    EXPECT_TRUE(store->setDataItem(DS_PROTOCOL, DT_TESSARY_DESTINATIONS, destinations));
    EXPECT_EQ(handler->calls.size(), before + 2);
    // The record is read back first so that its header matches the stored one. That leaves the
    // container's content as the thing compared, and equal content means no third resolution.
    CDataTypeTessaryDestinations again = Read<CDataTypeTessaryDestinations>(store, DT_TESSARY_DESTINATIONS);
    EXPECT_TRUE(store->setDataItem(DS_PROTOCOL, DT_TESSARY_DESTINATIONS, again));
    EXPECT_EQ(handler->calls.size(), before + 2);
}

// Pins down the effect of the source argument, one row for each source. When a source's handling
// changes, its row has to change with it.
TEST_F(DataStorageTest, WhatEachSourceDoesWithAChange)
{
    struct Case
    {
        DATASRC source;
        bool resolved;    // the handler is asked
        bool notified;    // the item's observer is told by the write
        bool leftOpen;    // a transaction is open afterwards
        bool defaultToo;  // the default takes the value
        bool undoable;    // an undo afterwards brings the old value back
    };
    // Two rows stand out. DS_REGISTRY sets the default along with the value and cannot be undone,
    // and DS_COINITIATOR leaves its transaction open for a later write to resolve.
    const Case kCases[] = {
        {DS_CONSTRAINT, false, true, false, false, true},
        {DS_DEVMODE, true, true, false, false, true},
        {DS_DIALOG, true, true, false, false, true},
        {DS_INIT, true, true, false, false, true},
        {DS_PROTOCOL, true, true, false, false, true},
        {DS_REGISTRY, false, false, false, true, false},
        {DS_ROLLBACK, false, false, false, false, false},
        {DS_AUTOMATE, true, true, false, false, true},
        {DS_COINITIATOR, false, false, true, false, true},
        {DS_NOINITIATOR, true, true, false, false, true},
        {DS_RENDERER_INTERNAL, false, false, false, false, false},
        {DS_TEMPLATE, true, true, false, false, true},
        {DS_UI_INTERNAL, false, false, false, false, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.source);
        // Each row needs a freshly opened store, because a default replaced by DS_REGISTRY or a
        // transaction left open by DS_COINITIATOR would otherwise carry over into the next row.
        Open(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
        RecordingObserver observer;
        store->Attach(DT_COPY, &observer);
        observer.calls.clear();
        const size_t before = handler->calls.size();

        // The value is stored for every source, even those that neither resolve nor notify. The
        // columns differ just in what happens around that.
        EXPECT_TRUE(store->setDataItem(c.source, DT_COPY, Copies(7)));
        EXPECT_EQ(CurrentCopies(store), 7);
        EXPECT_EQ(handler->calls.size() > before, c.resolved);
        // The whole log is compared, so a row that expects a notification demands exactly one,
        // carrying the source of the write.
        EXPECT_EQ((observer.calls == std::vector<Call>{{c.source, DT_COPY}}), c.notified);
        EXPECT_EQ(store->m_transaction.IsStarted(), c.leftOpen);
        CDataTypeCopy defaultValue;
        store->getDataItemDefault(DT_COPY, defaultValue);
        EXPECT_EQ(defaultValue.m_iCopies == 7, c.defaultToo);

        // For DS_DIALOG the undo takes 7 back to 1. For DS_REGISTRY there is no backup to return
        // to, so 7 stays and the comparison with 1 is false, as its row says.
        store->TryUndoSetDataItems();
        EXPECT_EQ(CurrentCopies(store) == 1, c.undoable);
        // The observer lives for one pass of the loop, so it has to be detached before it goes out
        // of scope.
        store->Detach(DT_COPY, &observer);
    }
}

// The default must follow a registry write even when the value is already current. Here 3 is
// current when the registry writes it, 9 is written over it, and the reset then returns to 3 and
// not to the original 1.
TEST_F(DataStorageTest, RegistryWriteReplacesTheDefaultEvenWithoutAChange)
{
    CDataTypeCopy read = Read<CDataTypeCopy>(store, DT_COPY);
    read.m_iCopies = 3;
    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_COPY, read));
    // Reading back gives the record the stored header, so the registry write that follows really
    // is a write without a change.
    read = Read<CDataTypeCopy>(store, DT_COPY);
    EXPECT_TRUE(store->setDataItem(DS_REGISTRY, DT_COPY, read));
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(9));
    EXPECT_TRUE(store->setDataItemToDefault(DS_DIALOG, DT_COPY));
    EXPECT_EQ(CurrentCopies(store), 3);
    CDataTypeCopy defaultValue;
    store->getDataItemDefault(DT_COPY, defaultValue);
    EXPECT_EQ(defaultValue.m_iCopies, 3);
}

// DS_COINITIATOR writes collect in an open transaction without asking the handler. The dialog
// write joins them and triggers a single resolution that covers the three keys.
TEST_F(DataStorageTest, CoInitiatorsAreResolvedOnceByTheDialogWrite)
{
    const size_t before = handler->calls.size();
    store->setDataItem(DS_COINITIATOR, DT_DUPLEX, CDataTypeDuplex());
    store->setDataItem(DS_COINITIATOR, DT_COPY, Copies(2));
    EXPECT_EQ(handler->calls.size(), before);
    EXPECT_TRUE(store->m_transaction.IsStarted());
    CDataTypeOrientation landscape;
    landscape.m_eOrientation = CDataTypeOrientation::ORIENTATION_LANDSCAPE;
    store->setDataItem(DS_DIALOG, DT_ORIENTATION, landscape);

    ASSERT_EQ(handler->calls.size(), before + 1);
    const ResolveCall& call = handler->calls.back();
    EXPECT_EQ(call.eSource, DS_DIALOG);
    EXPECT_EQ(call.eDataType, DT_ORIENTATION);
    // The three lists hold the same keys in different orders. The log keeps the order of writing,
    // duplex first, the initiators begin with the key of the write that triggered the resolution,
    // and the changes begin with the copies although these were written second.
    EXPECT_EQ(call.changes, (std::list<DATATYPE>{DT_COPY, DT_DUPLEX, DT_ORIENTATION}));
    EXPECT_EQ(call.initiators, (std::list<DATATYPE>{DT_ORIENTATION, DT_COPY, DT_DUPLEX}));
    EXPECT_EQ(call.log, (std::vector<DATATYPE>{DT_DUPLEX, DT_COPY, DT_ORIENTATION}));
    EXPECT_TRUE(store->m_transaction.IsCompleted());
}

// A commit walks the log and not the set of changed keys, so two writes to the copies give two
// notifications, each with its own source. An undo goes by item instead: the copies go from 3
// straight back to 1 with one DS_ROLLBACK notification.
TEST_F(DataStorageTest, CommitNotifiesEveryLoggedWriteAndUndoRestoresOnce)
{
    RecordingObserver copies;
    RecordingObserver duplex;
    store->Attach(DT_COPY, &copies);
    store->Attach(DT_DUPLEX, &duplex);
    copies.calls.clear();
    duplex.calls.clear();

    store->setDataItem(DS_COINITIATOR, DT_COPY, Copies(2));
    store->setDataItem(DS_COINITIATOR, DT_DUPLEX, CDataTypeDuplex());
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(3));
    EXPECT_EQ(copies.calls, (std::vector<Call>{{DS_COINITIATOR, DT_COPY}, {DS_DIALOG, DT_COPY}}));
    EXPECT_EQ(duplex.calls, (std::vector<Call>{{DS_COINITIATOR, DT_DUPLEX}}));

    copies.calls.clear();
    EXPECT_TRUE(store->TryUndoSetDataItems());
    EXPECT_EQ(CurrentCopies(store), 1);
    EXPECT_EQ(copies.calls, (std::vector<Call>{{DS_ROLLBACK, DT_COPY}}));

    // A second undo has nothing left to restore.
    copies.calls.clear();
    store->setDataItem(DS_CONSTRAINT, DT_COPY, Copies(4));
    // On its own the constraint write could still be undone. Starting a transaction drops that
    // pending record, so the undo returns true but finds nothing to restore and 4 stays.
    store->m_transaction.Start();
    store->m_transaction.Close();
    EXPECT_TRUE(store->TryUndoSetDataItems());
    EXPECT_EQ(CurrentCopies(store), 4);
}

// When the handler finds no solution, the write returns false, the items go back to their old
// values and a dialog flag is raised. Which flag depends on the handler's answer, so each row
// expects one raised and the other clear.
TEST_F(DataStorageTest, RefusedChangeSetRollsBackInKeyOrder)
{
    struct Case
    {
        ResolverResultEnum result;
        bool constraintFlag;
        bool unicodeFlag;
    };
    const Case kCases[] = {
        {RESOLVERRESULT_NO_SOLUTION, true, false},
        {RESOLVERRESULT_NO_SOLUTION_MIXED_ARCHITECTURE, false, true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.result);
        Open(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
        std::vector<DATATYPE> notified;
        RecordingObserver observer;
        // Just the rollback notifications are kept, because attaching reports to the observer as
        // well.
        observer.onUpdate = [&](DATASRC source, DATATYPE key) {
            if (source == DS_ROLLBACK)
                notified.push_back(key);
        };
        store->Attach(DT_PAGES_PER_SHEET, &observer);
        store->Attach(DT_BINDING_EDGE, &observer);
        handler->script = [&](TLQ550_DataStorage*, DATASRC, DATATYPE) { return c.result; };
        const size_t before = handler->calls.size();

        CDataTypePagesPerSheet twoUp;
        twoUp.m_ePagesPerSheet = 1;
        CDataTypeBindingEdge shortEdge;
        shortEdge.m_eBindingEdge = CDataTypeBindingEdge::BINDINGEDGE_SHORT;
        // The pages are written first and once more at the end, with the edge in between. The
        // rollback still reports the edge first and the pages once, so its order and count do not
        // come from the log.
        store->setDataItem(DS_COINITIATOR, DT_PAGES_PER_SHEET, twoUp);
        store->setDataItem(DS_COINITIATOR, DT_BINDING_EDGE, shortEdge);
        twoUp.m_ePagesPerSheet = 2;
        EXPECT_FALSE(store->setDataItem(DS_DIALOG, DT_PAGES_PER_SHEET, twoUp));

        EXPECT_EQ(notified, (std::vector<DATATYPE>{DT_BINDING_EDGE, DT_PAGES_PER_SHEET}));
        EXPECT_EQ(Read<CDataTypePagesPerSheet>(store, DT_PAGES_PER_SHEET).m_ePagesPerSheet, 0);
        EXPECT_EQ(Read<CDataTypeBindingEdge>(store, DT_BINDING_EDGE).m_eBindingEdge, 0);
        EXPECT_EQ(GlobalActions(store).m_bConstraintDialog, c.constraintFlag);
        EXPECT_EQ(GlobalActions(store).m_bUnicodeConstraintDialog, c.unicodeFlag);
        // Raising the flag runs no second resolution of the unsolvable settings.
        EXPECT_EQ(handler->calls.size(), before + 1);
        EXPECT_TRUE(store->m_transaction.IsCompleted());

        // With the flag already raised the next refusal only rolls back.
        EXPECT_FALSE(store->setDataItem(DS_DIALOG, DT_COPY, Copies(6)));
        EXPECT_EQ(handler->calls.size(), before + 2);
        EXPECT_EQ(CurrentCopies(store), 1);
        store->Detach(DT_PAGES_PER_SHEET, &observer);
        store->Detach(DT_BINDING_EDGE, &observer);
    }
}

// Raising the flag notifies subscribers, and one of them may write a setting in response. That
// write needs its own resolution, although the raised flag itself gets none.
TEST_F(DataStorageTest, WritesOfObserversToldOfTheRaisedFlagAreResolved)
{
    int refusals = 1;
    handler->script = [&](TLQ550_DataStorage*, DATASRC, DATATYPE) {
        // The first question is answered with no solution and later ones with no conflicts, so the
        // duplex change is refused while the client's reply goes through.
        return refusals-- > 0 ? RESOLVERRESULT_NO_SOLUTION : RESOLVERRESULT_NOCONFLICTS;
    };
    // A client that reacts to the raised flag by changing a setting.
    bool reacted = false;
    CountingPresenter presenter;
    presenter.onUpdate = [&] {
        if (!reacted && GlobalActions(store).m_bConstraintDialog == 1)
        {
            // Set before the write, since updates that arrive during it would find the flag still
            // raised and write again.
            reacted = true;
            store->setDataItem(DS_DIALOG, DT_COPY, Copies(5));
        }
    };
    store->Subscribe(&presenter);
    const size_t before = handler->calls.size();

    CDataTypeDuplex simplex;
    simplex.m_eDuplex = CDataTypeDuplex::DUPLEX_ONE_SIDED;
    EXPECT_FALSE(store->setDataItem(DS_DIALOG, DT_DUPLEX, simplex));
    ASSERT_TRUE(reacted);
    EXPECT_EQ(CurrentCopies(store), 5);
    // The refused change and the client's change were resolved; the flag was not.
    ASSERT_EQ(handler->calls.size(), before + 2);
    EXPECT_EQ(handler->calls[before].eDataType, DT_DUPLEX);
    EXPECT_EQ(handler->calls[before + 1].eDataType, DT_COPY);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    store->Unsubscribe(&presenter);
}

// The handler may itself write to the store while it resolves. It uses DS_CONSTRAINT, which is not
// resolved again, so there is no endless loop. The correction is committed after the dialog write
// and undone together with it.
TEST_F(DataStorageTest, HandlerCorrectionsJoinTheChangeSet)
{
    RecordingObserver observer;
    store->Attach(DT_DUPLEX, &observer);
    store->Attach(DT_COPY, &observer);
    observer.calls.clear();
    handler->script = [](TLQ550_DataStorage* pStore, DATASRC, DATATYPE) {
        CDataTypeDuplex simplex;
        // The current record is read first so that one field can be altered and the rest kept. The
        // duplex starts two-sided, so setting it to one-sided is a real change.
        pStore->getDataItem(DT_DUPLEX, simplex);
        simplex.m_eDuplex = CDataTypeDuplex::DUPLEX_ONE_SIDED;
        pStore->setDataItem(DS_CONSTRAINT, DT_DUPLEX, simplex);
        return RESOLVERRESULT_RESOLVED;
    };
    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_COPY, Copies(5)));
    EXPECT_EQ(observer.calls, (std::vector<Call>{{DS_DIALOG, DT_COPY}, {DS_CONSTRAINT, DT_DUPLEX}}));

    // Undo takes back the correction with the change.
    handler->script = nullptr;
    store->TryUndoSetDataItems();
    EXPECT_EQ(CurrentCopies(store), 1);
    EXPECT_EQ(Read<CDataTypeDuplex>(store, DT_DUPLEX).m_eDuplex, CDataTypeDuplex::DUPLEX_TWO_SIDED);
}

// With constraint mode 2 a write stores its value without asking the handler or telling the item's
// observers, yet a subscriber still gets one update. No backup is kept, so an undo cannot bring
// the old value back.
TEST_F(DataStorageTest, ConstraintModeTwoDiscardsUnresolved)
{
    CDataTypeDriverContext context = Read<CDataTypeDriverContext>(store, DT_DRIVER_CONTEXT);
    context.m_eConstraintMode = 2;
    ASSERT_TRUE(store->setDataItem(DS_DIALOG, DT_DRIVER_CONTEXT, context));
    RecordingObserver observer;
    store->Attach(DT_COPY, &observer);
    observer.calls.clear();
    CountingPresenter presenter;
    store->Subscribe(&presenter);
    const size_t before = handler->calls.size();
    // An answer of no solution would make the write return false, so the success below also shows
    // that the handler had no say.
    handler->script = [](TLQ550_DataStorage*, DATASRC, DATATYPE) { return RESOLVERRESULT_NO_SOLUTION; };

    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_COPY, Copies(8)));
    EXPECT_EQ(handler->calls.size(), before);
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_EQ(CurrentCopies(store), 8);
    EXPECT_EQ(presenter.updates, 1);
    // The backups went with the discarded change set.
    store->TryUndoSetDataItems();
    EXPECT_EQ(CurrentCopies(store), 8);
    store->Unsubscribe(&presenter);
}

// An item can have 60 writes recorded in one change set. The next one returns false and takes the
// whole set back, so the copies go from 69 to the original 1 with a single rollback notification.
TEST_F(DataStorageTest, TheSixtyFirstRecordedWriteRollsBackTheChangeSet)
{
    RecordingObserver observer;
    store->Attach(DT_COPY, &observer);
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(store->setDataItem(DS_COINITIATOR, DT_COPY, Copies(i + 10))) << i;
    // This duplex write comes after the copies have used up their 60, and the rollback still waits
    // for the next copies write. The limit therefore counts for each item, not for the change set
    // as a whole.
    store->setDataItem(DS_COINITIATOR, DT_DUPLEX, CDataTypeDuplex());
    observer.calls.clear();
    EXPECT_FALSE(store->setDataItem(DS_COINITIATOR, DT_COPY, Copies(99)));
    EXPECT_EQ(CurrentCopies(store), 1);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    EXPECT_EQ(observer.calls, (std::vector<Call>{{DS_ROLLBACK, DT_COPY}}));
    // The stack is free again.
    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_COPY, Copies(2)));
}

// A reset is recorded like a write and so meets the same limit. The refusal leaves no transaction
// open and no pending changes behind.
TEST_F(DataStorageTest, TheSixtyFirstRecordedResetRollsBackTheChangeSet)
{
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(store->setDataItem(DS_COINITIATOR, DT_COPY, Copies(i + 10))) << i;
    EXPECT_FALSE(store->setDataItemToDefault(DS_COINITIATOR, DT_COPY));
    EXPECT_EQ(CurrentCopies(store), 1);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    EXPECT_TRUE(store->m_transaction.GetChanges().empty());
}

// Each recorded write backs up the value it replaces. Writing 2 and then 3 over the initial 1
// leaves backups of 1 and 2, so the newest is 2, the oldest is 1, and the current 3 is not among
// them.
TEST_F(DataStorageTest, BackupReadsNewestOrOldest)
{
    store->setDataItem(DS_COINITIATOR, DT_COPY, Copies(2));
    store->setDataItem(DS_COINITIATOR, DT_COPY, Copies(3));
    struct Case
    {
        const char* what;
        DATATYPE key;
        bool newest;
        bool ok;
        int32_t want;
    };
    const Case kCases[] = {
        {"newest", DT_COPY, true, true, 2},
        {"oldest", DT_COPY, false, true, 1},
        {"record of another key", DT_DUPLEX, true, false, 77},
        {"no item", DT_PROXY_SADDLE_PRESS, true, false, 77},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // The 77 is a marker: a failed read must leave the value alone and just mark the record
        // invalid.
        CDataTypeCopy record = Copies(77);
        EXPECT_EQ(store->getDataItemBackup(c.key, record, c.newest), c.ok);
        EXPECT_EQ(record.m_iCopies, c.want);
        EXPECT_EQ(record.m_iValid, c.ok ? 1 : 0);
    }
    // An item without backups has nothing to give.
    CDataTypeDuplex duplex;
    EXPECT_FALSE(store->getDataItemBackup(DT_DUPLEX, duplex, true));
    EXPECT_EQ(duplex.m_iValid, 0);
}

// Outside a transaction there is no later commit to report the write, so the observer hears of it
// during the call. The transaction is closed afterwards, but the backup remains for an undo.
TEST_F(DataStorageTest, ConstraintWriteOutsideATransactionIsToldAtOnce)
{
    RecordingObserver observer;
    store->Attach(DT_COPY, &observer);
    observer.calls.clear();
    EXPECT_TRUE(store->setDataItem(DS_CONSTRAINT, DT_COPY, Copies(4)));
    EXPECT_EQ(observer.calls, (std::vector<Call>{{DS_CONSTRAINT, DT_COPY}}));
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    store->TryUndoSetDataItems();
    EXPECT_EQ(CurrentCopies(store), 1);
}

// While the handler is disabled, writes succeed but stay unresolved, and later ones join the same
// open change set. The first write after enabling it has the copies, duplex and orientation
// resolved together in one call.
TEST_F(DataStorageTest, DisabledHandlerLeavesTheChangeSetOpen)
{
    handler->Disable();  // another party
    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_COPY, Copies(3)));
    EXPECT_TRUE(store->m_transaction.IsStarted());
    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_DUPLEX, CDataTypeDuplex()));
    EXPECT_TRUE(store->m_transaction.IsChanged(DT_COPY));
    EXPECT_TRUE(store->m_transaction.IsChanged(DT_DUPLEX));
    handler->Enable();
    const size_t before = handler->calls.size();
    EXPECT_TRUE(store->setDataItem(DS_DIALOG, DT_ORIENTATION, CDataTypeOrientation()));
    ASSERT_EQ(handler->calls.size(), before + 1);
    EXPECT_EQ(handler->calls.back().changes.size(), 3u);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
}

// A reset of DT_ALL tells the item observers directly and records no changes, so the transaction
// it opens stays empty. The printer information keeps its written location instead of going back
// to a default.
TEST_F(DataStorageTest, ResetOfEveryItem)
{
    CDataTypeBidiPrinterInformation location;
    SetFixedText(location.m_strPrinterLocation, L"Hall 2");
    store->setDataItem(DS_PROTOCOL, DT_BIDI_PRINTER_INFORMATION, location);
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(5));
    RecordingObserver observer;
    store->Attach(DT_COPY, &observer);
    observer.calls.clear();

    // With the handler off, the transaction is not resolved and closed, which lets the checks
    // below look at the state the reset leaves.
    handler->Disable();
    EXPECT_TRUE(store->setDataItemToDefault(DS_INIT, DT_ALL));
    EXPECT_EQ(CurrentCopies(store), 1);
    EXPECT_EQ(observer.calls, (std::vector<Call>{{DS_INIT, DT_COPY}}));
    EXPECT_EQ(
        GetFixedText(Read<CDataTypeBidiPrinterInformation>(store, DT_BIDI_PRINTER_INFORMATION).m_strPrinterLocation),
        L"Hall 2");
    EXPECT_TRUE(store->m_transaction.IsStarted());
    EXPECT_TRUE(store->m_transaction.GetChanges().empty());
    handler->Enable();
}

// Resetting an item that already holds its default still counts as a change and is resolved,
// unlike writing back an unchanged record. A reset can also be refused, and the earlier
// co-initiator write of 4 is then rolled back with it.
TEST_F(DataStorageTest, ResetOfOneItemIsRecordedAlways)
{
    const size_t before = handler->calls.size();
    EXPECT_TRUE(store->setDataItemToDefault(DS_DIALOG, DT_COPY));
    EXPECT_EQ(handler->calls.size(), before + 1);
    EXPECT_EQ(handler->calls.back().changes, (std::list<DATATYPE>{DT_COPY}));
    handler->script = [](TLQ550_DataStorage*, DATASRC, DATATYPE) { return RESOLVERRESULT_NO_SOLUTION; };
    store->setDataItem(DS_COINITIATOR, DT_COPY, Copies(4));
    EXPECT_FALSE(store->setDataItemToDefault(DS_DIALOG, DT_COPY));
    EXPECT_EQ(CurrentCopies(store), 1);
}

// ResetToDefaults bypasses the item observers and gives a subscriber one update for the whole
// reset. The handler must be enabled again when it returns, or later writes would stay unresolved.
TEST_F(DataStorageTest, QuietResetToDefaultsStillTellsModelObservers)
{
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(5));
    CountingPresenter presenter;
    store->Subscribe(&presenter);
    RecordingObserver observer;
    store->Attach(DT_DUPLEX, &observer);
    observer.calls.clear();
    store->ResetToDefaults();
    EXPECT_EQ(CurrentCopies(store), 1);
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_EQ(presenter.updates, 1);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    EXPECT_TRUE(handler->IsEnabled());
    store->Unsubscribe(&presenter);
}

// Attaching needs a key with an item, or DT_TRANSACTION, and a non-null observer. A successful
// attach to an item reports its state at once with DS_INIT, while a refused one reports nothing.
TEST_F(DataStorageTest, Observers)
{
    RecordingObserver observer;
    EXPECT_FALSE(store->Attach(DT_STORE, &observer));
    EXPECT_FALSE(store->Attach(DT_ALL, &observer));
    EXPECT_FALSE(store->Attach(DT_NONE, &observer));
    EXPECT_FALSE(store->Attach(DT_PROXY_SADDLE_PRESS, &observer));
    EXPECT_FALSE(store->Attach(DT_COPY, nullptr));
    EXPECT_TRUE(observer.calls.empty());

    EXPECT_TRUE(store->Attach(DT_COPY, &observer));
    EXPECT_EQ(observer.calls, (std::vector<Call>{{DS_INIT, DT_COPY}}));

    observer.calls.clear();
    // An observer of the store itself is told under the key DT_STORE, so one object can watch an
    // item and the store and tell the two apart.
    store->AttachObserver(&observer);
    store->Notify(DS_PROTOCOL);
    EXPECT_EQ(observer.calls, (std::vector<Call>{{DS_PROTOCOL, DT_STORE}}));
    store->DetachObserver(&observer);

    RecordingObserver first;
    RecordingObserver second;
    EXPECT_TRUE(store->Attach(DT_TRANSACTION, &first));
    EXPECT_TRUE(store->Attach(DT_TRANSACTION, &second));
    EXPECT_FALSE(store->m_transaction.Attach(DT_COPY, &first));
    // Detaching with a null observer names nobody in particular, yet the first observer hears
    // nothing of the next write.
    EXPECT_TRUE(store->Detach(DT_TRANSACTION, nullptr));
    first.calls.clear();
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(2));
    EXPECT_TRUE(first.calls.empty());
    EXPECT_FALSE(store->Detach(DT_NONE, &observer));
    // The observer was already taken off by DetachObserver, and detaching it again still returns
    // true.
    EXPECT_TRUE(store->Detach(DT_STORE, &observer));
    EXPECT_TRUE(store->Detach(DT_COPY, &observer));

    std::wstring name = L"x";
    store->GetFilename(name);
    EXPECT_EQ(name, L"");
}

// Undo reaches back one change set. The duplex write starts a new set and drops the backup of the
// copies, so the first undo takes back the duplex and the second finds nothing, leaving the copies
// at 5 both times.
TEST_F(DataStorageTest, StartDropsThePendingChangeSet)
{
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(5));
    store->setDataItem(DS_DIALOG, DT_DUPLEX, CDataTypeDuplex());
    store->TryUndoSetDataItems();
    EXPECT_EQ(CurrentCopies(store), 5);
    store->TryUndoSetDataItems();
    EXPECT_EQ(CurrentCopies(store), 5);
}

TEST_F(DataStorageTest, MissingDriverSettingsLeaveNoStore)
{
    // The open store must go first, because GetInstance would hand it back without needing the
    // settings file.
    TLQ550_DataStorage::DestroyInstance();
    std::filesystem::remove(m_bundle / "Contents" / "Resources" / "DeviceSpecificSettings.xml");
    EXPECT_THROW(TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_ZEMRA), PlatformException);
    // A failed opening must not leave a half-built store in the shared pointer, or the next
    // GetInstance would return it instead of trying again.
    EXPECT_EQ(SDataStorageContainer::m_pTheDataStorageObject, nullptr);
    UseFamily("Quarn");
    store = TLQ550_DataStorage::GetInstance(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Read<CDataTypeDriverContext>(store, DT_DRIVER_CONTEXT).m_eConstraintMode, 0);
}

TEST_F(DataStorageTest, OpenByModelName)
{
    TLQ550_DataStorage::DestroyInstance();
    store = TLQ550_DataStorage::GetInstance(std::wstring(L"Vek Tarnline 3230 PS"));
    EXPECT_EQ(Read<CDataTypePrinterModel>(store, DT_PRINTER_MODEL).m_ePrinterType, 1);
}

// An unknown name gives a null pointer instead of an exception, and the shared pointer stays null
// so that a later call can still open a store. The name matters only while no store is open.
TEST_F(DataStorageTest, AModelNameOfNoFamilyGivesNoStore)
{
    TLQ550_DataStorage::DestroyInstance();
    store = nullptr;
    for (const wchar_t* name : {L"Acme LaserThing 9", L"", L"vek tarnline 3230"})
    {
        EXPECT_EQ(TLQ550_DataStorage::GetInstance(std::wstring(name)), nullptr);
        EXPECT_EQ(SDataStorageContainer::m_pTheDataStorageObject, nullptr);
    }
    // A known name still opens one, and an open store is kept whatever the name.
    store = TLQ550_DataStorage::GetInstance(std::wstring(L"Vek Tarnline 3230 PS"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(TLQ550_DataStorage::GetInstance(std::wstring(L"Acme LaserThing 9")), store);
    EXPECT_EQ(Read<CDataTypePrinterModel>(store, DT_PRINTER_MODEL).m_ePrinterType, 1);
}

// An observer may write while a commit is telling it of a change. That write joins the change set
// being committed and is resolved after it, not inside it, so its refusal also takes back the
// change that set it off.
TEST_F(DataStorageTest, AnObserversWriteDuringACommitJoinsItAndIsResolvedOnce)
{
    struct Case
    {
        ResolverResultEnum second;  // the answer for the observer's write
        bool outer;
        int32_t copies;
        CDataTypeDuplex::EDuplex duplex;
    };
    // In the first row both answers allow the change, leaving 5 copies and one-sided. In the
    // second the observer's write is refused, so the outer write returns false and both settings
    // return to 1 and two-sided.
    const Case kCases[] = {
        {RESOLVERRESULT_NOCONFLICTS, true, 5, CDataTypeDuplex::DUPLEX_ONE_SIDED},
        {RESOLVERRESULT_NO_SOLUTION, false, 1, CDataTypeDuplex::DUPLEX_TWO_SIDED},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.second);
        Open(CDataTypePrinterModel::PRINTERTYPE_ZEMRA);
        ASSERT_EQ(Read<CDataTypeDuplex>(store, DT_DUPLEX).m_eDuplex, CDataTypeDuplex::DUPLEX_TWO_SIDED);
        // A pane that answers every change of the duplex by setting the copies.
        RecordingObserver duplexObserver;
        RecordingObserver copiesObserver;
        duplexObserver.onUpdate = [&](DATASRC source, DATATYPE) {
            // DS_INIT comes from attaching and DS_ROLLBACK from the values being restored.
            // Answering either would write the copies outside the case being tested.
            if (source != DS_INIT && source != DS_ROLLBACK)
                store->setDataItem(DS_DIALOG, DT_COPY, Copies(5));
        };
        store->Attach(DT_DUPLEX, &duplexObserver);
        store->Attach(DT_COPY, &copiesObserver);
        copiesObserver.calls.clear();
        int answers = 0;
        handler->script = [&](TLQ550_DataStorage*, DATASRC, DATATYPE) {
            // The first answer accepts the duplex change so that its commit reaches the observer.
            // The row's own answer applies from the second question on.
            return answers++ == 0 ? RESOLVERRESULT_NOCONFLICTS : c.second;
        };
        const size_t before = handler->calls.size();

        CDataTypeDuplex simplex;
        simplex.m_eDuplex = CDataTypeDuplex::DUPLEX_ONE_SIDED;
        EXPECT_EQ(store->setDataItem(DS_DIALOG, DT_DUPLEX, simplex), c.outer);
        // One resolution of the change, one of the observer's answer: no nesting.
        ASSERT_EQ(handler->calls.size(), before + 2);
        EXPECT_EQ(handler->calls[before + 1].log, (std::vector<DATATYPE>{DT_DUPLEX, DT_COPY}));
        EXPECT_EQ(CurrentCopies(store), c.copies);
        EXPECT_EQ(Read<CDataTypeDuplex>(store, DT_DUPLEX).m_eDuplex, c.duplex);
        EXPECT_EQ(GlobalActions(store).m_bConstraintDialog, c.outer ? 0 : 1);
        EXPECT_TRUE(store->m_transaction.IsCompleted());
        // The copies' observers heard of the write in the same walk.
        ASSERT_FALSE(copiesObserver.calls.empty());
        // Holds for the refused row too: the copies' observer is told of the dialog write first
        // and of any rollback after it.
        EXPECT_EQ(copiesObserver.calls.front().eSource, DS_DIALOG);
        store->Detach(DT_DUPLEX, &duplexObserver);
        store->Detach(DT_COPY, &copiesObserver);
    }
}
