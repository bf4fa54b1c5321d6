/*
 * Checks how the model derives the texts that describe the print preview, and where the color and
 * info bars go. The table test chains the calculations: flip state, binding edge, orientation and
 * turning edge come first, the tile layout is built from them, and the swapped, tumbled and
 * back-side answers come last. The fixture tests read such results as keys from stored settings,
 * convert bar alignments in both directions, and change the stored orientation to see the default
 * bar locations follow it.
 */
#include <gtest/gtest.h>

#include "DataModel.h"
#include "DataModelTestSupport.h"

namespace
{
struct PreviewCase
{
    // Becomes the last part of the test's name through the generator below, so it has to be unique
    // and made of characters that GoogleTest accepts in a name.
    const char* name;
    // inputs
    const wchar_t* bindingEdge;
    const wchar_t* pagesPerSheet;
    const wchar_t* orientation;
    const wchar_t* binding;
    const wchar_t* layout;
    const wchar_t* punch;
    const wchar_t* booklet;
    // derived
    const wchar_t* edge;
    const wchar_t* tile;
    // Gives a direction, not a plain yes: in the rows a Right edge goes with Horizontal, a Bottom
    // edge with Vertical, and the remaining edges with No.
    const wchar_t* swapped;
    // Depends on more than edge and tile. PortraitCornerUsesTheSide and
    // SameUpFlippedTumblesTheBack both have Right and P_LE, yet the first is No and the second
    // Yes; the turning edge, which comes from the layout among other inputs, makes the difference.
    const wchar_t* tumbled;
    const wchar_t* bsideVisible;
};

// StapleSaddle gives Middle with the Normal layout, but Top or Bottom with Booklet. With StapleOff
// the punch decides, so "n right" gives Right, and with no punch the edge is None. The unknown
// binding Glue gives None although its punch is "2 top", so the punch does not stand in for a
// binding that is not recognized. A corner staple uses the head in Landscape (StapleBottomRight
// gives Bottom) and the side in Portrait (StapleTopRight gives Right).
const PreviewCase kPreviewCases[] = {
    {"TwoUpCornerStapleCountsAsTurned", L"Long edge", L"2-up", L"Portrait", L"StapleTopLeft", L"Multiple up", L"None",
     L"Left", L"Top", L"L_LE", L"No", L"No", L"Yes"},
    {"UnstapledFollowsThePunch", L"Long edge", L"1-up", L"Portrait", L"StapleOff", L"Normal", L"n right", L"", L"Right",
     L"P_LE", L"Horizontal", L"No", L"Yes"},
    {"NoBindingFollowsTheTurningEdge", L"Short edge", L"1-up", L"Portrait", L"StapleOff", L"Normal", L"", L"", L"None",
     L"P_SE", L"No", L"No", L"Yes"},
    {"SaddleWithoutBooklet", L"Long edge", L"1-up", L"Portrait", L"StapleSaddle", L"Normal", L"", L"", L"Middle",
     L"P_LE", L"No", L"Yes", L"No"},
    {"LandscapeBookletAtTheTop", L"Long edge", L"1-up", L"Landscape", L"StapleSaddle", L"Booklet", L"", L"Top", L"Top",
     L"L_LE", L"No", L"No", L"Yes"},
    {"PortraitBookletDefaultsToBottom", L"Long edge", L"1-up", L"Portrait", L"StapleSaddle", L"Booklet", L"", L"",
     L"Bottom", L"P_SE", L"Vertical", L"No", L"Yes"},
    {"SameUpTwoUpTurnsTheEdge", L"Long edge", L"2-up", L"Portrait", L"StapleDualLeft", L"Same Up", L"", L"", L"Left",
     L"L_SE", L"No", L"No", L"Yes"},
    {"LandscapeCornerUsesTheHead", L"Long edge", L"1-up", L"Landscape", L"StapleBottomRight", L"Normal", L"", L"",
     L"Bottom", L"L_LE", L"Vertical", L"No", L"Yes"},
    {"PortraitCornerUsesTheSide", L"Long edge", L"1-up", L"Portrait", L"StapleTopRight", L"Normal", L"", L"", L"Right",
     L"P_LE", L"Horizontal", L"No", L"Yes"},
    {"SameUpFlippedTumblesTheBack", L"Long edge", L"1-up", L"Portrait", L"StapleDualRight", L"Same Up flipped", L"",
     L"", L"Right", L"P_LE", L"Horizontal", L"Yes", L"Yes"},
    {"UnknownOrientationKeepsTheDefaultTile", L"Long edge", L"1-up", L"", L"StapleDualTop", L"Normal", L"", L"", L"Top",
     L"P_LE", L"No", L"Yes", L"Yes"},
    {"UnknownBindingIsNone", L"Long edge", L"1-up", L"Portrait", L"Glue", L"Normal", L"2 top", L"", L"None", L"P_LE",
     L"No", L"No", L"Yes"},
};

class PreviewGeometryTest : public ModelFixture, public ::testing::WithParamInterface<PreviewCase>
{
};

TEST_P(PreviewGeometryTest, DerivedTexts)
{
    const PreviewCase& c = GetParam();
    const DataModel model(store);
    // Needed first, because both the preview orientation and the turning edge take the flip state.
    // The binding edge takes the pages per sheet itself instead.
    const bool flipped = model.CalculateIsPreviewFlipped(c.pagesPerSheet);
    const std::wstring edge = model.CalculatePreviewBindingEdge(c.bindingEdge, c.pagesPerSheet, c.orientation,
                                                                c.binding, c.layout, c.punch, c.booklet);
    const std::wstring orientation = model.CalculatePreviewOrientation(c.orientation, flipped);
    const std::wstring turning =
        model.CalculatePreviewTurningEdge(c.layout, c.bindingEdge, c.booklet, c.orientation, flipped, c.pagesPerSheet);
    // Works on the derived edge, orientation and turning edge, not on the raw inputs, so a mistake
    // in an earlier step can also show up here and in the checks that use the tile.
    const std::wstring tile = model.CalculatePreviewTilePageLayout(c.layout, c.booklet, edge, orientation, turning);
    EXPECT_EQ(edge, c.edge);
    EXPECT_EQ(tile, c.tile);
    EXPECT_EQ(model.CalculateIsPreviewPagesSwapped(tile, edge), c.swapped);
    EXPECT_EQ(model.CalculateIsPreviewBackTumbled(edge, tile, turning), c.tumbled);
    EXPECT_EQ(model.CalculateIsPreviewBSideMediaVisible(c.layout, edge), c.bsideVisible);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewGeometryTest, ::testing::ValuesIn(kPreviewCases),
                         [](const ::testing::TestParamInfo<PreviewCase>& info) {
                             return std::string(info.param.name);
                         });

using PreviewKeysTest = ModelFixture;

TEST_F(PreviewKeysTest, ReadOnlyKeysFromTheStoredSettings)
{
    IDataModel* model = store;
    DataModelValues values;
    EXPECT_TRUE(model->TryGetDataItems({"PreviewScaleState", "PreviewBsideMediaVisible", "PreviewPagesSwapped",
                                        "PreviewPagesTumbled", "PreviewTilePaperLayout"},
                                       values));
    EXPECT_EQ(values["PreviewScaleState"], L"Normal");
    for (const auto& entry : values)
        EXPECT_FALSE(entry.second.empty()) << entry.first;
    // Writes the very text that was just read, so the refusal comes from the key being read-only
    // and not from an unknown value.
    EXPECT_FALSE(model->TrySetDataItems({{"PreviewScaleState", L"Normal"}}));
}

TEST_F(PreviewKeysTest, BarAlignmentAndDefaultLocation)
{
    const DataModel model(store);
    struct Alignment
    {
        const wchar_t* text;
        int number;
    };
    // Texts share numbers: Top and Right are both 2, Left and Bottom both 0. The comparison is
    // case-sensitive, so "centeralignment" falls back to 0 instead of giving 1.
    const Alignment alignments[] = {{L"TopAlignment", 2},   {L"LeftAlignment", 0},   {L"CenterAlignment", 1},
                                    {L"RightAlignment", 2}, {L"BottomAlignment", 0}, {L"centeralignment", 0}};
    for (const Alignment& a : alignments)
    {
        EXPECT_EQ(model.CalculateColorBarModelAlignment(a.text), a.number);
        EXPECT_EQ(model.CalculateInfoBarModelAlignment(a.text), a.number);
    }

    struct View
    {
        int32_t location;
        int32_t alignment;
        const wchar_t* text;
    };
    // The way back needs the location as well, since the number alone is ambiguous: 2 is
    // TopAlignment at location 2 but RightAlignment at location 0. A location of 4 or an alignment
    // of 3 gives an empty text.
    const View views[] = {{2, 2, L"TopAlignment"},
                          {3, 0, L"BottomAlignment"},
                          {0, 2, L"RightAlignment"},
                          {1, 1, L"CenterAlignment"},
                          {1, 0, L"LeftAlignment"},
                          {4, 1, L""},
                          {0, 3, L""}};
    for (const View& v : views)
    {
        CDataTypeCIBars bars;
        bars.m_eColorBarPosition = v.location;
        bars.m_eColorBarAlignment = v.alignment;
        bars.m_eInfoBarPosition = v.location;
        bars.m_eInfoBarAlignment = v.alignment;
        EXPECT_EQ(model.CalculateColorBarViewAlignment(bars), v.text);
        EXPECT_EQ(model.CalculateInfoBarViewAlignment(bars), v.text);
    }

    CDataTypeOrientation orientation;
    store->getDataItem(DT_ORIENTATION, orientation);
    orientation.m_eOrientation = CDataTypeOrientation::ORIENTATION_LANDSCAPE;
    // The location calculations below are handed just the bars, so the orientation reaches them
    // through the store.
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_ORIENTATION, orientation));
    CDataTypeCIBars bars;
    // These start values differ from the expected defaults, so a call that leaves its bar alone
    // would be noticed.
    bars.m_eColorBarPosition = 3;
    bars.m_eColorBarAlignment = 2;
    bars.m_eInfoBarPosition = 2;
    bars.m_eInfoBarAlignment = 0;
    model.CalculateDefaultInfoBarLocation(bars);
    EXPECT_EQ(bars.m_eInfoBarPosition, 1);
    EXPECT_EQ(bars.m_eInfoBarAlignment, 1);
    // Calculating the info bar must not move the color bar, which still has the 3 set above.
    EXPECT_EQ(bars.m_eColorBarPosition, 3);
    model.CalculateDefaultColorBarLocation(bars);
    EXPECT_EQ(bars.m_eColorBarPosition, 0);
    EXPECT_EQ(bars.m_eColorBarAlignment, 1);

    orientation.m_eOrientation = CDataTypeOrientation::ORIENTATION_PORTRAIT;
    ASSERT_TRUE(store->setDataItem(DS_UI_INTERNAL, DT_ORIENTATION, orientation));
    // The bars still hold the landscape results 1 and 0, so reading 3 and 2 afterwards shows that
    // the orientation is looked up again on each call.
    model.CalculateDefaultInfoBarLocation(bars);
    model.CalculateDefaultColorBarLocation(bars);
    EXPECT_EQ(bars.m_eInfoBarPosition, 3);
    EXPECT_EQ(bars.m_eColorBarPosition, 2);
}
}  // namespace

namespace
{
TEST_F(PreviewKeysTest, SaddleStitchedJobWithoutBookletLayout)
{
    IDataModel* model = store;
    model->TrySetDataItems(
        {{"Binding", L"StapleSaddle"}, {"Layout", L"Normal"}, {"Document orientation", L"Portrait"}});
    DataModelValues inputs;
    model->TryGetDataItems({"Binding", "Layout"}, inputs);
    // Reads the inputs back before judging the results. If the finishing keys were not converted,
    // the test stops here instead of reporting wrong preview texts.
    ASSERT_EQ(inputs["Binding"], L"StapleSaddle") << "finishing keys are not converted";
    ASSERT_EQ(inputs["Layout"], L"Normal");
    DataModelValues values;
    EXPECT_TRUE(model->TryGetDataItems({"PreviewBsideMediaVisible", "PreviewPagesTumbled"}, values));
    // Same outcome as the SaddleWithoutBooklet row of the table, reached this time through stored
    // keys.
    EXPECT_EQ(values["PreviewBsideMediaVisible"], L"No");
    EXPECT_EQ(values["PreviewPagesTumbled"], L"Yes");
}
}  // namespace
