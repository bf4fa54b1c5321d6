/*
 * Feeds catalog sources to the compiler and checks the refusals, the rules and the bytes that come
 * out. Most tests stay in this process: FromSource gives a detector or an error text, and AllRules
 * or RulesHolding then shows what the detector holds. The tests of the sizes statement compare the
 * expanded rules word for word, then check them against a plain inside-or-outside test over a grid
 * of sheets. The last test starts the compiler executable through RunTool, which returns its exit
 * status and what it wrote to stderr. That test works in a temporary folder of its own and clears
 * it at the end.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "FcatTestSupport.h"

using namespace fcattest;

namespace
{

TEST(CatalogSource, RefusesMistakesWithTheirLine)
{
    // Each source must fail with exactly this text, so rewording a message in the compiler means
    // changing it here too. The number after "case:" is the line of the statement at fault,
    // counted from 1.
    struct Case
    {
        const char* source;
        const char* error;
    };
    // Some cases turn on a limit. 99999999999 does not fit a 32-bit int and is refused like a
    // missing bound. In the last case "..0" and "1.." are each valid, but together they leave no
    // width outside, so no rule on the width could ever hold.
    const Case kCases[] = {
        {"symbolic a X\nsymbolic a Y\n", "case:2: attribute a declared twice"},
        {"symbolic a X X\n", "case:1: value X listed twice"},
        {"numeric n 5 1\n", "case:1: lower bound above upper bound"},
        {"numeric n 1\n", "case:1: numeric: expected a name, a lower and an upper bound"},
        {"numeric n 1 99999999999\n", "case:1: numeric: expected a name, a lower and an upper bound"},
        {"symbolic a X\nrule 3 L : b X\n", "case:2: undeclared attribute b"},
        {"symbolic a X\nrule 3 L : a Y\n", "case:2: attribute a has no value Y"},
        {"symbolic a X\nrule 4 L : a X\n", "case:2: rule: expected the type 1, 2 or 3, a label and \":\""},
        {"symbolic a X\nrule 3 L a X\n", "case:2: rule: \":\" expected after the label"},
        {"symbolic a X\nrule 3 L :\n", "case:2: rule without conditions"},
        {"symbolic a X\nrule 3 L : a\n", "case:2: condition on a holds no value"},
        {"numeric n 1 9\nrule 3 L : n 5..4\n", "case:2: invalid range 5..4"},
        {"numeric n 1 9\nrule 3 L : n ..\n", "case:2: invalid range .."},
        {"symbolic a X Y\nrule 3 L : a X\nrule 3 M : a X\n", "case:3: the rule of line 2 has the same conditions"},
        {"symbolic a | X\n", "case:1: \"|\" is not allowed as a name"},
        {"symbolic a \"X\n", "case:1: unterminated quoted text"},
        {"  symbolic a X\n", "case:1: an indented line continues no statement"},
        {"attribute a X\n", "case:1: unknown statement attribute"},
        {"label A A\n", "case:1: label A declared twice"},
        {"label A\n", "case:1: label A needs at least one rule in the catalog"},
        {"numeric media_width 1 9\nnumeric media_height 1 9\nsymbolic a X\nsizes 3 L : a X\n",
         "case:4: sizes: no size listed"},
        {"numeric media_width 1 9\nnumeric media_height 1 9\nsymbolic a X\nsizes 3 L : a X size 5\n",
         "case:4: sizes: expected \"size WIDTH HEIGHT\" with a range or a number each"},
        {"numeric media_width 1 9\nnumeric media_height 1 9\nsymbolic a X\nsizes 3 L : a X size 5 6..4\n",
         "case:4: sizes: expected \"size WIDTH HEIGHT\" with a range or a number each"},
        {"numeric media_width 1 9\nnumeric media_height 1 9\nsymbolic a X\nsizes 3 L : a Y size 5 6\n",
         "case:4: attribute a has no value Y"},
        {"numeric media_width 1 9\nsymbolic a X\nsizes 3 L : a X size 5 6\n",
         "case:3: sizes: media_height is not a numeric attribute"},
        {"numeric media_width 1 9\nnumeric media_height 1 9\nsymbolic a X\nsizes 3 L : a X size .. 6\n",
         "case:4: sizes: expected \"size WIDTH HEIGHT\" with a range or a number each"},
        {"numeric media_width 1 9\nnumeric media_height 1 9\nsymbolic a X\nsizes 3 L : a X size ..0 6 size 1.. 7\n",
         "case:4: sizes: a size covers every media_width"},
    };
    for (const auto& c : kCases)
    {
        std::string error;
        // EXPECT rather than ASSERT, so one wrong case does not hide the ones after it; the source
        // is printed to tell which one failed.
        EXPECT_FALSE(FromSource(c.source, &error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}

// Open ends run to the limits of int, not to the declared bounds: with n declared 1..9, "..3 7
// 9.." is read as -2147483648..3, 7..7 and 9..2147483647.
TEST(CatalogSource, ReadsRangesQuotesAndContinuations)
{
    std::string error;
    // Quotes make "!" and ";" part of a name, while the unquoted "!gone" declares the value gone
    // as not available. Rules then name it without the mark. The indented line continues the rule
    // above it, so "semi;colon" becomes its second value.
    auto detector = FromSource(
        "numeric n 1 9   # bounds\n"
        "symbolic \"odd name\" \"!not a mark\" !gone \"semi;colon\"\n"
        "rule 2 L : n ..3 7 9.. ; \"odd name\" \"!not a mark\"\n"
        "   \"semi;colon\"\n"
        "rule 1 M : \"odd name\" gone\n",
        &error);
    ASSERT_TRUE(detector) << error;
    EXPECT_EQ(AllRules(detector), (std::vector<std::string>{"L: n{-2147483648..3,7..7,9..2147483647} "
                                                            "odd name{!not a mark,semi;colon}",
                                                            "M: odd name{gone}"}));
    auto odd = detector->getNamedAttribute("odd name")->toSymbolicAtrribute();
    // Starts as true so that the first getSymbol must really write false; the second call must
    // then turn it back to true. Values are indexed in the order of their declaration.
    bool available = true;
    EXPECT_EQ(odd->getSymbol(1, available), "gone");
    EXPECT_FALSE(available);
    EXPECT_EQ(odd->getSymbol(0, available), "!not a mark");
    EXPECT_TRUE(available);
}

// The sizes statement needs media_width and media_height as numeric attributes; is_tab serves as
// the context condition.
const char kSizeVocabulary[] =
    "numeric media_width 1 10000\n"
    "numeric media_height 1 10000\n"
    "symbolic is_tab TRUE FALSE\n";

// A list of allowed sizes becomes one rule per kept split of the sizes into
// a width part and a height part, each stored as the ranges outside its part.
TEST(CatalogSource, SizesExpandIntoTheRulesOfEverySplit)
{
    // Two sizes have four splits. With both in the width part, 2100..2230 and 2159..2289 overlap
    // and join to 2100..2289, which gives the last rule. A sheet of 2120 x 2794 lies in neither
    // size: its width is outside 2159..2289 and its height is not 2970, so the third rule holds
    // for it.
    std::string error;
    auto tabs = FromSource(std::string(kSizeVocabulary) +
                               "sizes 3 TAB : is_tab TRUE\n"
                               "  size 2100..2230 2970   # A4 with a tab\n"
                               "  size 2159..2289 2794\n",
                           &error);
    ASSERT_TRUE(tabs) << error;
    EXPECT_EQ(AllRules(tabs),
              (std::vector<std::string>{// clang-format off
                "TAB: is_tab{TRUE} media_height{-2147483648..2793,2795..2969,2971..2147483647}",
                "TAB: is_tab{TRUE} media_height{-2147483648..2793,2795..2147483647} "
                "media_width{-2147483648..2099,2231..2147483647}",
                "TAB: is_tab{TRUE} media_height{-2147483648..2969,2971..2147483647} "
                "media_width{-2147483648..2158,2290..2147483647}",
                "TAB: is_tab{TRUE} media_width{-2147483648..2099,2290..2147483647}"}));
                                        // clang-format on

    // Ranges of both sides, and a context of no condition but the tray.
    auto binder =
        FromSource(std::string(kSizeVocabulary) +
                       "symbolic output_location Bin Other\n"
                       "sizes 3 PB : output_location Bin size 1820..2286 2570..3200 size 2570..3302 3640..4877\n",
                   &error);
    // The widths 2287..2569 lie between the two sizes and belong to neither, so they stay a range
    // of their own in the last rule; the heights 3201..3639 do the same in the first.
    ASSERT_TRUE(binder) << error;
    EXPECT_EQ(AllRules(binder),
              (std::vector<std::string>{
                  "PB: media_height{-2147483648..2569,3201..3639,4878..2147483647} output_location{Bin}",
                  "PB: media_height{-2147483648..2569,3201..2147483647} "
                  "media_width{-2147483648..2569,3303..2147483647} output_location{Bin}",
                  "PB: media_height{-2147483648..3639,4878..2147483647} "
                  "media_width{-2147483648..1819,2287..2147483647} output_location{Bin}",
                  "PB: media_width{-2147483648..1819,2287..2569,3303..2147483647} output_location{Bin}"}));
}

// Whatever the sizes, the rules hold exactly where the context holds and the
// sheet lies in none of them; splits implied by others are left out.
TEST(CatalogSource, SizesHoldExactlyOutsideEverySize)
{
    struct Case
    {
        const char* sizes;
        // Number of rules left once the implied splits are dropped; n sizes give at most 2 to the
        // power n.
        size_t rules;
    };
    // In the fourth case both sizes have height 5, so a mixed split asks for a height other than 5
    // plus a width condition, which the all-height rule already implies: 2 rules remain of 4. In
    // the last case height 2 lies within 1..3, so putting the first size in the height part and
    // the third in the width part adds nothing, which drops 2 of 8.
    const Case kCases[] = {
        {"size 3 4", 2},
        {"size 3 4 size 5 6", 4},
        {"size 2..4 5 size 3..6 7", 4},     // overlapping widths
        {"size 2..4 5 size 5..6 5", 2},     // touching widths, one height
        {"size 2 2 size 2 3 size 2 4", 2},  // one width: the height part is all that varies
        {"size 1..3 1..3 size 5 5 size 7..8 2", 6},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.sizes);
        std::string error;
        auto detector = FromSource(std::string(kSizeVocabulary) + "sizes 3 S : is_tab TRUE " + c.sizes + "\n", &error);
        ASSERT_TRUE(detector) << error;
        EXPECT_EQ(AllRules(detector).size(), c.rules);
        // The boxes of the case, read back from its text.
        std::vector<std::vector<int>> boxes;
        std::istringstream in(c.sizes);
        std::string word, width, height;
        while (in >> word >> width >> height)
        {
            // A single number becomes a range with equal ends: "5" gives {5, 5} and "2..4" gives
            // {2, 4}. Both ends must be written in the cases above, as stoi throws on an empty
            // text.
            auto range = [](const std::string& text) {
                const size_t dots = text.find("..");
                return dots == std::string::npos
                           ? std::vector<int>{std::stoi(text), std::stoi(text)}
                           : std::vector<int>{std::stoi(text.substr(0, dots)), std::stoi(text.substr(dots + 2))};
            };
            // A box holds lowest width, highest width, lowest height, highest height, in that
            // order; the check below relies on it.
            std::vector<int> box = range(width);
            const std::vector<int> h = range(height);
            box.insert(box.end(), h.begin(), h.end());
            boxes.push_back(box);
        }
        // 0 to 9 reaches past every size of the cases on both sides, so each edge is tried from
        // within and from without.
        for (int w = 0; w <= 9; ++w)
            for (int h = 0; h <= 9; ++h)
                for (const char* tab : {"TRUE", "FALSE"})
                {
                    auto settings = std::make_shared<MapSettings>();
                    settings->numeric = {{"media_width", w}, {"media_height", h}};
                    settings->symbolic = {{"is_tab", tab}};
                    bool inside = false;
                    for (const auto& b : boxes)
                        inside = inside || (b[0] <= w && w <= b[1] && b[2] <= h && h <= b[3]);
                    // With is_tab FALSE the context fails, so no rule may hold, wherever the sheet
                    // lies.
                    const bool want = !inside && std::string(tab) == "TRUE";
                    EXPECT_EQ(!RulesHolding(detector, settings).empty(), want) << w << " x " << h << " " << tab;
                }
    }
}

// Runs the program args[0] with the given arguments and waits for it. The result is its exit
// status, or -1 if the temporary file can't be made or the child did not exit normally; errors is
// replaced by its stderr text.
int RunTool(const std::vector<std::string>& args, std::string& errors)
{
    // A writable array, because mkstemp puts the real name in place of the X's.
    char path[] = "/tmp/fcat-compiler-stderr-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0)
    {
        // A file takes stderr instead of a pipe, so the parent can wait first and read later: a
        // long message can't fill a pipe and block the child.
        dup2(fd, 2);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and 127 differs from each status the tests expect.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(fd);
    // Opened anew by name to read from the start; fd shares its offset with the child's stderr and
    // stands after the written text.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    errors = text.str();
    unlink(path);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CatalogCompiler, WritesTheCatalogOrExplainsWhyNot)
{
    char dir[] = "/tmp/fcat-compiler-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string source = std::string(dir) + "/good.fcs";
    const std::string bad = std::string(dir) + "/bad.fcs";
    const std::string output = std::string(dir) + "/good.fcat";
    // The temporary stream is closed at the end of the statement, so the source is on disk before
    // the compiler runs.
    std::ofstream(source) << "symbolic A V1 !V2\nrule 1 L : A V2\n";
    std::ofstream(bad) << "symbolic A V1\nrule 1 L : A V2\n";
    std::string errors;
    EXPECT_EQ(RunTool({CATALOG_COMPILER, source, output}, errors), 0) << errors;
    std::ifstream in(output, std::ios::binary);
    std::stringstream bytes;
    // Names are numbered as they appear: A 1, V1 2, V2 3, L 4 and the empty description 5. The
    // rule's integers therefore name V2 as 3 and L as 4.
    bytes << in.rdbuf();
    // clang-format off
    EXPECT_EQ(bytes.str(), Bytes().s("FCAT 2.1").s("A").s("V1").s("T").s("V2").s("F").s("|").s("|").s("|").s("L")
                               .s("|").s("|").ints({0, 1, 1, 3, -1, 1, 4, 5, -1}).data);
    // clang-format on

    EXPECT_EQ(RunTool({CATALOG_COMPILER, bad, std::string(dir) + "/bad.fcat"}, errors), 1);
    // The executable puts the path of the source where the in-process tests have "case".
    EXPECT_EQ(errors, bad + ":2: attribute A has no value V2\n");
    // A refused source leaves no output file behind.
    EXPECT_NE(access((std::string(dir) + "/bad.fcat").c_str(), F_OK), 0);
    // A source that can't be opened gives status 1, like a mistake in it; a missing argument, as
    // in the next call, gives 2.
    EXPECT_EQ(RunTool({CATALOG_COMPILER, std::string(dir) + "/missing.fcs", output}, errors), 1);
    EXPECT_EQ(RunTool({CATALOG_COMPILER, source}, errors), 2);

    // rmdir removes only an empty folder, so the files go first.
    unlink(source.c_str());
    unlink(bad.c_str());
    unlink(output.c_str());
    rmdir(dir);
}

}  // namespace
