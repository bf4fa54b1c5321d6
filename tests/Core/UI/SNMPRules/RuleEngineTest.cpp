/*
 * Tests how the rule engine gathers the OIDs to query and hands one answer to its rules, and how
 * the rule base class files answer rows under the names of its requests. The engine tests look at
 * the request list and at what ends up in the model. The base class is tested through a small rule
 * of its own, whose completeness is switched by hand so that filing and parsing can be seen apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BaseRule.h"
#include "MapDataModel.h"
#include "RuleEngine.h"
#include "SnmpOids.h"

namespace
{
// Joined by the compiler, so the subtree macro has to be a string literal without a dot at its
// end.
const char* const kConfigurationOid = TLQ550_PRIVATE_SUBTREE ".22.10.2.43.9.2.1.9.1";

// The request list in order, as "oid name".
std::vector<std::string> Requests(RuleEngine& engine)
{
    std::vector<std::string> list;
    for (const IRule::RuleOIDRequest& request : engine.RetrieveOIDListToQuery())
    {
        EXPECT_TRUE(request.walk) << request.oid;
        EXPECT_EQ(request.reserved, 0);
        list.push_back(request.oid + " " + request.name);
    }
    return list;
}

// clang-format off
const std::vector<std::string> kSharedRequests = {
    "1.3.6.1.2.1.43.10.2.1.15.1 TonerState",      "1.3.6.1.2.1.43.11.1.1.2.1 LevelIndex",
    "1.3.6.1.2.1.43.11.1.1.9.1 TonerLevel",       "1.3.6.1.2.1.43.12.1.1.2.1 ColorIndex",
    "1.3.6.1.2.1.43.12.1.1.4.1 TonerColor",       "1.3.6.1.2.1.43.10.2.1.15.1 TonerState",
    "1.3.6.1.2.1.43.11.1.1.2.1 LevelIndex",       "1.3.6.1.2.1.43.11.1.1.9.1 TonerLevel",
    "1.3.6.1.2.1.43.12.1.1.2.1 ColorIndex",       "1.3.6.1.2.1.43.12.1.1.4.1 TonerColor",
    "1.3.6.1.2.1.43.7.1.1.4.1 LocalCharacterSet", "1.3.6.1.2.1.43.8.2.1.10.1 TrayLevel",
    // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the subtree and its suffix are one OID
    "1.3.6.1.2.1.43.8.2.1.9.1 TrayCapacity",      TLQ550_PRIVATE_SUBTREE ".22.10.2.43.8.2.1.12.1 MediaInfo",
    "1.3.6.1.2.1.43.18.1.1.5.1 StaplerID",        "1.3.6.1.2.1.43.18.1.1.7.1 StaplerStapleState",
    "1.3.6.1.2.1.43.18.1.1.4.1 AlertGroup",       "1.3.6.1.2.1.43.18.1.1.5.1 AlertGroupIndex",
    "1.3.6.1.2.1.43.18.1.1.7.1 AlertCode",        "1.3.6.1.2.1.1.6 PrinterLocation",
};
// clang-format on

// Files answers and parses only when told to.
class FilingRule : public BaseRule
{
public:
    // Registers three requests but only two different OIDs, which lets the test see what a
    // repeated OID does.
    explicit FilingRule(IDataModel* model) : BaseRule(model)
    {
        InitialiseOID(WalkedRequest("1.3.6.1.2.1.43.10.2.1.15.1", "TonerState"));
        InitialiseOID(WalkedRequest("1.3.6.1.2.1.1.6", "PrinterLocation"));
        InitialiseOID(WalkedRequest("1.3.6.1.2.1.1.6", "Other"));  // the OID is kept with its first name
    }
    bool IsDataComplete() override { return complete; }
    // Counts its calls, so a test can tell whether the base class got as far as parsing.
    bool TryParseRequestedOIDs() override
    {
        ++parses;
        return true;
    }
    bool complete = false;
    int parses = 0;
};
}  // namespace

// Only the exact text "Yes" adds the configuration request; "yes" in small letters and a missing
// setting both count as no.
TEST(RuleEngineTest, RequestListHas21OidsWithAutoDetectYesAnd20Otherwise)
{
    struct Case
    {
        const wchar_t* autoDetect;
        bool configuration;
    };
    const Case kCases[] = {{L"Yes", true}, {L"No", false}, {L"yes", false}, {nullptr, false}};
    for (const Case& c : kCases)
    {
        MapDataModel model;
        if (c.autoDetect)
            model.values["AutoDetect"] = c.autoDetect;
        RuleEngine engine(&model);
        std::vector<std::string> want;
        // The configuration request comes ahead of the shared ones, and the comparison includes
        // the order.
        if (c.configuration)
            want.push_back(std::string(kConfigurationOid) + " SnmpConfiguration");
        // The five toner OIDs stand twice in the shared list, so the engine must not merge equal
        // requests.
        want.insert(want.end(), kSharedRequests.begin(), kSharedRequests.end());
        EXPECT_EQ(Requests(engine), want) << (c.autoDetect ? "set" : "unset");
    }
}

TEST(BaseRuleTest, FilesRowsByRequestAndKeepsThemUntilCleared)
{
    MapDataModel model;
    FilingRule rule(&model);
    // A row belongs to a request when its OID continues the request's OID, and what follows
    // becomes the row key: "...15.1.2" is filed as row "2". "...15.2.1" lies outside that column
    // and is dropped. The result is false because the rule isn't complete yet, but the rows are
    // kept.
    EXPECT_FALSE(rule.TryParse({{"1.3.6.1.2.1.43.10.2.1.15.1.1", L"0"},
                                {"1.3.6.1.2.1.43.10.2.1.15.1.2", L"8"},
                                {"1.3.6.1.2.1.1.6.0", L"Room 4"},
                                {"1.3.6.1.2.1.43.10.2.1.15.2.1", L"not ours"},
                                {"1.3.6.1.2.1.1.7.0", L"not ours"}}));
    EXPECT_EQ(rule.parses, 0);
    EXPECT_EQ(rule.RowsOf("TonerState"), (BaseRule::Rows{{"1", L"0"}, {"2", L"8"}}));
    EXPECT_EQ(rule.RowsOf("PrinterLocation"), (BaseRule::Rows{{"0", L"Room 4"}}));
    EXPECT_TRUE(rule.RowsOf("Other").empty());

    rule.complete = true;
    // Only row 2 arrives this time: it changes from 8 to 16, and row 1 is still there from the
    // first answer.
    EXPECT_TRUE(rule.TryParse({{"1.3.6.1.2.1.43.10.2.1.15.1.2", L"16"}}));
    EXPECT_EQ(rule.parses, 1);
    EXPECT_EQ(rule.RowsOf("TonerState"), (BaseRule::Rows{{"1", L"0"}, {"2", L"16"}}));

    // Clearing drops the rows but not the registered requests, so the rule can be queried again.
    rule.ClearData();
    EXPECT_TRUE(rule.RowsOf("TonerState").empty());
    EXPECT_TRUE(rule.RowsOf("PrinterLocation").empty());
    std::vector<std::string> oids;
    for (const auto& request : rule.RetrieveOIDToQuery())
        oids.push_back(request.oid + " " + request.name);
    // Ordered by OID as text and not by registration: "1.3.6.1.2.1.1.6" sorts before
    // "1.3.6.1.2.1.43...". The repeated OID appears once, under its first name.
    EXPECT_EQ(oids,
              (std::vector<std::string>{"1.3.6.1.2.1.1.6 PrinterLocation", "1.3.6.1.2.1.43.10.2.1.15.1 TonerState"}));
}

TEST(RuleEngineTest, EveryRuleParsesEvenAfterOneHasWritten)
{
    MapDataModel model;
    RuleEngine engine(&model);
    // The location rule (last) writes; the toner rules (first) have nothing.
    EXPECT_TRUE(engine.TryToParse({{"1.3.6.1.2.1.1.6.0", L"Room 4"}}));
    EXPECT_EQ(model.values["PrinterLocation"], L"Room 4");
    // The stapler and device rules are always complete: their lists are written, empty.
    EXPECT_TRUE(model.HasList("StapleStatus"));
    EXPECT_TRUE(model.lists["DeviceStatus"].empty());
    // Toner and media data are missing from the answer, so those rules must not write even an
    // empty list.
    EXPECT_FALSE(model.HasList("TonerStatus"));
    EXPECT_FALSE(model.HasList("MediaStatus"));
}
