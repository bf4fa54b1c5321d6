// Recorded catalogs merged into a rule store give exactly what reading the
// same catalogs one after the other gives; catalogs that read only after
// others are not recorded.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CatalogRecording.h"
#include "FcatTestSupport.h"

using namespace vek::iface::fcat;
using namespace vek::ctlrsvc::fcat;

using namespace fcattest;

namespace
{

// Catalog bytes of a readable source.
std::string Compiled(const std::string& source)
{
    std::string error;
    auto detector = FromSource(source, &error);
    EXPECT_TRUE(detector) << error;
    return detector ? Serialize(detector) : std::string();
}

// A, V1 available and V2 not; numeric N 0..5; the label L and the description
// D; the rules "A is V2" (type 1, L, D) and "A is V1 or V2 and N in 1..2"
// (type 3, L).
// Ids: A1 V1 2 V2 3 N4 L5 D6 ""7.
std::string WithDescriptions()
{
    // clang-format off
    return CatalogHeader()
        .s("A").s("V1").s("T").s("V2").s("F").s("|").s("|")
        .s("N").ints({0, 5}).s("|")
        .s("L").s("|").s("D").s("|")
        .ints({0, 1, 1, 3, -1, 1, 5, 6})
        .ints({1, 2, 1, 2, 3, -1, 4, 1, 1, 2, 3, 5, 7, -1})
        .data;
    // clang-format on
}

// Everything a rule store shows: attributes with values, availability and
// bounds, labels, descriptions, its rules in walk order, its bytes.
std::string Everything(const std::shared_ptr<TLQ550_IDetector>& detector)
{
    std::string out;
    for (int i = 0; i < detector->numberOfAttributes(); ++i)
    {
        auto attribute = detector->getAttribute(i);
        out += attribute->getName() + ":";
        if (auto symbolic = attribute->toSymbolicAtrribute())
        {
            for (int v = 0; v < symbolic->numberOfSymbols(); ++v)
            {
                bool available = false;
                const std::string& value = symbolic->getSymbol(v, available);
                out += " " + value + (available ? "" : "!");
            }
        }
        else
        {
            auto numeric = attribute->toNumericAtrribute();
            out += " " + std::to_string(numeric->getLowerBound()) + ".." + std::to_string(numeric->getUpperBound());
        }
        out += "\n";
    }
    for (int i = 0; i < detector->numberOfLabels(); ++i)
        out += "label " + detector->getLabel(i) + "\n";
    for (int i = 0; i < detector->numberOfDescriptions(); ++i)
        out += "description " + detector->getDescription(i) + "\n";
    for (const std::string& rule : AllRules(detector))
        out += rule + "\n";
    return out + Serialize(detector, true);
}

// The catalogs merged from recordings, one recording for equal catalogs.
std::shared_ptr<TLQ550_IDetector> Merged(const std::vector<std::string>& catalogs, CatalogRecording::Pool& pool)
{
    std::map<std::string, std::shared_ptr<const CatalogRecording>> made;
    std::vector<std::shared_ptr<const CatalogRecording>> recordings;
    for (const std::string& bytes : catalogs)
    {
        auto& recording = made[bytes];
        if (!recording)
            recording = CatalogRecording::Record(bytes.data(), static_cast<int>(bytes.size()), &pool);
        EXPECT_TRUE(recording);
        if (!recording)
            return {};
        recordings.push_back(recording);
    }
    auto store = std::dynamic_pointer_cast<TLQ550_ADetector>(TLQ550_ICatalog::GetCatalog()->openBuilder());
    if (!CatalogRecording::Merge(recordings, *store))
        return {};
    store->commit();
    return TLQ550_ICatalog::GetCatalog()->getDetector();
}

TEST(CatalogRecording, MergingGivesWhatReadingGives)
{
    const std::string base = Compiled(
        "symbolic staple NONE ONE TWO !MIXED\n"
        "symbolic tray Main Top\n"
        "numeric width 1 10000\n"
        "rule 1 SC_MIXED : staple MIXED\n"
        "rule 2 SC_TOP : staple ONE TWO ; tray Top\n"
        "rule 3 SC_WIDE : staple ONE ; width 3303..\n");
    // New values before known ones, MIXED available here, other bounds, a rule
    // on base's predicate set with another label, one that splits base's edge.
    const std::string module = Compiled(
        "symbolic tray Side Main Top !Main2\n"
        "symbolic staple NONE ONE TWO MIXED FOUR\n"
        "numeric width 100 5000\n"
        "numeric weight 60 300\n"
        "rule 3 SC_TOP_AGAIN : staple ONE TWO ; tray Top\n"
        "rule 3 SC_ONE : staple ONE\n"
        "rule 1 SC_HEAVY : staple FOUR ; weight 200..\n");
    const std::string other = Compiled("symbolic fold NONE HALF\nrule 2 SC_FOLD : fold HALF\n");
    struct Case
    {
        const char* what;
        std::vector<std::string> catalogs;
    };
    const Case kCases[] = {
        {"one catalog", {base}},
        {"a module after the base", {base, module}},
        {"the base after the module", {module, base}},
        {"a catalog again after another", {base, module, base}},
        {"the same catalog twice in a row", {module, module, other}},
        {"descriptions", {WithDescriptions(), base}},
        {"three", {other, base, module, WithDescriptions()}},
    };
    CatalogRecording::Pool pool;
    for (const Case& c : kCases)
    {
        auto read = Load(c.catalogs, 0);
        ASSERT_TRUE(read) << c.what;
        const std::string expected = Everything(read);
        auto merged = Merged(c.catalogs, pool);
        ASSERT_TRUE(merged) << c.what;
        EXPECT_EQ(Everything(merged), expected) << c.what;
        // Without a pool, predicates compare by their contents.
        CatalogRecording::Pool* none = nullptr;
        std::vector<std::shared_ptr<const CatalogRecording>> recordings;
        for (const std::string& bytes : c.catalogs)
            recordings.push_back(CatalogRecording::Record(bytes.data(), static_cast<int>(bytes.size()), none));
        auto store = std::dynamic_pointer_cast<TLQ550_ADetector>(TLQ550_ICatalog::GetCatalog()->openBuilder());
        ASSERT_TRUE(CatalogRecording::Merge(recordings, *store)) << c.what;
        store->commit();
        EXPECT_EQ(Everything(store), expected) << c.what << " (no pool)";
    }
}

// New predicates of a later recording take numbers between those of earlier
// ones; rule stores built before keep their order and their answers.
TEST(CatalogRecording, LaterRecordingsLeaveEarlierStoresAlone)
{
    CatalogRecording::Pool pool;
    const std::string first =
        Compiled("symbolic size A C E\nrule 1 R_A : size A\nrule 1 R_E : size E\nrule 1 R_AC : size A C\n");
    const std::string second =
        Compiled("symbolic size A B C D E\nrule 2 R_B : size B\nrule 2 R_D : size D\nrule 2 R_AB : size A B\n");
    auto early = Merged({first}, pool);
    ASSERT_TRUE(early);
    const std::string before = Everything(early);
    auto both = Merged({first, second}, pool);
    ASSERT_TRUE(both);
    EXPECT_EQ(Everything(early), before);
    EXPECT_EQ(Everything(both), Everything(Load(std::vector<std::string>{first, second}, 0)));
    auto settings = std::make_shared<MapSettings>();
    settings->symbolic["size"] = "A";
    EXPECT_EQ(RulesHolding(early, settings), (std::vector<std::string>{"R_A: size{A}", "R_AC: size{A,C}"}));
}

TEST(CatalogRecording, OnlyACatalogThatReadsWholeOnItsOwnIsRecorded)
{
    // "A" only as a label here: the attribute of an earlier catalog.
    // clang-format off
    const std::string later = CatalogHeader().s("|").s("|").s("A").s("V2").s("L").s("|").s("|")
                                  .ints({0, 1, 1, 2, -1, 1, 3, 4, -1}).data;
    // clang-format on
    std::string error;
    ASSERT_TRUE(Load(std::vector<std::string>{WithDescriptions(), later}, 0, &error)) << error;
    const std::string whole = WithDescriptions();
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case kCases[] = {
        {"an attribute of an earlier catalog", later},
        {"cut short", whole.substr(0, whole.size() - 3)},
        {"bytes after its end", whole + "x"},
        {"another version", Bytes().s("FCAT 2.0").data + whole.substr(9)},
        {"nothing", std::string()},
    };
    for (const Case& c : kCases)
        EXPECT_FALSE(CatalogRecording::Record(c.bytes.data(), static_cast<int>(c.bytes.size()))) << c.what;
    EXPECT_TRUE(CatalogRecording::Record(whole.data(), static_cast<int>(whole.size())));
}

// Reading refuses a catalog that declares an attribute of the other kind: so
// does the merge, and the store is not to be used.
TEST(CatalogRecording, AnAttributeOfTheOtherKindRefusesTheMerge)
{
    const std::string numeric = Compiled("numeric x 0 9\nrule 1 R : x 1..2\n");
    const std::string symbolic = Compiled("symbolic x A\nrule 1 S : x A\n");
    std::string error;
    EXPECT_FALSE(Load(std::vector<std::string>{numeric, symbolic}, 0, &error));
    EXPECT_EQ(error, "Conflicting attribute kind [attr=x, kind=symbolic]");
    CatalogRecording::Pool pool;
    auto first = CatalogRecording::Record(numeric.data(), static_cast<int>(numeric.size()), &pool);
    auto second = CatalogRecording::Record(symbolic.data(), static_cast<int>(symbolic.size()), &pool);
    ASSERT_TRUE(first && second);
    auto store = TLQ550_ADetector::Create(nullptr);
    EXPECT_FALSE(CatalogRecording::Merge({first, second}, *store));
    store = TLQ550_ADetector::Create(nullptr);
    EXPECT_TRUE(CatalogRecording::Merge({second, second}, *store));
}

}  // namespace
