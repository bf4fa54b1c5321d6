/*
 * Writes lists of string properties to named groups of the settings model and checks the rows the
 * model then shows: key, title, icon ids and property bag. Rows builds the input, Show boils the
 * output down to comparable records, and Stored fetches the typed record that lies between the
 * two. Lists such as templates, output locations and the media catalog are prepared through the
 * store, the fixture's capabilities or the media proxy instead. The store lives for a whole test,
 * so a later step starts from what the earlier ones left.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "DataModelTestSupport.h"

namespace
{
// One row as property name to text. The property bags of the shown rows are compared with this
// same type.
typedef std::map<std::string, std::wstring> Properties;

// Turns nested braces into the list type that TrySetDynamicItems takes, in the order written.
// Rows({}) is a list without rows, not a list with one blank row, and the tests use it to clear a
// group.
std::list<DataModelDynamicItem> Rows(std::initializer_list<Properties> rows)
{
    std::list<DataModelDynamicItem> list;
    for (const Properties& properties : rows)
        list.push_back(DataModelDynamicItem{properties});
    return list;
}

// The part of a shown row that most tables compare. The property bag is left out, so a test that
// cares about it has to go through Get instead of Show.
struct Shown
{
    std::wstring key;
    std::wstring title;
    std::vector<int> icons;
    // Icons compare as a vector, so their order and number count too.
    bool operator==(const Shown& o) const { return key == o.key && title == o.title && icons == o.icons; }
};

// Lets gtest print a readable row when a comparison fails. It has to stay in the namespace of
// Shown to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    out << "{" << stringFromWString(s.key) << ", " << stringFromWString(s.title) << ", [";
    for (int icon : s.icons)
        out << icon << " ";
    return out << "]}";
}

class DataModelDynamicListsTest : public ModelFixture
{
protected:
    // Hands out the store as its interface, so the list calls in these tests are made the way a
    // client holding an IDataModel would make them.
    IDataModel* Model() { return store; }

    // Entries of the item a printer-status group writes.
    std::size_t StoredRows(const std::string& group)
    {
        if (group == "TonerStatus")
            return Stored<CDataTypeTonerStatus>(DT_TONER_STATUS).m_toners.size();
        if (group == "MediaStatus")
            return Stored<CDataTypeMediaStatus>(DT_MEDIA_STATUS).m_mediaStatus.size();
        if (group == "StapleStatus")
            return Stored<CDataTypeStapleStatus>(DT_STAPLE_STATUS).m_staples.size();
        // Anything but the three names above is counted as device status. A new group in a table
        // that calls StoredRows needs its own branch, or the wrong record is counted.
        return Stored<CDataTypeDeviceStatus>(DT_DEVICE_STATUS).m_failures.size();
    }
    // T has to be the record type kept under the key. The caller gets its own copy, so changing it
    // does not touch the store.
    template <class T>
    T Stored(DATATYPE key)
    {
        T record;
        store->getDataItem(key, record);
        return record;
    }

    // Fails the test if the model answers false, yet still returns the list. EXPECT is needed here
    // because the ASSERT macros return without a value and do not compile in a function that
    // returns one. An empty list with a true answer is a normal result, which several tests rely
    // on.
    DynamicItemList Get(const std::string& group)
    {
        DynamicItemList items;
        EXPECT_TRUE(Model()->TryGetDynamicItems(group, items));
        return items;
    }

    // Keeps the model's row order, so comparing the result with a vector also checks the order.
    std::vector<Shown> Show(const std::string& group)
    {
        std::vector<Shown> shown;
        for (const auto& row : Get(group))
            shown.push_back(Shown{row.first, row.second.m_title, row.second.m_iconIds});
        return shown;
    }
};

// ---- printer rows written back and shown ---------------------------------------

struct TonerCase
{
    // Printed when the case fails, as the table runs in a single test.
    const char* name;
    Properties row;
    Shown shown;
};

// The title takes colour and level, the icon also varies with state and level. A level of -1 in
// the low state shows as 25 %, whereas -2 shows no number. 180 is capped to 100 %. The colour
// "Green" and the state "Half" are not known, so that row keeps the fresh record's values and
// shows as full black with its own level of 80.
const TonerCase kTonerCases[] = {
    // clang-format off
    {"CyanFullHalf", {{"TonerColor", L"TonerColorCyan"}, {"TonerState", L"TonerStateFull"}, {"TonerLevel", L"50"}},
     {L"", L"Cyan 50 %", {5168}}},
    {"CyanLowUnknownLevel", {{"TonerColor", L"TonerColorCyan"}, {"TonerState", L"TonerStateLow"}, {"TonerLevel", L"-1"}},
     {L"", L"Cyan 25 %", {5162}}},
    {"YellowEmptyShowsLevel",
     {{"TonerColor", L"TonerColorYellow"}, {"TonerState", L"TonerStateEmpty"}, {"TonerLevel", L"7"}},
     {L"", L"Yellow 7 %", {5216}}},
    {"BlackFullZero", {{"TonerColor", L"TonerColorBlack"}, {"TonerState", L"TonerStateFull"}, {"TonerLevel", L"0"}},
     {L"", L"Black 0 %", {5150}}},
    // A level the printer did not report shows no number: neither "unknown"
    // (the printer MIB's -2, as the status rule writes it) nor no level at all.
    {"BlackFullUnknownLevel",
     {{"TonerColor", L"TonerColorBlack"}, {"TonerState", L"TonerStateFull"}, {"TonerLevel", L"-2"}},
     {L"", L"Black", {5150}}},
    {"YellowEmptyUnknownLevel",
     {{"TonerColor", L"TonerColorYellow"}, {"TonerState", L"TonerStateEmpty"}, {"TonerLevel", L"-2"}},
     {L"", L"Yellow", {5216}}},
    {"CyanLowNoLevel", {{"TonerColor", L"TonerColorCyan"}, {"TonerState", L"TonerStateLow"}}, {L"", L"Cyan", {5162}}},
    {"BlackFullNoLevel", {{"TonerColor", L"TonerColorBlack"}, {"TonerState", L"TonerStateFull"}},
     {L"", L"Black", {5150}}},
    {"MagentaFullSteps", {{"TonerColor", L"TonerColorMagenta"}, {"TonerLevel", L"75"}}, {L"", L"Magenta 75 %", {5204}}},
    {"MagentaFullLow", {{"TonerColor", L"TonerColorMagenta"}, {"TonerLevel", L"25"}}, {L"", L"Magenta 25 %", {5192}}},
    {"MagentaFullAboveRange", {{"TonerColor", L"TonerColorMagenta"}, {"TonerLevel", L"180"}},
     {L"", L"Magenta 100 %", {5210}}},
    {"UnknownKeywordsKeepFresh", {{"TonerColor", L"Green"}, {"TonerState", L"Half"}, {"TonerLevel", L"80"}},
     {L"", L"Black 80 %", {5150}}},
    // clang-format on
};

TEST_F(DataModelDynamicListsTest, TonerRowsShowColourLevelAndIcon)
{
    for (const TonerCase& c : kTonerCases)
    {
        // The write replaces the group's list, so a single row is expected back however many cases
        // ran before.
        EXPECT_TRUE(Model()->TrySetDynamicItems("TonerStatus", Rows({c.row}))) << c.name;
        EXPECT_EQ(Show("TonerStatus"), std::vector<Shown>{c.shown}) << c.name;
    }
}

// A row without a level keeps "not reported" apart from 0 and takes no
// level from the row before it.
TEST_F(DataModelDynamicListsTest, EveryTonerRowStartsFresh)
{
    // The first row sets all three properties, the second just the colour and the third a level of
    // 0. If state or level leaked from row to row, the second would come out low with 12 %.
    ASSERT_TRUE(Model()->TrySetDynamicItems(
        // clang-format off
        "TonerStatus", Rows({{{"TonerColor", L"TonerColorCyan"}, {"TonerState", L"TonerStateLow"}, {"TonerLevel", L"12"}},
                             {{"TonerColor", L"TonerColorBlack"}},
                             {{"TonerColor", L"TonerColorMagenta"}, {"TonerLevel", L"0"}}})));
    // clang-format on
    CDataTypeTonerStatus status;
    store->getDataItem(DT_TONER_STATUS, status);
    ASSERT_EQ(status.m_toners.size(), 3u);
    EXPECT_EQ(status.m_toners[0].m_eColor, 1);
    EXPECT_EQ(status.m_toners[0].m_eState, 1);
    EXPECT_EQ(status.m_toners[0].m_iLevel, 12);
    // Black is stored as 0, and a state that was not given also stays 0, which the table above
    // shows as full.
    EXPECT_EQ(status.m_toners[1].m_eColor, 0);
    EXPECT_EQ(status.m_toners[1].m_eState, 0);
    // Kept apart from a reported 0, as in the third row: the titles below are "Black" without a
    // number and "Magenta 0 %" with one.
    EXPECT_EQ(status.m_toners[1].m_iLevel, CDataTypeTonerStatus::kLevelNotReported);
    EXPECT_EQ(status.m_toners[2].m_iLevel, 0);
    EXPECT_EQ(
        Show("TonerStatus"),
        (std::vector<Shown>{{L"", L"Cyan 12 %", {5162}}, {L"", L"Black", {5150}}, {L"", L"Magenta 0 %", {5210}}}));
}

TEST_F(DataModelDynamicListsTest, RowsWithANumberThatDoesNotParseAreSkipped)
{
    struct Case
    {
        const char* group;
        const char* numberKey;
        // A std::wstring rather than a pointer, because one case holds a null character. Built
        // with length 3 it keeps all of 7, null and x; read as a plain C string it would end after
        // the 7 and parse as a good number.
        std::wstring bad;
    };
    // The whole text has to be a number that fits: trailing letters, a fraction and a leading
    // blank are refused, and 99999999999 is beyond the 2147483647 of a 32-bit int.
    const Case cases[] = {
        {"TonerStatus", "TonerLevel", L"12abc"},
        {"TonerStatus", "TonerLevel", L""},
        {"MediaStatus", "MediaTrayLevel", L"x"},
        {"MediaStatus", "MediaTrayLevel", L"99999999999"},
        {"StapleStatus", "StaplerID", L"1.5"},
        {"DeviceStatus", "DeviceFailureID", L" 7"},
        {"DeviceStatus", "DeviceFailureID", std::wstring(L"7\0x", 3)},
    };
    for (const Case& c : cases)
    {
        // The bad row stands between two good ones, so a count of 2 shows both that it was dropped
        // and that reading went on after it. A count of 1 would mean the list was cut off there.
        const auto rows = Rows({{{c.numberKey, L"1"}}, {{c.numberKey, c.bad}}, {{c.numberKey, L"2"}}});
        EXPECT_TRUE(Model()->TrySetDynamicItems(c.group, rows)) << c.group;
        EXPECT_EQ(StoredRows(c.group), 2u) << c.group << " " << stringFromWString(c.bad);
    }
    // From here on the records hold what the last case of each group wrote. The second entry
    // having the number 2 shows that the surviving rows are the first and the third.
    CDataTypeTonerStatus toners;
    store->getDataItem(DT_TONER_STATUS, toners);
    ASSERT_EQ(toners.m_toners.size(), 2u);
    EXPECT_EQ(toners.m_toners[1].m_iLevel, 2);
    CDataTypeMediaStatus trays;
    store->getDataItem(DT_MEDIA_STATUS, trays);
    EXPECT_EQ(trays.m_mediaStatus.size(), 2u);
    CDataTypeStapleStatus staplers;
    store->getDataItem(DT_STAPLE_STATUS, staplers);
    EXPECT_EQ(staplers.m_staples.size(), 2u);
    CDataTypeDeviceStatus failures;
    store->getDataItem(DT_DEVICE_STATUS, failures);
    ASSERT_EQ(failures.m_failures.size(), 2u);
    EXPECT_EQ(failures.m_failures[0].m_iFailureId, 1);
    EXPECT_EQ(failures.m_failures[1].m_iFailureId, 2);
}

TEST_F(DataModelDynamicListsTest, TrayRowsShowTheLevelUnlessUnknown)
{
    // A level of -1 leaves the brackets out, while 0 is a real level and is shown. Unlike toner, a
    // tray level above 100 is not capped: 140 stays 140. A row without a name still gets its
    // level, behind the separating blank.
    ASSERT_TRUE(Model()->TrySetDynamicItems(
        // clang-format off
        "MediaStatus", Rows({{{"MediaDisplayName", L"Tray 1"}, {"MediaTrayLevel", L"-1"}},
                             {{"MediaDisplayName", L"Tray 2"}, {"MediaTrayLevel", L"0"}},
                             {{"MediaDisplayName", L"Tray 3"}, {"MediaTrayLevel", L"80"}},
                             {{"MediaTrayLevel", L"140"}}})));
    // clang-format on
    const std::vector<Shown> want = {{L"", L"Tray 1", {5036}},
                                     {L"", L"Tray 2 (0%)", {5036}},
                                     {L"", L"Tray 3 (80%)", {5036}},
                                     {L"", L" (140%)", {5036}}};
    EXPECT_EQ(Show("MediaStatus"), want);
}

TEST_F(DataModelDynamicListsTest, StaplerRowSummarisesTheWorstState)
{
    // The staplers are summed up in one row, whatever their number: the icon and the state keyword
    // both stand for the worst of them.
    struct Case
    {
        std::list<DataModelDynamicItem> rows;
        int icon;
        const wchar_t* state;
    };
    // Empty outranks low, and with no stapler at all the summary is full. The empty list comes
    // last on purpose of order: it must also clear the low state that the case before it stored.
    const Case cases[] = {
        // clang-format off
        {Rows({{{"StaplerID", L"1"}, {"StaplerStapleState", L"StaplerStapleStateLow"}},
               {{"StaplerID", L"2"}, {"StaplerStapleState", L"StaplerStapleStateEmpty"}}}),
         5120, L"StaplerStapleStateEmpty"},
        {Rows({{{"StaplerID", L"1"}, {"StaplerStapleState", L"StaplerStapleStateLow"}}}), 5090, L"StaplerStapleStateLow"},
        {Rows({}), 5114, L"StaplerStapleStateFull"},
        // clang-format on
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Model()->TrySetDynamicItems("StapleStatus", c.rows));
        const DynamicItemList items = Get("StapleStatus");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].second.m_iconIds, std::vector<int>{c.icon});
        // Compares the whole bag, so the row may carry the state and nothing else. A stapler's id,
        // for instance, must not appear in it.
        EXPECT_EQ(items[0].second.m_propertyBag, (Properties{{"StaplerStapleState", c.state}}));
    }
}

TEST_F(DataModelDynamicListsTest, DeviceStatusSummary)
{
    struct Case
    {
        std::vector<const wchar_t*> levels;
        const wchar_t* summary;
    };
    // "PE" wins over "MRE" and over "Power down", and both of those win over "Unknown error". The
    // winner stands first in some cases and last in others, so taking simply the first or last row
    // would fail. A level the model does not know, "Bogus", counts as no failure and gives "OK".
    const Case cases[] = {
        {{L"Unknown error", L"MRE"}, L"MRE"},
        {{L"Power down", L"Unknown error"}, L"Power down"},
        {{L"MRE", L"PE"}, L"PE"},
        {{L"Unknown error"}, L"Unknown error"},
        {{}, L"OK"},
        {{L"Bogus"}, L"OK"},
        {{L"Power down"}, L"Power down"},
        {{L"PE", L"Power down"}, L"PE"},
    };
    for (const Case& c : cases)
    {
        std::list<DataModelDynamicItem> rows;
        // The failure id is the same throughout, which leaves the level as the one thing that can
        // decide the summary.
        for (const wchar_t* level : c.levels)
            rows.push_back(DataModelDynamicItem{{{"DeviceFailureID", L"3"}, {"DeviceFailureLevel", level}}});
        ASSERT_TRUE(Model()->TrySetDynamicItems("DeviceStatus", rows));
        const DynamicItemList items = Get("DeviceStatus");
        ASSERT_EQ(items.size(), 1u);
        // The summary word is the row's key. Title and icons stay empty, so a reader of this group
        // has to look at the key.
        EXPECT_EQ(items[0].first, c.summary);
        EXPECT_TRUE(items[0].second.m_title.empty());
        EXPECT_TRUE(items[0].second.m_iconIds.empty());
    }
}

TEST_F(DataModelDynamicListsTest, DestinationsReplaceTheListUnlessDocumentBoxesAreOff)
{
    const auto rows = Rows({{{"Name", L"Box A"}}, {{"Name", L"Box B"}}});
    ASSERT_TRUE(Model()->TrySetDynamicItems("destinations", rows));
    // Written a second time to tell replacing from appending: two rows are expected afterwards,
    // not four.
    ASSERT_TRUE(Model()->TrySetDynamicItems("destinations", rows));
    const std::vector<Shown> want = {{L"Box A", L"Box A", {5800}}, {L"Box B", L"Box B", {5800}}};
    EXPECT_EQ(Show("destinations"), want);

    CDataTypeEnableMailbox mailbox;
    store->getDataItem(DT_ENABLE_MAILBOX, mailbox);
    // Changes one field of the record read from the store and writes the whole record back, so its
    // other fields keep their values. With the flag at 1 the group still answers true, but without
    // rows.
    mailbox.m_eTessaryDestinationsOff = 1;
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_ENABLE_MAILBOX, mailbox));
    EXPECT_TRUE(Get("destinations").empty());
}

TEST_F(DataModelDynamicListsTest, ColourPresetsKeepRowOrderAndMarkTheDefault)
{
    // Office and Proof both carry DefaultColorPreset. The earlier of the two, Office, has to
    // become the current preset, although Vivid comes before it in the list.
    ASSERT_TRUE(Model()->TrySetDynamicItems(
        "colorPresets",
        Rows({{{"ColorPresetName", L"Vivid"}, {"SpotColourMatching", L"Off"}, {"colorTicket", L"Default"}},
              {{"ColorPresetName", L"Office"},
               {"DefaultColorPreset", L""},
               {"RgbRenderingIntent", L"Absolute"},
               {"CmykOverrule", L"true"},
               {"Halftone text", L"HalftoneVeryFine"}},
              {{"ColorPresetName", L"Proof"}, {"DefaultColorPreset", L"yes"}, {"colorTicket", L"Sepia"}}})));
    TLQ550_CDataTypeColorProfiles profiles;
    store->getDataItem(DT_COLOR_PROFILES, profiles);
    ASSERT_EQ(profiles.m_presets.size(), 3u);
    EXPECT_EQ(profiles.m_presets[0].m_eSpotColourMatching, 1);
    // The numbers here are the stored forms of the keywords in the rows: "Default" is kept as 2
    // and "Absolute" below as 3.
    EXPECT_EQ(profiles.m_presets[0].m_eColorTicket, 2);
    EXPECT_EQ(profiles.m_presets[1].m_iccWorkflow.m_eRgbRenderingIntent, 3);
    EXPECT_EQ(profiles.m_presets[1].m_iccWorkflow.m_bCmykOverrule, 1);
    EXPECT_EQ(profiles.m_presets[1].m_eHalftoneText, 8);
    // "Sepia" is not a known ticket, so the field keeps its initial value. Comparing with a fresh
    // SColourMode avoids writing that value down here.
    EXPECT_EQ(profiles.m_presets[2].m_eColorTicket, SColourMode().m_eColorTicket);
    EXPECT_EQ(profiles.m_currentPreset.m_strName, L"Office");

    // Three presets are stored but four rows are shown: the model adds the custom entry behind the
    // stored ones.
    const std::vector<Shown> want = {{L"Vivid", L"Vivid", {5812}},
                                     {L"Office", L"Office", {5812}},
                                     {L"Proof", L"Proof", {5812}},
                                     {L"", L"IDS_CUSTOM", {5812}}};
    EXPECT_EQ(Show("colorPresets"), want);

    // Neither row is marked as the default, so the first one, A, becomes current and Office does
    // not linger.
    ASSERT_TRUE(
        Model()->TrySetDynamicItems("colorPresets", Rows({{{"ColorPresetName", L"A"}}, {{"ColorPresetName", L"B"}}})));
    store->getDataItem(DT_COLOR_PROFILES, profiles);
    EXPECT_EQ(profiles.m_currentPreset.m_strName, L"A");

    // An empty list removes the presets but leaves the current one alone: A stays current although
    // it is no longer offered, and just the custom entry is shown.
    ASSERT_TRUE(Model()->TrySetDynamicItems("colorPresets", Rows({})));
    store->getDataItem(DT_COLOR_PROFILES, profiles);
    EXPECT_EQ(profiles.m_currentPreset.m_strName, L"A");
    EXPECT_EQ(Show("colorPresets"), (std::vector<Shown>{{L"", L"IDS_CUSTOM", {5812}}}));
}

TEST_F(DataModelDynamicListsTest, CatalogListsReplaceOnlyTheirOwnList)
{
    ASSERT_TRUE(Model()->TrySetDynamicItems("ColorBarList", Rows({{{"ColorBar", L"Bar A"}}})));
    // The middle row has the property of another list and none of its own, so it is skipped: three
    // rows go in and two are shown. "ignored" must not reach the colour bars either, which the
    // check of ColorBarList covers.
    ASSERT_TRUE(Model()->TrySetDynamicItems(
        "InfoBarList", Rows({{{"InfoBar", L"Info 1"}}, {{"ColorBar", L"ignored"}}, {{"InfoBar", L"Info 2"}}})));
    ASSERT_TRUE(Model()->TrySetDynamicItems("RgbSourceProfiles", Rows({{{"RgbSourceProfile", L"AdobeRGB"}}})));
    EXPECT_EQ(Show("ColorBarList"), (std::vector<Shown>{{L"Bar A", L"Bar A", {5812}}}));
    EXPECT_EQ(Show("InfoBarList"),
              (std::vector<Shown>{{L"Info 1", L"Info 1", {5812}}, {L"Info 2", L"Info 2", {5812}}}));
    EXPECT_EQ(Show("RgbSourceProfiles"), (std::vector<Shown>{{L"AdobeRGB", L"AdobeRGB", {5812}}}));
    // These two lists were never written in this test, so a write that spilled over into a
    // neighbouring list would show here.
    EXPECT_TRUE(Get("CmykSourceProfiles").empty());
    EXPECT_TRUE(Get("ColorMappingGroup").empty());
}

TEST_F(DataModelDynamicListsTest, GroupKeysAreExactAndListsAreAppendedTo)
{
    // Starts with two blank rows to show that the model appends to the caller's list instead of
    // clearing it. "PaperSizes" with a capital P is no known group, so the size stays 2 and the
    // answer is still true. The stapler summary then makes it 3.
    DynamicItemList items(2);
    EXPECT_TRUE(Model()->TryGetDynamicItems("PaperSizes", items));
    EXPECT_EQ(items.size(), 2u);
    EXPECT_TRUE(Model()->TryGetDynamicItems("StapleStatus", items));
    EXPECT_EQ(items.size(), 3u);

    CDataTypeTemplateCollection before;
    store->getDataItem(DT_TEMPLATE_COLLECTION, before);
    // Writing to a group that takes no rows, or to a name in the wrong case, answers true and
    // changes nothing. The answer alone therefore does not tell a caller that rows were stored,
    // which is why the records are compared before and after.
    EXPECT_TRUE(Model()->TrySetDynamicItems("Templates", Rows({{{"PropertyReadOnly", L"Yes"}}})));
    EXPECT_TRUE(Model()->TrySetDynamicItems("paperSizes", Rows({{{"x", L"y"}}})));
    EXPECT_TRUE(Model()->TrySetDynamicItems("tonerstatus", Rows({{{"TonerLevel", L"9"}}})));
    CDataTypeTemplateCollection after;
    store->getDataItem(DT_TEMPLATE_COLLECTION, after);
    EXPECT_TRUE(before.IsSameValue(after));
    CDataTypeTonerStatus toners;
    store->getDataItem(DT_TONER_STATUS, toners);
    EXPECT_TRUE(toners.m_toners.empty());
}

TEST_F(DataModelDynamicListsTest, TemplatesAndPaperSizes)
{
    CDataTypeTemplateCollection templates;
    store->getDataItem(DT_TEMPLATE_COLLECTION, templates);
    // The two flags are swapped between the templates, so the read-only property has to come out
    // as "Yes" for the first and "No" for the second.
    templates.m_templates = {TemplateSpecification(L"/t/a.xml", L"A", L"icon-a", true, false),
                             TemplateSpecification(L"/t/b.xml", L"B", L"icon-b", false, true)};
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_TEMPLATE_COLLECTION, templates));
    const DynamicItemList rows = Get("Templates");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, L"/t/a.xml");
    EXPECT_EQ(rows[0].second.m_title, L"A");
    EXPECT_TRUE(rows[0].second.m_iconIds.empty());
    // The whole bag is compared, so the second flag must not turn up as a property of its own.
    EXPECT_EQ(rows[0].second.m_propertyBag,
              (Properties{{"PropertyReadOnly", L"Yes"}, {"PropertyTemplateIcon", L"icon-a"}}));
    EXPECT_EQ(rows[1].second.m_propertyBag.at("PropertyReadOnly"), L"No");

    CDataTypePaperSizesCollection sizes;
    store->getDataItem(DT_PAPER_SIZES_COLLECTION, sizes);
    PaperSizeSpecification a3;
    a3.m_strName = L"A3";
    // A3 stands twice in m_paperSizes1 but once in m_offeredPaperSizes. One shown row means the
    // duplicate does not reach the list.
    sizes.m_paperSizes1 = {a3, a3};
    sizes.m_offeredPaperSizes = {a3};
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_PAPER_SIZES_COLLECTION, sizes));
    EXPECT_EQ(Show("paperSizes"), (std::vector<Shown>{{L"A3", L"A3", {5812}}}));
}

TEST_F(DataModelDynamicListsTest, OutputLocationsOfTheCurrentConfiguration)
{
    // The last id has no text of its own, so its title falls back to the id itself.
    capabilities.locations = {COutputLocation("Finisher_UpperOutputBin", false), COutputLocation("HCS2_1_Tray", true),
                              COutputLocation("Mystery_Tray", false)};
    // The stacker's text depends on how many stackers the configuration has.
    capabilities.configuration = "Engine$Finisher$HCS2_1";
    // The engine and the rest, joined by '$', have to match capabilities.configuration, here
    // "Engine$Finisher$HCS2_1". That is why both are changed together further down.
    SetConfiguration("Engine", "Finisher$HCS2_1");
    std::vector<Shown> want = {{L"Finisher_UpperOutputBin", L"IDS_OUTPUT_UPPER_BIN", {11048}},
                               {L"HCS2_1_Tray", L"IDS_OUTPUT_HCS", {11048}},
                               {L"Mystery_Tray", L"Mystery_Tray", {11048}}};
    EXPECT_EQ(Show("outputLocations"), want);
    capabilities.configuration = "Engine$Finisher$HCS2_1$HCS2_2";
    SetConfiguration("Engine", "Finisher$HCS2_1$HCS2_2");
    // With a second stacker the first one's title changes from the general text to "left". Key,
    // icon and row order stay the same, so the expected list is reused with one title replaced.
    want[1].title = L"IDS_OUTPUT_STACKER_LEFT";
    EXPECT_EQ(Show("outputLocations"), want);

    // This configuration does not match the one the capabilities were given, so no locations are
    // shown. Having no capabilities at all, as after the next call, gives empty lists too. In both
    // cases Get still expects the model to answer true.
    SetConfiguration("Engine", "Other");
    EXPECT_TRUE(Get("outputLocations").empty());
    DropCapabilities();
    EXPECT_TRUE(Get("outputLocations").empty());
    EXPECT_TRUE(Get("ConfigurationModules").empty());
}

TEST_F(DataModelDynamicListsTest, ConfigurationModulesOfferTheirValues)
{
    CModuleSpecification stacker("STACKER", 5, "Stacker_1", "", false);
    // The second stacker becomes an instance of the first instead of a module of its own. It has
    // to be added before the next line, which puts a copy of the module into the capabilities.
    stacker.AddInstance(CModuleSpecification("STACKER", 5, "Stacker_2", "", false));
    capabilities.modules = {CModuleSpecification("FINISHER", 3, "Finisher", "", false), stacker};
    SetConfiguration("Engine", "Finisher$Stacker_1$Stacker_2");

    const DynamicItemList rows = Get("ConfigurationModules");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, L"Finisher");
    EXPECT_EQ(rows[0].second.m_title, L"Finisher");
    EXPECT_TRUE(rows[0].second.m_iconIds.empty());
    // A module with a single instance is a plain switch: choice 0 disables it, choice 1 enables
    // it. The id and the value of a choice carry the same text.
    EXPECT_EQ(rows[0].second.m_propertyBag, (Properties{{"CURRENT_KEY", L"Enable"},
                                                        {"0_ID", L"Disable"},
                                                        {"0_VALUE", L"Disable"},
                                                        {"1_ID", L"Enable"},
                                                        {"1_VALUE", L"Enable"}}));
    // A module with several instances offers counts instead of "Enable". Both stackers are in the
    // configuration, so the current choice is "2" out of "Disable", "1" and "2".
    EXPECT_EQ(rows[1].second.m_propertyBag, (Properties{{"CURRENT_KEY", L"2"},
                                                        {"0_ID", L"Disable"},
                                                        {"0_VALUE", L"Disable"},
                                                        {"1_ID", L"1"},
                                                        {"1_VALUE", L"1"},
                                                        {"2_ID", L"2"},
                                                        {"2_VALUE", L"2"}}));
}

TEST_F(DataModelDynamicListsTest, MediaCatalogRows)
{
    typedef TLQ550_CDataTypeProxyMediaCollection Proxy;
    const TLQ550_CMedia plain(L"Plain", L"", L"White", 2100, 2970, 80, 0, 1, false, false);
    const TLQ550_CMedia tabs(L"Tabs", L"", L"", 2230, 2970, 160, 0, 5, true, false);
    const TLQ550_CMedia temporary(L"", L"MEDIATYPE_PLAIN", L"", 0, 0, 100, 0, 1, false, true);
    Proxy::AddMedia(plain, DS_UI_INTERNAL);
    Proxy::AddMedia(tabs, DS_UI_INTERNAL);
    Proxy::SetTemporaryMedia(temporary, DS_UI_INTERNAL);
    // Makes a medium that is already in the catalog the cover default. It must not add a row: the
    // tabs medium is expected once.
    Proxy::SetDefaultFrontCoverMedia(tabs, DS_UI_INTERNAL);

    // One blank row is there beforehand and has to survive, so the catalog's three rows start at
    // index 1. The temporary medium comes first, followed by the added ones in the order they were
    // added.
    DynamicItemList rows(1);
    ASSERT_TRUE(Model()->TryGetDynamicItems("mediaCatalog", rows));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].first, std::to_wstring(Proxy::GetID(temporary)));
    // The title begins with a blank because this medium has no name to put in front of its kind,
    // weight and type.
    EXPECT_EQ(rows[1].second.m_title, L" Insert, 100 g/m2, MEDIATYPE_PLAIN");
    EXPECT_EQ(rows[1].second.m_propertyBag.at("PropertyIsUserDefinedMedia"), L"No");
    EXPECT_EQ(rows[1].second.m_propertyBag.at("PropertyIsInsertSheet"), L"Yes");
    EXPECT_EQ(rows[2].first, std::to_wstring(Proxy::GetID(plain)));
    EXPECT_EQ(rows[3].first, std::to_wstring(Proxy::GetID(tabs)));
    EXPECT_EQ(rows[3].second.m_iconIds, std::vector<int>{0});
    EXPECT_EQ(rows[3].second.m_propertyBag.at("PropertyIsTabSheet"), L"Yes");
    EXPECT_EQ(rows[3].second.m_propertyBag.at("PropertyIsUserDefinedMedia"), L"Yes");
    TLQ550_CMedia parsed;
    // The JSON text in the bag must be enough to rebuild the medium completely, as the comparison
    // with the original shows.
    ASSERT_TRUE(
        parsed.SerializeFromString(stringFromWString(rows[3].second.m_propertyBag.at("PropertyMediaJsonDescription"))));
    EXPECT_EQ(parsed, tabs);

    // One row fewer than the full catalog gives for the same three media.
    EXPECT_EQ(Get("filteredMediaCatalog").size(), 2u);
}
TEST_F(DataModelDynamicListsTest, MediaRowKeyIsTheLowestIdOfAnEqualMedia)
{
    typedef TLQ550_CDataTypeProxyMediaCollection Proxy;
    const TLQ550_CMedia plain(L"Plain", L"", L"White", 2100, 2970, 80, 0, 1, false, false);
    const TLQ550_CMedia heavy(L"Heavy", L"", L"White", 2100, 2970, 250, 0, 1, false, false);
    // Differs from plain in its last flag alone and is not put into the map below, so it has no id
    // to be found.
    const TLQ550_CMedia unknown(L"Plain", L"", L"White", 2100, 2970, 80, 0, 1, false, true);
    CDataTypeMediaCollection collection;
    store->getDataItem(DT_MEDIA_COLLECTION, collection);
    // Both media are listed under two ids. Heavy has -7 and 9, so its key is -7. Plain has 5 and
    // its checksum, and the expected key 5 relies on that checksum being the greater one.
    collection.m_mapMedia = {{-7, heavy}, {5, plain}, {9, heavy}, {Proxy::GetChecksum(plain), plain}};
    collection.m_vecMedia = {plain, heavy, unknown};
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_MEDIA_COLLECTION, collection));

    std::vector<std::wstring> keys;
    for (const auto& row : Get("filteredMediaCatalog"))
        keys.push_back(row.first);
    // The rows follow m_vecMedia, not the order of ids in the map, which would put -7 first. The
    // medium without an id gets -1.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"5", L"-7", L"-1"}));
    // GetID has to arrive at a key that the list really shows, or a medium could not be matched to
    // its row.
    for (const TLQ550_CMedia& media : collection.m_vecMedia)
        EXPECT_NE(std::find(keys.begin(), keys.end(), std::to_wstring(Proxy::GetID(media))), keys.end());
}
}  // namespace
