// The job object in process: options, page sizes, the model name and the
// settings written into the model.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FilterTestSupport.h"
#include "SystemUtils.h"
#include "TempFolder.h"
#include "cupsfilter.h"

namespace
{
// Builds one option as the print dialog passes it, with the key encoded and the value in single
// quotes so that it may hold spaces. The value is inserted as it is, so it must not contain a
// single quote itself.
std::string Option(const std::string& key, const std::string& value)
{
    return "com.vek.print.printsettings." + TLQ550_SystemUtils::EncodeString(key) + "='" + value + "'";
}

// The baseline job the tests vary. The title and the three copies are checked by later tests,
// where they must show up unless an option overrides them. The family picks both the filter path
// and the PPD, so a test that needs another PPD replaces ppdPath afterwards.
cupsfilter::Arguments Job(const std::string& options, const std::string& family = "Dovrin")
{
    cupsfilter::Arguments arguments;
    arguments.printer = "q";
    arguments.jobID = "5";
    arguments.userName = "user";
    arguments.jobTitle = "Quarterly report";
    arguments.numberOfCopies = "3";
    arguments.options = options;
    arguments.filterPath = FilterOf(family);
    arguments.ppdPath = TestPpdOf(family);
    return arguments;
}

// The marker lets a test tell a key that is missing from one whose value is empty.
std::string Value(const PlatformDictionary& d, const std::string& key)
{
    std::string value;
    return d.TryGetString(key, value) ? value : "(absent)";
}

TEST(CupsFilterJobTest, CustomPageSizesHonourTheUnits)
{
    struct Case
    {
        const char* name;
        bool ok;
        float width;
        float length;
    };
    // Sizes without a unit are points, and a unit at the end applies to both numbers: 210 mm is
    // 210 / 25.4 * 72 = 595.2756 points, and 0.5 ft is 6 inches or 432 points. A unit after the
    // first number, a space before the unit or a missing number makes the whole name unreadable.
    // The limit of one point holds for each side, so 0.99x792 fails although its length is fine.
    const Case kCases[] = {
        {"Custom.612x792", true, 612, 792},
        {"custom.500X700", true, 500, 700},
        {"Custom.8.5x11in", true, 612, 792},
        {"Custom.210x297mm", true, 595.2756f, 841.8898f},
        {"Custom.21x29.7cm", true, 595.2756f, 841.8898f},
        {"Custom.100x200pt", true, 100, 200},
        // The unit in any case, and every unit libcups knows.
        {"Custom.100x200MM", true, 283.4646f, 566.9291f},
        {"Custom.8.5x11IN", true, 612, 792},
        {"Custom.283x567PT", true, 283, 567},
        {"Custom.21x29.7Cm", true, 595.2756f, 841.8898f},
        {"Custom.0.5x1ft", true, 432, 864},
        {"Custom.0.1x0.2m", true, 283.4646f, 566.9291f},
        {"Custom.0.1x0.2M", true, 283.4646f, 566.9291f},
        {"Custom.5inx7", false, 0, 0},
        {"Custom.5x7 in", false, 0, 0},
        {"Custom.612", false, 0, 0},
        {"Custom.x792", false, 0, 0},
        {"Custom.612x", false, 0, 0},
        {"Custom.0x792", false, 0, 0},
        // A page device takes no sheet under a point.
        {"Custom.0.5x0.5", false, 0, 0},
        {"Custom.0.99x792", false, 0, 0},
        {"Custom.1x1", true, 1, 1},
        {"Custom.-5x792", false, 0, 0},
        {"Custom.5furlongx792", false, 0, 0},
        {"Custom.1e99x1", false, 0, 0},
        {"A4", false, 0, 0},
    };
    for (const Case& c : kCases)
    {
        const std::optional<CupsPageSize> size = cupsfilter::CustomPageSize(c.name);
        // An ASSERT, because the value is dereferenced below.
        ASSERT_EQ(size.has_value(), c.ok) << c.name;
        if (!c.ok)
            continue;
        EXPECT_NEAR(size->width, c.width, 0.01) << c.name;
        EXPECT_NEAR(size->length, c.length, 0.01) << c.name;
        EXPECT_EQ(size->name, "") << c.name;
    }
}

TEST(CupsFilterJobTest, BundleFolderOfTheProgram)
{
    // Inside a bundle the last three parts, Contents, Resources and the program's name, are cut
    // off. A program elsewhere gets its own path back unchanged.
    EXPECT_EQ(cupsfilter::BundlePathOfExecutable("/x/D.bundle/Contents/Resources/Osprel"), "/x/D.bundle");
    EXPECT_EQ(cupsfilter::BundlePathOfExecutable("/usr/lib/cups/filter/osprel"), "/usr/lib/cups/filter/osprel");
}

TEST(CupsFilterJobTest, PageSizeFromPageSizeOrMediaOrA4)
{
    // The rows without a PPD need this, as the model name then has no other source.
    const std::string kModelOption = "com.vek.print.printsettings.printermodelname='Vek Tarnline 3230 PS'";
    // The PPD's A4 is 595 x 842 whole points, while the PWG name's millimetres give these
    // fractions. The tolerance of 0.01 keeps the two apart, so a row also shows which source
    // answered.
    const float kA4W = 595.2756f, kA4L = 841.8898f;  // the PWG name's millimetres
    struct Case
    {
        std::string options;
        std::string ppd;
        float width;
        float length;
        const char* warned;  // in the one WARNING; null: none
    };
    // A size nothing reads; a type or source in a media list; a media size
    // that PageSize overrides.
    const char* kNoSize = " names no page size";
    const char* kNoType = " names no size, and the filter applies no media type or source";
    // The text quotes both values, so it fits only the row with media=A3 and PageSize=Letter.
    const char* kOverridden = "media=\"A3\" is not applied: PageSize=\"Letter\" gives the job's size";
    // PageSize wins over media. An overridden media draws a warning when it is A3, but not when it
    // is A4, the PPD's default. An unreadable PageSize does not fall back to media:
    // "PageSize=Bogus media=A3" prints on the default, 595 x 842. In a media list the elements
    // that are no size are passed over, with a warning that type and source are not applied; a
    // list without any size gets the other warning. The custom_tiny size is 0.72 points each way,
    // so it falls under the limit of one point.
    const Case kCases[] = {
        {"PageSize=Letter media=A3", TestPpdOf("Dovrin"), 612, 792, kOverridden},
        // The same size in both, as the scheduler passes a media-col it matched.
        {"PageSize=A4 media=iso_a4_210x297mm", TestPpdOf("Dovrin"), 595, 842, nullptr},
        // The queue's own media, which the scheduler adds to a job that names PageSize alone.
        {"PageSize=A3 media=iso_a4_210x297mm", TestPpdOf("Dovrin"), 842, 1191, nullptr},
        {"PageSize=A3 media=A3,Plain", TestPpdOf("Dovrin"), 842, 1191, kNoType},
        {"media=A3", TestPpdOf("Dovrin"), 842, 1191, nullptr},
        {"", TestPpdOf("Dovrin"), 595, 842, nullptr},
        // By the PPD's names in any case, the paper table's names and
        // aliases, and libcups's PWG media names.
        {"PageSize=a3", TestPpdOf("Dovrin"), 842, 1191, nullptr},
        {"PageSize=Tabloid", TestPpdOf("Dovrin"), 792, 1224, nullptr},
        {"media=11x17", TestPpdOf("Dovrin"), 792, 1224, nullptr},
        {"media=A5", TestPpdOf("Dovrin"), 420, 595, nullptr},
        {"media=iso_a4_210x297mm", TestPpdOf("Dovrin"), kA4W, kA4L, nullptr},
        {"media=na_letter_8.5x11in", TestPpdOf("Dovrin"), 612, 792, nullptr},
        {"media=iso_a5_148x210mm", TestPpdOf("Dovrin"), 419.5276f, 595.2756f, nullptr},
        {"media=na_ledger_11x17in", TestPpdOf("Dovrin"), 792, 1224, nullptr},
        {"media=tabloid", TestPpdOf("Dovrin"), 792, 1224, nullptr},
        {"media=custom_card_100x200mm", TestPpdOf("Dovrin"), 283.4646f, 566.9291f, nullptr},
        // Every one of them in any case.
        {"media=a5", TestPpdOf("Dovrin"), 420, 595, nullptr},
        {"media=b5", TestPpdOf("Dovrin"), 516, 729, nullptr},
        {"media=TABLOID", TestPpdOf("Dovrin"), 792, 1224, nullptr},
        {"media='us letter'", TestPpdOf("Dovrin"), 612, 792, nullptr},
        {"media=EXECUTIVE", TestPpdOf("Dovrin"), 522, 756, nullptr},
        {"media=ISO_A5_148X210MM", TestPpdOf("Dovrin"), 419.5276f, 595.2756f, nullptr},
        {"media=Na-Letter", TestPpdOf("Dovrin"), 612, 792, nullptr},
        {"media=a7", TestPpdOf("Dovrin"), 209.7638f, 297.6378f, nullptr},
        {"media=postcard", TestPpdOf("Dovrin"), 283.4646f, 419.5276f, nullptr},
        // A media list: size, type and source in any order.
        {"media=A3,Plain", TestPpdOf("Dovrin"), 842, 1191, kNoType},
        {"media=tray-1,Letter", TestPpdOf("Dovrin"), 612, 792, kNoType},
        {"media=Plain,iso_a5_148x210mm,tray-1", TestPpdOf("Dovrin"), 419.5276f, 595.2756f, kNoType},
        {"media=' A3 , Plain'", TestPpdOf("Dovrin"), 842, 1191, kNoType},
        // A custom size's unit in any case.
        {"media=Custom.100x200MM", TestPpdOf("Dovrin"), 283.4646f, 566.9291f, nullptr},
        {"PageSize=Custom.8.5x11IN", TestPpdOf("Dovrin"), 612, 792, nullptr},
        {"PageSize=Custom.283x567PT", TestPpdOf("Dovrin"), 283, 567, nullptr},
        // Nothing reads it: the PPD's default, with one WARNING.
        {"PageSize=Bogus", TestPpdOf("Dovrin"), 595, 842, kNoSize},
        {"PageSize=Bogus media=A3", TestPpdOf("Dovrin"), 595, 842, kNoSize},
        {"media=Plain,tray-1", TestPpdOf("Dovrin"), 595, 842, kNoSize},
        {"media=,", TestPpdOf("Dovrin"), 595, 842, kNoSize},
        {"PageSize=Custom.0.5x0.5", TestPpdOf("Dovrin"), 595, 842, kNoSize},
        {"PageSize=Custom.5inx7", TestPpdOf("Dovrin"), 595, 842, kNoSize},
        {"media=custom_tiny_0.01x0.01in", TestPpdOf("Dovrin"), 595, 842, kNoSize},
        // Without a PPD the model name comes from the job alone, and A4
        // stands in for the PPD's default.
        {"PageSize=Letter " + kModelOption, "/nonexistent.ppd", 612, 792, nullptr},
        {"PageSize=Custom.300x400 " + kModelOption, "/nonexistent.ppd", 300, 400, nullptr},
        {"PageSize=Bogus " + kModelOption, "/nonexistent.ppd", 595, 842, kNoSize},
    };
    for (const Case& c : kCases)
    {
        cupsfilter::Arguments arguments = Job(c.options);
        // Replaces the Dovrin PPD that Job filled in.
        arguments.ppdPath = c.ppd;
        // The warnings are written while the job is constructed, so the capture has to start
        // before that and end right after it.
        testing::internal::CaptureStderr();
        const std::unique_ptr<cupsfilter> job(new cupsfilter(arguments));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NEAR(job->pageSize().width, c.width, 0.01) << c.options;
        EXPECT_NEAR(job->pageSize().length, c.length, 0.01) << c.options;
        std::size_t warnings = 0;
        // Each search resumes one character past the last hit, so every warning is counted once.
        // The exact count matters: a second warning for the same job fails the row too.
        for (std::size_t at = log.find("WARNING:"); at != std::string::npos; at = log.find("WARNING:", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, c.warned ? 1u : 0u) << c.options << "\n" << log;
        if (c.warned)
        {
            EXPECT_NE(log.find(c.warned), std::string::npos) << c.options << "\n" << log;
        }
    }
}

// A size beyond the engine's largest sheet (Dovrin 320 x 488 mm, X7Q3
// 330.2 x 630 mm), either way round, is refused as one under a point is:
// one WARNING names it and the PPD's default prints; a media list goes on to
// its next element. A PPD default beyond it gives way to A4.
TEST(CupsFilterJobTest, ASizeBeyondTheLargestSheetGetsThePpdsDefault)
{
    TempFolder folder;
    // A2 is 420 x 594 mm and larger than the Dovrin engine takes, so this PPD's own default cannot
    // be used.
    const std::string a2Ppd = TestPpdWithDefault("Dovrin", "A2", folder.path());
    // An empty path would make the rows below use the family's PPD, and they would then pass
    // without testing the A2 default.
    ASSERT_FALSE(a2Ppd.empty());
    const char* kDovrinLargest = "its largest sheet is 320 x 488 mm";
    struct Case
    {
        std::string options;
        const char* family;
        std::string ppd;  // empty: the family's
        float width;
        float length;
        const char* warning;  // null: none
    };
    // In points the Dovrin limit is about 907.09 x 1383.31, so 907x1383 passes either way round,
    // while 909x1200 is too wide and 600x1385 too long. The X7Q3 limit is about 936 x 1785.83:
    // 900x1700 fits there but not on the Dovrin, and 950x1700 fits neither. With the A2 default
    // and no size in the job, A4 is taken without a warning; only a size the job asked for and did
    // not get is warned about.
    const Case kCases[] = {
        // clang-format off
        {"media=na_foo_5000x5000in", "Dovrin", "", 595, 842, kDovrinLargest},
        {"PageSize=Custom.9999999x9999999", "Dovrin", "", 595, 842, kDovrinLargest},
        {"media=iso_a2_420x594mm", "Dovrin", "", 595, 842, kDovrinLargest},
        {"PageSize=Custom.909x1200", "Dovrin", "", 595, 842, kDovrinLargest},
        {"PageSize=Custom.600x1385", "Dovrin", "", 595, 842, kDovrinLargest},
        {"media=iso_a2_420x594mm,A3", "Dovrin", "", 842, 1191, nullptr},
        {"PageSize=Custom.907x1383", "Dovrin", "", 907, 1383, nullptr},
        {"PageSize=Custom.1383x907", "Dovrin", "", 1383, 907, nullptr},
        {"PageSize=Custom.1224x792", "Dovrin", "", 1224, 792, nullptr},
        {"PageSize=Custom.900x1700", "Dovrin", "", 595, 842, kDovrinLargest},
        {"PageSize=Custom.900x1700", "X7Q3", "", 900, 1700, nullptr},
        {"PageSize=Custom.950x1700", "X7Q3", "", 595, 842, "its largest sheet is 330.2 x 630 mm"},
        {"", "Dovrin", a2Ppd, 595, 842, nullptr},
        {"media=A3", "Dovrin", a2Ppd, 842, 1191, nullptr},
        {"PageSize=Bogus", "Dovrin", a2Ppd, 595, 842, "names no page size the filter can read; printing on the "
         "fallback size"},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        const std::string name = c.options + " " + c.family + " " + c.ppd;
        cupsfilter::Arguments arguments = Job(c.options, c.family);
        if (!c.ppd.empty())
            arguments.ppdPath = c.ppd;
        testing::internal::CaptureStderr();
        const std::unique_ptr<cupsfilter> job(new cupsfilter(arguments));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NEAR(job->pageSize().width, c.width, 0.01) << name;
        EXPECT_NEAR(job->pageSize().length, c.length, 0.01) << name;
        // The default stays A4 whatever size the job chose, and also when the PPD names A2.
        EXPECT_NEAR(job->defaultPageSize().width, 595, 0.01) << name;
        EXPECT_NEAR(job->defaultPageSize().length, 842, 0.01) << name;
        const std::size_t at = log.find("WARNING:");
        // This is an EXPECT, so the block below tests again that a warning was found before it
        // cuts the line out of the log.
        EXPECT_EQ(at != std::string::npos, c.warning != nullptr) << name << "\n" << log;
        if (c.warning && at != std::string::npos)
        {
            // Cutting out the one line makes both fragments prove themselves in the same message,
            // not somewhere in the whole log.
            const std::string line = log.substr(at, log.find('\n', at) - at);
            EXPECT_NE(line.find(" names no page size "), std::string::npos) << name << "\n" << line;
            EXPECT_NE(line.find(c.warning), std::string::npos) << name << "\n" << line;
            EXPECT_EQ(log.find("WARNING:", at + 1), std::string::npos) << name << "\n" << log;
        }
    }
}

TEST(CupsFilterJobTest, PaperSizeFromTheJobElseThePpdsDefault)
{
    // The folder holds the changed PPD and has to outlive the jobs that read it.
    TempFolder folder;
    // The Dovrin PPD with US Letter as its default size.
    const std::string letterPpd = TestPpdWithDefault("Dovrin", "Letter", folder.path());
    // Without the changed PPD, the rows meant to show a Letter default would have nothing to read.
    ASSERT_FALSE(letterPpd.empty());
    struct Case
    {
        const char* options;
        std::string ppd;
        // The name expected in the model under "Paper size", which has to agree with the page size
        // the job settled on.
        const char* paperSize;
        float width;
    };
    // Using a PPD with Letter as its default separates "the PPD's default" from a fixed A4, which
    // the standard Dovrin PPD could not show. Measures find a name too: Custom.297x420mm is 841.89
    // points wide, yet it is called A3 like the PPD's sheet of 842. A size without a name is
    // written in tenths of a millimetre, brought to whole numbers: 300 points are 1058.33 tenths
    // and become 1058.000000, and 400 points are 1411.11 and become 1411.000000.
    const Case kCases[] = {
        {"PageSize=Letter", TestPpdOf("Dovrin"), "Letter 8.5x11", 612},
        {"PageSize=A3", letterPpd, "A3", 842},
        {"media=A3", TestPpdOf("Dovrin"), "A3", 842},
        {"", TestPpdOf("Dovrin"), "A4", 595},
        {"", letterPpd, "Letter 8.5x11", 612},
        {"media=Letter", letterPpd, "Letter 8.5x11", 612},
        // A size the table knows by its measures, not by its name.
        {"PageSize=Custom.612x792", TestPpdOf("Dovrin"), "Letter 8.5x11", 612},
        {"PageSize=Custom.297x420mm", letterPpd, "A3", 841.89f},
        // IPP names, media lists and sizes the PPD lacks.
        {"media=iso_a4_210x297mm", letterPpd, "A4", 595.28f},
        {"media=na_letter_8.5x11in", TestPpdOf("Dovrin"), "Letter 8.5x11", 612},
        {"media=A4,Plain", letterPpd, "A4", 595},
        {"media=iso_a5_148x210mm", TestPpdOf("Dovrin"), "A5", 419.53f},
        {"media=Tabloid", TestPpdOf("Dovrin"), "Tabloid 11x17", 792},
        {"media=TABLOID", TestPpdOf("Dovrin"), "Tabloid 11x17", 792},
        {"media=a5", letterPpd, "A5", 420},
        // A value nothing reads: the PPD's default, never the locale's paper.
        {"PageSize=Bogus", letterPpd, "Letter 8.5x11", 612},
        {"PageSize=Custom.0.5x0.5", letterPpd, "Letter 8.5x11", 612},
        // A size the table does not name carries its measures.
        {"PageSize=Custom.300x400", letterPpd, "Custom 1058.000000x1411.000000", 300},
    };
    for (const Case& c : kCases)
    {
        cupsfilter::Arguments arguments = Job(c.options);
        arguments.ppdPath = c.ppd;
        cupsfilter job(arguments);
        EXPECT_NEAR(job.pageSize().width, c.width, 0.01) << c.options << " " << c.ppd;
        // Comparing optionals makes a missing item a failed check instead of a dereference of
        // nothing.
        EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("Paper size"), std::optional<std::string>(c.paperSize))
            << c.options << " " << c.ppd;
    }
}

TEST(CupsFilterJobTest, ModelNameFromTheOptionElseThePpd)
{
    {
        // With no option given, the name can only come from the Dovrin PPD.
        cupsfilter job(Job(""));
        EXPECT_EQ(job.printerModelName(), "Vek Tarnline 3230 PS");
    }
    {
        // The same PPD is in place here, so this shows that the option takes precedence over it.
        cupsfilter job(Job("com.vek.print.printsettings.printermodelname='Vek Tarnline 3140'"));
        EXPECT_EQ(job.printerModelName(), "Vek Tarnline 3140");
    }
}

TEST(CupsFilterJobTest, ProductOptionsReachTheModel)
{
    // Points into the first job, so it is valid only until that job's block ends.
    MacDataModelInterface* probe = nullptr;
    std::string programme;
    {
        // The first job exists only to supply a real page programme from a fresh model, which the
        // second job then gets back as an option.
        cupsfilter job(Job(""));
        probe = &job.dataModelInterface();
        // The string is copied out here because the model goes away with the job. The dereference
        // relies on a fresh model having this item.
        programme = *probe->TryGetDataItemforKey("PageProgrammerDataTypeJSONString");
    }
    // One option for each way of treatment: a plain value is taken as it is, an empty job name
    // gives way to the title, and the page programme arrives compressed and encoded. The community
    // name and the current configuration are left out although their values are readable, and the
    // damaged tab captions are left out because they cannot be decoded.
    const std::string options =
        Option("Layout", "Booklet") + " " + Option("JobName", "") + " " + Option("SNMPCommunityName", "secret") + " " +
        Option("PageProgrammerDataTypeJSONString", *CompressAndEncode(programme)) + " " +
        Option("SerializedTabCaptionDataType", "damaged") + " " + Option("CurrentPrinterConfiguration", "ignored");
    cupsfilter job(Job(options));
    const PlatformDictionary& read = job.cupsOptionsDict();
    EXPECT_EQ(Value(read, "Layout"), "Booklet");
    EXPECT_EQ(Value(read, "JobName"), "Quarterly report");
    // Reading the option must undo CompressAndEncode exactly, so the result is compared with the
    // string from the first job.
    EXPECT_EQ(Value(read, "PageProgrammerDataTypeJSONString"), programme);
    // A setting that is dropped has to be missing altogether, not present with an empty value.
    EXPECT_EQ(Value(read, "SNMPCommunityName"), "(absent)");
    EXPECT_EQ(Value(read, "SerializedTabCaptionDataType"), "(absent)");
    EXPECT_EQ(Value(read, "CurrentPrinterConfiguration"), "(absent)");
    EXPECT_EQ(Value(read, "NumberOfCopies"), "3");
    // The dictionary and the model are checked separately, as a setting could be read properly and
    // still not be written into the model.
    EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("Layout"), std::optional<std::string>("Booklet"));
    EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("JobName"), std::optional<std::string>("Quarterly report"));
}

// A job from lp or an IPP client carries no job-name setting: its title is
// its name, as it is for a dialog's job whose job name is empty.
TEST(CupsFilterJobTest, TheJobsNameIsItsTitleUnlessAJobNameSettingNamesIt)
{
    struct Case
    {
        std::string options;
        const char* title;
        // With neither a setting nor a title the model has no job name item at all, which is not
        // the same as an empty name.
        std::optional<std::string> name;
    };
    const Case kCases[] = {
        {"", "Quarterly report", "Quarterly report"},
        {Option("JobName", ""), "Quarterly report", "Quarterly report"},
        {Option("JobName", "Board pack"), "Quarterly report", "Board pack"},
        {"", "", std::nullopt},
    };
    for (const Case& c : kCases)
    {
        cupsfilter::Arguments arguments = Job(c.options);
        // Job always fills in a title, so it is replaced here for the row that has none.
        arguments.jobTitle = c.title;
        cupsfilter job(arguments);
        EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("JobName"), c.name) << c.options << " " << c.title;
    }
}

TEST(CupsFilterJobTest, FinishingAndMediaKeywordsReachTheModel)
{
    struct Case
    {
        const char* key;
        const char* value;
    };
    // Some keys and values contain spaces, such as "Document orientation" and "2 left", so these
    // rows also depend on the encoded key and the quoted value that Option builds.
    const Case kCases[] = {{"Binding", "StapleTopLeft"}, {"Punchhole", "2 left"},
                           {"Folding", "Half-fold"},     {"Document orientation", "Landscape"},
                           {"Order", "OrderReversed"},   {"FaceUpDown", "FaceUpDownUp"}};
    for (const Case& c : kCases)
    {
        // Each setting gets a job of its own, so none can hide that another is missing. The key
        // must come back decoded, as the same text finds it in both the dictionary and the model.
        cupsfilter job(Job(Option(c.key, c.value)));
        EXPECT_EQ(Value(job.cupsOptionsDict(), c.key), c.value) << c.key;
        EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey(c.key), std::optional<std::string>(c.value)) << c.key;
    }
}

TEST(CupsFilterJobTest, StandardCupsOptionsStandInForThePlatformSettings)
{
    struct Case
    {
        const char* options;
        const char* copies;
        const char* plexity;
        const char* edge;
        const char* sort;
    };
    // The first row gives the defaults: the copies from the job's argument, simplex, long edge and
    // sorting by set. The standard options change these, and both Collate=False and the uncollated
    // document handling mean "By Page". Where a platform setting and a standard option disagree,
    // the platform's wins: PMDuplexing 2 gives duplex against sides=one-sided, PMCopies 9 replaces
    // the argument's 3, and PMCopyCollate false beats Collate=True.
    const Case kCases[] = {
        {"", "3", "simplex", "Long edge", "By Set"},
        {"sides=two-sided-long-edge", "3", "duplex", "Long edge", "By Set"},
        {"sides=two-sided-short-edge Collate=False", "3", "duplex", "Short edge", "By Page"},
        {"sides=one-sided multiple-document-handling=separate-documents-uncollated-copies", "3", "simplex", "Long edge",
         "By Page"},
        {"com.apple.print.PrintSettings.PMDuplexing..n.=2 sides=one-sided", "3", "duplex", "Long edge", "By Set"},
        {"com.apple.print.PrintSettings.PMCopies..n.=9 com.apple.print.PrintSettings.PMCopyCollate..b.=false "
         "Collate=True",
         "9", "simplex", "Long edge", "By Page"},
    };
    for (const Case& c : kCases)
    {
        cupsfilter job(Job(c.options));
        const PlatformDictionary& read = job.cupsOptionsDict();
        EXPECT_EQ(Value(read, "NumberOfCopies"), c.copies) << c.options;
        EXPECT_EQ(Value(read, "Plexity"), c.plexity) << c.options;
        // A binding edge is present for simplex jobs as well, where it stays at "Long edge".
        EXPECT_EQ(Value(read, "binding edge"), c.edge) << c.options;
        EXPECT_EQ(Value(read, "Sort"), c.sort) << c.options;
        // Plexity and the number of copies are followed on into the model; the edge and the
        // sorting are checked in the dictionary alone.
        EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("Plexity"), std::optional<std::string>(c.plexity))
            << c.options;
        EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("NumberOfCopies"), std::optional<std::string>(c.copies))
            << c.options;
    }
}
}  // namespace
