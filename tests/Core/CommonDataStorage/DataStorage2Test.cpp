/*
 * Exercises two parts of the data store: sessions that can be rolled back or committed, and colour
 * presets that are matched against, or written into, the current settings. A session test opens a
 * session, writes items and then checks values, notifications and the state of the transaction.
 * The preset tests load three presets first and then compare or apply them. The fixture's handler
 * stands in for constraint resolution, and its recorded calls show how many change sets were
 * resolved and which items started them.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"

namespace
{
using Call = RecordingObserver::Call;

// Fills the fields the presets have in common, so that presets made here differ just in name,
// colour ticket and graphics halftone.
SColourMode Preset(const wchar_t* name, int32_t ticket, int32_t graphics)
{
    SColourMode preset;
    preset.m_strName = name;
    preset.m_eColorTicket = ticket;
    SetFixedText(preset.m_iccWorkflow.m_strRgbSourceProfile, L"AdobeRGB");
    SetFixedText(preset.m_iccWorkflow.m_strCmykSourceProfile, L"ISOcoated");
    preset.m_iccWorkflow.m_eRgbRenderingIntent = 1;
    preset.m_eSpotColourMatching = 1;
    SetFixedText(preset.m_strColorMappingGroupName, L"Corporate");
    preset.m_eHalftoneText = TLQ550_CDataTypeHalftone::HALFTONE_FINE;
    preset.m_eHalftoneGraphics = graphics;
    return preset;
}
}  // namespace

using SessionTest = StoreFixture;

TEST_F(SessionTest, RollbackPutsTheSnapshotBack)
{
    CountingPresenter presenter;
    store->Subscribe(&presenter);
    RecordingObserver observer;
    store->Attach(DT_DUPLEX, &observer);
    store->CreateSession();
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(6));
    // Recordings are cleared after the write, so what follows comes from the rollback alone.
    observer.calls.clear();
    presenter.updates = 0;

    store->RollbackSession();
    EXPECT_EQ(Read<CDataTypeCopy>(store, DT_COPY).m_iCopies, 1);
    // The observer watches DT_DUPLEX, which the test did not write. It is still told once, with
    // DS_INIT as the source, because the rollback announces restored items and not just changed
    // ones.
    EXPECT_EQ(observer.calls, (std::vector<Call>{{DS_INIT, DT_DUPLEX}}));
    EXPECT_GE(presenter.updates, 1);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    EXPECT_TRUE(handler->IsEnabled());
    store->Unsubscribe(&presenter);
}

// Two protocol writes are made inside the session, with levels 40 and 30. The rollback must end at
// 40: neither the state from before the session nor the last write, but the value that the last
// write replaced.
TEST_F(SessionTest, AlwaysValidWritesRefreshTheSnapshot)
{
    store->CreateSession();
    CDataTypeTonerStatus toners;
    toners.m_toners.resize(1);
    toners.m_toners[0].m_iLevel = 40;
    store->setDataItem(DS_PROTOCOL, DT_TONER_STATUS, toners);
    toners.m_toners[0].m_iLevel = 30;
    store->setDataItem(DS_PROTOCOL, DT_TONER_STATUS, toners);
    store->RollbackSession();
    const CDataTypeTonerStatus back = Read<CDataTypeTonerStatus>(store, DT_TONER_STATUS);
    ASSERT_EQ(back.m_toners.size(), 1u);
    EXPECT_EQ(back.m_toners[0].m_iLevel, 40);
}

TEST_F(SessionTest, RollbackWithoutASessionDoesNothing)
{
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(6));
    // Subscribed after the write, so that an update count of zero speaks for the rollback alone.
    CountingPresenter presenter;
    store->Subscribe(&presenter);
    store->RollbackSession();
    EXPECT_EQ(Read<CDataTypeCopy>(store, DT_COPY).m_iCopies, 6);
    EXPECT_EQ(presenter.updates, 0);
    // Constraint resolution stays on.
    EXPECT_EQ(Read<CDataTypeDriverContext>(store, DT_DRIVER_CONTEXT).m_eConstraintMode, 0);
    // One more handler call for the next write proves that the idle rollback did not leave
    // resolution switched off.
    const size_t before = handler->calls.size();
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(2));
    EXPECT_EQ(handler->calls.size(), before + 1);

    // A committed session cannot be rolled back either.
    store->CreateSession();
    store->CommitSession();
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(3));
    store->RollbackSession();
    EXPECT_EQ(Read<CDataTypeCopy>(store, DT_COPY).m_iCopies, 3);
    store->Unsubscribe(&presenter);
}

TEST_F(SessionTest, CommitClosesAnOpenChangeSetUnresolved)
{
    store->CreateSession();
    // With the handler disabled, the write stays in an open change set, which the commit then has
    // to close by itself.
    handler->Disable();
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(4));
    EXPECT_TRUE(store->m_transaction.IsStarted());
    store->CommitSession();
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    EXPECT_EQ(Read<CDataTypeCopy>(store, DT_COPY).m_iCopies, 4);
    // The change set closed by the commit can still be undone, which brings the copies back from 4
    // to 1.
    store->TryUndoSetDataItems();
    EXPECT_EQ(Read<CDataTypeCopy>(store, DT_COPY).m_iCopies, 1);
    handler->Enable();
}

// A presenter subscribed twice is notified once, and a null one is ignored. Removing a presenter
// that has already left must also do no harm, as the repeated last call shows.
TEST_F(SessionTest, ModelObservers)
{
    CountingPresenter once;
    store->Subscribe(&once);
    store->Subscribe(&once);
    store->Subscribe(nullptr);
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(2));
    EXPECT_EQ(once.updates, 1);

    CountingPresenter leaving;
    CountingPresenter other;
    // Leaves the list while the store is going through it. The presenter subscribed after it must
    // still get this update, so the notification loop has to cope with removal on the way.
    leaving.onUpdate = [&] { store->Unsubscribe(&leaving); };
    store->Subscribe(&leaving);
    store->Subscribe(&other);
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(3));
    EXPECT_EQ(leaving.updates, 1);
    EXPECT_EQ(other.updates, 1);
    store->setDataItem(DS_DIALOG, DT_COPY, Copies(4));
    EXPECT_EQ(leaving.updates, 1);
    EXPECT_EQ(other.updates, 2);
    store->Unsubscribe(&once);
    store->Unsubscribe(&other);
    store->Unsubscribe(&other);
}

class ColourPresetTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        TLQ550_CDataTypeColorProfiles profiles;
        // Office and Brochure are equal in everything but the name, which makes a match by content
        // ambiguous. Photo differs in colour ticket and graphics halftone.
        profiles.m_presets = {Preset(L"Office", 1, 7), Preset(L"Brochure", 1, 7), Preset(L"Photo", 2, 8)};
        ASSERT_TRUE(store->setDataItem(DS_PROTOCOL, DT_COLOR_PROFILES, profiles));
    }

    void SelectColourMode(const wchar_t* name)
    {
        CDataTypeColourMode mode;
        SetFixedText(mode.m_strColourPreset, name);
        ASSERT_TRUE(store->setDataItem(DS_DIALOG, DT_COLOUR_MODE, mode));
    }
};

TEST_F(ColourPresetTest, MatchPrefersThePresetNamedLikeTheColourMode)
{
    SColourMode found;
    // Before a preset is applied, the fixture's settings match none of the three.
    EXPECT_FALSE(store->GetColorPresetMatchingCurrentSettings(found));
    ASSERT_TRUE(store->SetCustomColorPresetSettings(L"Office", DS_DIALOG));

    struct Case
    {
        const wchar_t* mode;
        const wchar_t* want;
    };
    // Office has been applied, but its twin Brochure wins when the colour mode carries that name.
    // Other names no preset, so the first one with equal content is returned, which is Office.
    const Case kCases[] = {{L"Brochure", L"Brochure"}, {L"Office", L"Office"}, {L"Other", L"Office"}};
    for (const Case& c : kCases)
    {
        SelectColourMode(c.mode);
        // Cleared for each case, so a name left from the case before cannot pass the check.
        found = SColourMode();
        ASSERT_TRUE(store->GetColorPresetMatchingCurrentSettings(found));
        EXPECT_EQ(found.m_strName, c.want);
    }

    // Everything equal but the graphics halftone: no match.
    TLQ550_CDataTypeHalftone halftone = Read<TLQ550_CDataTypeHalftone>(store, DT_HALFTONE);
    halftone.m_eHalftoneGraphics = TLQ550_CDataTypeHalftone::HALFTONE_VERYFINE;
    store->setDataItem(DS_DIALOG, DT_HALFTONE, halftone);
    // On failure the output must stay as the caller left it.
    found.m_strName = L"untouched";
    EXPECT_FALSE(store->GetColorPresetMatchingCurrentSettings(found));
    EXPECT_EQ(found.m_strName, L"untouched");
}

TEST_F(ColourPresetTest, SetWritesTheFourItemsAsOneChangeSet)
{
    EXPECT_TRUE(store->FindColorPresetWithName(L"Photo"));
    EXPECT_FALSE(store->FindColorPresetWithName(L"photo"));
    const size_t before = handler->calls.size();
    // Names are compared with case, and an unknown name has to fail before the handler is called.
    EXPECT_FALSE(store->SetCustomColorPresetSettings(L"photo", DS_DIALOG));
    EXPECT_EQ(handler->calls.size(), before);

    ASSERT_TRUE(store->SetCustomColorPresetSettings(L"Office", DS_DIALOG));
    // Four items in one handler call mean that they are resolved together. The initiators are
    // compared in order, so the order in which the items are written matters here.
    ASSERT_EQ(handler->calls.size(), before + 1);
    EXPECT_EQ(handler->calls.back().initiators,
              (std::list<DATATYPE>{DT_HALFTONE, DT_SPOT_COLOUR, DT_ICC_WORKFLOW, DT_COLOR_TICKET}));
    EXPECT_EQ(Read<CDataTypeColorTicket>(store, DT_COLOR_TICKET).m_eColorTicket, 1);
    const TLQ550_CDataTypeHalftone halftone = Read<TLQ550_CDataTypeHalftone>(store, DT_HALFTONE);
    // Preset fills in no halftone mode, yet applying it must select separate halftones for text
    // and graphics.
    EXPECT_EQ(halftone.m_eHalftoneMode, TLQ550_CDataTypeHalftone::HALFTONEMODE_TEXT_GRAPHICS);
    EXPECT_EQ(halftone.m_eHalftoneText, TLQ550_CDataTypeHalftone::HALFTONE_FINE);
    EXPECT_EQ(halftone.m_eHalftoneGraphics, TLQ550_CDataTypeHalftone::HALFTONE_FINE);
    EXPECT_EQ(GetFixedText(Read<CDataTypeSpotColour>(store, DT_SPOT_COLOUR).m_strColorMappingGroupName), L"Corporate");
    EXPECT_EQ(GetFixedText(Read<CDataTypeICCWorkflow>(store, DT_ICC_WORKFLOW).m_strRgbSourceProfile), L"AdobeRGB");
}

TEST_F(ColourPresetTest, RefusedPresetChangesNothing)
{
    // Answers every request with no solution, so the whole change set has to be taken back. The
    // values below are those from before the call; Office would have set ticket 1, AdobeRGB and
    // Corporate.
    handler->script = [](TLQ550_DataStorage*, DATASRC, DATATYPE) { return RESOLVERRESULT_NO_SOLUTION; };
    EXPECT_FALSE(store->SetCustomColorPresetSettings(L"Office", DS_DIALOG));
    EXPECT_EQ(Read<CDataTypeColorTicket>(store, DT_COLOR_TICKET).m_eColorTicket, 2);
    EXPECT_EQ(GetFixedText(Read<CDataTypeICCWorkflow>(store, DT_ICC_WORKFLOW).m_strRgbSourceProfile), L"sRGB");
    EXPECT_EQ(GetFixedText(Read<CDataTypeSpotColour>(store, DT_SPOT_COLOUR).m_strColorMappingGroupName), L"None");
    EXPECT_NE(Read<TLQ550_CDataTypeHalftone>(store, DT_HALFTONE).m_eHalftoneGraphics,
              TLQ550_CDataTypeHalftone::HALFTONE_FINE);
}
