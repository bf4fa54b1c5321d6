/*
 * Checks the text keys for the colour bar and info bar against the DT_CI_BARS record behind them.
 * Position codes run 0 top, 1 bottom, 2 left, 3 right; alignment 1 is centre, while 0 and 2 are
 * named after the side the bar lies on. A bar named "None" reads at a default place that depends
 * on the orientation, whatever the record holds. Tests therefore set the orientation or name a bar
 * first when the result depends on it.
 */
#include "FamilyModelFixture.h"

class DataModelBarKeysTest : public FamilyModelTest
{
protected:
    void SetOrientation(int32_t orientation)
    {
        CDataTypeOrientation record;
        record.m_eOrientation = static_cast<CDataTypeOrientation::EOrientation>(orientation);
        Put(DT_ORIENTATION, record);
    }
};

// The stored codes deliberately disagree with the default place: colour bar position 0 means Top,
// yet portrait reads Left. Turning the page changes the answer without a new write to the bars.
TEST_P(DataModelBarKeysTest, BarWithoutNameReadsAtItsDefaultPlace)
{
    SetOrientation(CDataTypeOrientation::ORIENTATION_PORTRAIT);
    CDataTypeCIBars bars;
    bars.m_eColorBarPosition = 0;
    bars.m_eColorBarAlignment = 2;
    bars.m_eInfoBarPosition = 1;
    bars.m_eInfoBarAlignment = 0;
    Put(DT_CI_BARS, bars);
    EXPECT_EQ(Get("ColorBar"), L"None");
    EXPECT_EQ(Get("ColorBarPosition"), L"Left");
    EXPECT_EQ(Get("ColorBarAlignment"), L"CenterAlignment");
    EXPECT_EQ(Get("InfoBarPosition"), L"Right");
    EXPECT_EQ(Get("InfoBarAlignment"), L"CenterAlignment");
    // Reading does not write.
    EXPECT_EQ(Item<CDataTypeCIBars>(DT_CI_BARS).m_eColorBarPosition, 0);
    EXPECT_EQ(Item<CDataTypeCIBars>(DT_CI_BARS).m_eInfoBarAlignment, 0);

    SetOrientation(CDataTypeOrientation::ORIENTATION_LANDSCAPE);
    EXPECT_EQ(Get("ColorBarPosition"), L"Top");
    EXPECT_EQ(Get("InfoBarPosition"), L"Bottom");
}

TEST_P(DataModelBarKeysTest, ChoosingAndRemovingABarMovesItToTheDefaultPlace)
{
    SetOrientation(CDataTypeOrientation::ORIENTATION_LANDSCAPE);
    EXPECT_TRUE(Set("ColorBar", L"Bar A"));
    // In landscape the colour bar's default place is Top, centred, so naming it stores 0 and 1.
    CDataTypeCIBars bars = Item<CDataTypeCIBars>(DT_CI_BARS);
    EXPECT_EQ(bars.m_eColorBarPosition, 0);
    EXPECT_EQ(bars.m_eColorBarAlignment, 1);
    EXPECT_EQ(Get("ColorBar"), L"Bar A");

    EXPECT_TRUE(Set("ColorBarPosition", L"Right"));
    EXPECT_TRUE(Set("ColorBarAlignment", L"TopAlignment"));
    EXPECT_EQ(Get("ColorBarPosition"), L"Right");
    EXPECT_EQ(Get("ColorBarAlignment"), L"TopAlignment");
    // A second name keeps the place.
    EXPECT_TRUE(Set("ColorBar", L"Bar B"));
    EXPECT_EQ(Get("ColorBarPosition"), L"Right");
    // TopAlignment is stored as 2, the same code RightAlignment has on a horizontal bar.
    EXPECT_EQ(Item<CDataTypeCIBars>(DT_CI_BARS).m_eColorBarAlignment, 2);
    // Removing it moves it back.
    EXPECT_TRUE(Set("ColorBar", L"None"));
    bars = Item<CDataTypeCIBars>(DT_CI_BARS);
    EXPECT_EQ(bars.m_eColorBarPosition, 0);
    EXPECT_EQ(bars.m_eColorBarAlignment, 1);
    // The info bar was never touched.
    EXPECT_EQ(GetFixedText(bars.m_strInfoBar), L"None");
    // Position 3 is Right, although an unnamed info bar reads Bottom in landscape: the stored code
    // does not follow the orientation.
    EXPECT_EQ(bars.m_eInfoBarPosition, 3);
}

TEST_P(DataModelBarKeysTest, PositionAndAlignmentKeywords)
{
    // The bar needs a name, or the last read would give the default place instead of the stored
    // one.
    EXPECT_TRUE(Set("InfoBar", L"Info"));
    // Rows build on each other. Unknown words such as "Middle" and "Sideways" are accepted by Set
    // but leave both codes as the row before left them. Both fields are checked each time, so a
    // position write that disturbed the alignment would show.
    const struct
    {
        const char* key;
        const wchar_t* value;
        int32_t position;
        int32_t alignment;
    } kRows[] = {
        {"InfoBarPosition", L"Top", 0, 1},
        {"InfoBarPosition", L"Bottom", 1, 1},
        {"InfoBarPosition", L"Middle", 1, 1},
        {"InfoBarAlignment", L"RightAlignment", 1, 2},
        {"InfoBarAlignment", L"LeftAlignment", 1, 0},
        {"InfoBarAlignment", L"CenterAlignment", 1, 1},
        {"InfoBarAlignment", L"BottomAlignment", 1, 0},
        {"InfoBarAlignment", L"Sideways", 1, 0},
        {"InfoBarPosition", L"Left", 2, 0},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(std::string(row.key) + " = " + stringFromWString(row.value));
        EXPECT_TRUE(Set(row.key, row.value));
        const CDataTypeCIBars bars = Item<CDataTypeCIBars>(DT_CI_BARS);
        EXPECT_EQ(bars.m_eInfoBarPosition, row.position);
        EXPECT_EQ(bars.m_eInfoBarAlignment, row.alignment);
    }
    // The last row put the bar on the left, so code 0 now reads BottomAlignment rather than
    // LeftAlignment.
    EXPECT_EQ(Get("InfoBarAlignment"), L"BottomAlignment");
}

// The write lands in the record as 3, but reading goes by the missing name and gives the landscape
// default.
TEST_P(DataModelBarKeysTest, PositionOfABarNamedNoneIsStoredButNotShown)
{
    SetOrientation(CDataTypeOrientation::ORIENTATION_LANDSCAPE);
    EXPECT_TRUE(Set("InfoBarPosition", L"Right"));
    EXPECT_EQ(Item<CDataTypeCIBars>(DT_CI_BARS).m_eInfoBarPosition, 3);
    EXPECT_EQ(Get("InfoBarPosition"), L"Bottom");
}

// Names keep their first 100 characters, and the write still succeeds. The shorter name afterwards
// must not show the tail of the longer one.
TEST_P(DataModelBarKeysTest, LongNamesAreCut)
{
    const std::wstring name(130, L'n');
    EXPECT_TRUE(Set("InfoBar", name));
    EXPECT_EQ(Get("InfoBar"), name.substr(0, 100));
    EXPECT_TRUE(Set("InfoBar", L"Short"));
    EXPECT_EQ(Get("InfoBar"), L"Short");
}

// Each key looks at its own list in the catalog, so a single info bar leaves ColorBarsPresent
// false. The answer is derived, and writing it is refused.
TEST_P(DataModelBarKeysTest, BarListsPresent)
{
    EXPECT_EQ(Get("ColorBarsPresent"), L"false");
    EXPECT_EQ(Get("InfoBarsPresent"), L"false");
    TLQ550_CDataTypeICCProfilesCatalog catalog;
    catalog.m_infoBars = {L"Job info"};
    Put(DT_ICC_PROFILES_CATALOG, catalog);
    EXPECT_EQ(Get("ColorBarsPresent"), L"false");
    EXPECT_EQ(Get("InfoBarsPresent"), L"true");
    EXPECT_FALSE(Set("InfoBarsPresent", L"true"));
}

TEST_P(DataModelBarKeysTest, MalformedValuesNeverThrow)
{
    // Takes the six writable keys; the two presence keys are left out.
    ExpectKeysSurviveMalformedValues(
        store, {"ColorBar", "ColorBarPosition", "ColorBarAlignment", "InfoBar", "InfoBarPosition", "InfoBarAlignment"});
}

INSTANTIATE_TEST_SUITE_P(Families, DataModelBarKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
