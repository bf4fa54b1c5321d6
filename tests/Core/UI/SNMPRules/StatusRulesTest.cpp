/*
 * Gives each status rule a hand-made SNMP answer and compares what the rule writes into a
 * map-based model. Most tests go through one helper that runs a rule on a fresh model and returns
 * the list it wrote, or a marker row if it wrote none. That marker keeps two outcomes apart: an
 * empty list clears old entries, while no write leaves them standing. The configuration and
 * location rules write single values, so their tests look into the model directly.
 */
#include <gtest/gtest.h>

#include "ConfigurationRule.h"
#include "DeviceStatusRule.h"
#include "MediaRule.h"
#include "PrinterLocationRule.h"
#include "MapDataModel.h"
#include "SnmpOids.h"
#include "StapleRule.h"
#include "StringServices.h"
#include "TonerRule.h"

namespace
{
typedef std::map<std::string, std::wstring> Row;

// These prefixes end in a dot, so that appending a row number gives the full OID of one table
// cell.
const std::string kTonerState = "1.3.6.1.2.1.43.10.2.1.15.1.";
const std::string kLevelIndex = "1.3.6.1.2.1.43.11.1.1.2.1.";
const std::string kTonerLevel = "1.3.6.1.2.1.43.11.1.1.9.1.";
const std::string kColorIndex = "1.3.6.1.2.1.43.12.1.1.2.1.";
const std::string kTonerColor = "1.3.6.1.2.1.43.12.1.1.4.1.";
const std::string kCharacterSet = "1.3.6.1.2.1.43.7.1.1.4.1.";
const std::string kTrayLevel = "1.3.6.1.2.1.43.8.2.1.10.1.";
const std::string kTrayCapacity = "1.3.6.1.2.1.43.8.2.1.9.1.";
const std::string kMediaName = TLQ550_PRIVATE_SUBTREE ".22.10.2.43.8.2.1.12.1.";
const std::string kAlertGroup = "1.3.6.1.2.1.43.18.1.1.4.1.";
const std::string kAlertGroupIndex = "1.3.6.1.2.1.43.18.1.1.5.1.";
const std::string kAlertCode = "1.3.6.1.2.1.43.18.1.1.7.1.";

// A complete answer for two markers, with two rows in each of the five columns. Only the first
// marker's colour can be chosen, as this is what some cases vary.
SnmpAnswer TwoToners(const wchar_t* colour)
{
    return {{kTonerState + "1", L"0"},   {kTonerState + "2", L"8"},  {kLevelIndex + "1", L"1"},
            {kLevelIndex + "2", L"2"},   {kTonerLevel + "1", L"80"}, {kTonerLevel + "2", L"10"},
            {kColorIndex + "1", L"1"},   {kColorIndex + "2", L"2"},  {kTonerColor + "1", colour},
            {kTonerColor + "2", L"cyan"}};
}

// Runs one rule on a new model, so nothing carries over between calls. The optional flag receives
// the rule's own return value.
template <class Rule>
MapDataModel::Rows Parse(const SnmpAnswer& answer, bool* wrote = nullptr)
{
    MapDataModel model;
    Rule rule(&model);
    const bool result = rule.TryParse(answer);
    if (wrote)
        *wrote = result;
    // Returns in the first pass: the loop is just a way to take the first list, if there is one. A
    // rule that wrote two lists would show only the one whose key sorts first.
    for (auto& list : model.lists)
        return list.second;
    return {{{"(nothing written)", L""}}};
}

// The same marker row that Parse returns when the model has no list.
const MapDataModel::Rows kNothing = {{{"(nothing written)", L""}}};
}  // namespace

// State 0 reads as full and 8 as low. With levels and colours present only the level rule writes,
// so the two toner rules don't both fill the list.
TEST(TonerRuleTest, LevelsAndColoursOfTwoMarkers)
{
    const MapDataModel::Rows want = {
        {{"TonerState", L"TonerStateFull"}, {"TonerLevel", L"80"}, {"TonerColor", L"TonerColorBlack"}},
        {{"TonerState", L"TonerStateLow"}, {"TonerLevel", L"10"}, {"TonerColor", L"TonerColorCyan"}}};
    EXPECT_EQ(Parse<TonerRuleLevel>(TwoToners(L"black")), want);
    EXPECT_EQ(Parse<TonerRuleStatus>(TwoToners(L"black")), kNothing);
}

// Each case goes through both toner rules. With states alone the status rule steps in: 16 gives
// empty, with black as the colour and -2 as the level. A colour written "Black" in place of
// "black" stops both rules.
TEST(TonerRuleTest, CasesWhereOneRuleOrNeitherWrites)
{
    struct Case
    {
        const char* name;
        SnmpAnswer answer;
        MapDataModel::Rows level, status;
    };
    SnmpAnswer unequal = TwoToners(L"black");
    // Two states now face one level, and neither rule writes a partial list.
    unequal.erase(kTonerLevel + "2");
    SnmpAnswer printing = TwoToners(L"black");
    // State 2 has no text for the list, and one such marker is enough to hold back both.
    printing[kTonerState + "2"] = L"2";
    const Case kCases[] = {
        // clang-format off
        {"state only", {{kTonerState + "1", L"16"}}, kNothing,
         {{{"TonerColor", L"TonerColorBlack"}, {"TonerLevel", L"-2"}, {"TonerState", L"TonerStateEmpty"}}}},
        {"capital colorant", TwoToners(L"Black"), kNothing, kNothing},
        {"unequal columns", unequal, kNothing, kNothing},
        {"marker printing", printing, kNothing, kNothing},
        {"state unknown, status rule", {{kTonerState + "1", L"3"}}, kNothing, kNothing},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        EXPECT_EQ(Parse<TonerRuleLevel>(c.answer), c.level) << c.name;
        EXPECT_EQ(Parse<TonerRuleStatus>(c.answer), c.status) << c.name;
    }
}

// Row keys are compared as text, so the order is 1, 10, 11, 12, 2 and so on.
TEST(TonerRuleTest, TwelveMarkersAreWrittenInTextOrder)
{
    SnmpAnswer answer;
    // Only marker 10 is low, which makes its place in the output visible.
    for (int i = 1; i <= 12; ++i)
        answer[kTonerState + std::to_string(i)] = i == 10 ? L"8" : L"0";
    const MapDataModel::Rows rows = Parse<TonerRuleStatus>(answer);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].at("TonerState"), L"TonerStateFull");  // marker 1
    EXPECT_EQ(rows[1].at("TonerState"), L"TonerStateLow");   // marker 10
}

// The percentage is the sum of the levels over the sum of the capacities of all trays with the
// same medium. For "Plain" in the first case that is (250 + 0) / (500 + 500), so 25. A tray at -3
// drops out with its capacity too: 250 / 500 gives 50 and not 25. If the capacities are unknown
// the level is -1. One unreadable number stops the whole list, not just its own tray.
TEST(MediaRuleTest, TraysOfOneMediumAddUp)
{
    struct Case
    {
        const char* name;
        // The three columns of a case must have the same length, as the loop below indexes all of
        // them by the names.
        std::vector<const wchar_t*> names, levels, capacities;
        MapDataModel::Rows want;
    };
    const Case kCases[] = {
        // clang-format off
        {"three trays", {L"Plain", L"Plain", L"Glossy"}, {L"250", L"0", L"100"}, {L"500", L"500", L"200"},
         {{{"MediaDisplayName", L"Plain"}, {"MediaTrayLevel", L"25"}},
          {{"MediaDisplayName", L"Glossy"}, {"MediaTrayLevel", L"50"}}}},
        {"a tray at -3 is left out", {L"Plain", L"Plain"}, {L"250", L"-3"}, {L"500", L"500"},
         {{{"MediaDisplayName", L"Plain"}, {"MediaTrayLevel", L"50"}}}},
        {"unknown capacities", {L"Plain", L"Plain"}, {L"-2", L"-2"}, {L"-2", L"-2"},
         {{{"MediaDisplayName", L"Plain"}, {"MediaTrayLevel", L"-1"}}}},
        {"a leading '; ' goes", {L"; Plain", L"A; Plain"}, {L"1", L"1"}, {L"2", L"2"},
         {{{"MediaDisplayName", L"Plain"}, {"MediaTrayLevel", L"50"}},
          {{"MediaDisplayName", L"A; Plain"}, {"MediaTrayLevel", L"50"}}}},
        {"undefined trays", {L"undefined", L"Glossy"}, {L"1", L"1"}, {L"1", L"2"},
         {{{"MediaDisplayName", L"Glossy"}, {"MediaTrayLevel", L"50"}}}},
        {"no rounding surprise at the top", {L"Plain"}, {L"2147483647"}, {L"2147483647"},
         {{{"MediaDisplayName", L"Plain"}, {"MediaTrayLevel", L"100"}}}},
        {"a level that is no number", {L"Plain"}, {L"12a"}, {L"500"}, kNothing},
        {"a level beyond 32 bits", {L"Plain"}, {L"99999999999"}, {L"500"}, kNothing},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        // Each case needs exactly one character set row, otherwise the rule would write nothing.
        SnmpAnswer answer = {{kCharacterSet + "1", L"106"}};
        for (size_t i = 0; i < c.names.size(); ++i)
        {
            // Table rows count from 1, the vectors from 0.
            const std::string row = std::to_string(i + 1);
            answer[kMediaName + row] = c.names[i];
            answer[kTrayLevel + row] = c.levels[i];
            answer[kTrayCapacity + row] = c.capacities[i];
        }
        EXPECT_EQ(Parse<MediaRule>(answer), c.want) << c.name;
    }
}

// Three ways to be incomplete: no character set, two of them, and a tray without a capacity.
TEST(MediaRuleTest, IncompleteTrayDataWritesNothing)
{
    const SnmpAnswer trays = {{kMediaName + "1", L"Plain"}, {kTrayLevel + "1", L"1"}, {kTrayCapacity + "1", L"2"}};
    SnmpAnswer twoCharacterSets = trays;
    twoCharacterSets[kCharacterSet + "1"] = L"106";
    twoCharacterSets[kCharacterSet + "2"] = L"3";
    SnmpAnswer missingCapacity = trays;
    missingCapacity[kCharacterSet + "1"] = L"106";
    missingCapacity.erase(kTrayCapacity + "1");
    for (const SnmpAnswer& answer : {trays, twoCharacterSets, missingCapacity})
        EXPECT_EQ(Parse<MediaRule>(answer), kNothing);
}

// Media come in the order of their trays and not by name, or "A" would stand before "Z".
TEST(MediaRuleTest, TrayListsAreWrittenInKeyOrder)
{
    // A name in trays 1 and 3 comes before a name in tray 2.
    const SnmpAnswer answer = {{kCharacterSet + "1", L"106"}, {kMediaName + "1", L"Z"},    {kMediaName + "2", L"A"},
                               {kMediaName + "3", L"Z"},      {kTrayLevel + "1", L"1"},    {kTrayLevel + "2", L"1"},
                               {kTrayLevel + "3", L"1"},      {kTrayCapacity + "1", L"1"}, {kTrayCapacity + "2", L"1"},
                               {kTrayCapacity + "3", L"1"}};
    const MapDataModel::Rows rows = Parse<MediaRule>(answer);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("MediaDisplayName"), L"Z");
    EXPECT_EQ(rows[1].at("MediaDisplayName"), L"A");
}

// Stapler 101 has two alerts, codes 12 and 13, and keeps the state of the first. Code 8 and a
// missing code both give an empty state, but the stapler is still listed.
TEST(StapleRuleTest, FirstAlertOfAStaplerWins)
{
    const SnmpAnswer answer = {
        {kAlertGroupIndex + "1", L"101"}, {kAlertCode + "1", L"12"},        {kAlertGroupIndex + "2", L"101"},
        {kAlertCode + "2", L"13"},        {kAlertGroupIndex + "3", L"250"}, {kAlertCode + "3", L"8"},
        {kAlertGroupIndex + "4", L"100"}, {kAlertCode + "4", L"13"},        {kAlertGroupIndex + "5", L"300"},
        {kAlertCode + "5", L"13"},        {kAlertGroupIndex + "6", L"199"}};
    // Sorted by stapler and not by alert row: 199 comes from row 6 but stands before 250 from row
    // 3. The indexes 100 and 300 are no staplers and are left out.
    const MapDataModel::Rows want = {{{"StaplerID", L"101"}, {"StaplerStapleState", L"StaplerStapleStateLow"}},
                                     {{"StaplerID", L"199"}, {"StaplerStapleState", L""}},
                                     {{"StaplerID", L"250"}, {"StaplerStapleState", L""}}};
    EXPECT_EQ(Parse<StapleRule>(answer), want);
    // Valid are 101 to 199 and 201 to 299, without the round hundreds. A number too large to
    // convert is refused as well.
    for (const wchar_t* text : {L"100", L"200", L"300", L"", L"x150", L"99999999999999999999"})
        EXPECT_FALSE(StapleRule::IsStaplerGroupIndex(text)) << stringFromWString(text);
    // Only the leading digits count: "150abc" reads as 150, while "x150" above has no number at
    // its start.
    for (const wchar_t* text : {L"101", L"199", L"201", L"299", L"150abc"})
        EXPECT_TRUE(StapleRule::IsStaplerGroupIndex(text)) << stringFromWString(text);
}

// An alert is listed only if its group is 5 and its group index is 1, which drops rows 3 and 4.
// The row number becomes the failure ID, hence 1, 2 and 5.
TEST(DeviceStatusRuleTest, AlertsOfThePrinterAsAWhole)
{
    const SnmpAnswer answer = {{kAlertGroup + "1", L"5"},  {kAlertGroupIndex + "1", L"1"}, {kAlertCode + "1", L"504"},
                               {kAlertGroup + "2", L"5"},  {kAlertGroupIndex + "2", L"1"}, {kAlertCode + "2", L"42"},
                               {kAlertGroup + "3", L"5"},  {kAlertGroupIndex + "3", L"2"}, {kAlertCode + "3", L"29"},
                               {kAlertGroup + "4", L"13"}, {kAlertGroupIndex + "4", L"1"}, {kAlertCode + "4", L"30"},
                               {kAlertGroup + "5", L"5"},  {kAlertGroupIndex + "5", L"1"}};
    // Code 42 in row 2 and the missing code in row 5 both end as "OK".
    const MapDataModel::Rows want = {{{"DeviceFailureID", L"1"}, {"DeviceFailureLevel", L"Power down"}},
                                     {{"DeviceFailureID", L"2"}, {"DeviceFailureLevel", L"OK"}},
                                     {{"DeviceFailureID", L"5"}, {"DeviceFailureLevel", L"OK"}}};
    EXPECT_EQ(Parse<DeviceStatusRule>(answer), want);
    struct Case
    {
        const wchar_t* code;
        const wchar_t* level;
    };
    // Codes are compared as text and not as numbers, so "0504" is not 504 and falls back to "OK".
    for (const Case& c : {Case{L"504", L"Power down"}, Case{L"29", L"MRE"}, Case{L"30", L"PE"},
                          Case{L"1", L"Unknown error"}, Case{L"", L"OK"}, Case{L"0504", L"OK"}})
        EXPECT_EQ(DeviceStatusRule::ConvertAlertCodeToDataStorageValue(c.code), c.level);
}

// No alerts means that there is nothing wrong, so both rules write an empty list, which removes
// entries from an earlier answer.
TEST(StatusRulesTest, AnAnswerWithoutAlertsEmptiesTheLists)
{
    bool wrote = false;
    EXPECT_EQ(Parse<StapleRule>({}, &wrote), MapDataModel::Rows());
    EXPECT_TRUE(wrote);
    EXPECT_EQ(Parse<DeviceStatusRule>({}), MapDataModel::Rows());
}

// Only the commas are replaced: "SS, HM,FIN" becomes "SS$ HM$FIN", with its space kept. With
// several rows the last in text order is used.
TEST(ConfigurationRuleTest, TheLastRowWithCommasTurnedIntoDollars)
{
    const std::string oid = TLQ550_PRIVATE_SUBTREE ".22.10.2.43.9.2.1.9.1.";
    struct Case
    {
        SnmpAnswer answer;
        // Null stands for an answer without this OID, where the rule must return false and write
        // nothing.
        const wchar_t* want;
    };
    const Case kCases[] = {
        {{{oid + "1", L"SS, HM,FIN"}}, L"SS$ HM$FIN"},
        {{{oid + "2", L"FIN"}, {oid + "10", L"SS"}}, L"FIN"},  // "2" follows "10" as text
        {{{"1.3.6.1.2.1.1.6.0", L"Room 4"}}, nullptr},
    };
    for (const Case& c : kCases)
    {
        MapDataModel model;
        ConfigurationRule rule(&model);
        EXPECT_EQ(rule.TryParse(c.answer), c.want != nullptr);
        if (c.want)
        {
            EXPECT_EQ(model.values["CurrentPrinterConfiguration"], c.want);
        }
        else
        {
            EXPECT_TRUE(model.writes.empty());
        }
    }
}

// An empty location that the printer did send is written like any other; only an answer without
// the OID leaves the setting alone.
TEST(PrinterLocationRuleTest, WrittenOnlyWhenThePrinterHasOne)
{
    struct Case
    {
        SnmpAnswer answer;
        const wchar_t* want;
    };
    const Case kCases[] = {
        {{{"1.3.6.1.2.1.1.6.0", L"Room 4"}}, L"Room 4"},
        {{{"1.3.6.1.2.1.1.6.0", L""}}, L""},
        {{{"1.3.6.1.2.1.1.7.0", L"72"}}, nullptr},
    };
    for (const Case& c : kCases)
    {
        MapDataModel model;
        PrinterLocationRule rule(&model);
        EXPECT_EQ(rule.TryParse(c.answer), c.want != nullptr);
        // Counting the key tells an empty location from one that was not written. Reading with []
        // would not do, since it adds the missing key.
        EXPECT_EQ(model.values.count("PrinterLocation"), c.want ? 1u : 0u);
        if (c.want)
        {
            EXPECT_EQ(model.values["PrinterLocation"], c.want);
        }
    }
}
