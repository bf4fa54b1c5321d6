/*
 * Exercises DataItem, which holds the current, default and session copies of one settings record,
 * plus a stack of backups and a list of observers. The tests write m_current directly, call an
 * operation of the item, then check the copies, the backup count and the calls its observers
 * recorded. Order matters twice: backups come back newest first, and observers are called newest
 * first. Backup, restore and the session copy are expected to stay silent, while a reset or Notify
 * reaches the observers.
 */
#include <gtest/gtest.h>

#include "DataItem.h"
#include "StoreFixture.h"

namespace
{
using Call = RecordingObserver::Call;

// Replaces the whole current record, not just the copies, so the other fields return to what a new
// CDataTypeCopy holds. Assigning m_current directly tells no observer, which keeps the recorded
// calls down to those of the operation under test.
void SetCopies(DataItem<CDataTypeCopy>& item, int32_t copies)
{
    CDataTypeCopy value;
    value.m_iCopies = copies;
    item.m_current = value;
}
}  // namespace

TEST(DataItemTest, ConstructionMarksCurrentAndDefaultValid)
{
    DataItem<CDataTypeCopy> item(DT_COPY);
    EXPECT_EQ(item.m_current.m_iValid, 1);
    EXPECT_EQ(item.m_default.m_iValid, 1);
    EXPECT_EQ(item.m_session.m_iValid, 0);
    EXPECT_EQ(item.m_current.m_iCopies, 1);
}

// Three resets cover the cases: equal values with notification on stay silent, 5 goes back to 1
// silently when the flag is false, and 5 goes back to 1 with one call per observer when it is
// true. The source passed in reaches the observer unchanged.
TEST(DataItemTest, ResetToDefaultAssignsAndNotifiesOnlyOnADifference)
{
    DataItem<CDataTypeCopy> item(DT_COPY);
    RecordingObserver first;
    RecordingObserver second;
    item.Attach(DT_COPY, &first);
    item.Attach(DT_COPY, &second);

    item.setDataItemToDefault(DS_INIT, true);
    EXPECT_TRUE(first.calls.empty());

    SetCopies(item, 5);
    item.setDataItemToDefault(DS_INIT, false);
    EXPECT_EQ(item.m_current.m_iCopies, 1);
    EXPECT_TRUE(first.calls.empty());

    std::vector<const RecordingObserver*> order;
    first.onUpdate = [&](DATASRC, DATATYPE) { order.push_back(&first); };
    second.onUpdate = [&](DATASRC, DATATYPE) { order.push_back(&second); };
    SetCopies(item, 5);
    item.setDataItemToDefault(DS_DIALOG, true);
    EXPECT_EQ(first.calls, (std::vector<Call>{{DS_DIALOG, DT_COPY}}));
    // The observer attached last is called first.
    EXPECT_EQ(order, (std::vector<const RecordingObserver*>{&second, &first}));
}

// The stack holds 60 backups. The refused one pushes nothing out: the front is still the newest,
// 59, and a single Restore frees a slot for the next Backup.
TEST(DataItemTest, TheSixtyFirstBackupFails)
{
    DataItem<CDataTypeCopy> item(DT_COPY);
    for (int i = 0; i < 60; ++i)
    {
        SetCopies(item, i);
        ASSERT_TRUE(item.Backup(DS_DIALOG)) << i;
    }
    EXPECT_FALSE(item.Backup(DS_DIALOG));
    EXPECT_EQ(item.GetBackupCount(), 60u);
    EXPECT_EQ(item.m_backups.front().pValue->m_iCopies, 59);
    item.Restore();
    EXPECT_EQ(item.m_current.m_iCopies, 59);
    EXPECT_TRUE(item.Backup(DS_DIALOG));
}

// With 1 and 2 backed up and 3 current, the restores give 2, then 1. The third finds an empty
// stack and leaves 1 in place.
TEST(DataItemTest, RestoreUndoesOneBackupEach)
{
    DataItem<CDataTypeCopy> item(DT_COPY);
    RecordingObserver observer;
    item.Attach(DT_COPY, &observer);
    SetCopies(item, 1);
    item.Backup(DS_DIALOG);
    SetCopies(item, 2);
    item.Backup(DS_DIALOG);
    SetCopies(item, 3);
    item.Restore();
    EXPECT_EQ(item.m_current.m_iCopies, 2);
    item.Restore();
    EXPECT_EQ(item.m_current.m_iCopies, 1);
    item.Restore();
    EXPECT_EQ(item.m_current.m_iCopies, 1);
    EXPECT_EQ(item.m_current.m_iValid, 1);
    EXPECT_TRUE(observer.calls.empty());

    item.Backup(DS_DIALOG);
    item.Backup(DS_DIALOG);
    // Discard drops both backups at once, so the Restore below has nothing to bring back and 8
    // stays.
    item.Discard();
    EXPECT_EQ(item.GetBackupCount(), 0u);
    SetCopies(item, 8);
    item.Restore();
    EXPECT_EQ(item.m_current.m_iCopies, 8);
}

TEST(DataItemTest, SessionCopy)
{
    DataItem<CDataTypeCopy> item(DT_COPY);
    RecordingObserver observer;
    item.Attach(DT_COPY, &observer);
    SetCopies(item, 4);
    EXPECT_TRUE(item.BackupSessionData());
    SetCopies(item, 9);
    item.DiscardSessionData();
    // The session copy still holds 4 after DiscardSessionData, so 9 does not survive this pair of
    // calls.
    item.RestoreSessionData();
    EXPECT_EQ(item.m_current.m_iCopies, 4);
    EXPECT_TRUE(observer.calls.empty());
}

TEST(DataItemTest, AttachAndDetach)
{
    DataItem<CDataTypeCopy> item(DT_COPY);
    RecordingObserver a;
    RecordingObserver b;
    std::vector<const RecordingObserver*> order;
    a.onUpdate = [&](DATASRC, DATATYPE) { order.push_back(&a); };
    b.onUpdate = [&](DATASRC, DATATYPE) { order.push_back(&b); };
    EXPECT_TRUE(item.Attach(DT_COPY, &a));
    EXPECT_TRUE(item.Attach(DT_COPY, &b));
    EXPECT_TRUE(item.Attach(DT_COPY, &a));
    EXPECT_TRUE(item.Attach(DT_DUPLEX, &b));
    EXPECT_TRUE(item.Attach(DT_COPY, nullptr));
    item.Notify(DS_INIT);
    // Attaching a again moves it to the front instead of adding a second entry. The DT_DUPLEX
    // attach returns true but is ignored, or b would come first; null is ignored too.
    EXPECT_EQ(order, (std::vector<const RecordingObserver*>{&a, &b}));

    EXPECT_TRUE(item.Detach(DT_DUPLEX, &a));
    order.clear();
    item.Notify(DS_INIT);
    EXPECT_EQ(order.size(), 2u);
    // Null removes every observer, even with a type that is not the item's own.
    EXPECT_TRUE(item.Detach(DT_DUPLEX, nullptr));
    order.clear();
    item.Notify(DS_INIT);
    EXPECT_TRUE(order.empty());
}

// The killer is attached last and so runs first, destroying the victim before its turn. Notify
// must not call an observer removed during the round, or it would use a deleted object. In the
// second round victim.get() is null, so the killer's Detach names no single observer.
TEST(DataItemTest, ObserverMayDetachAnotherDuringANotification)
{
    DataItem<CDataTypeCopy> item(DT_COPY);
    auto victim = std::make_unique<RecordingObserver>();
    RecordingObserver killer;
    killer.onUpdate = [&](DATASRC, DATATYPE) {
        item.Detach(DT_COPY, victim.get());
        victim.reset();
    };
    item.Attach(DT_COPY, victim.get());
    item.Attach(DT_COPY, &killer);
    item.Notify(DS_DIALOG);
    EXPECT_EQ(killer.calls.size(), 1u);
    item.Notify(DS_DIALOG);
    EXPECT_EQ(killer.calls.size(), 2u);
}

// Two vectors with equal text have separate storage, so comparing raw memory would report a
// difference here. Only the added "Other" may cause a notification.
TEST(DataItemTest, ContainerValuesCompareByContent)
{
    DataItem<CDataTypeTessaryDestinations> item(DT_TESSARY_DESTINATIONS);
    RecordingObserver observer;
    item.Attach(DT_TESSARY_DESTINATIONS, &observer);
    CDataTypeTessaryDestinations value;
    value.m_destinations = {L"Box"};
    item.m_current = value;
    item.m_default = value;
    item.setDataItemToDefault(DS_INIT, true);
    EXPECT_TRUE(observer.calls.empty());
    item.m_current.m_destinations.push_back(L"Other");
    item.setDataItemToDefault(DS_INIT, true);
    EXPECT_EQ(observer.calls.size(), 1u);
    EXPECT_EQ(item.m_current.m_destinations.size(), 1u);
}

TEST(DataItemTest, ProxyBackupsCountTowardTheLimit)
{
    DataItem<TLQ550_CDataTypeProxyFolding> item(DT_PROXY_FOLDING);
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(item.Backup(DS_DIALOG));
    EXPECT_FALSE(item.Backup(DS_DIALOG));
    item.Restore();
    EXPECT_EQ(item.m_current.m_iValid, 1);
    EXPECT_EQ(item.GetBackupCount(), 59u);
}
