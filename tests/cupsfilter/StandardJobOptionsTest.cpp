// The standard job options the filter does not apply, and what it says of
// each: one message for an option that asks for something, naming the
// driver's setting that does it; none for a value that asks for nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <strings.h>
#include <vector>

#include "DataModelKey.h"
#include "StandardJobOptions.h"

namespace
{
// Orders names without regard to case, so "outputorder" and "OutputOrder" are one entry of the
// map, while "output-order" with its hyphen stays another.
struct NameLess
{
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};
typedef std::map<std::string, std::string, NameLess> Options;

// Runs the check on a map in place of a real job. The lookup answers null for an option the job
// does not have, which differs from an option with an empty value, and otherwise points into the
// map, so the map has to stay unchanged during the call.
std::vector<std::string> MessagesFor(const Options& options)
{
    return StandardJobOptions::NotAppliedMessages([&options](const std::string& name) -> const std::string* {
        const auto found = options.find(name);
        return found == options.end() ? nullptr : &found->second;
    });
}

// What the scheduler passes for a plain job on our PPDs (argv[5] of an lp job).
const Options kPlainJob = {
    {"finishings", "3"},
    {"number-up", "1"},
    {"print-color-mode", "color"},
    {"job-uuid", "urn:uuid:335550f8-37ab-3be4-63e0-7f3eba8a726d"},
    {"job-originating-host-name", "localhost"},
    {"date-time-at-creation", ""},
    {"date-time-at-processing", ""},
    {"time-at-creation", "1798414938"},
    {"time-at-processing", "1798414938"},
    {"document-name-supplied", "job.ps"},
};

// The plain job is the base the later tests change one option of, so it has to be silent itself;
// otherwise their message counts would be off.
TEST(StandardJobOptionsTest, WhatTheSchedulerPassesForAPlainJobAsksForNothing)
{
    EXPECT_EQ(MessagesFor(kPlainJob), std::vector<std::string>{});
    for (const auto& option : kPlainJob)
    {
        // Silence alone would not show that a name is known: each of these must have an entry in
        // the table.
        ASSERT_NE(StandardJobOptions::HandlingOf(option.first), nullptr) << option.first;
    }
    EXPECT_EQ(*StandardJobOptions::HandlingOf("job-uuid"), StandardJobOptions::SCHEDULER);
    // The upper-case spelling shows that the name's case does not matter.
    EXPECT_EQ(*StandardJobOptions::HandlingOf("SIDES"), StandardJobOptions::APPLIED);
    // Null is the answer for names that are not standard job options, the driver's own among them.
    EXPECT_EQ(StandardJobOptions::HandlingOf("EnableAccounting"), nullptr);
    EXPECT_EQ(StandardJobOptions::HandlingOf("com.vek.print.printsettings.Binding"), nullptr);
}

// Changes one option of the plain job at a time and expects exactly one message, which starts with
// the option and its value and names precisely the listed driver settings.
TEST(StandardJobOptionsTest, AnOptionThatAsksForSomethingIsNamedOnceWithTheDriversSetting)
{
    struct Case
    {
        const char* name;
        const char* value;
        // When this is empty, the message must still appear but may name no driver setting.
        std::vector<std::string> settings;  // the driver's data keys the message names
    };
    // clang-format off
    const Case kCases[] = {
        {"landscape", "true", {"Document orientation"}},
        {"orientation-requested", "4", {"Document orientation"}},
        {"orientation-requested", "6", {"Document orientation"}},
        {"fit-to-page", "true", {"ScaleType"}},
        {"print-scaling", "fit", {"ScaleType"}},
        {"finishings", "4", {"Binding"}},
        {"finishings", "5", {"Punchhole"}},
        {"finishings", "10", {"Folding"}},
        {"finishings", "20,74,93", {"Binding", "Punchhole"}},
        {"finishings", "11,13,14,6", {"TrimmingMethod", "Layout", "OffsetStacked", "Front cover enabled"}},
        {"finishings", "12", {}},
        {"output-bin", "top", {"PrintDelivery"}},
        {"media-type", "cardstock", {"SelectedMediaJsonString"}},
        {"media-source", "tray-1", {}},
        {"number-up", "2", {"Pages per sheet"}},
        {"number-up-layout", "btlr", {}},
        {"page-border", "single", {}},
        {"outputorder", "reverse", {"Order"}},
        {"OutputOrder", "Reverse", {"Order"}},
        {"output-order", "reverse", {"Order"}},
        {"page-delivery", "reverse-order-face-up", {"Order", "FaceUpDown"}},
        {"mirror", "true", {"Mirrored"}},
        {"print-color-mode", "monochrome", {"colorTicket"}},
        {"output-mode", "monochrome", {"colorTicket"}},
        {"print-quality", "5", {"Resolution"}},
        {"cupsPrintQuality", "High", {"Resolution"}},
        {"printer-resolution", "600x600dpi", {"Resolution"}},
        {"print-rendering-intent", "perceptual", {"RgbRenderingIntent", "CmykRenderingIntent"}},
        {"print-content-optimize", "photo", {}},
        {"presentation-direction-number-up", "tobottom-toleft", {}},
        {"imposition-template", "signature", {"Layout"}},
        {"feed-orientation", "long-edge-first", {"FeedEdge"}},
        {"x-image-position", "left", {}},
        {"x-image-shift", "100", {"Front Horizontal Image Shift", "Back Horizontal Image Shift"}},
        {"y-side2-image-shift", "100", {"Back Vertical Image Shift"}},
        {"job-account-id", "cost-1", {"AccountingId"}},
        {"job-accounting-user-id", "bob", {}},
        {"page-order-received", "n-to-1-order", {}},
        {"pages-per-subset", "2", {}},
        {"confirmation-sheet-print", "true", {}},
        {"force-front-side", "1", {}},
    };
    // clang-format on
    const DataModelKeyTable keys = BuildDataModelKeyTable();
    for (const Case& c : kCases)
    {
        // A fresh copy for each case, so nothing carries over. Assigning replaces a value the
        // plain job already has: "finishings" goes from "3" to "20,74,93", and that list still has
        // to give one message, naming both Binding and Punchhole.
        Options options = kPlainJob;
        options[c.name] = c.value;
        const std::vector<std::string> messages = MessagesFor(options);
        const std::string where = std::string(c.name) + "=" + c.value;
        ASSERT_EQ(messages.size(), 1u) << where << "\n" << testing::PrintToString(messages);
        const std::string& message = messages[0];
        // The option as the table spells it (outputorder for OutputOrder too).
        const std::string start = std::string(c.name) + "=\"" + c.value + "\" is not applied";
        // Compares only the first start.size() characters, without regard to case; a message that
        // ends sooner does not match.
        EXPECT_EQ(strncasecmp(message.c_str(), start.c_str(), start.size()), 0) << message;
        std::size_t named = 0;
        for (const std::string& setting : c.settings)
        {
            // Each setting has to appear twice over: as its data key in quotes and as the full
            // option name a user can pass.
            EXPECT_NE(message.find("\"" + setting + "\""), std::string::npos) << setting << "\n" << message;
            EXPECT_NE(message.find(FQDNForDataKey(setting)), std::string::npos) << setting << "\n" << message;
            // A setting a job can carry: one the filter reads from the job's options.
            bool read = false;
            // A data key may stand in more than one entry of the table; one entry with the
            // FILTER_READS bit is enough.
            for (const auto& key : keys)
                read = read || (key->iDataKey == setting && (key->presetToDM & DataModelKey::FILTER_READS));
            EXPECT_TRUE(read) << setting;
        }
        // Counts the full option names by their common prefix, stepping one character past each
        // hit. Together with the checks above, an equal count means that no setting beyond the
        // listed ones is named: two for "20,74,93", none for "media-source".
        for (std::size_t at = message.find("com.vek.print.printsettings."); at != std::string::npos;
             at = message.find("com.vek.print.printsettings.", at + 1))
            ++named;
        EXPECT_EQ(named, c.settings.size()) << message;
    }
}

// The counterpart of the test above: here each value is neutral, or the option is dealt with
// elsewhere, so the plain job has to stay silent with it.
TEST(StandardJobOptionsTest, AValueThatAsksForNothingIsNotNamed)
{
    // The neutral values include several spellings of no: "false", "FALSE" and "no". The last five
    // rows differ in kind: "sides" does ask for something, but says nothing because the option is
    // applied.
    const std::pair<const char*, const char*> kNothing[] = {
        {"landscape", "false"},
        {"fit-to-page", "FALSE"},
        {"mirror", "no"},
        {"orientation-requested", "3"},
        {"print-scaling", "auto"},
        {"print-scaling", "none"},
        {"finishings", "3"},
        {"number-up", "1"},
        {"number-up-layout", "lrtb"},
        {"page-border", "none"},
        {"outputorder", "normal"},
        {"print-color-mode", "auto"},
        {"print-quality", "4"},
        {"output-bin", "auto"},
        {"media-type", "auto"},
        {"x-image-shift", "0"},
        {"page-delivery", "system-specified"},
        // Applied, or the scheduler's own.
        {"sides", "two-sided-long-edge"},
        {"collate", "false"},
        {"page-ranges", "2-3"},
        {"job-sheets", "none"},
        {"job-priority", "80"},
    };
    for (const auto& nothing : kNothing)
    {
        Options options = kPlainJob;
        options[nothing.first] = nothing.second;
        EXPECT_EQ(MessagesFor(options), std::vector<std::string>{}) << nothing.first << "=" << nothing.second;
    }
}

// Each cause once: the forms the scheduler adds beside an option say nothing
// of their own, and a password never reaches the log.
TEST(StandardJobOptionsTest, EachCauseOnceAndNoPassword)
{
    // These options are not laid over the plain job, so the messages come from the listed options
    // alone.
    struct Case
    {
        Options options;
        std::vector<std::string> starts;
    };
    // The first case holds two separate map entries for one cause, and only the hyphenated one may
    // speak. In the second, the encryption option adds no message of its own. In the third,
    // number-up comes before landscape although the map sorts them the other way, so the order of
    // the messages is not the order of the map.
    const Case kCases[] = {
        {{{"output-order", "reverse"}, {"OutputOrder", "Reverse"}}, {"output-order=\"reverse\" is not applied"}},
        {{{"job-password", "secret-1234"}, {"job-password-encryption", "md5"}},
         {"job-password (its value not shown) is not applied"}},
        {{{"number-up", "2"}, {"landscape", "true"}},
         {"number-up=\"2\" is not applied", "landscape=\"true\" is not applied"}},
    };
    for (const Case& c : kCases)
    {
        const std::vector<std::string> messages = MessagesFor(c.options);
        // Has to stop the test on a mismatch, as the loop below indexes the expected starts by
        // message number.
        ASSERT_EQ(messages.size(), c.starts.size()) << testing::PrintToString(messages);
        for (std::size_t i = 0; i < messages.size(); ++i)
        {
            // Searching backwards from position 0 can match only at the very start, so 0 means
            // that the message begins with this text.
            EXPECT_EQ(messages[i].rfind(c.starts[i], 0), 0u) << messages[i];
            // Looks for a part of the password, so a shortened value would be caught too.
            EXPECT_EQ(messages[i].find("secret"), std::string::npos) << messages[i];
        }
    }
}

// The value has 530 characters: 500 of filling, then a line break and a line starting with "PPD:".
// The scheduler reads a filter's messages line by line and acts on such a prefix, so an option's
// value must not be able to start a line of its own. The limit of 300 is for the whole message,
// its explanation included.
TEST(StandardJobOptionsTest, AnOptionsValueIsQuotedShort)
{
    const std::string value = std::string(500, 'x') + "\nPPD: *DefaultPageSize: Letter";
    const std::vector<std::string> messages = MessagesFor({{"output-bin", value}});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_LT(messages[0].size(), 300u) << messages[0];
    EXPECT_EQ(messages[0].find('\n'), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find("PPD:"), std::string::npos) << messages[0];
}
}  // namespace
