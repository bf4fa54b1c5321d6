/*
 * Exercises MacDataModelInterface, the bridge between platform dictionaries and the data model,
 * against a real bundle and model name. Tests open a bridge through the fixture, write settings as
 * change sets and read back what the model holds, which may differ from what was asked. They also
 * cover presets, defaults, the value lists behind popups, the translation of print settings and
 * the life of the communication handlers. The bridge works with process-wide state, namely the
 * data store and the resource reader's bundle, so one must be closed before the next test opens
 * its own. RecordingCommunication replaces the printer side and logs each creation, start and
 * deletion in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DataStorage.h"
#include "MacDataModelInterface.h"
#include "PlatformBundle.h"
#include "PlatformException.h"
#include "SystemUtils.h"
#include "TestConstraintHandlerFactory.h"

namespace
{
// The bundle is taken from the build directory given by the macro, so it has to be built before
// these tests can open a bridge.
const std::string kDovrinBundle = std::string(OSPREL_BINARY_DIR) + "/Dovrin.bundle";
const std::string kDovrinModel = "Vek Tarnline 3230 PS";

// Records what the bridge does with printer communication.
class RecordingCommunication : public IPrinterCommunicationFactory
{
public:
    class Handler : public IConfigureDataModel
    {
    public:
        Handler(RecordingCommunication* owner, std::string name) : m_owner(owner), m_name(std::move(name)) {}
        // Writes to the owner's log on destruction, so the RecordingCommunication has to outlive
        // the handlers it made.
        ~Handler() override { m_owner->events.push_back("delete " + m_name); }
        void Configure() override { m_owner->events.push_back("start " + m_name); }

    private:
        RecordingCommunication* m_owner;
        std::string m_name;
    };
    class Validator : public IConstraint
    {
    public:
        explicit Validator(RecordingCommunication* owner) : m_owner(owner) {}
        ~Validator() override { m_owner->events.push_back("delete validator"); }
        // Passes the incoming result through unchanged, so the validator never influences how
        // constraints are resolved in these tests.
        ResolverResultEnum Resolve(TLQ550_DataStorage*, ResolverResultEnum result) override { return result; }

    private:
        RecordingCommunication* m_owner;
    };

    // The argument is ignored because the log needs the name alone. Like the other Create methods,
    // this returns a newly allocated object that the factory keeps no pointer to, so deleting it
    // is up to the caller.
    IConfigureDataModel* CreateSnmpHandler(IDataModel*) override { return Make("snmp"); }
    IConfigureDataModel* CreateMediaCatalogHandler() override { return Make("catalog"); }
    IConfigureDataModel* CreateMediaUsageHandler() override { return Make("usage"); }
    IConfigureDataModel* CreateDestinationsHandler() override { return Make("destinations"); }
    IConfigureDataModel* CreateColorPresetsHandler() override { return Make("colours"); }
    IConstraint* CreateColorSetInputValidator() override
    {
        events.push_back("create validator");
        return new Validator(this);
    }

    // In order of occurrence. It is public so that a test can clear it between phases and compare
    // just the events of the next one.
    std::vector<std::string> events;

private:
    IConfigureDataModel* Make(const std::string& name)
    {
        events.push_back("create " + name);
        return new Handler(this, name);
    }
};

class BridgeTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The bridge goes first, while the path it was opened with is still set. The path is
        // static and would otherwise carry over into the next test.
        bridge.reset();
        TLQ550_SystemUtils::appBundlePath.clear();
    }
    MacDataModelInterface& Open(IPrinterCommunicationFactory* communication = nullptr)
    {
        // The new bridge is constructed before reset() deletes the old one, so a second Open() in
        // the same test would have two bridges alive for a moment, sharing the process-wide store.
        bridge.reset(new MacDataModelInterface(kDovrinModel, kDovrinBundle, communication));
        return *bridge;
    }
    // Gives direct access to the store behind the bridge, for items the tests set without going
    // through a key. It needs an open bridge, and the cast is unchecked.
    TLQ550_DataStorage& Store() { return *static_cast<TLQ550_DataStorage*>(bridge->getDataModelInterfacePointer()); }

    std::unique_ptr<MacDataModelInterface> bridge;
};

TEST_F(BridgeTest, WritesAndReadsSettingsAsOneChangeSet)
{
    MacDataModelInterface& b = Open();
    int updates = 0;
    b.SubscribeForDataModelUpdates([&updates] { ++updates; });
    // An empty dictionary is no change: the call returns false and the subscriber is not called.
    EXPECT_FALSE(b.TrySetDataItems(PlatformDictionary()));
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(b.TrySetDataItems({{"Layout", PlatformValue::String(std::string("Booklet"))},
                                   {"JobName", PlatformValue::String(std::string("r\xc3\xa9sum\xc3\xa9"))}}));
    // Two settings were written in one call, and the subscriber heard of them once.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(b.TryGetDataItemforKey("Layout"), std::optional<std::string>("Booklet"));
    EXPECT_EQ(b.TryGetDataItemforKey("JobName"), std::optional<std::string>("r\xc3\xa9sum\xc3\xa9"));
    // A key that gives no value here and an unknown key look the same to the caller: neither
    // throws.
    EXPECT_EQ(b.TryGetDataItemforKey("mediaCatalog"), std::nullopt);
    EXPECT_EQ(b.TryGetDataItemforKey("no such key"), std::nullopt);
    const PlatformDictionary all = b.RetrieveAllSettings();
    std::string layout;
    EXPECT_TRUE(all.TryGetString("Layout", layout));
    EXPECT_EQ(layout, "Booklet");
    // The marker is added for presets and is not among the settings returned here.
    EXPECT_EQ(all.objectForKey("MacDriverIdentifier"), nullptr);
}

// The one change set names, in UTF-8, each setting the model did not take
// with what it holds afterwards; the others are written as usual.
TEST_F(BridgeTest, AChangeSetNamesTheSettingsTheModelDidNotTake)
{
    MacDataModelInterface& b = Open();
    std::vector<MacDataModelInterface::RefusedSetting> refused;
    EXPECT_FALSE(b.TrySetDataItemsNamingRefused(PlatformDictionary(), refused));
    EXPECT_TRUE(refused.empty());
    // One of the three values is refused and the call still returns true, so a caller has to look
    // at the list as well as the result.
    EXPECT_TRUE(b.TrySetDataItemsNamingRefused(
        {{"Layout", PlatformValue::String(std::string("Booklet"))},
         {"Binding", PlatformValue::String(std::string("StapleTopleft"))},
         {"Watermark text string", PlatformValue::String(std::string("r\xc3\xa9sum\xc3\xa9"))}},
        refused));
    // Stops the test here if the list is empty, since the next lines index into it.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].key, "Binding");
    // This is the value the model holds after the change set, not the refused one: StapleTopleft
    // was asked for and StapleOff remains.
    EXPECT_EQ(refused[0].held, std::optional<std::string>("StapleOff"));
    EXPECT_EQ(b.TryGetDataItemforKey("Layout"), std::optional<std::string>("Booklet"));
    EXPECT_EQ(b.TryGetDataItemforKey("Watermark text string"), std::optional<std::string>("r\xc3\xa9sum\xc3\xa9"));
}

TEST_F(BridgeTest, PresetsCarryTheMarkerAndCompressedValuesAndNoStatusKeys)
{
    MacDataModelInterface& b = Open();
    const PlatformDictionary preset = b.TryGetSettingsForPreset();
    std::string marker;
    ASSERT_TRUE(preset.TryGetString("MacDriverIdentifier", marker));
    EXPECT_EQ(marker, "Classic64bit");
    // These are keys whose table lines are not written to presets, such as the copies and the
    // printer's status.
    for (const char* key : {"NumberOfCopies", "Plexity", "Sort", "TonerStatus", "mediaCatalog"})
        EXPECT_EQ(preset.objectForKey(key), nullptr) << key;
    std::string programme;
    ASSERT_TRUE(preset.TryGetString("PageProgrammerDataTypeJSONString", programme));
    std::string plain;
    // Guards the comparison below, which would also succeed if both sides had no value.
    ASSERT_TRUE(b.TryGetDataItemforKey("PageProgrammerDataTypeJSONString").has_value());
    EXPECT_EQ(DecodeAndInflate(programme), b.TryGetDataItemforKey("PageProgrammerDataTypeJSONString"));
    // The preset holds the encoded form, where percent escapes appear, while the data model hands
    // out the plain JSON.
    EXPECT_NE(programme.find('%'), std::string::npos);
}

TEST_F(BridgeTest, ResetToDefaultsWritesTheSavedDefaultsBack)
{
    MacDataModelInterface& b = Open();
    const std::string key = "Document orientation";
    ASSERT_TRUE(b.TrySetDataItems({{key, PlatformValue::String(std::string("Landscape"))}}));
    // Saves Landscape as the default. The Portrait written next must not touch that saved copy,
    // and the reset brings Landscape back.
    b.SaveCurrentSettingsAsDefault();
    ASSERT_TRUE(b.TrySetDataItems({{key, PlatformValue::String(std::string("Portrait"))}}));
    // Shows that Portrait was really taken; otherwise the reset would have nothing to undo and the
    // last check would prove nothing.
    ASSERT_EQ(b.TryGetDataItemforKey(key), std::optional<std::string>("Portrait"));
    b.ResetToDefaults();
    EXPECT_EQ(b.TryGetDataItemforKey(key), std::optional<std::string>("Landscape"));
}

TEST_F(BridgeTest, ValueListsByKey)
{
    MacDataModelInterface& b = Open();
    const PlatformDictionary halftone = b.ReturnValuesForDataModelKey("Halftone");
    // A set drops repeated ids: 23 keywords share 17 ids, so an id alone does not identify a
    // halftone keyword.
    std::set<std::string> ids;
    for (const auto& entry : halftone.entries())
        ids.insert(entry.second.string().UTF8String());
    EXPECT_EQ(halftone.count(), 23u);
    EXPECT_EQ(ids.size(), 17u);
    EXPECT_EQ(b.ReturnValuesForDataModelKey("Fattening"), b.ReturnValuesForDataModelKey("Colour management"));
    EXPECT_EQ(b.ReturnValuesForDataModelKey("Halftone text"), b.ReturnValuesForDataModelKey("Halftone graphics"));
    EXPECT_EQ(b.ReturnValuesForDataModelKey("Front cover print on").count(), 4u);
    std::string id;
    EXPECT_TRUE(b.ReturnValuesForDataModelKey("Minimum line width").TryGetString("Default", id));
    EXPECT_EQ(id, "IDS_RES_ADBE");
    EXPECT_TRUE(b.ReturnValuesForDataModelKey("Binding").TryGetString("StapleTwo", id));
    EXPECT_EQ(id, "IDC_BUTTON_SUBSETON_2STAPLES");
    for (const char* key : {"CmykRenderingIntent", "PrintDelivery", ""})
    {
        try
        {
            b.ReturnValuesForDataModelKey(key);
            // Reached when no exception was thrown, which is the failure this loop looks for.
            ADD_FAILURE() << key;
        }
        catch (const PlatformException& e)
        {
            EXPECT_EQ(e.Name(), "InvalidDataModelKey");
            EXPECT_EQ(e.Reason(), "Used DataModel Key is not valid");
        }
    }
    // The alignments follow the position the model reports.
    for (const char* bar : {"ColorBar", "InfoBar"})
    {
        // Wrapping one side in std::string compares the characters; two bare pointers would
        // compare addresses.
        const std::string prefix = bar == std::string("ColorBar") ? "IDS_COLORBARALIGNMENT_" : "IDS_INFOBARALIGNMENT_";
        for (const char* position : {"Top", "Bottom", "Left", "Right"})
        {
            // The result is ignored on purpose, since the model may settle on another position.
            // The expectations below are built from the value read back, not from the one
            // requested.
            b.TrySetDataItems({{std::string(bar) + "Position", PlatformValue::String(std::string(position))}});
            const std::optional<std::string> now = b.TryGetDataItemforKey(std::string(bar) + "Position");
            ASSERT_TRUE(now.has_value());
            // For a bar at Left or Right the alignments run Top, Center, Bottom; at Top or Bottom
            // they run Left, Center, Right.
            const bool vertical = *now == "Left" || *now == "Right";
            const PlatformDictionary alignments = b.ReturnValuesForDataModelKey(std::string(bar) + "Alignment");
            EXPECT_EQ(alignments.count(), 3u) << *now;
            EXPECT_TRUE(alignments.TryGetString("CenterAlignment", id));
            EXPECT_EQ(id, prefix + "CENTER");
            EXPECT_TRUE(alignments.TryGetString(vertical ? "TopAlignment" : "LeftAlignment", id)) << *now;
            EXPECT_EQ(id, prefix + (vertical ? "TOP" : "LEFT"));
            EXPECT_TRUE(alignments.TryGetString(vertical ? "BottomAlignment" : "RightAlignment", id)) << *now;
            EXPECT_EQ(id, prefix + (vertical ? "BOTTOM" : "RIGHT"));
        }
    }
    // For this key any text counts as valid, even one that names no choice.
    EXPECT_TRUE(b.IsValidSettingValue("anything at all", "Mirrored"));
}

// Popups list the keywords in the value table's order, which is not the
// keywords' byte order for these keys.
TEST_F(BridgeTest, OrderedValueListsKeepTheTableOrder)
{
    MacDataModelInterface& b = Open();
    typedef MacDataModelInterface::ValueList List;
    const struct
    {
        // In each row the expected pairs are a keyword and the id of its label, in display order.
        // Sorting by bytes would, for example, put "1200 x 1200" ahead of "300 x 300".
        const char* key;
        List expected;
    } kCases[] = {
        {"Resolution",
         {{"Default", "IDS_PRINTERDEFAULT"},
          {"300 x 300", "IDS_RES_300_300"},
          {"600 x 600", "IDS_RES_600_600"},
          {"600 x 1200", "IDS_RES_600_1200"},
          {"1200 x 1200", "IDS_RES_1200_1200"},
          {"600 x 2400", "IDS_RES_600_2400"}}},
        {"Image shift",
         {{"Printer Default", "IDS_PRINTERDEFAULT"},
          {"Independent", "IDS_INDEPENDENT"},
          {"Back As Front", "IDS_BACKASFRONT"},
          {"Back Mirrors Front", "IDS_BACKMIRRORSFRONT"},
          {"Cover And Body", "IDS_COVERANDBODYSHIFT"}}},
        {"Front cover print on",
         {{"None", "IDS_NONE"}, {"Front", "IDS_TAB_FRONT"}, {"Back", "IDS_TAB_BACK"}, {"Both", "IDS_TAB_BOTH"}}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(b.OrderedValuesForDataModelKey(c.key), c.expected) << c.key;

    const List halftones = b.OrderedValuesForDataModelKey("Halftone");
    ASSERT_EQ(halftones.size(), 23u);
    EXPECT_EQ(halftones[5].first, "HalftonePrinterDefault");
    EXPECT_EQ(halftones.back().first, "HalftoneVeryFine");

    // The alignment list depends on the bar's position, so the position is set and confirmed
    // before the order is compared. Left has to give the vertical set.
    ASSERT_TRUE(b.TrySetDataItems({{"ColorBarPosition", PlatformValue::String(std::string("Left"))}}));
    ASSERT_EQ(b.TryGetDataItemforKey("ColorBarPosition"), std::optional<std::string>("Left"));
    EXPECT_EQ(b.OrderedValuesForDataModelKey("ColorBarAlignment"),
              (List{{"TopAlignment", "IDS_COLORBARALIGNMENT_TOP"},
                    {"CenterAlignment", "IDS_COLORBARALIGNMENT_CENTER"},
                    {"BottomAlignment", "IDS_COLORBARALIGNMENT_BOTTOM"}}));

    // The dictionary holds the same pairs.
    for (const char* key : {"Halftone", "Binding", "Punchhole", "Folding", "Minimum line width", "ColorBarAlignment"})
    {
        const List ordered = b.OrderedValuesForDataModelKey(key);
        const PlatformDictionary dictionary = b.ReturnValuesForDataModelKey(key);
        // Equal counts rule out extra pairs in the dictionary, which the loop over the ordered
        // list would not notice.
        EXPECT_EQ(dictionary.count(), ordered.size()) << key;
        for (const auto& entry : ordered)
        {
            std::string id;
            EXPECT_TRUE(dictionary.TryGetString(entry.first, id)) << key << " " << entry.first;
            EXPECT_EQ(id, entry.second) << key << " " << entry.first;
        }
    }
    // The ordered form refuses a key without a value list just as the dictionary form does.
    EXPECT_THROW(b.OrderedValuesForDataModelKey("CmykRenderingIntent"), PlatformException);
}

TEST_F(BridgeTest, PlatformPrintSettingsBecomeCopiesPlexityAndSort)
{
    MacDataModelInterface& b = Open();
    struct Case
    {
        PlatformDictionary settings;
        const char* copies;
        const char* plexity;
        const char* edge;
        const char* sort;
    };
    const std::string k = "com.apple.print.PrintSettings.";
    auto S = [](const char* text) { return PlatformValue::String(std::string(text)); };
    // Each row gives the platform's settings and the four values they must become. With no
    // settings the result is one copy, duplex, long edge, by set, and a value of an unusable type
    // falls back to the same defaults. Numbers may come as a number under the plain key or as text
    // under the key with a type suffix. The text for collation is case-sensitive: "true" gives By
    // Set, while "TRUE" gives By Page.
    const Case kCases[] = {
        // clang-format off
        {{}, "1", "duplex", "Long edge", "By Set"},
        {{{k + "PMDuplexing..n.", S("3")}}, "1", "duplex", "Short edge", "By Set"},
        {{{k + "PMDuplexing..n.", S("1")}}, "1", "simplex", "Long edge", "By Set"},
        {{{k + "PMDuplexing", PlatformValue::Number(4)}, {k + "PMDuplexing..n.", S("2")}}, "1", "simplex", "Short edge", "By Set"},
        {{{k + "PMDuplexing", PlatformValue::Other()}}, "1", "duplex", "Long edge", "By Set"},
        {{{k + "PMCopies..n.", S("7")}, {k + "PMCopyCollate..b.", S("TRUE")}}, "7", "duplex", "Long edge", "By Page"},
        {{{k + "PMCopies", PlatformValue::Number(3)}, {k + "PMCopyCollate", PlatformValue::Number(0)}}, "3", "duplex", "Long edge", "By Page"},
        {{{k + "PMCopies", PlatformValue::Other()}, {k + "PMCopyCollate..b.", S("true")}}, "1", "duplex", "Long edge", "By Set"},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        const PlatformDictionary items = b.GetDataItemsFromMacSettings(c.settings);
        const PlatformDictionary want = {{"NumberOfCopies", S(c.copies)},
                                         {"Plexity", S(c.plexity)},
                                         {"binding edge", S(c.edge)},
                                         {"Sort", S(c.sort)}};
        // Compares whole dictionaries, so a fifth key in the result would fail as well as a wrong
        // value.
        EXPECT_EQ(items, want) << c.copies << " " << c.plexity << " " << c.edge << " " << c.sort;
    }
}

TEST_F(BridgeTest, NetworkingFollowsTheSwitchesAndTheFeatureList)
{
    RecordingCommunication communication;
    MacDataModelInterface& b = Open(&communication);
    // Opening the bridge creates the validator and nothing else; the handlers wait for
    // InitNetworking.
    EXPECT_EQ(communication.events, std::vector<std::string>{"create validator"});
    EXPECT_EQ(RecordingPassThroughHandler::registered.size(), 1u);

    CDataTypeEnableSNMP snmp;
    // The item is read, changed in one field and written back, which leaves its other fields as
    // the model had them.
    ASSERT_TRUE(Store().getDataItem(DT_ENABLE_SNMP, snmp));
    snmp.m_eEnableSNMP = CDataTypeEnableSNMP::SNMP_OFF;
    ASSERT_TRUE(Store().setDataItem(DS_DIALOG, DT_ENABLE_SNMP, snmp));
    EXPECT_FALSE(b.InitNetworking());
    // With SNMP off no handler is made, and the five slots are still there, all null.
    EXPECT_EQ(b.Handlers(), std::vector<IConfigureDataModel*>(5, nullptr));

    snmp.m_eEnableSNMP = CDataTypeEnableSNMP::SNMP_ON;
    ASSERT_TRUE(Store().setDataItem(DS_DIALOG, DT_ENABLE_SNMP, snmp));
    CDataTypeEnableMailbox mailbox;
    ASSERT_TRUE(Store().getDataItem(DT_ENABLE_MAILBOX, mailbox));
    // With this switch set, no "create destinations" event is expected below, although SNMP is on
    // again.
    mailbox.m_eTessaryDestinationsOff = 1;
    ASSERT_TRUE(Store().setDataItem(DS_DIALOG, DT_ENABLE_MAILBOX, mailbox));
    communication.events.clear();
    EXPECT_TRUE(b.InitNetworking());
    const std::string colourPane = "ColorPDE";
    std::vector<std::string> want = {"create snmp", "create catalog", "create usage"};
    // The colours handler depends on whether the model's feature list offers the pane, so the
    // expectation asks the bridge the same question.
    if (b.IsValidPDE(&colourPane))
        want.push_back("create colours");
    EXPECT_EQ(communication.events, want);

    communication.events.clear();
    b.StartBidi();
    // Handlers start in another order than they were created: snmp is created first and started
    // last.
    want = {"start catalog", "start usage"};
    if (b.IsValidPDE(&colourPane))
        want.push_back("start colours");
    want.push_back("start snmp");
    EXPECT_EQ(communication.events, want);

    b.StopBidi();
    // A second stop finds the slots already empty and must leave them so.
    b.StopBidi();
    EXPECT_EQ(b.Handlers(), std::vector<IConfigureDataModel*>(5, nullptr));
    EXPECT_FALSE(b.IsValidPDE(nullptr));

    communication.events.clear();
    // The bridge is closed here and not in TearDown, because the local communication object would
    // be gone by then and the validator's destructor writes to its log.
    bridge.reset();
    EXPECT_EQ(communication.events, std::vector<std::string>{"delete validator"});
    EXPECT_TRUE(RecordingPassThroughHandler::registered.empty());
}

// The plug-in opens its bridge with the queue's model name through the
// bundle: a name no family has is refused there, never a store without one.
TEST_F(BridgeTest, AModelNameOfNoFamilyIsRefusedAndLeavesNoStore)
{
    // The bridge takes this bundle by address, so the bundle must outlive its use. It is a local,
    // which is why the resource reader's pointer to it is cleared after the loop.
    const PlatformBundle bundle(kDovrinBundle);
    // The names are one with digits swapped, one in lower case and an empty one. A near match is
    // not enough: the lookup is exact, including case.
    for (const char* name : {"Vek Tarnline 3320 PS", "vek tarnline 3230 ps", ""})
    {
        SCOPED_TRACE(name);
        // Both constructors are tried, by bundle and by path, and after each the global store
        // pointer must be null, since a half-opened store would be picked up by the next bridge.
        EXPECT_THROW(MacDataModelInterface(name, &bundle), PlatformException);
        EXPECT_EQ(SDataStorageContainer::m_pTheDataStorageObject, nullptr);
        EXPECT_THROW(MacDataModelInterface(name, kDovrinBundle), PlatformException);
        EXPECT_EQ(SDataStorageContainer::m_pTheDataStorageObject, nullptr);
    }
    // The refused bridge left the resource reader on this bundle.
    TLQ550_SystemUtils::appBundle = nullptr;
    Open();
    EXPECT_TRUE(bridge->TryGetDataItemforKey("Layout").has_value());
}

TEST_F(BridgeTest, AMissingBundleIsReportedByTheResourceReader)
{
    EXPECT_THROW(MacDataModelInterface(kDovrinModel, std::string("/nonexistent.bundle")), PlatformException);
    // No store is left behind: a later bridge opens normally.
    Open();
    // Reading a setting shows that the new bridge has a working store after the failed attempt.
    EXPECT_TRUE(bridge->TryGetDataItemforKey("Layout").has_value());
}
}  // namespace

namespace
{
TEST_F(BridgeTest, TheBridgesTicketNamesNoDocumentFormat)
{
    MacDataModelInterface& b = Open();
    const std::string ticket = b.getJDFTicket();
    // compare() with a length of 5 checks that the ticket starts with the XML declaration, with
    // nothing in front of it.
    EXPECT_EQ(ticket.compare(0, 5, "<?xml"), 0) << ticket;
    // The space after the name makes the search match a JDF element with attributes, not a longer
    // element name that begins with the same letters.
    EXPECT_NE(ticket.find("<JDF "), std::string::npos);
    EXPECT_EQ(ticket.find("MimeType"), std::string::npos) << ticket;
}
}  // namespace
