#include <algorithm>

#include <gtest/gtest.h>

#include "DataModel.h"
#include "DataModelTestSupport.h"
#include "DataStorage.h"
#include "DataTypesMedia.h"
#include "StringServices.h"

namespace
{
using DataModelDispatchTest = ModelFixture;

TEST_F(DataModelDispatchTest, KnowsEveryKeyInItsDirections)
{
    std::size_t both = 0;
    std::size_t readOnly = 0;
    std::size_t writeOnly = 0;
    for (const auto& entry : DataModel::KnownKeys())
    {
        both += entry.second.readable && entry.second.writable;
        readOnly += entry.second.readable && !entry.second.writable;
        writeOnly += !entry.second.readable && entry.second.writable;
    }
    const char* kNewKey =
        "a key added to the model's key lists (kReadWriteKeys and the others in DataModel.cpp) "
        "raises the count of its direction and the total";
    EXPECT_EQ(both, 141u) << kNewKey;
    EXPECT_EQ(readOnly, 28u) << kNewKey;
    EXPECT_EQ(writeOnly, 1u) << kNewKey;
    EXPECT_EQ(DataModel::KnownKeys().size(), 170u) << kNewKey;
}

// A converter registered under a misspelt key, or in a direction the key
// does not have, would never be called.
TEST_F(DataModelDispatchTest, EveryRegisteredConverterBelongsToAKnownKey)
{
    const DataModel model(store);
    const auto& keys = DataModel::KnownKeys();
    for (const auto& read : model.GetConverters().Reads())
    {
        auto it = keys.find(read.first);
        EXPECT_TRUE(it != keys.end() && it->second.readable) << "read converter for \"" << read.first << "\"";
    }
    for (const auto& write : model.GetConverters().Writes())
    {
        auto it = keys.find(write.first);
        EXPECT_TRUE(it != keys.end() && it->second.writable) << "write converter for \"" << write.first << "\"";
    }
}

struct ReadCase
{
    const char* key;
    bool ok;
    const wchar_t* value;  // null: not checked
};

TEST_F(DataModelDispatchTest, Reads)
{
    const ReadCase cases[] = {
        {"Contains tabs", true, L"No"},  {"Iterator", true, L"Next"},       {"No such key", false, L""},
        {"contains tabs", false, L""},   {"ColorPresetFollow", false, L""},  // writable only
        {"ComputerName", true, nullptr},                                     // free text: empty is fine
    };
    IDataModel* model = store;
    for (const ReadCase& c : cases)
    {
        DataModelValues values = {{c.key, L"before"}, {"Untouched", L"kept"}};
        EXPECT_EQ(model->TryGetDataItems({c.key}, values), c.ok) << c.key;
        if (c.value != nullptr)
        {
            EXPECT_EQ(values[c.key], c.value) << c.key;
        }
        EXPECT_EQ(values["Untouched"], L"kept");
    }
}

TEST_F(DataModelDispatchTest, BatchReadCarriesOnPastAFailedKey)
{
    IDataModel* model = store;
    DataModelValues values;
    EXPECT_FALSE(model->TryGetDataItems({"Contains tabs", "Not a key", "ComputerName"}, values));
    EXPECT_EQ(values, (DataModelValues{
                          {"Contains tabs", L"No"}, {"Not a key", L""}, {"ComputerName", values["ComputerName"]}}));
    values.clear();
    EXPECT_TRUE(model->TryGetDataItems({"Contains tabs", "ComputerName"}, values));
    EXPECT_TRUE(model->TryGetDataItems({}, values));

    const DataModel direct(store);
    std::wstring value = L"old";
    EXPECT_FALSE(direct.TryGetDataItem("Not a key", value));
    EXPECT_EQ(value, L"old");
}

TEST_F(DataModelDispatchTest, Writes)
{
    struct Case
    {
        const char* key;
        const wchar_t* value;
        bool ok;
    };
    const Case cases[] = {
        {"MailboxEnabled", L"Yes", false}, {"MailboxEnabled", L"No", false},
        {"Iterator", L"Previous", false},  {"Iterator", L"next", false},
        {"Contains tabs", L"Yes", false},                                                // readable only
        {"Not a key", L"1", false},        {"Document orientation", L"Sideways", true},  // result ignored
        {"PrintDelivery", L"", false},  // refused: no output location of the printer
    };
    IDataModel* model = store;
    for (const Case& c : cases)
        EXPECT_EQ(model->TrySetDataItems({{c.key, c.value}}), c.ok) << c.key;
    EXPECT_TRUE(model->TrySetDataItems({}));
}

// A change set names each key whose value the model did not take: a
// refused write, or a value the key does not read as afterwards (a keyword
// its converter does not know keeps or replaces the stored one and still
// answers true), with what the key holds then.
TEST_F(DataModelDispatchTest, AChangeSetNamesTheKeysWhoseValueTheModelDidNotTake)
{
    TLQ550_CMedia medium(L"Heavy gloss", L"Gloss", L"Ivory", 2100, 2970, 200, 4, 1, false, false);
    const std::wstring mediumJson = stringToWString(medium.SerializedString());
    const std::optional<std::wstring> nothing;
    struct Case
    {
        const char* name;
        DataModelValues values;
        std::vector<RefusedDataItem> refused;
    };
    const Case kCases[] = {
        {"keywords the converters know", {{"Binding", L"StapleTopLeft"}, {"Watermark color", L"Black"}}, {}},
        {"a keyword in the wrong case keeps the stored one",
         {{"Binding", L"StapleTopleft"}, {"Document orientation", L"landscape"}},
         {{"Binding", L"StapleTopLeft"}, {"Document orientation", L"Portrait"}}},
        {"an unknown keyword replaced by the converter's fallback",
         {{"Punchhole", L"left"}, {"Watermark color", L"Red"}},
         {{"Punchhole", L"As in document"}, {"Watermark color", L"Black"}}},
        {"a refused number keeps the stored one", {{"BrightnessValue", L"bright"}}, {{"BrightnessValue", L"0"}}},
        {"numbers of the same value", {{"Front Horizontal Image Shift", L"1.50"}, {"Watermark angle", L"+30"}}, {}},
        {"a number the field cannot hold", {{"Watermark angle", L"30.5"}}, {{"Watermark angle", L"30"}}},
        {"text cut to its field", {{"JobName", std::wstring(120, L'n')}}, {{"JobName", std::wstring(100, L'n')}}},
        // Written ahead of the method in key order, a trim size reads as 0
        // until the method says which size it is.
        {"a key that reads by a later one", {{"TrimSizeLongEdge", L"297"}, {"TrimmingMethod", L"FinishedSize"}}, {}},
        {"a record as JSON, taken", {{"SelectedMediaJsonString", mediumJson}, {"TempMediaJsonString", mediumJson}}, {}},
        // As the dialog sends a custom medium: the catalog medium, written
        // after the type, makes the type "Media catalog" again.
        {"a later key of the change set changes an earlier one",
         {{"Media type used", L"Custom media"}, {"SelectedMediaJsonString", mediumJson}},
         {}},
        {"a record as JSON, refused", {{"SelectedMediaJsonString", L"{"}}, {{"SelectedMediaJsonString", nothing}}},
        {"a key the model does not know", {{"Not a key", L"1"}}, {{"Not a key", nothing}}},
    };
    // One store for the whole table: a row starts from what the rows before it left.
    for (const Case& c : kCases)
    {
        std::vector<RefusedDataItem> refused;
        const bool result = store->TrySetDataItemsNamingRefused(c.values, refused);
        const auto describe = [](const std::vector<RefusedDataItem>& items) {
            std::string text;
            for (const RefusedDataItem& item : items)
                text += item.key + "=" + (item.held ? stringFromWString(*item.held) : std::string("(nothing)")) + " ";
            return text;
        };
        EXPECT_EQ(describe(refused), describe(c.refused)) << c.name;
        // The answer is the change set's own.
        EXPECT_EQ(result, store->TrySetDataItems(c.values)) << c.name;
    }
}

TEST_F(DataModelDispatchTest, BatchWritesOneChangeSetResolvedByTheLastKey)
{
    IDataModel* model = store;
    const std::size_t before = handler->calls.size();
    EXPECT_TRUE(
        model->TrySetDataItems({{"binding edge", L"Short edge"}, {"Paper size", L"A5"}, {"NumberOfCopies", L"3"}}));
    ASSERT_EQ(handler->calls.size(), before + 1);
    const ResolveCall& call = handler->calls.back();
    EXPECT_EQ(call.eSource, DS_DIALOG);
    EXPECT_EQ(call.eDataType, DT_BINDING_EDGE);
    for (DATATYPE key : {DT_COPY, DT_PAPER_SIZE, DT_BINDING_EDGE})
        EXPECT_NE(std::find(call.initiators.begin(), call.initiators.end(), key), call.initiators.end()) << key;

    DataModelValues values;
    EXPECT_TRUE(model->TryGetDataItems({"NumberOfCopies", "binding edge"}, values));
    EXPECT_EQ(values["NumberOfCopies"], L"3");
    EXPECT_EQ(values["binding edge"], L"Short edge");
    DataModelValues again;
    model->TryGetDataItems({"NumberOfCopies", "binding edge"}, again);
    EXPECT_EQ(again, values);
}

TEST_F(DataModelDispatchTest, ABatchEndingInKeysThatWriteNothingIsStillResolvedAndCommitted)
{
    // In byte order "BrightnessValue" comes first; every later key fails before
    // any converter, so the brightness write must resolve and commit the batch.
    IDataModel* model = store;
    const std::size_t before = handler->calls.size();
    EXPECT_FALSE(model->TrySetDataItems(
        {{"BrightnessValue", L"3"}, {"Iterator", L"Previous"}, {"MailboxEnabled", L"Yes"}, {"zz not a key", L"1"}}));
    ASSERT_EQ(handler->calls.size(), before + 1);
    EXPECT_EQ(handler->calls.back().eSource, DS_DIALOG);
    EXPECT_EQ(handler->calls.back().eDataType, DT_BRIGHTNESS);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    DataModelValues values;
    EXPECT_TRUE(model->TryGetDataItems({"BrightnessValue"}, values));
    EXPECT_EQ(values["BrightnessValue"], L"3");
}

TEST_F(DataModelDispatchTest, ABatchEndingInTheConnectionStatusIsStillResolvedAndCommitted)
{
    // "BidiConnectionStatus" always writes as a co-initiator, so the
    // accounting id, the last key written with the caller's source, commits.
    IDataModel* model = store;
    const std::size_t before = handler->calls.size();
    EXPECT_TRUE(model->TrySetDataItems({{"AccountingId", L"cost-1"}, {"BidiConnectionStatus", L"BidiConnected"}}));
    ASSERT_EQ(handler->calls.size(), before + 1);
    EXPECT_EQ(handler->calls.back().eSource, DS_DIALOG);
    EXPECT_EQ(handler->calls.back().eDataType, DT_ACCOUNTING);
    EXPECT_TRUE(store->m_transaction.IsCompleted());
    DataModelValues values;
    EXPECT_TRUE(model->TryGetDataItems({"AccountingId", "BidiConnectionStatus"}, values));
    EXPECT_EQ(values["AccountingId"], L"cost-1");
    EXPECT_EQ(values["BidiConnectionStatus"], L"BidiConnected");
}

// A connection state written alone resolves nothing, yet its item's
// observers and the presenters learn of it at once; inside an open change
// set it waits for that set's commit like any co-initiator.
TEST_F(DataModelDispatchTest, AStatusOnlyBatchReachesThePresentersWithoutAResolution)
{
    IDataModel* model = store;
    CountingPresenter presenter;
    RecordingObserver observer;
    store->Subscribe(&presenter);
    ASSERT_TRUE(store->Attach(DT_ENABLE_SNMP, &observer));
    observer.calls.clear();
    const std::size_t resolutions = handler->calls.size();

    const struct
    {
        const wchar_t* value;
        int updates;  // presenter updates after the write
    } kWrites[] = {
        {L"BidiConnecting", 1},
        {L"BidiConnecting", 1},  // unchanged: nothing to tell
        {L"BidiUnConnected", 2},
    };
    for (const auto& write : kWrites)
    {
        EXPECT_TRUE(model->TrySetDataItems({{"BidiConnectionStatus", write.value}}));
        EXPECT_EQ(presenter.updates, write.updates) << write.value;
        EXPECT_TRUE(store->m_transaction.IsCompleted()) << write.value;
    }
    EXPECT_EQ(handler->calls.size(), resolutions);
    EXPECT_EQ(observer.calls.size(), 2u);
    EXPECT_EQ(store->m_transaction.GetChanges(), std::list<DATATYPE>{DT_ENABLE_SNMP});

    // A change set left open by a disabled handler takes the state in.
    store->DisableConstraintHandler();
    EXPECT_TRUE(model->TrySetDataItems({{"NumberOfCopies", L"4"}}));
    const int open = presenter.updates;
    EXPECT_TRUE(model->TrySetDataItems({{"BidiConnectionStatus", L"BidiConnected"}}));
    EXPECT_EQ(presenter.updates, open);
    EXPECT_TRUE(store->m_transaction.IsStarted());
    EXPECT_EQ(store->EnableConstraintHandler(DS_DIALOG, DT_ALL, false), RESOLVERRESULT_NOCONFLICTS);
    EXPECT_GT(presenter.updates, open);
    EXPECT_EQ(handler->calls.size(), resolutions + 1);
    EXPECT_EQ(handler->calls.back().changes, (std::list<DATATYPE>{DT_ENABLE_SNMP, DT_COPY}));

    store->Detach(DT_ENABLE_SNMP, &observer);
    store->Unsubscribe(&presenter);
}

TEST_F(DataModelDispatchTest, AFailedKeyDoesNotStopTheBatch)
{
    IDataModel* model = store;
    EXPECT_FALSE(model->TrySetDataItems({{"MailboxEnabled", L"Yes"}, {"NumberOfCopies", L"7"}}));
    DataModelValues values;
    model->TryGetDataItems({"NumberOfCopies"}, values);
    EXPECT_EQ(values["NumberOfCopies"], L"7");
}
}  // namespace
