/*
 * Checks that the PostScript, TrueType and dialog-flag keys translate between texts and the codes
 * kept in the store, once for each entry of kModelFamilies. The table test writes a text and reads
 * the same key back. The others go round the texts: they put a record with chosen codes into the
 * store and read the keys, or write through the keys and then look at the record's fields.
 */
#include "FamilyModelFixture.h"

namespace
{
// Rows run in order on one store; a row with an unknown text shows that the
// value of the row before it stays.
struct PostScriptWriteRead
{
    const char* key;
    const wchar_t* value;
    // Text the key reads after the write. It can differ from an accepted value too: L" 1" is taken
    // and reads back as "1", without the blank.
    const wchar_t* want;
};

// Moving a row can change what the next ones must read. For PostScriptLanguageLevel, 2 is stored
// first, then 4, 0, -3, a word and a number too large for 32 bits each leave 2 in place.
const PostScriptWriteRead kPostScriptRows[] = {
    {"TTOption", L"DownloadAsSoftFont", L"DownloadAsSoftFont"},
    {"TTOption", L"Download", L"DownloadAsSoftFont"},
    {"TTOption", L"SubstituteWithDeviceFont", L"SubstituteWithDeviceFont"},
    {"PSOutputOption", L"ArchiveFormat", L"ArchiveFormat"},
    {"PSOutputOption", L"EncapsulatedPostScript", L"EncapsulatedPostScript"},
    {"PSOutputOption", L"OptimizeForPortability", L"OptimizeForPortability"},
    {"PSOutputOption", L"Fast", L"OptimizeForPortability"},
    {"PSOutputOption", L"OptimizeForSpeed", L"OptimizeForSpeed"},
    {"TTFontDownloadOption", L"Outline", L"Outline"},
    {"TTFontDownloadOption", L"Bitmap", L"Bitmap"},
    {"TTFontDownloadOption", L"NativeTrueType", L"NativeTrueType"},
    {"TTFontDownloadOption", L"OptimizeForSpeed", L"NativeTrueType"},
    {"TTFontDownloadOption", L"Automatic", L"Automatic"},
    {"PrintOptimizations", L"Disabled", L"Disabled"},
    {"PrintOptimizations", L"Enabled", L"Enabled"},
    {"PostScriptLanguageLevel", L"2", L"2"},
    {"PostScriptLanguageLevel", L"4", L"2"},
    {"PostScriptLanguageLevel", L"0", L"2"},
    {"PostScriptLanguageLevel", L"-3", L"2"},
    {"PostScriptLanguageLevel", L"level", L"2"},
    {"PostScriptLanguageLevel", L"99999999999", L"2"},
    {"PostScriptLanguageLevel", L" 1", L"1"},
    {"PostScriptLanguageLevel", L"3", L"3"},
    {"GlobalAccountingDialog", L"Active", L"Active"},
    {"GlobalAccountingDialog", L"active", L"Active"},
    {"GlobalAccountingDialog", L"Inactive", L"Inactive"},
    {"GlobalConstraintDialog", L"Active", L"Active"},
    {"GlobalUnicodeConstraintDialog", L"Active", L"Active"},
    {"GlobalTemplatePathWarningDialog", L"Active", L"Active"},
    {"GlobalTemplatePathWarningDialog", L"Inactive", L"Inactive"},
};
}  // namespace

class DataModelPostScriptKeysTest : public FamilyModelTest
{
};

TEST_P(DataModelPostScriptKeysTest, KeysRoundTrip)
{
    // Both start values differ from what the first row of their key writes, so a write that does
    // nothing cannot pass unnoticed.
    EXPECT_EQ(Get("PostScriptLanguageLevel"), L"3");
    EXPECT_EQ(Get("TTOption"), L"SubstituteWithDeviceFont");
    for (const PostScriptWriteRead& row : kPostScriptRows)
    {
        SCOPED_TRACE(std::string(row.key) + " = " + stringFromWString(row.value));
        // Set returns true for refused texts as well, so the read below is what tells whether the
        // value changed.
        EXPECT_TRUE(Set(row.key, row.value));
        EXPECT_EQ(Get(row.key), row.want);
    }
}

TEST_P(DataModelPostScriptKeysTest, UnknownCodesReadTheirFallback)
{
    CDataTypeAdvanced advanced = Item<CDataTypeAdvanced>(DT_ADVANCED);
    advanced.m_eTrueTypeOption = 0;
    advanced.m_ePsOutputOption = 9;
    advanced.m_eTrueTypeDownload = 7;
    advanced.m_ePrintOptimizations = 5;
    Put(DT_ADVANCED, advanced);
    EXPECT_EQ(Get("TTOption"), L"SubstituteWithDeviceFont");
    EXPECT_EQ(Get("PSOutputOption"), L"OptimizeForSpeed");
    EXPECT_EQ(Get("TTFontDownloadOption"), L"OptimizeForSpeed");
    EXPECT_EQ(Get("PrintOptimizations"), L"Enabled");
    // Writing back what was read leaves the unknown download code in place.
    EXPECT_TRUE(Set("TTFontDownloadOption", L"OptimizeForSpeed"));
    // OptimizeForSpeed is a text this key can return but does not store, as the table row that
    // keeps NativeTrueType also shows.
    EXPECT_EQ(Item<CDataTypeAdvanced>(DT_ADVANCED).m_eTrueTypeDownload, 7);
}

TEST_P(DataModelPostScriptKeysTest, EachDialogFlagIsItsOwn)
{
    CDataTypeGlobalActions actions;
    // A stored 2 must read as Active just as 1 does.
    actions.m_bConstraintDialog = 2;
    actions.m_bUnicodeConstraintDialog = 1;
    Put(DT_GLOBAL_ACTIONS, actions);
    EXPECT_EQ(Get("GlobalConstraintDialog"), L"Active");
    EXPECT_TRUE(Set("GlobalConstraintDialog", L"Inactive"));
    const CDataTypeGlobalActions after = Item<CDataTypeGlobalActions>(DT_GLOBAL_ACTIONS);
    EXPECT_EQ(after.m_bConstraintDialog, 0);
    EXPECT_EQ(after.m_bUnicodeConstraintDialog, 1);
    EXPECT_EQ(after.m_bAccountingDialog, 0);
}

TEST_P(DataModelPostScriptKeysTest, MalformedValuesNeverThrow)
{
    ExpectKeysSurviveMalformedValues(
        store, {"TTOption", "PSOutputOption", "TTFontDownloadOption", "PostScriptLanguageLevel", "PrintOptimizations",
                "GlobalAccountingDialog", "GlobalConstraintDialog", "GlobalUnicodeConstraintDialog",
                "GlobalTemplatePathWarningDialog"});
    // Reads the field itself, because the stored level has to stay within 1 to 3 whatever the
    // malformed texts were.
    const int32_t level = Item<CDataTypeAdvanced>(DT_ADVANCED).m_iPsLanguageLevel;
    EXPECT_TRUE(level >= 1 && level <= 3) << level;
}

INSTANTIATE_TEST_SUITE_P(Families, DataModelPostScriptKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
