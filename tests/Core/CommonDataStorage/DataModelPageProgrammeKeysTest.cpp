/*
 * Checks the page programme, tab permission and tab caption keys for each model family. Simple
 * keywords go through a table, while the programme and the captions travel as JSON text that
 * stands for a whole stored record. "Page programmer used" follows from the stored programme: it
 * reads "Yes" once a programme differs from the default, and writing "No" resets both the
 * programme and the captions. Text that cannot be converted must be refused, with the stored
 * record unchanged and no transaction left open.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DataModel.h"
#include "FamilyModelFixture.h"

namespace
{
// Unknown texts are not treated alike. PageProgrammerEnabled takes anything but "Yes" as off, so
// "yes" turns a stored "Yes" into "No", whereas the tab permissions ignore "yes" and keep their
// value. In the last row the write of "Yes" succeeds but still reads "No", because no programme
// has been stored.
const KeyCase kPageProgrammeKeyCases[] = {
    // clang-format off
    {"page programming on", {{"PageProgrammerEnabled", L"No"}}, "PageProgrammerEnabled", L"Yes", true, L"Yes"},
    {"lower case turns page programming off", {{"PageProgrammerEnabled", L"Yes"}}, "PageProgrammerEnabled", L"yes",
     true, L"No"},
    {"tabs with duplex", {}, "IsTabDuplexAllowed", L"Yes", true, L"Yes"},
    {"no tabs with duplex", {}, "IsTabDuplexAllowed", L"No", true, L"No"},
    {"unknown tab duplex keeps it", {{"IsTabDuplexAllowed", L"Yes"}}, "IsTabDuplexAllowed", L"yes", true, L"Yes"},
    {"tabs with staples", {}, "IsTabStapleAllowed", L"Yes", true, L"Yes"},
    {"unknown tab staples keep it", {{"IsTabStapleAllowed", L"No"}}, "IsTabStapleAllowed", L"Y", true, L"No"},
    {"page programme not used by default", {}, "Page programmer used", L"Yes", true, L"No"},
    // clang-format on
};

// Texts the model must refuse, leaving the stored value: no JSON at all, or
// a member of the wrong type.
const wchar_t* const kBadCaptionTexts[] = {
    L"",
    L"{",
    L"captions",
    L"{\"m_iCaptions\": \"two\"}",
    L"{\"m_pstrCaptions\": [[\"nested\"]]}",
    L"{\"m_strSelectedFont\": {}}",
};
// The first three texts are not valid JSON. The last two are, and go wrong only at a member inside
// m_sPageProgram, one of them within a step, so a reader that had already begun to fill its record
// must still refuse the whole.
const wchar_t* const kBadProgrammeTexts[] = {
    L"",
    L"[1,2",
    L"programme",
    L"{\"m_sPageProgram\": {\"aPageProgramStepDataVector\": [{\"sRangeMin\": \"one\"}]}}",
    L"{\"m_sPageProgram\": {\"bDefaultFrontCoverMediaUsed\": []}}",
};

// Returns a programme that differs from the default, which is what makes "Page programmer used"
// read "Yes". The steps are filled by index, so a newly constructed programme must already contain
// at least two of them.
std::unique_ptr<CDataTypePageProgrammer> TwoStepProgramme()
{
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    programme->m_sPageProgram.aPageProgramStepDataVector[0].sRangeMin = 1;
    programme->m_sPageProgram.aPageProgramStepDataVector[0].sRangeMax = 2;
    programme->m_sPageProgram.aPageProgramStepDataVector[1].sRangeMin = 3;
    programme->m_sPageProgram.aPageProgramStepDataVector[1].sRangeMax = -1;
    programme->m_sPageProgram.aPageProgramStepDataVector[1].eProcess = SPageProgramStepDataTag::PROCESS_TWO_SIDED;
    return programme;
}
}  // namespace

using PageProgrammeKeysTest = FamilyModelTest;
INSTANTIATE_TEST_SUITE_P(Families, PageProgrammeKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);

TEST_P(PageProgrammeKeysTest, KeywordsWriteAndReadBack)
{
    ExpectKeyCases(kPageProgrammeKeyCases);
    // Allowing tabs with duplex or staples, as the table does, does not count as containing tabs.
    EXPECT_EQ(Get("Contains tabs"), L"No");
}

TEST_P(PageProgrammeKeysTest, TabPermissionsStartAsTheFamilyAllows)
{
    // The two permissions start out opposed. For PRINTERTYPE_TARNLINE duplex is allowed and
    // stapling is not; for the other families it is the other way round.
    const bool dovrin = GetParam().ePrinterType == CDataTypePrinterModel::PRINTERTYPE_TARNLINE;
    EXPECT_EQ(Get("IsTabDuplexAllowed"), dovrin ? L"Yes" : L"No");
    EXPECT_EQ(Get("IsTabStapleAllowed"), dovrin ? L"No" : L"Yes");
}

TEST_P(PageProgrammeKeysTest, ProgrammeTextRoundTripsAndCountsAsAChange)
{
    std::unique_ptr<CDataTypePageProgrammer> programme = TwoStepProgramme();
    ASSERT_TRUE(store->setDataItem(DS_DIALOG, DT_PAGE_PROGRAMMER, *programme));
    EXPECT_EQ(Get("Page programmer used"), L"Yes");
    const std::wstring text = Get("PageProgrammerDataTypeJSONString");
    // Stops the test before the failure marker could be written back as if it were a programme
    // text.
    ASSERT_NE(text, kReadFails);

    ScriptableConstraintHandler* handler = ScriptableConstraintHandler::Current();
    // The count is taken just before the write, so that the calls made while storing the programme
    // above do not enter the comparison.
    const std::size_t resolves = handler->calls.size();
    EXPECT_TRUE(Set("PageProgrammerDataTypeJSONString", text));
    EXPECT_EQ(handler->calls.size(), resolves + 1);  // the same programme, written as a change

    auto stored = std::make_unique<CDataTypePageProgrammer>();
    ASSERT_TRUE(store->getDataItem(DT_PAGE_PROGRAMMER, *stored));
    // The record is compared as well as the text, since a member lost in both directions would
    // leave the two texts equal.
    EXPECT_TRUE(stored->IsSameValue(*programme));
    EXPECT_TRUE(Get("PageProgrammerDataTypeJSONString") == text);
}

TEST_P(PageProgrammeKeysTest, NotUsedResetsProgrammeAndCaptions)
{
    ASSERT_TRUE(store->setDataItem(DS_DIALOG, DT_PAGE_PROGRAMMER, *TwoStepProgramme()));
    ASSERT_TRUE(Set("SerializedTabCaptionDataType", L"{\"m_iCaptions\": 1, \"m_pstrCaptions\": [\"Intro\"]}"));
    // Makes sure that the captions really differ from the default, as otherwise the comparison at
    // the end would prove nothing.
    ASSERT_EQ(Item<CDataTypeTabCaption>(DT_TAB_CAPTION).m_iCaptions, 1);

    // Writing "Yes" leaves the stored programme in place; only "No" resets anything.
    EXPECT_TRUE(Set("Page programmer used", L"Yes"));
    EXPECT_EQ(Get("Page programmer used"), L"Yes");

    EXPECT_TRUE(Set("Page programmer used", L"No"));
    EXPECT_EQ(Get("Page programmer used"), L"No");
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    auto programmeDefault = std::make_unique<CDataTypePageProgrammer>();
    ASSERT_TRUE(store->getDataItem(DT_PAGE_PROGRAMMER, *programme));
    // The comparison uses the store's own default and not a newly constructed object, as the reset
    // has to return to what the store holds as default.
    ASSERT_TRUE(store->getDataItemDefault(DT_PAGE_PROGRAMMER, *programmeDefault));
    EXPECT_TRUE(programme->IsSameValue(*programmeDefault));
    CDataTypeTabCaption captionsDefault;
    ASSERT_TRUE(store->getDataItemDefault(DT_TAB_CAPTION, captionsDefault));
    EXPECT_TRUE(Item<CDataTypeTabCaption>(DT_TAB_CAPTION).IsSameValue(captionsDefault));
}

TEST_P(PageProgrammeKeysTest, CaptionTextIsReadIntoANewValue)
{
    // The second caption begins with a character outside ASCII, so the test also covers the
    // character conversion, first into the stored item and then back out into the JSON text.
    ASSERT_TRUE(Set("SerializedTabCaptionDataType",
                    L"{\"m_iCaptions\": 2, \"m_pstrCaptions\": [\"Intro\", \"\u00dcbersicht\"], \"m_iSetSize\": 5}"));
    const CDataTypeTabCaption captions = Item<CDataTypeTabCaption>(DT_TAB_CAPTION);
    EXPECT_EQ(captions.m_iCaptions, 2);
    EXPECT_EQ(GetFixedText(captions.m_pstrCaptions[1]), L"\u00dcbersicht");
    // Members the text leaves out take what reading a missing member gives.
    EXPECT_EQ(captions.m_iFontSize, 0);
    EXPECT_NE(Get("SerializedTabCaptionDataType").find(L"\u00dcbersicht"), std::wstring::npos);
}

TEST_P(PageProgrammeKeysTest, TextsThatDoNotParseAreRefused)
{
    // Both records get contents other than the default before the refusals, so a refusal that
    // reset or half filled them would show up in the comparisons.
    ASSERT_TRUE(Set("SerializedTabCaptionDataType", L"{\"m_iCaptions\": 1, \"m_pstrCaptions\": [\"Keep\"]}"));
    const std::wstring captions = Get("SerializedTabCaptionDataType");
    ASSERT_TRUE(store->setDataItem(DS_DIALOG, DT_PAGE_PROGRAMMER, *TwoStepProgramme()));
    const std::wstring programme = Get("PageProgrammerDataTypeJSONString");
    DataModel model(store);

    for (const wchar_t* text : kBadCaptionTexts)
    {
        SCOPED_TRACE(stringFromWString(text));
        // The conversion is tried directly on the model first and then through the key, since the
        // refusal has to hold in the converter and also be passed on by the write.
        EXPECT_FALSE(model.convertTabCaptionDatatypeJson(text, *store, DS_DIALOG));
        EXPECT_FALSE(Set("SerializedTabCaptionDataType", text)) << "the refusal reaches the caller";
        EXPECT_TRUE(Get("SerializedTabCaptionDataType") == captions);
        // A refused write must still close its transaction; one left open would carry over into
        // the next text of the loop.
        EXPECT_TRUE(store->m_transaction.IsCompleted());
    }
    for (const wchar_t* text : kBadProgrammeTexts)
    {
        SCOPED_TRACE(stringFromWString(text));
        EXPECT_FALSE(model.convertPageProgrammerDataTypeJson(text, *store, DS_DIALOG));
        EXPECT_FALSE(Set("PageProgrammerDataTypeJSONString", text)) << "the refusal reaches the caller";
        EXPECT_TRUE(Get("PageProgrammerDataTypeJSONString") == programme);
        EXPECT_TRUE(store->m_transaction.IsCompleted());
    }
}

TEST_P(PageProgrammeKeysTest, MalformedValuesNeitherThrowNorLeaveAChangeSetOpen)
{
    ExpectKeysSurviveMalformedValues(
        store, {"PageProgrammerEnabled", "Page programmer used", "PageProgrammerDataTypeJSONString",
                "SerializedTabCaptionDataType", "IsTabDuplexAllowed", "IsTabStapleAllowed"});
}
