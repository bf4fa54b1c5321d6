/*
 * Fetches documents over HTTP from servers run inside the test and checks the body, the error and
 * the line written to stderr. The first three tests call the blocking Get directly. Two of them
 * run a list of steps in a fixed order, because what is logged depends on how the same document
 * fared in the calls before. The last test hands tasks to the poller, which reports through a
 * callback object while the test runs the main queue until enough has arrived.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "PeerServers.h"
#include "TLQ550_AsyncXML.h"
#include "TLQ550_HttpGet.h"

namespace
{
// Both vectors grow by one entry per delivery, so index i in results and index i in errors belong
// to the same call.
class Recorder : public XMLClientCallback
{
public:
    void onAsyncXMLClientReceivedData(const std::shared_ptr<TLQ550_XMLClientData>&, const TLQ550_XMLResult& data, int,
                                      const std::optional<TLQ550_PollError>& error) override
    {
        results.push_back(data);
        errors.push_back(error);
    }
    void onAsyncXMLClientRemoved(const std::shared_ptr<TLQ550_XMLClientData>&, int) override { ++removed; }

    std::vector<TLQ550_XMLResult> results;
    std::vector<std::optional<TLQ550_PollError>> errors;
    std::atomic<int> removed{0};
};

// The two accented letters take two bytes each in UTF-8, so a comparison with this text also shows
// that multi-byte characters come through unchanged.
const std::string kDocument = "<?xml version=\"1.0\"?><mediacatalog>r\xc3\xa9sum\xc3\xa9</mediacatalog>";
}  // namespace

TEST(HttpGetTest, OnlyA2xxUtf8BodyIsADocument)
{
    peers::HttpServer server;
    server.AddFile("catalog.xml", kDocument);
    server.AddFile("empty.xml", "");
    server.AddFile("latin1.xml", "caf\xe9");
    ASSERT_TRUE(server.Start());
    peers::SilentListener silent;

    struct Case
    {
        const char* name;
        std::string url;
        std::optional<std::string> body;
        TLQ550_PollError error;
    };
    // The domain tells how to read the code. Under http_error a positive code is the HTTP status,
    // -1 an empty body and -2 a body that is not UTF-8: the lone 0xE9 at the end of latin1.xml
    // begins a sequence that never continues. Under curl_error it is libcurl's own code, 1 for an
    // unsupported protocol and 28 for a time-out. Text that does not parse as a URL has a domain
    // of its own.
    const Case kCases[] = {
        {"200", server.url("/catalog.xml"), kDocument, {}},
        {"404 with an error page", server.url("/missing.xml"), std::nullopt, {"http_error", 404}},
        {"empty body", server.url("/empty.xml"), std::nullopt, {"http_error", -1}},
        {"not UTF-8", server.url("/latin1.xml"), std::nullopt, {"http_error", -2}},
        {"not a URL", "http://[nonsense", std::nullopt, {"NSURLErrorDomain", -1000}},
        {"not http", "file:///etc/passwd", std::nullopt, {"curl_error", 1}},
        {"never answers", silent.url("/catalog.xml"), std::nullopt, {"curl_error", 28}},
    };
    for (const Case& c : kCases)
    {
        std::optional<TLQ550_PollError> error;
        EXPECT_EQ(TLQ550_HttpGet::Get(c.url, error), c.body) << c.name;
        // The error given on the 200 row is a filler and is not compared. A fetched body must
        // leave the error unset.
        if (c.body)
            EXPECT_EQ(error, std::nullopt) << c.name;
        else
            EXPECT_EQ(error, c.error) << c.name;
    }
}

// A printer that keeps failing one document is asked every few seconds: its
// failure is one ERROR line until the document was fetched or fails another way.
TEST(HttpGetTest, AFailureIsLoggedOnceUntilTheDocumentIsFetchedOrFailsAnotherWay)
{
    peers::HttpServer server;
    ASSERT_TRUE(server.Start());
    enum Serve
    {
        MISSING,
        EMPTY,
        DOCUMENT
    };
    struct Step
    {
        const char* name;
        const char* path;
        Serve serve;
        // nullptr demands more than a missing line: the captured stderr must then be completely
        // empty.
        const char* logged;  // the ERROR line's end, or nothing
    };
    // The order matters, as each row builds on what the rows before it left behind. The last
    // failure is remembered per document: /usage.xml fails in the fourth row and stays silent in
    // the last one, although /catalog.xml has changed its failure and been fetched in between. For
    // /catalog.xml the sequence 404, empty body, 404 is logged three times, because the kind of
    // failure changes each time.
    const Step kSteps[] = {
        {"first 404", "/catalog.xml", MISSING, ": status 404"},
        {"same 404", "/catalog.xml", MISSING, nullptr},
        {"same 404 again", "/catalog.xml", MISSING, nullptr},
        {"another document's 404", "/usage.xml", MISSING, ": status 404"},
        {"now an empty body", "/catalog.xml", EMPTY, ": empty body"},
        {"same empty body", "/catalog.xml", EMPTY, nullptr},
        {"404 after the empty body", "/catalog.xml", MISSING, ": status 404"},
        {"fetched", "/catalog.xml", DOCUMENT, nullptr},
        {"404 after the fetch", "/catalog.xml", MISSING, ": status 404"},
        {"other document still the same 404", "/usage.xml", MISSING, nullptr},
    };
    for (const Step& step : kSteps)
    {
        // Skips the leading slash: "/catalog.xml" is requested, but the server stores the file as
        // "catalog.xml".
        const std::string file = step.path + 1;
        if (step.serve == MISSING)
            server.RemoveFile(file);
        else
            server.AddFile(file, step.serve == EMPTY ? "" : kDocument);
        const std::string url = server.url(step.path);
        std::optional<TLQ550_PollError> error;
        // Capturing starts right before the call and ends right after it, so output from setting
        // up the server does not get into the comparison.
        testing::internal::CaptureStderr();
        const std::optional<std::string> body = TLQ550_HttpGet::Get(url, error);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(body.has_value(), step.serve == DOCUMENT) << step.name;
        EXPECT_EQ(error.has_value(), step.serve != DOCUMENT) << step.name;
        const std::string want =
            step.logged ? "ERROR: HttpGet - GET \"" + url + "\"" + step.logged + "\n" : std::string();
        EXPECT_EQ(log, want) << step.name;
    }
}

// A printer that answers after the time-out, resets the connection or refuses
// it: the poller gives up after a few tries, so the first failure is one
// ERROR line naming the document and the failure, and a repeat is news again
// only after the document was fetched or failed another way.
TEST(HttpGetTest, ATransportFailureIsLoggedOnceAsAnError)
{
    peers::HttpServer server;
    server.AddFile("catalog.xml", kDocument);
    ASSERT_TRUE(server.Start());
    peers::RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    enum Serve
    {
        PROMPT,
        LATE,
        RESET,
        REFUSED
    };
    struct Step
    {
        const char* name;
        Serve serve;
        // libcurl's numbers: 28 is a time-out, 56 a failure while receiving, 7 a connection that
        // could not be made.
        long curlCode;       // the error's code; 0: fetched
        const char* logged;  // the ERROR line's failure, or nothing
    };
    // The steps share state and must run in this order. "late after the fetch" is logged again
    // because the fetch before it ended the earlier failure. The refused steps go to another port
    // and so to another URL, which has not failed before.
    const Step kSteps[] = {
        {"answers after the time-out", LATE, 28, "Timeout was reached"},
        {"late again", LATE, 28, nullptr},
        {"now reset", RESET, 56, "Failure when receiving data from the peer"},
        {"reset again", RESET, 56, nullptr},
        {"fetched", PROMPT, 0, nullptr},
        {"late after the fetch", LATE, 28, "Timeout was reached"},
        {"refused", REFUSED, 7, "Couldn't connect to server"},
        {"refused again", REFUSED, 7, nullptr},
    };
    // One second beyond the client's limit, converted from milliseconds to seconds. Dividing by
    // 1000.0 keeps the fraction: a limit of 2500 would give 3.5.
    const double late = TLQ550_HttpGet::kTimeoutMilliseconds / 1000.0 + 1;
    for (const Step& step : kSteps)
    {
        // Both settings are written in each step, also when they are off, so a delay or reset from
        // the step before does not carry over.
        server.SetDelay(step.serve == LATE ? late : 0);
        server.SetReset(step.serve == RESET);
        const std::string url = step.serve == REFUSED ? refusing.url("/catalog.xml") : server.url("/catalog.xml");
        std::optional<TLQ550_PollError> error;
        testing::internal::CaptureStderr();
        const std::optional<std::string> body = TLQ550_HttpGet::Get(url, error);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(body, step.serve == PROMPT ? std::optional<std::string>(kDocument) : std::nullopt) << step.name;
        if (step.serve == PROMPT)
            EXPECT_EQ(error, std::nullopt) << step.name;
        else
            EXPECT_EQ(error, (TLQ550_PollError{"curl_error", step.curlCode})) << step.name;
        const std::string want =
            step.logged ? "ERROR: HttpGet - GET \"" + url + "\" failed: " + step.logged + "\n" : std::string();
        EXPECT_EQ(log, want) << step.name;
    }
}

TEST(AsyncXMLTest, ABodyIsDeliveredAndAFailingTaskRepeatsWithAnErrorEachTime)
{
    peers::HttpServer server;
    server.AddFile("catalog.xml", kDocument);
    ASSERT_TRUE(server.Start());
    // The poller keeps a pointer to this queue, so the queue is declared first and outlives it.
    // The recorders are also declared outside the inner block, which lets their results be read
    // after the poller is gone.
    ui::MainQueue queue;
    auto ok = std::make_shared<Recorder>();
    auto missing = std::make_shared<Recorder>();
    {
        TLQ550_AsyncXML poller(&queue);
        auto task = std::make_shared<TLQ550_XMLClientData>();
        task->URL = server.url("/catalog.xml");
        // With repeat 0 the task is delivered once and then removed. The failing task below has
        // repeat 1 and goes on being asked after an error.
        task->repeat = 0;
        task->client = ok;
        ASSERT_TRUE(poller.addXMLClient(task));
        auto failing = std::make_shared<TLQ550_XMLClientData>();
        failing->URL = server.url("/missing.xml");
        failing->repeat = 1;
        failing->client = missing;
        ASSERT_TRUE(poller.addXMLClient(failing));
        // Runs the queue until the single task has been removed and the failing one has reported
        // twice. The deadline of 20 seconds turns a poller that delivers nothing into a failed
        // test instead of a hang.
        ASSERT_TRUE(queue.RunUntil([&] { return ok->removed == 1 && missing->results.size() >= 2; },
                                   std::chrono::steady_clock::now() + std::chrono::seconds(20)));
    }
    ASSERT_EQ(ok->results.size(), 1u);
    EXPECT_EQ(ok->results[0], kDocument);
    EXPECT_EQ(ok->errors[0], std::nullopt);
    // More than two failures may have arrived by the time the poller stops, so the loop checks as
    // many as there are.
    for (size_t i = 0; i < missing->results.size(); ++i)
    {
        EXPECT_EQ(missing->results[i], std::nullopt);
        EXPECT_EQ(missing->errors[i], (TLQ550_PollError{"http_error", 404}));
    }
}
