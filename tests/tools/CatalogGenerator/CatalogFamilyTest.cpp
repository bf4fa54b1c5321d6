/*
 * Checks how a family description, a text of vocabulary, engine, choice, offer and refusal
 * statements, turns into constraint catalogs. Most tests stay in memory: Load hands the text and a
 * map of file contents to a CatalogFamily, Generate collects the sources by key, and FromSource
 * makes a detector of each, which Marks, Labels and AllRules turn into strings to compare. A
 * family is loaded first and then asked for configurations or sources, and its error text tells
 * why a step refused. The generator test works on real files instead, running the executable
 * through RunTool and reading back what it wrote.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CatalogFamily.h"
#include "FcatTestSupport.h"
#include "TempFolder.h"

using namespace vek::iface::fcat;

using namespace fcattest;

namespace
{

// The declaration order counts: Marks lists the symbols in it. The numeric media_width is what the
// refused offer of a non-symbolic attribute names. The generator test writes the same text to
// disk.
const char kVocabulary[] =
    "symbolic output_location Top Side Error Other\n"
    "symbolic staple NONE ONE TWO\n"
    "symbolic fold NONE HALF\n"
    "symbolic plexity SIMPLEX DUPLEX\n"
    "numeric media_width 1 100\n";

std::map<std::string, std::string> Files(std::map<std::string, std::string> more = {})
{
    // emplace leaves an existing entry alone, so a vocabulary.fcs passed by the caller would win
    // over the shared one.
    more.emplace("vocabulary.fcs", kVocabulary);
    return more;
}

// The map takes the place of the file system, so a name missing from it gives a "cannot read"
// message. The word "case" becomes the prefix of messages about the family text, as in case:2. The
// error is copied on success as well as on failure.
bool Load(CatalogFamily& family, const std::string& text, const std::map<std::string, std::string>& files,
          std::string* error = nullptr)
{
    const bool ok = family.TryLoadText(text, "case", files);
    if (error)
        *error = family.error();
    return ok;
}

std::map<std::string, std::string> Generate(const std::string& text,
                                            const std::map<std::string, std::string>& files = Files())
{
    CatalogFamily family;
    std::vector<CatalogFamily::Source> sources;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns a map. The && keeps TryGenerate from running on a family that failed
    // to load.
    EXPECT_TRUE(Load(family, text, files) && family.TryGenerate(sources)) << family.error();
    std::map<std::string, std::string> out;
    for (const auto& source : sources)
        out[source.key] = source.text;
    return out;
}

// Availability marks of a symbolic attribute as "value" / "!value" words.
std::string Marks(const std::shared_ptr<TLQ550_IDetector>& detector, const std::string& name)
{
    auto attribute = detector->getNamedAttribute(name)->toSymbolicAtrribute();
    std::string out;
    for (int i = 0; i < attribute->numberOfSymbols(); ++i)
    {
        bool available = true;
        // getSymbol returns the value and reports its mark through the second argument. With NONE
        // available and HALF not, the result grows from "NONE" to "NONE !HALF".
        const std::string value = attribute->getSymbol(i, available);
        out += (out.empty() ? "" : " ") + std::string(available ? "" : "!") + value;
    }
    return out;
}

// Keeps the detector's index order unsorted, because the tests check it: in configuration catalogs
// it is the order in which rules first use the labels, or that of the label walk.
std::vector<std::string> Labels(const std::shared_ptr<TLQ550_IDetector>& detector)
{
    std::vector<std::string> labels;
    for (int i = 0; i < detector->numberOfLabels(); ++i)
        labels.push_back(detector->getLabel(i));
    return labels;
}

TEST(CatalogFamily, RefusesMistakesWithTheirLine)
{
    struct Case
    {
        const char* family;
        const char* error;
    };
    const Case kCases[] = {
        {"catalog A a.rules\n", "case:1: no vocabulary named"},
        {"vocabulary vocabulary.fcs\nvocabulary vocabulary.fcs\n", "case:2: vocabulary named twice"},
        {"vocabulary missing.fcs\n", "case:1: cannot read missing.fcs"},
        {"vocabulary vocabulary.fcs\ncatalog A missing.rules\n", "case:2: cannot read missing.rules"},
        {"vocabulary vocabulary.fcs\ncatalog A\n", "case:2: catalog: expected a key and at least one file"},
        {"vocabulary vocabulary.fcs\ncatalog A X=1\n", "case:2: catalog A names no file"},
        {"vocabulary vocabulary.fcs\ncatalog A a.rules\ncatalog A a.rules\n", "case:3: catalog A named twice"},
        {"vocabulary vocabulary.fcs\ncatalog A/B a.rules\n", "case:2: a key holds no \"/\""},
        {"vocabulary vocabulary.fcs\nchoose - B\n", "case:1: choose without an engine"},
        {"vocabulary vocabulary.fcs\nengine E\nchoose - B+\n", "case:3: invalid module name in B+"},
        {"vocabulary vocabulary.fcs\nengine E\nchoose A$B\n", "case:3: invalid module name in A$B"},
        {"vocabulary vocabulary.fcs\noffer staple\n", "case:2: offer: expected an attribute and its values"},
        {"vocabulary vocabulary.fcs\noffer staple THREE\n", "case:2: staple has no value THREE"},
        {"vocabulary vocabulary.fcs\noffer media_width 5\n", "case:2: no symbolic attribute media_width"},
        {"vocabulary vocabulary.fcs\noffer staple ONE :\n", "case:2: offer: no module after \":\""},
        {"vocabulary vocabulary.fcs\nengine E\noffer staple ONE : Stapler\n",
         "case:3: offer names Stapler, which no configuration holds"},
        {"vocabulary vocabulary.fcs\nunsupported staple ONE\n",
         "case:2: unsupported: expected \":\" and the output trays"},
        {"vocabulary vocabulary.fcs\nunsupported staple ONE : Nowhere\n",
         "case:2: output_location has no value Nowhere"},
        {"vocabulary vocabulary.fcs\nengine E\ncatalog E a.rules\n", "case:3: catalog E is also a configuration"},
        {"vocabulary vocabulary.fcs\nsymbolic x A\n", "case:2: unknown statement symbolic"},
        {"  vocabulary vocabulary.fcs\n", "case:1: an indented line continues no statement"},
    };
    for (const auto& c : kCases)
    {
        CatalogFamily family;
        std::string error;
        // a.rules is supplied as an empty text, so the rows that name it fail for the mistake
        // under test and not for an unreadable file.
        EXPECT_FALSE(Load(family, c.family, Files({{"a.rules", ""}}), &error)) << c.family;
        EXPECT_EQ(error, c.error) << c.family;
    }

    struct VocabularyCase
    {
        const char* vocabulary;
        const char* error;
    };
    const VocabularyCase kVocabularies[] = {
        {"", "vocabulary.fcs:1: the vocabulary declares no attribute"},
        {"symbolic a X\nsymbolic a Y\n", "vocabulary.fcs:2: attribute a declared twice"},
        {"symbolic a X X\n", "vocabulary.fcs:1: a value of a listed twice"},
        {"symbolic a !X\n", "vocabulary.fcs:1: the vocabulary holds plain words only, not !X"},
        {"numeric n 1\n", "vocabulary.fcs:1: numeric: expected a name, a lower and an upper bound"},
        {"rule 3 L : a X\n", "vocabulary.fcs:1: the vocabulary holds plain words only, not :"},
        {"label L\n", "vocabulary.fcs:1: the vocabulary declares attributes only"},
    };
    for (const auto& c : kVocabularies)
    {
        CatalogFamily family;
        std::string error;
        EXPECT_FALSE(Load(family, "vocabulary vocabulary.fcs\n", {{"vocabulary.fcs", c.vocabulary}}, &error))
            << c.vocabulary;
        EXPECT_EQ(error, c.error) << c.vocabulary;
    }
}

// The choices multiply: the dash stands for nothing chosen, so the first gives three outcomes and
// the second two, six in all. A plus installs modules together. The names, engine included, are
// put in byte order and joined with $, so Zeta with Tray1+Tray2 becomes Engine$Tray1$Tray2$Zeta,
// while Alpha comes before the engine.
TEST(CatalogFamily, ConfigurationsAreEveryChoiceSortedAndJoined)
{
    CatalogFamily family;
    ASSERT_TRUE(Load(family,
                     "vocabulary vocabulary.fcs\n"
                     "engine Engine\n"
                     "choose - Zeta Alpha\n"
                     "choose Tray1 Tray1+Tray2\n",
                     Files()))
        << family.error();
    EXPECT_EQ(family.configurations(),
              (std::vector<std::string>{"Alpha$Engine$Tray1", "Alpha$Engine$Tray1$Tray2", "Engine$Tray1",
                                        "Engine$Tray1$Tray2", "Engine$Tray1$Tray2$Zeta", "Engine$Tray1$Zeta"}));
}

TEST(CatalogFamily, NamedCatalogsAreTheVocabularyAndTheirFilesWithPlaceholdersFilled)
{
    const auto files = Files({
        {"stack.rules", "label SC_STACK\nrule 3 SC_STACK : output_location {TRAY} ; plexity DUPLEX\n"},
        {"more.rules", "label SC_MORE\nrule 3 SC_MORE : fold HALF ; output_location {TRAY}\n"},
        {"@shared.rules", "rule 3 DG_SHARED : fold HALF ; staple ONE\n"},
    });
    const auto sources = Generate(
        "vocabulary vocabulary.fcs\n"
        "catalog StackerTop stack.rules more.rules TRAY=Top\n"
        "catalog StackerSide stack.rules TRAY=Side\n"
        "catalog GENERAL @shared.rules\n",
        files);
    ASSERT_EQ(sources.size(), 3u);

    auto top = FromSource(sources.at("StackerTop"));
    ASSERT_TRUE(top);
    EXPECT_EQ(Labels(top), (std::vector<std::string>{"SC_STACK", "SC_MORE"}));
    // Rules come in order of their attributes and values, not in file order: the SC_MORE rule is
    // first because fold sorts before output_location, though stack.rules is named first. The
    // labels above keep the file order.
    EXPECT_EQ(AllRules(top), (std::vector<std::string>{"SC_MORE: fold{HALF} output_location{Top}",
                                                       "SC_STACK: output_location{Top} plexity{DUPLEX}"}));
    EXPECT_EQ(Marks(top, "staple"), "NONE ONE TWO");
    auto side = FromSource(sources.at("StackerSide"));
    ASSERT_TRUE(side);
    EXPECT_EQ(AllRules(side), (std::vector<std::string>{"SC_STACK: output_location{Side} plexity{DUPLEX}"}));
    EXPECT_EQ(AllRules(FromSource(sources.at("GENERAL"))),
              (std::vector<std::string>{"DG_SHARED: fold{HALF} staple{ONE}"}));

    CatalogFamily family;
    std::vector<CatalogFamily::Source> out;
    ASSERT_TRUE(Load(family, "vocabulary vocabulary.fcs\ncatalog A stack.rules\n", files));
    EXPECT_FALSE(family.TryGenerate(out));
    EXPECT_EQ(family.error(), "case:2: catalog A: stack.rules needs a value for {TRAY}");
}

// Two independent choices give four configurations. An offer without a colon holds in all of them,
// one with a colon where the named module is installed. Other is in no offer and so is unavailable
// throughout, while plexity is not named at all, which leaves its values available.
const char kFamily[] =
    "vocabulary vocabulary.fcs\n"
    "engine E\n"
    "choose - Stapler\n"
    "choose - Folder\n"
    "offer output_location Error\n"
    "offer output_location Top Side : Stapler\n"
    "offer staple NONE\n"
    "offer staple ONE TWO : Stapler\n"
    "offer fold NONE\n"
    "offer fold HALF : Folder\n"
    "unsupported staple ONE TWO : Error Other\n"
    "unsupported staple TWO : Side\n"
    "unsupported fold HALF : Error Top\n";

TEST(CatalogFamily, ConfigurationCatalogsFollowTheAvailabilityTable)
{
    const auto sources = Generate(kFamily);
    ASSERT_EQ(sources.size(), 4u);
    struct Case
    {
        const char* key;
        const char* outputs;
        const char* staples;
        const char* folds;
        std::vector<std::string> labels;  // in the order rules first use them
        std::vector<std::string> rules;
    };
    // A value that no offer covers goes into an unavailable rule for its attribute; an offered one
    // gets an unsupported rule, limited to the refusing trays offered there. With the stapler, TWO
    // is refused by Error and Other from one line and by Side from another. Other is not offered,
    // so Error and Side remain, while ONE keeps only Error: the sets differ, hence two staple
    // rules.
    const Case kCases[] = {
        // Nothing installed: staples and folds offer NONE alone; no tray is left to refuse them.
        {"E",
         "!Top !Side Error !Other",
         "NONE !ONE !TWO",
         "NONE !HALF",
         {"SC_UNAVAILABLE_FOLD", "SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNAVAILABLE_STAPLE"},
         {"SC_UNAVAILABLE_FOLD: fold{HALF}", "SC_UNAVAILABLE_OUTPUT_LOCATION: output_location{Other,Side,Top}",
          "SC_UNAVAILABLE_STAPLE: staple{ONE,TWO}"}},
        // Values with the same refusing trays share a rule; "Other" is not offered.
        {"E$Stapler",
         "Top Side Error !Other",
         "NONE ONE TWO",
         "NONE !HALF",
         {"SC_UNAVAILABLE_FOLD", "SC_UNSUPPORTED_STAPLE", "SC_UNAVAILABLE_OUTPUT_LOCATION"},
         {"SC_UNAVAILABLE_FOLD: fold{HALF}", "SC_UNSUPPORTED_STAPLE: output_location{Error} staple{ONE}",
          "SC_UNSUPPORTED_STAPLE: output_location{Error,Side} staple{TWO}",
          "SC_UNAVAILABLE_OUTPUT_LOCATION: output_location{Other}"}},
        // A refusing tray the configuration lacks ("Top") drops out of the rule.
        {"E$Folder",
         "!Top !Side Error !Other",
         "NONE !ONE !TWO",
         "NONE HALF",
         {"SC_UNSUPPORTED_FOLD", "SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNAVAILABLE_STAPLE"},
         {"SC_UNSUPPORTED_FOLD: fold{HALF} output_location{Error}",
          "SC_UNAVAILABLE_OUTPUT_LOCATION: output_location{Other,Side,Top}", "SC_UNAVAILABLE_STAPLE: staple{ONE,TWO}"}},
        {"E$Folder$Stapler",
         "Top Side Error !Other",
         "NONE ONE TWO",
         "NONE HALF",
         {"SC_UNSUPPORTED_FOLD", "SC_UNSUPPORTED_STAPLE", "SC_UNAVAILABLE_OUTPUT_LOCATION"},
         {"SC_UNSUPPORTED_FOLD: fold{HALF} output_location{Error,Top}",
          "SC_UNSUPPORTED_STAPLE: output_location{Error} staple{ONE}",
          "SC_UNSUPPORTED_STAPLE: output_location{Error,Side} staple{TWO}",
          "SC_UNAVAILABLE_OUTPUT_LOCATION: output_location{Other}"}},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.key);
        std::string error;
        auto detector = FromSource(sources.at(c.key), &error);
        ASSERT_TRUE(detector) << error;
        EXPECT_EQ(Marks(detector, "output_location"), c.outputs);
        EXPECT_EQ(Marks(detector, "staple"), c.staples);
        EXPECT_EQ(Marks(detector, "fold"), c.folds);
        EXPECT_EQ(Marks(detector, "plexity"), "SIMPLEX DUPLEX") << "an attribute the table does not name";
        EXPECT_EQ(Labels(detector), c.labels);
        EXPECT_EQ(AllRules(detector), c.rules);
    }
}

// Runs args[0], a path that is not searched for in PATH. Returns the exit status, 127 when the
// program could not be started, or -1 when a signal ended it, so neither can pass for the 0, 1 and
// 2 the tests expect.
int RunTool(const std::vector<std::string>& args)
{
    pid_t pid = fork();
    if (pid == 0)
    {
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, which exit would run and flush a second time.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Binary mode keeps the bytes as they are for the size and equality checks. A file that cannot be
// opened gives an empty string, so a missing output shows up as a failed search in the caller.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CatalogGenerator, WritesEveryCatalogAndTheKeyTable)
{
    TempFolder folder;
    // The family and the shared rules lie in separate folders: vocabulary.fcs is found beside the
    // family file, @general.rules in the shared folder given as the second argument.
    const std::string family = folder.path() + "/family/Test.family";
    const std::string shared = folder.path() + "/shared";
    const std::string out = folder.path() + "/out";
    ASSERT_EQ(mkdir((folder.path() + "/family").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    // The temporary streams close at the end of their statements, so the files are complete before
    // the tool starts.
    std::ofstream(folder.path() + "/family/vocabulary.fcs") << kVocabulary;
    std::ofstream(shared + "/general.rules") << "rule 3 DG : staple ONE\n";
    std::ofstream(family) << kFamily << "catalog DRIVER_GENERAL @general.rules\n";

    ASSERT_EQ(RunTool({CATALOG_GENERATOR, family, shared, out, "TestCatalogs"}), 0);
    // Keys in byte order: "DRIVER_GENERAL" < "E" < "E$Folder" < ...
    const std::string table = Read(out + "/TestCatalogs.cpp");
    // The number in a blob's name is the place of its key, so catalog-1 belongs to E. Four
    // configurations and one named catalog make five, numbered 0 to 4.
    const size_t general = table.find("{\"DRIVER_GENERAL\", TestCatalogs_catalog_0, ");
    const size_t engine = table.find("{\"E\", TestCatalogs_catalog_1, ");
    ASSERT_NE(general, std::string::npos) << table;
    ASSERT_NE(engine, std::string::npos) << table;
    EXPECT_NE(table.find("kCatalogCount = 5;"), std::string::npos) << table;
    EXPECT_NE(Read(out + "/TestCatalogs.S").find(out + "/catalog-4.fcat"), std::string::npos);
    EXPECT_NE(Read(out + "/TestCatalogs.h").find("namespace TestCatalogs"), std::string::npos);

    // Each blob is the compiled generated source, and the table gives its length.
    const std::string bytes = Read(out + "/catalog-1.fcat");
    EXPECT_NE(table.find("TestCatalogs_catalog_1, " + std::to_string(bytes.size()) + "}"), std::string::npos);
    std::string compiled;
    std::string error;
    // Compiles the source the tool left behind once more, under the same key. Equal bytes tie the
    // readable copy to the blob and require compiling to be repeatable.
    ASSERT_TRUE(TryCompileCatalogSource(Read(out + "/sources/E.fcs"), "E", compiled, error)) << error;
    EXPECT_EQ(bytes, compiled);

    // The configuration table beside it, named after the family file: one bit
    // per module beside the engine, in byte order, and every configuration.
    const std::string header = Read(out + "/TestConfigurations.h");
    // Folder gets bit 0 although the family chooses Stapler first, because byte order decides.
    EXPECT_NE(header.find("namespace TestModules {\n\nconstexpr uint32_t Folder = 1u << 0;\n"
                          "constexpr uint32_t Stapler = 1u << 1;\n\n}"),
              std::string::npos)
        << header;
    EXPECT_NE(header.find("extern const FamilyConfiguration TestConfigurations[4];"), std::string::npos) << header;
    // Four rows and not five, since DRIVER_GENERAL is a catalog but no configuration. With both
    // modules installed the value is 1 | 2 = 3, written with the constants' names.
    EXPECT_NE(Read(out + "/TestConfigurations.cpp")
                  .find("const FamilyConfiguration TestConfigurations[4] = {\n"
                        "    {\"E\",\n     0},\n"
                        "    {\"E$Folder\",\n     Folder},\n"
                        "    {\"E$Folder$Stapler\",\n     Folder | Stapler},\n"
                        "    {\"E$Stapler\",\n     Stapler},\n};"),
              std::string::npos)
        << Read(out + "/TestConfigurations.cpp");
    EXPECT_NE(table.find("void ListCatalogs(const CatalogStore& store)"), std::string::npos) << table;

    // A module name that cannot name a constant is refused.
    const std::string other = folder.path() + "/family/Other.family";
    // Stapler2 is accepted and Stapler.2 refused, so the dot and not the digit rules a name out.
    // Without append mode, the second stream replaces the first text.
    std::ofstream(other) << "vocabulary vocabulary.fcs\nengine E\nchoose - Stapler2\n";
    EXPECT_EQ(RunTool({CATALOG_GENERATOR, other, shared, out, "OtherCatalogs"}), 0);
    std::ofstream(other) << "vocabulary vocabulary.fcs\nengine E\nchoose - Stapler.2\n";
    EXPECT_EQ(RunTool({CATALOG_GENERATOR, other, shared, out, "OtherCatalogs"}), 1);

    // One bad line added to the family that worked before turns status 0 into 1. Status 2 is for
    // the command line: a table name that is not an identifier, or too few arguments. The run with
    // the bad name still has the bad family yet gives 2, so the name takes precedence.
    std::ofstream(family, std::ios::app) << "offer staple THREE\n";
    EXPECT_EQ(RunTool({CATALOG_GENERATOR, family, shared, out, "TestCatalogs"}), 1);
    EXPECT_EQ(RunTool({CATALOG_GENERATOR, family, shared, out, "not an identifier"}), 2);
    EXPECT_EQ(RunTool({CATALOG_GENERATOR, family, shared}), 2);
}

}  // namespace

namespace
{

// A family with an input tray of its own, a condition on a tray and a label walk.
const char kFedVocabulary[] =
    "symbolic output_location Top Stack Bin Other\n"
    "symbolic input_location Main Feeder\n"
    "symbolic punch NONE TWO CUSTOM\n"
    "symbolic staple NONE ONE\n";

// requires asks for at least one of the listed modules, and excludes keeps modules from appearing
// together. unless lifts a refusal where the named module is installed. unsupported_input lists
// input trays instead of output trays, and label_walk sets the tray order that decides how labels
// are numbered.
const char kFedFamily[] =
    "vocabulary vocabulary.fcs\n"
    "engine E\n"
    "choose - Stapler\n"
    "choose - Stacker\n"
    "choose - Binder\n"
    "choose - Puncher\n"
    "requires E : Stapler Stacker\n"  // one of the two is always there
    "excludes Binder : Puncher\n"
    "offer output_location Top : Stapler\n"
    "offer output_location Stack : Stacker\n"
    "offer output_location Bin : Binder\n"
    "offer input_location Main\n"
    "offer input_location Feeder : Binder\n"
    "offer punch NONE TWO\n"
    "offer punch CUSTOM : Puncher\n"
    "offer staple NONE\n"
    "offer staple ONE : Stapler\n"
    "unsupported staple ONE : Stack Bin\n"
    "unsupported punch TWO : Stack Bin unless Puncher\n"
    "unsupported_input output_location Stack : Feeder\n"
    "unsupported_input punch TWO : Feeder unless Stapler\n"
    "label_walk Stack Bin Top\n";

std::map<std::string, std::string> FedFiles()
{
    return {{"vocabulary.fcs", kFedVocabulary}};
}

// Four yes-or-no choices would give 16 combinations. Four have neither Stapler nor Stacker and
// fall to requires; of the other 12, three hold both Binder and Puncher and fall to excludes,
// which leaves nine.
TEST(CatalogFamily, RequirementsLeaveOutCombinations)
{
    CatalogFamily family;
    std::string error;
    ASSERT_TRUE(Load(family, kFedFamily, FedFiles(), &error)) << error;
    EXPECT_EQ(family.configurations(),
              (std::vector<std::string>{"Binder$E$Stacker", "Binder$E$Stacker$Stapler", "Binder$E$Stapler",
                                        "E$Puncher$Stacker", "E$Puncher$Stacker$Stapler", "E$Puncher$Stapler",
                                        "E$Stacker", "E$Stacker$Stapler", "E$Stapler"}));
}

// Bit i of a row stands for the i-th module beside the engine in byte order,
// whatever order the choices name them in.
TEST(CatalogFamily, ConfigurationRowsCarryTheirModulesAsBits)
{
    CatalogFamily family;
    std::string error;
    ASSERT_TRUE(Load(family, kFedFamily, FedFiles(), &error)) << error;
    EXPECT_EQ(family.optionalModules(), (std::vector<std::string>{"Binder", "Puncher", "Stacker", "Stapler"}));
    std::vector<CatalogFamily::ConfigurationRow> rows;
    ASSERT_TRUE(family.TryConfigurationRows(rows)) << family.error();
    std::vector<std::pair<std::string, uint32_t>> got;
    for (const auto& row : rows)
        got.emplace_back(row.identifier, row.modules);
    // Binder is 1, Puncher 2, Stacker 4 and Stapler 8, so E$Puncher$Stacker$Stapler is 2 + 4 + 8 =
    // 0xe. The engine adds nothing.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, uint32_t>>{{"Binder$E$Stacker", 0x5},
                                                                  {"Binder$E$Stacker$Stapler", 0xd},
                                                                  {"Binder$E$Stapler", 0x9},
                                                                  {"E$Puncher$Stacker", 0x6},
                                                                  {"E$Puncher$Stacker$Stapler", 0xe},
                                                                  {"E$Puncher$Stapler", 0xa},
                                                                  {"E$Stacker", 0x4},
                                                                  {"E$Stacker$Stapler", 0xc},
                                                                  {"E$Stapler", 0x8}}));

    // More modules than bits: refused, rows untouched.
    std::string many = "vocabulary vocabulary.fcs\nengine E\nchoose -";
    // M100 to M132 are 33 alternatives of a single choice, so a configuration holds just one of
    // them. The limit counts the distinct modules of the family, since each needs a bit of its
    // own. Loading still succeeds; only the request for rows is refused.
    for (int i = 0; i < 33; ++i)
        many += " M" + std::to_string(100 + i);
    CatalogFamily wide;
    ASSERT_TRUE(Load(wide, many, Files(), &error)) << error;
    EXPECT_EQ(wide.optionalModules().size(), 33u);
    EXPECT_FALSE(wide.TryConfigurationRows(rows));
    EXPECT_EQ(wide.error(), "case:1: more than 32 modules beside the engine: 33");
    EXPECT_EQ(rows.size(), 9u);
}

TEST(CatalogFamily, ConditionsInputTraysAndTheLabelWalk)
{
    const auto sources = Generate(kFedFamily, FedFiles());
    struct Case
    {
        const char* key;
        std::vector<std::string> labels;  // as the walk lists them
        std::vector<std::string> rules;
    };
    // Trace for Binder$E$Stapler: the trays offered are Top and Bin, so the refusal of punch TWO
    // at Stack and Bin shrinks to Bin. Its refusal from Feeder is lifted by the stapler, and that
    // of Stack from Feeder vanishes because Stack is not offered. Output and input refusals of one
    // value stay separate rules but share a label, as Binder$E$Stacker shows.
    const Case kCases[] = {
        // Punching two holes reaches the stacker only with the puncher. The
        // walk meets the stacker's tray first and "TWO" before "CUSTOM", so the
        // unsupported punch label comes before the unavailable one.
        {"E$Stacker$Stapler",
         {"SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNAVAILABLE_INPUT_LOCATION", "SC_UNSUPPORTED_PUNCH",
          "SC_UNAVAILABLE_PUNCH", "SC_UNSUPPORTED_STAPLE"},
         {"SC_UNAVAILABLE_INPUT_LOCATION: input_location{Feeder}",
          "SC_UNAVAILABLE_OUTPUT_LOCATION: output_location{Bin,Other}",
          "SC_UNSUPPORTED_PUNCH: output_location{Stack} punch{TWO}",
          "SC_UNSUPPORTED_STAPLE: output_location{Stack} staple{ONE}", "SC_UNAVAILABLE_PUNCH: punch{CUSTOM}"}},
        {"E$Puncher$Stacker$Stapler",
         {"SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNAVAILABLE_INPUT_LOCATION", "SC_UNSUPPORTED_STAPLE"},
         {"SC_UNAVAILABLE_INPUT_LOCATION: input_location{Feeder}",
          "SC_UNAVAILABLE_OUTPUT_LOCATION: output_location{Bin,Other}",
          "SC_UNSUPPORTED_STAPLE: output_location{Stack} staple{ONE}"}},
        // Sheets from the binder's feeder reach no stacker, and without the
        // stapler take no two-hole punching; the walk's input pass names them last.
        {"Binder$E$Stacker",
         {"SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNSUPPORTED_PUNCH", "SC_UNAVAILABLE_PUNCH", "SC_UNAVAILABLE_STAPLE",
          "SC_UNSUPPORTED_OUTPUT_LOCATION"},
         {"SC_UNSUPPORTED_OUTPUT_LOCATION: input_location{Feeder} output_location{Stack}",
          "SC_UNSUPPORTED_PUNCH: input_location{Feeder} punch{TWO}",
          "SC_UNSUPPORTED_PUNCH: output_location{Bin,Stack} punch{TWO}",
          "SC_UNAVAILABLE_OUTPUT_LOCATION: output_location{Other,Top}", "SC_UNAVAILABLE_PUNCH: punch{CUSTOM}",
          "SC_UNAVAILABLE_STAPLE: staple{ONE}"}},
        {"Binder$E$Stapler",
         {"SC_UNAVAILABLE_OUTPUT_LOCATION", "SC_UNSUPPORTED_PUNCH", "SC_UNAVAILABLE_PUNCH", "SC_UNSUPPORTED_STAPLE"},
         {"SC_UNSUPPORTED_PUNCH: output_location{Bin} punch{TWO}",
          "SC_UNSUPPORTED_STAPLE: output_location{Bin} staple{ONE}",
          "SC_UNAVAILABLE_OUTPUT_LOCATION: output_location{Other,Stack}", "SC_UNAVAILABLE_PUNCH: punch{CUSTOM}"}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.key);
        std::string error;
        auto detector = FromSource(sources.at(c.key), &error);
        ASSERT_TRUE(detector) << error;
        EXPECT_EQ(Labels(detector), c.labels);
        EXPECT_EQ(AllRules(detector), c.rules);
    }
}

TEST(CatalogFamily, RefusesMistakesInConditionsAndTheWalk)
{
    struct Case
    {
        const char* line;
        const char* error;
    };
    const Case kCases[] = {
        {"requires Binder\n", "case:2: requires: expected a module, \":\" and modules"},
        {"excludes Binder : Puncher : Stapler\n", "case:2: excludes: expected a module, \":\" and modules"},
        {"unsupported punch TWO : unless Puncher\n",
         "case:2: unsupported: expected trays before and modules after \"unless\""},
        {"unsupported punch TWO : Stack unless\n",
         "case:2: unsupported: expected trays before and modules after \"unless\""},
        {"unsupported punch TWO unless Puncher : Stack\n",
         "case:2: unsupported: expected an attribute, its values, \":\" and trays"},
        {"unsupported punch TWO : Main unless Puncher\n", "case:2: output_location has no value Main"},
        {"unsupported_input punch TWO : Stack\n", "case:2: input_location has no value Stack"},
        {"unsupported_input punch TWO :\n",
         "case:2: unsupported_input: expected an attribute, its values, \":\" and input trays"},
        {"engine E\nchoose - Puncher\nunsupported punch TWO : Stack unless Folder\n",
         "case:4: unsupported names Folder, which no configuration holds"},
        {"label_walk\n", "case:2: label_walk: expected trays, once"},
        {"label_walk Top\nlabel_walk Stack\n", "case:3: label_walk: expected trays, once"},
        {"label_walk Main\n", "case:2: output_location has no value Main"},
    };
    for (const Case& c : kCases)
    {
        CatalogFamily family;
        std::string error;
        EXPECT_FALSE(Load(family, std::string("vocabulary vocabulary.fcs\n") + c.line, FedFiles(), &error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

}  // namespace
