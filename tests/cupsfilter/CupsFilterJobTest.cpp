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
std::string Option(const std::string& key, const std::string& value)
{
    return "com.vek.print.printsettings." + TLQ550_SystemUtils::EncodeString(key) + "='" + value + "'";
}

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
    const Case kCases[] = {
        {"Custom.612x792", true, 612, 792},
        {"custom.500X700", true, 500, 700},
        {"Custom.8.5x11in", true, 612, 792},
        {"Custom.210x297mm", true, 595.2756f, 841.8898f},
        {"Custom.21x29.7cm", true, 595.2756f, 841.8898f},
        {"Custom.100x200pt", true, 100, 200},
        {"Custom.5inx7", false, 0, 0},
        {"Custom.5x7 in", false, 0, 0},
        {"Custom.612", false, 0, 0},
        {"Custom.x792", false, 0, 0},
        {"Custom.612x", false, 0, 0},
        {"Custom.0x792", false, 0, 0},
        {"Custom.-5x792", false, 0, 0},
        {"Custom.5furlongx792", false, 0, 0},
        {"Custom.1e99x1", false, 0, 0},
        {"A4", false, 0, 0},
    };
    for (const Case& c : kCases)
    {
        const std::optional<CupsPageSize> size = cupsfilter::CustomPageSize(c.name);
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
    EXPECT_EQ(cupsfilter::BundlePathOfExecutable("/x/D.bundle/Contents/Resources/Osprel"), "/x/D.bundle");
    EXPECT_EQ(cupsfilter::BundlePathOfExecutable("/usr/lib/cups/filter/osprel"), "/usr/lib/cups/filter/osprel");
}

TEST(CupsFilterJobTest, PageSizeFromPageSizeOrMediaOrA4)
{
    const std::string kModelOption = "com.vek.print.printsettings.printermodelname='Vek Tarnline 3230 PS'";
    struct Case
    {
        std::string options;
        std::string ppd;
        bool found;
        float width;
        float length;
    };
    const Case kCases[] = {
        {"PageSize=Letter media=A3", TestPpdOf("Dovrin"), true, 612, 792},
        {"media=A3", TestPpdOf("Dovrin"), true, 842, 1191},
        {"", TestPpdOf("Dovrin"), true, 595, 842},
        {"PageSize=Tabloid", TestPpdOf("Dovrin"), false, 0, 0},
        // Without a PPD the model name comes from the job alone.
        {"PageSize=Letter " + kModelOption, "/nonexistent.ppd", false, 0, 0},
        {"PageSize=Custom.300x400 " + kModelOption, "/nonexistent.ppd", true, 300, 400},
    };
    for (const Case& c : kCases)
    {
        cupsfilter::Arguments arguments = Job(c.options);
        arguments.ppdPath = c.ppd;
        cupsfilter job(arguments);
        ASSERT_EQ(job.pageSize() != nullptr, c.found) << c.options;
        if (c.found)
        {
            EXPECT_FLOAT_EQ(job.pageSize()->width, c.width) << c.options;
            EXPECT_FLOAT_EQ(job.pageSize()->length, c.length) << c.options;
        }
    }
}

TEST(CupsFilterJobTest, PaperSizeFromTheJobElseThePpdsDefault)
{
    TempFolder folder;
    // The Dovrin PPD with US Letter as its default size.
    std::string ppd = ReadFile(TestPpdOf("Dovrin"));
    const std::string kDefault = "*DefaultPageSize: A4";
    ASSERT_NE(ppd.find(kDefault), std::string::npos);
    ppd.replace(ppd.find(kDefault), kDefault.size(), "*DefaultPageSize: Letter");
    const std::string letterPpd = folder.path() + "/letter.ppd";
    WriteFile(letterPpd, ppd);
    struct Case
    {
        const char* options;
        std::string ppd;
        const char* paperSize;
        float width;
    };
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
    };
    for (const Case& c : kCases)
    {
        cupsfilter::Arguments arguments = Job(c.options);
        arguments.ppdPath = c.ppd;
        cupsfilter job(arguments);
        ASSERT_NE(job.pageSize(), nullptr) << c.options;
        EXPECT_NEAR(job.pageSize()->width, c.width, 0.01) << c.options << " " << c.ppd;
        EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("Paper size"), std::optional<std::string>(c.paperSize))
            << c.options << " " << c.ppd;
    }
}

TEST(CupsFilterJobTest, ModelNameFromTheOptionElseThePpd)
{
    {
        cupsfilter job(Job(""));
        EXPECT_EQ(job.printerModelName(), "Vek Tarnline 3230 PS");
    }
    {
        cupsfilter job(Job("com.vek.print.printsettings.printermodelname='Vek Tarnline 3140'"));
        EXPECT_EQ(job.printerModelName(), "Vek Tarnline 3140");
    }
}

TEST(CupsFilterJobTest, ProductOptionsReachTheModel)
{
    MacDataModelInterface* probe = nullptr;
    std::string programme;
    {
        cupsfilter job(Job(""));
        probe = &job.dataModelInterface();
        programme = *probe->TryGetDataItemforKey("PageProgrammerDataTypeJSONString");
    }
    const std::string options =
        Option("Layout", "Booklet") + " " + Option("JobName", "") + " " + Option("SNMPCommunityName", "secret") + " " +
        Option("PageProgrammerDataTypeJSONString", *CompressAndEncode(programme)) + " " +
        Option("SerializedTabCaptionDataType", "damaged") + " " + Option("CurrentPrinterConfiguration", "ignored");
    cupsfilter job(Job(options));
    const PlatformDictionary& read = job.cupsOptionsDict();
    EXPECT_EQ(Value(read, "Layout"), "Booklet");
    EXPECT_EQ(Value(read, "JobName"), "Quarterly report");
    EXPECT_EQ(Value(read, "PageProgrammerDataTypeJSONString"), programme);
    EXPECT_EQ(Value(read, "SNMPCommunityName"), "(absent)");
    EXPECT_EQ(Value(read, "SerializedTabCaptionDataType"), "(absent)");
    EXPECT_EQ(Value(read, "CurrentPrinterConfiguration"), "(absent)");
    EXPECT_EQ(Value(read, "NumberOfCopies"), "3");
    EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("Layout"), std::optional<std::string>("Booklet"));
    EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("JobName"), std::optional<std::string>("Quarterly report"));
}

TEST(CupsFilterJobTest, FinishingAndMediaKeywordsReachTheModel)
{
    struct Case
    {
        const char* key;
        const char* value;
    };
    const Case kCases[] = {{"Binding", "StapleTopLeft"}, {"Punchhole", "2 left"},
                           {"Folding", "Half-fold"},     {"Document orientation", "Landscape"},
                           {"Order", "OrderReversed"},   {"FaceUpDown", "FaceUpDownUp"}};
    for (const Case& c : kCases)
    {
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
        EXPECT_EQ(Value(read, "binding edge"), c.edge) << c.options;
        EXPECT_EQ(Value(read, "Sort"), c.sort) << c.options;
        EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("Plexity"), std::optional<std::string>(c.plexity))
            << c.options;
        EXPECT_EQ(job.dataModelInterface().TryGetDataItemforKey("NumberOfCopies"), std::optional<std::string>(c.copies))
            << c.options;
    }
}
}  // namespace
