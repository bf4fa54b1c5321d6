/*
 * Checks which settings IsValidSetting accepts for a given printer. Each table row becomes one
 * test: the fixture fills the fake capabilities, the test adjusts configuration, halftone mode and
 * the Same Up flag to suit the row, and then a single call is compared with the expected answer. A
 * last test makes sure that asking has no side effects on the transaction or the handler.
 */
#include <gtest/gtest.h>

#include "DataModelTestSupport.h"
#include "PrinterDriverSpecs.h"

namespace
{
enum class Printer
{
    Offers,         // the fake configuration below
    UnknownConfig,  // a configuration the capability object does not know
    NoFamily,       // no capability object at all
};

// The trailing members have defaults, so a short row means the offered configuration, halftone
// mode 3 and no Same Up flipped. A row that sets the mode must also spell out the printer, because
// the members are filled in order.
struct ValidityCase
{
    const char* name;
    DataModelValues values;
    bool valid;
    Printer printer = Printer::Offers;
    int halftoneMode = 3;  // Halftone item's mode
    bool sameUpFlipped = false;
};

// Keys that are not examined pass with any text, even "junk". Examined keys must match exactly,
// including case and blanks: "600 x 600" passes while "600x600" fails, and the two "as in
// document" texts differ in their first letter between Folding and Punchhole. "None" for Folding
// has to be offered like any other fold, so it fails once the list is empty. One bad entry makes
// the whole map invalid.
const ValidityCase kValidityCases[] = {
    {"EmptyMap", {}, true},
    {"UnexaminedKeys", {{"Paper size", L"junk"}, {"NumberOfCopies", L"x"}}, true},
    {"UnexaminedKeysWithoutFamily", {{"Paper size", L"junk"}}, true, Printer::NoFamily},

    {"ZFoldOffered", {{"Folding", L"Z-fold"}}, true},
    {"ZFoldLargeSheetsIsCode8", {{"Folding", L"Z-fold large sheets only"}}, true},
    {"HalfFoldNotOffered", {{"Folding", L"Half-fold"}}, false},
    {"FoldAsInDocument", {{"Folding", L"as in document"}}, true},
    {"FoldAsInDocumentCapitalIsNoKeyword", {{"Folding", L"As in document"}}, false},
    {"FoldNoneWithEmptyList", {{"Folding", L"None"}}, false, Printer::UnknownConfig},
    {"FoldNoneWithoutFamily", {{"Folding", L"None"}}, false, Printer::NoFamily},
    {"FoldAsInDocumentWithoutFamily", {{"Folding", L"as in document"}}, true, Printer::NoFamily},

    {"PunchAsInDocument", {{"Punchhole", L"As in document"}}, true},
    {"PunchAsInDocumentSmallA", {{"Punchhole", L"as in document"}}, false},
    {"PunchTwoLeft", {{"Punchhole", L"2 left"}}, true},
    {"PunchNTopIsOneHole", {{"Punchhole", L"n top"}}, true},
    {"PunchThreeLeftNotOffered", {{"Punchhole", L"3 left"}}, false},
    {"PunchNone", {{"Punchhole", L"None"}}, true},
    {"PunchDoubleBlank", {{"Punchhole", L"2  left"}}, false},

    {"ResolutionDefault", {{"Resolution", L"Default"}}, true},
    {"ResolutionOffered", {{"Resolution", L"600 x 600"}}, true},
    {"ResolutionNotOffered", {{"Resolution", L"300 x 300"}}, false},
    {"ResolutionNoBlanks", {{"Resolution", L"600x600"}}, false},
    {"ResolutionIgnoresConfiguration", {{"Resolution", L"1200 x 1200"}}, true, Printer::NoFamily},

    {"TextScreenInMode5", {{"Halftone text", L"HalftoneFine"}}, true, Printer::Offers, 5},
    {"TextScreenInMode1", {{"Halftone text", L"HalftoneFine"}}, false, Printer::Offers, 1},
    {"PageScreenInItsMode", {{"Halftone", L"Halftone5Normal"}}, true, Printer::Offers, 2},
    {"PageScreenInMode5", {{"Halftone", L"Halftone5Normal"}}, false, Printer::Offers, 5},
    {"TextScreenAsPageScreenInMode5", {{"Halftone", L"HalftoneFine"}}, false, Printer::Offers, 5},
    {"GraphicsScreenInMode5", {{"Halftone graphics", L"HalftoneVeryFine"}}, true, Printer::Offers, 5},
    {"UnknownScreen", {{"Halftone graphics", L"Halftone5normal"}}, false, Printer::Offers, 2},

    {"SaddlePressAnyValue", {{"SaddlePressStrength", L"not a number"}}, true},
    {"SaddlePressWithoutOption", {{"SaddlePressStrength", L"3"}}, false, Printer::UnknownConfig},

    {"StapleSaddlePressIs3_5_1", {{"Binding", L"StapleSaddlePress"}}, true},
    {"StapleSaddleIs3_5_0", {{"Binding", L"StapleSaddle"}}, false},
    {"StapleCorner", {{"Binding", L"StapleTopLeft"}}, true},
    {"StapleOtherCorner", {{"Binding", L"StapleTopRight"}}, false},
    {"StapleAsInDoc", {{"Binding", L"StapleAsInDoc"}}, true},
    {"StapleAsInDocWithoutFamily", {{"Binding", L"StapleAsInDoc"}}, true, Printer::NoFamily},
    {"PerfectBindOffered", {{"Binding", L"PerfectBindLocationTop"}}, true},
    {"PerfectBindNotOffered", {{"Binding", L"PerfectBindLocationLeft"}}, false},
    {"BindingEmpty", {{"Binding", L""}}, false},

    {"TrimNone", {{"TrimmingMethod", L"None"}}, true},
    {"TrimSize", {{"TrimmingMethod", L"TrimSize"}}, true},
    {"FinishedSizeNeedsBothFlags", {{"TrimmingMethod", L"FinishedSize"}}, false},
    {"TrimSizeLowerCase", {{"TrimmingMethod", L"trimsize"}}, false},

    {"LayoutSameUp", {{"Layout", L"Same Up"}}, true},
    {"LayoutCaseSensitive", {{"Layout", L"same up"}}, false},
    {"SameUpFlippedWithoutFlag", {{"Layout", L"Same Up flipped"}}, false},
    {"SameUpFlippedWithFlag", {{"Layout", L"Same Up flipped"}}, true, Printer::Offers, 3, true},
    {"LayoutUnknown", {{"Layout", L"Tiled"}}, false},

    {"AllValidTogether",
     {{"Folding", L"None"}, {"Punchhole", L"2 left"}, {"Binding", L"StapleTopLeft"}, {"Layout", L"Booklet"}},
     true},
    {"OneInvalidAmongValid", {{"Folding", L"None"}, {"Punchhole", L"4 bottom"}, {"Layout", L"Booklet"}}, false},
};

class DataModelValidityTest : public ModelFixture, public ::testing::WithParamInterface<ValidityCase>
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The rows depend on these lists, so a changed entry can turn an expected answer around.
        // For example, "n top" passes through the punch {1, 4}, while "3 left" fails because no
        // punch starts with 3. The staple {3, 5, 1} admits StapleSaddlePress but not StapleSaddle,
        // which differs only in the last number.
        capabilities.folds = {{0}, {8}};
        capabilities.punches = {{0, 1}, {2, 2}, {1, 4}};
        capabilities.staples = {{0, 0, 0}, {2, 6, 0}, {3, 5, 1}};
        capabilities.perfectBinds = {{0, 0}, {1, 1}};
        const PaperSizeLimits none = {-1, -1, -1, -1, PAPERSIZEUNIT_MM};
        // Keyed by the finisher alone, unlike the lists above, which answer to "Engine$Finisher".
        // With the flags 1 and 0, TrimSize is accepted and FinishedSize, which needs both, is
        // refused.
        capabilities.trimming["Finisher"] = TrimmingCapabilities{1, 0, none, none, none};
        // The flag lives in the shared specs instance, so it has to be put back or it would carry
        // over into later tests.
        m_savedSameUpFlipped = CPrinterDriverSpecs::GetInstance()->m_bHasSameUpFlipped;
    }
    void TearDown() override
    {
        CPrinterDriverSpecs::GetInstance()->m_bHasSameUpFlipped = m_savedSameUpFlipped;
        ModelFixture::TearDown();
    }
    bool m_savedSameUpFlipped = false;
};

TEST_P(DataModelValidityTest, AnswersFromTheCapabilities)
{
    const ValidityCase& c = GetParam();
    // The changed finisher no longer matches the fake's configuration, so each option list comes
    // back empty, though the capability object is still there. DropCapabilities instead removes
    // the object itself.
    if (c.printer == Printer::UnknownConfig)
        SetConfiguration("Engine", "OtherFinisher");
    if (c.printer == Printer::NoFamily)
        DropCapabilities();
    TLQ550_CDataTypeHalftone halftone;
    // Only the mode is replaced; the screens keep their stored values. The mode decides the
    // halftone rows: HalftoneFine as text screen passes in mode 5 and fails in mode 1.
    store->getDataItem(DT_HALFTONE, halftone);
    halftone.m_eHalftoneMode = static_cast<TLQ550_CDataTypeHalftone::EHalftoneMode>(c.halftoneMode);
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_HALFTONE, halftone));
    CPrinterDriverSpecs::GetInstance()->m_bHasSameUpFlipped = c.sameUpFlipped;

    // The call goes through the interface pointer, as a user of the data model would make it.
    IDataModel* model = store;
    EXPECT_EQ(model->IsValidSetting(c.values), c.valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataModelValidityTest, ::testing::ValuesIn(kValidityCases),
                         [](const ::testing::TestParamInfo<ValidityCase>& info) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores, so a row's name cannot hold blanks.
                             return std::string(info.param.name);
                         });

using DataModelValidityWrites = ModelFixture;

TEST_F(DataModelValidityWrites, ChecksWriteNothing)
{
    // The state is compared with what it was before the call, so the test holds whether or not a
    // transaction is already open.
    const bool started = store->m_transaction.IsStarted();
    const std::size_t calls = handler->calls.size();
    // Two examined keys with unaccepted values make sure the refusing path is the one tested for
    // side effects.
    EXPECT_FALSE(store->IsValidSetting({{"Folding", L"Gate fold"}, {"Binding", L"StapleOne"}}));
    EXPECT_EQ(store->m_transaction.IsStarted(), started);
    EXPECT_EQ(handler->calls.size(), calls);
}
}  // namespace
