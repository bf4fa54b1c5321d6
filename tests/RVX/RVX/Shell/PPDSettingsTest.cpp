/*
 * Checks what TLQ550_PPDSettings reads out of a printer's PPD, using small PPD texts made on the
 * spot instead of a built one. SmallPPD and Accounting put the text together, and OpenedPPD writes
 * it to a temporary folder, opens it and marks the defaults. Each test then hands the open PPD to
 * a FakeCallback, builds the settings object over that callback and compares its answers. The
 * callback has to be given the PPD before the settings object is made, and the last test leaves
 * the PPD out.
 */
#include "PPDSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "FakeCallback.h"
#include "PrintDialogCups.h"
#include "TempFolder.h"

namespace
{

// The extra text goes after the page entries, so an option group such as Accounting's lands at the
// end. With shortNickName false just that one keyword line is missing and the rest stays the same.
std::string SmallPPD(const std::string& extra, bool shortNickName = true)
{
    std::string text =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"T.PPD\"\n*Manufacturer: \"Vek\"\n*Product: \"(Test)\"\n"
        "*ModelName: \"Vek Tarnline 3230 PS\"\n*NickName: \"Vek Tarnline 3230 PS, Osprel\"\n"
        "*PSVersion: \"(3011.104) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n*Throughput: \"7\"\n"
        "*LandscapeOrientation: Plus90\n";
    if (shortNickName)
        text += "*ShortNickName: \"Tarnline 3230\"\n";
    text +=
        "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4/A4: \"\"\n*CloseUI: *PageSize\n"
        "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
        "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n";
    return text + extra;
}

// The option with the choices "<on>" and "<off>", the given one marked by default.
std::string Accounting(const std::string& defaultChoice, const std::string& on = "True",
                       const std::string& off = "False")
{
    return "*OpenUI *EnableAccounting: Boolean\n*DefaultEnableAccounting: " + defaultChoice + "\n*EnableAccounting " +
           on + "/On: \"\"\n*EnableAccounting " + off + "/Off: \"\"\n*CloseUI: *EnableAccounting\n";
}

// The destructor body closes the PPD before the members go, so the temporary folder still exists
// at that point.
struct OpenedPPD
{
    explicit OpenedPPD(const std::string& text)
    {
        path = folder.path() + "/t.ppd";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before OpenPPDFile reads it.
        std::ofstream(path) << text;
        ppd = OpenPPDFile(path);
        // The accounting answer depends on the marked choice, so the defaults named in the text
        // have to be marked first.
        MarkPPDDefaults(ppd);
    }
    ~OpenedPPD() { ClosePPDFile(ppd); }
    TempFolder folder;
    std::string path;
    ppd_file_s* ppd = nullptr;
};

TEST(PPDSettingsTest, AccountingIsOnOnlyForTheMarkedChoiceTrue)
{
    struct Case
    {
        const char* name;
        std::string ppd;
        bool want;
    };
    // In the third case the choice keyword itself is "true" and is the marked one, yet accounting
    // counts as off: the comparison with "True" is case-sensitive. A PPD without the option also
    // gives false.
    const Case kCases[] = {
        {"True", SmallPPD(Accounting("True")), true},
        {"False", SmallPPD(Accounting("False")), false},
        {"lower-case true", SmallPPD(Accounting("true", "true", "false")), false},
        {"missing", SmallPPD(""), false},
    };
    for (const Case& c : kCases)
    {
        OpenedPPD opened(c.ppd);
        ASSERT_NE(opened.ppd, nullptr) << c.name;
        FakeCallback callback;
        callback.ppd = opened.ppd;
        TLQ550_PPDSettings facts(&callback);
        EXPECT_EQ(facts.accountingEnabled(), c.want) << c.name;
        EXPECT_EQ(facts.modelName().value_or(""), "Vek Tarnline 3230 PS") << c.name;
    }
}

TEST(PPDSettingsTest, AMarkedChoiceChangesTheAnswer)
{
    OpenedPPD opened(SmallPPD(Accounting("False")));
    // Marking "True" replaces the marked default "False", so the answer has to follow the mark and
    // not the *DefaultEnableAccounting line.
    ASSERT_TRUE(MarkPPDOption(opened.ppd, "EnableAccounting", "True"));
    FakeCallback callback;
    callback.ppd = opened.ppd;
    EXPECT_TRUE(TLQ550_PPDSettings(&callback).accountingEnabled());
}

TEST(PPDSettingsTest, FactsOfTheRecord)
{
    OpenedPPD opened(SmallPPD(""));
    FakeCallback callback;
    callback.ppd = opened.ppd;
    TLQ550_PPDSettings facts(&callback);
    // Some values are converted: "True" in the PPD is reported as "1", and below "Plus90" becomes
    // "90". Quoted values come back without their quotes.
    EXPECT_EQ(facts.colorDevice().value_or(""), "1");
    EXPECT_EQ(facts.languageLevel().value_or(""), "3");
    EXPECT_EQ(facts.throughput().value_or(""), "7");
    EXPECT_EQ(facts.landscape().value_or(""), "90");
    EXPECT_EQ(facts.manufacturer().value_or(""), "Vek");
    EXPECT_EQ(facts.nickName().value_or(""), "Vek Tarnline 3230 PS, Osprel");
    EXPECT_EQ(facts.shortNickName().value_or(""), "Tarnline 3230");
    EXPECT_EQ(facts.product().value_or(""), "(Test)");
}

TEST(PPDSettingsTest, NoShortNickNameLeavesOnlyThatFactOut)
{
    OpenedPPD opened(SmallPPD("", false));
    FakeCallback callback;
    callback.ppd = opened.ppd;
    TLQ550_PPDSettings facts(&callback);
    EXPECT_FALSE(facts.shortNickName());
    // The missing fact has no entry in the map at all; it is not stored as an empty text.
    EXPECT_EQ(facts.facts().count("shortnickname"), 0u);
    EXPECT_TRUE(facts.nickName());
    EXPECT_TRUE(facts.modelName());
}

TEST(PPDSettingsTest, NoPPDGivesNoFacts)
{
    // No PPD is set on this callback. The optional facts are then empty, while accountingEnabled,
    // a plain yes or no, answers false.
    FakeCallback callback;
    TLQ550_PPDSettings facts(&callback);
    EXPECT_TRUE(facts.facts().empty());
    EXPECT_FALSE(facts.modelName());
    EXPECT_FALSE(facts.colorDevice());
    EXPECT_FALSE(facts.accountingEnabled());
}

}  // namespace
