/*
 * Runs the SNMP client against a test agent and compares the OID and text pairs it returns, and
 * the optional error, with what the agent was told to serve. Each fixture test starts the agent
 * with its own configuration lines before its first request. A request that the agent answers with
 * nothing to give yields an empty result and no error, while a first request that nobody answers
 * yields an empty result and an error. The last test calls the text conversions directly and needs
 * no agent.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include "PeerServers.h"
#include "TLQ550_SNMPComm.h"

namespace
{
const char* const kAgentCommunity = "t3stCommunity";

class SNMPCommTest : public ::testing::Test
{
protected:
    // The time-out is static in the client, so one call serves the whole suite: 200000
    // microseconds is 0.2 s, which bounds the wait in the cases where nobody answers.
    static void SetUpTestSuite() { TLQ550_SNMPComm::SetTimeoutMicroseconds(200000); }

    // A failed ASSERT returns from this helper only; the calling test still goes on to its
    // requests.
    void StartAgent(const std::string& lines) { ASSERT_TRUE(agent.Start(kAgentCommunity, lines)); }

    std::optional<TLQ550_SNMPComm::Values> Retrieve(const std::string& oid, bool walk,
                                                    std::optional<TLQ550_PollError>* error = nullptr,
                                                    const std::string& community = kAgentCommunity)
    {
        return TLQ550_SNMPComm::snmpV2RetrieveOID(oid, agent.host(), community, walk, error);
    }

    peers::SnmpAgent agent;
};

const std::string kLocation = peers::Override("1.3.6.1.2.1.1.6.0", "octet_str", "\"Room 4\"");

TEST_F(SNMPCommTest, GetAndWalkOfTheLocation)
{
    StartAgent(kLocation + peers::Override("1.3.6.1.2.1.1.7.0", "integer", "72"));
    std::optional<TLQ550_PollError> error;
    // A GET names the instance, with its final .0, while the walk below names the object without
    // it; both report the full instance OID.
    EXPECT_EQ(Retrieve("1.3.6.1.2.1.1.6.0", false, &error), (TLQ550_SNMPComm::Values{{"1.3.6.1.2.1.1.6.0", "Room 4"}}));
    // The walk stops at sysServices, outside the subtree, and does not keep it.
    EXPECT_EQ(Retrieve("1.3.6.1.2.1.1.6", true, &error), (TLQ550_SNMPComm::Values{{"1.3.6.1.2.1.1.6.0", "Room 4"}}));
    EXPECT_EQ(error, std::nullopt);
    // A subtree the agent does not have, and a GET of an OID it does not have.
    EXPECT_EQ(Retrieve("1.3.6.1.2.1.43.99", true, &error), TLQ550_SNMPComm::Values());
    EXPECT_EQ(Retrieve("1.3.6.1.2.1.43.99.1.0", false, &error), TLQ550_SNMPComm::Values());
    EXPECT_EQ(error, std::nullopt);
}

TEST_F(SNMPCommTest, ValueTextsByType)
{
    const std::string base = "1.3.6.1.4.1." TLQ550_PRIVATE_ENTERPRISE_NUMBER ".7.";
    std::string long600(600, 'a');
    long600[510] = '\xc3';  // a two-byte character across the 512-byte mark
    long600[511] = '\xa9';
    long600[512] = '\xc3';
    long600[513] = '\xa9';
    std::string hex;
    // The loop variable is unsigned so that 0xC3 prints as C3; a negative char would be widened to
    // an int and print as FFFFFFC3, cut short by the buffer.
    for (unsigned char c : long600)
    {
        char b[4];
        std::snprintf(b, sizeof b, "%02X", c);
        hex += b;
    }
    StartAgent(peers::Override(base + "1", "integer", "-2") + peers::Override(base + "2", "counter", "4294967295") +
               peers::Override(base + "3", "object_id", ".1.3.6") +
               peers::Override(base + "5", "octet_str", "\"r\xc3\xa9sum\xc3\xa9\"") +
               peers::Override(base + "6", "octet_str", "0x6162FF6364") +
               peers::Override(base + "7", "timeticks", "12345") +
               peers::Override(base + "8", "octet_str", "0x" + hex));
    // The base ends in a dot for appending the last number, so the walk drops that character. A
    // missing result becomes an empty one and fails the comparison below instead of being
    // dereferenced.
    const TLQ550_SNMPComm::Values values =
        Retrieve(base.substr(0, base.size() - 1), true).value_or(TLQ550_SNMPComm::Values());
    const TLQ550_SNMPComm::Values want = {
        // clang-format off
        {base + "1", "-2"},
        {base + "2", "4294967295"},
        {base + "3", ".1.3.6"},
        {base + "5", "r\xc3\xa9sum\xc3\xa9"},
        {base + "6", "ab\xef\xbf\xbd" "cd"},  // an ill-formed byte becomes U+FFFD
        {base + "7", "12345"},
        {base + "8", std::string(510, 'a') + "\xc3\xa9"},  // cut at 512 bytes on a character boundary
        // clang-format on
    };
    EXPECT_EQ(values, want);
}

TEST_F(SNMPCommTest, AFailedFirstRequestIsAnSnmpError)
{
    StartAgent(kLocation);
    struct Case
    {
        const char* name;
        std::string host;
        std::string community;
    };
    const Case kCases[] = {
        {"wrong community", agent.host(), "other"},
        {"nothing listening", "127.0.0.1:" + std::to_string(peers::FreePort(SOCK_DGRAM)), kAgentCommunity},
    };
    for (const Case& c : kCases)
    {
        std::optional<TLQ550_PollError> error;
        const auto values = TLQ550_SNMPComm::snmpV2RetrieveOID("1.3.6.1.2.1.1.6", c.host, c.community, true, &error);
        // A failed request still returns a value, an empty one: the failure is told through the
        // error argument alone, so a caller that passes none cannot tell it from an empty subtree.
        ASSERT_TRUE(values.has_value()) << c.name;
        EXPECT_TRUE(values->empty()) << c.name;
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_EQ(error->domain, "snmp_error") << c.name;
        EXPECT_NE(error->code, 0) << c.name;
        // Neither peer answers anything: both wait for the time-out.
        EXPECT_TRUE(TLQ550_SNMPComm::IsTimeout(*error)) << c.name;
    }
}

TEST_F(SNMPCommTest, AWalkEndsAtAnOidThatDoesNotIncrease)
{
    // The agent answers every GET-NEXT in the subtree with the same OID.
    const std::string script = agent.folder() + "/same-oid.sh";
    const std::string oid = TLQ550_PRIVATE_SUBTREE ".22.10.2.43.9.2.1.9.1";
    // The temporary stream is destroyed at the end of this statement, so the script is written out
    // and closed before the agent can run it. It ignores its arguments and prints OID, type and
    // value, one to a line.
    std::ofstream(script) << "#!/bin/sh\necho ." << oid << ".1\necho string\necho SS\n";
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    StartAgent("pass ." + oid + " " + script + "\n");
    std::optional<TLQ550_PollError> error;
    // The first GET-NEXT gives the OID ending in .1 and the second gives it again. Since that is
    // no increase, the walk stops with one pair and reports no error; without the check it would
    // go round for ever.
    EXPECT_EQ(Retrieve(oid, true, &error), (TLQ550_SNMPComm::Values{{oid + ".1", "SS"}}));
    EXPECT_EQ(error, std::nullopt);
}

TEST(SNMPCommUnitTest, OidTextsAndCutOctetStrings)
{
    // The last number is the largest that fits 32 bits and must not come out as -1. A length of 0
    // gives an empty text.
    const unsigned long oid[] = {1, 3, 6, 1, 4294967295UL};
    EXPECT_EQ(TLQ550_SNMPComm::ConvertOIDArray(oid, 5), "1.3.6.1.4294967295");
    EXPECT_EQ(TLQ550_SNMPComm::ConvertOIDArray(oid, 0), "");
    const std::string fourByte = "\xf0\x9f\x98\x80";
    std::string text(510, 'x');
    text += fourByte;  // would end at byte 514: left out whole
    EXPECT_EQ(TLQ550_SNMPComm::OctetStringText(reinterpret_cast<const unsigned char*>(text.data()), text.size()),
              std::string(510, 'x'));
}

}  // namespace
