/*
 * Drives the media, cover and replacement settings through their text keys and checks both the
 * text read back and the stored records behind it. A media travels either as JSON or as a decimal
 * id that the collection resolves. The result of Set and the stored state are checked apart,
 * because several keys report success for a value they ignore. Many tables run in order on one
 * store, so a row may depend on what the row before it left behind. The suite is run for the
 * families in kModelFamilies.
 */
#include <memory>

#include "FamilyModelFixture.h"

namespace
{
typedef TLQ550_CDataTypeProxyMediaCollection MediaCollection;

TLQ550_CMedia Media(const wchar_t* name, int width = 2100, int length = 2970, int weight = 100)
{
    return TLQ550_CMedia(name, L"Plain", L"White", width, length, weight, 0, 1, false, false);
}

// Round trips are compared as text, so a media counts as kept only when its whole JSON comes back
// the same.
std::wstring MediaJson(TLQ550_CMedia media)
{
    return stringToWString(media.SerializedString());
}
}  // namespace

// The helpers return a new copy of a stored record, so fetch it again after a Set; an older copy
// does not follow the store. A failed read is reported but does not end the test.
class DataModelMediaKeysTest : public FamilyModelTest
{
protected:
    std::unique_ptr<CDataTypeMediaCatalog> Catalog()
    {
        auto catalog = std::make_unique<CDataTypeMediaCatalog>();
        EXPECT_TRUE(store->getDataItem(DT_MEDIA_CATALOG, *catalog));
        return catalog;
    }

    std::unique_ptr<CDataTypeCovers> Covers()
    {
        auto covers = std::make_unique<CDataTypeCovers>();
        EXPECT_TRUE(store->getDataItem(DT_COVERS, *covers));
        return covers;
    }

    std::unique_ptr<CDataTypeMediaCollection> Collection()
    {
        auto collection = std::make_unique<CDataTypeMediaCollection>();
        EXPECT_TRUE(store->getDataItem(DT_MEDIA_COLLECTION, *collection));
        return collection;
    }
};

TEST_P(DataModelMediaKeysTest, MediaTypeUsed)
{
    // The custom media has to exist before the first row selects it, since that row expects its
    // name in the job's media.
    EXPECT_TRUE(Set("TempMediaJsonString", MediaJson(Media(L"Custom stock", 2000, 3000, 120))));
    // The rows build on each other. "Media catalog" moves the selector to 1 but keeps the job's
    // media, so its result is "Custom stock" after the first row and "Automatic" after the default
    // was chosen. "Custom Media" with a capital M is not a known value: Set still returns true,
    // and the selector stays 0.
    const struct
    {
        const wchar_t* value;
        int32_t selector;
        const wchar_t* jobMediaName;
    } kRows[] = {
        {L"Custom media", 2, L"Custom stock"},       {L"Media catalog", 1, L"Custom stock"},
        {L"Printer default media", 0, L"Automatic"}, {L"Custom Media", 0, L"Automatic"},
        {L"Media catalog", 1, L"Automatic"},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.value));
        EXPECT_TRUE(Set("Media type used", row.value));
        const auto catalog = Catalog();
        EXPECT_EQ(catalog->m_eMediaTypeUsed, row.selector);
        EXPECT_EQ(GetFixedText(catalog->m_jobMedia.m_strMediaName), row.jobMediaName);
    }
    EXPECT_EQ(Get("Media type used"), L"Media catalog");

    // The custom media's id is its checksum.
    EXPECT_TRUE(Set("Media type used", L"Custom media"));
    EXPECT_EQ(Catalog()->m_jobMedia.m_iMediaId, MediaCollection::GetChecksum(Media(L"Custom stock", 2000, 3000, 120)));
    EXPECT_EQ(Get("Media type used"), L"Custom media");
}

TEST_P(DataModelMediaKeysTest, MediaUsedById)
{
    const int32_t id = MediaCollection::AddMedia(Media(L"Gloss 170", 2100, 2970, 170), DS_DIALOG);
    const std::wstring before = Get("Media used");
    // The first three values leave the selector at 0 and the id as it was, though Set returns
    // true. The known id then switches the selector to 1, and the last row shows that "-1" does
    // not undo a choice already made.
    const struct
    {
        std::wstring value;
        int32_t selector;
        std::wstring used;
    } kRows[] = {
        {L"-1", 0, before},       {L"abc", 0, before}, {L"12345", 0, before}, {StringOf(id), 1, StringOf(id)},
        {L"-1", 1, StringOf(id)},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(stringFromWString(row.value));
        EXPECT_TRUE(Set("Media used", row.value)) << "the dispatcher reports success";
        EXPECT_EQ(Catalog()->m_eMediaTypeUsed, row.selector);
        EXPECT_EQ(Get("Media used"), row.used);
    }
    EXPECT_EQ(GetFixedText(Catalog()->m_jobMedia.m_strMediaName), L"Gloss 170");
    EXPECT_EQ(Catalog()->m_jobMedia.m_iWeight, 170);
}

TEST_P(DataModelMediaKeysTest, SelectedMediaAsJson)
{
    const TLQ550_CMedia media = Media(L"Recycled", 2100, 2970, 90);
    EXPECT_TRUE(Set("SelectedMediaJsonString", MediaJson(media)));
    EXPECT_EQ(Catalog()->m_eMediaTypeUsed, 1);
    EXPECT_NE(MediaCollection::GetID(media), MediaCollection::kNoMediaId) << "the media joined the collection";
    EXPECT_EQ(Get("SelectedMediaJsonString"), MediaJson(media));
    // Selecting by JSON also sets the id key, because the media was filed in the collection and
    // the job's record carries its id.
    EXPECT_EQ(Get("Media used"), StringOf(MediaCollection::GetID(media)));

    // The default media, no media and text that does not parse choose nothing.
    EXPECT_TRUE(Set("Media type used", L"Printer default media"));
    // The selector is back at 0 before the choices below, so a value that wrongly picked a media
    // would show as 1. The default media is obtained by converting a fresh attribute record, which
    // keeps its fields from being spelled out here.
    TLQ550_CMedia defaultMedia = MediaCollection::GetMedia(CDataTypeMediaAttributes());
    // The first two are valid records that mean no choice, so they are accepted. The others are a
    // cut-off object, an array in place of an object, and empty text, and they are refused. The
    // stored result is the same for all five.
    const struct
    {
        std::wstring value;
        bool accepted;
    } kChoices[] = {
        {MediaJson(defaultMedia), true},
        {MediaJson(TLQ550_CMedia()), true},
        {L"{\"m_strName\": ", false},
        {L"[]", false},
        {L"", false},
    };
    for (const auto& choice : kChoices)
    {
        const std::wstring& value = choice.value;
        SCOPED_TRACE(stringFromWString(value));
        EXPECT_EQ(Set("SelectedMediaJsonString", value), choice.accepted);
        EXPECT_EQ(Catalog()->m_eMediaTypeUsed, 0);
        EXPECT_EQ(GetFixedText(Catalog()->m_jobMedia.m_strMediaName), L"Automatic");
    }
}

TEST_P(DataModelMediaKeysTest, TemporaryMediaAsJson)
{
    const TLQ550_CMedia media = Media(L"Tab stock", 2230, 2970, 160);
    EXPECT_TRUE(Set("TempMediaJsonString", MediaJson(media)));
    EXPECT_EQ(Get("TempMediaJsonString"), MediaJson(media));
    // Text that does not parse keeps the custom media.
    for (const wchar_t* value : {L"{", L"not json", L"{\"m_iWidth\": \"wide\"}"})
    {
        // The third text is well-formed JSON with text where a number belongs, so a wrong type is
        // refused just like broken syntax. Reading the old media back shows that a refused text
        // leaves no half-written record.
        EXPECT_FALSE(Set("TempMediaJsonString", value)) << "a refused text is reported";
        EXPECT_EQ(Get("TempMediaJsonString"), MediaJson(media));
    }
    // An empty media, written as JSON, clears it.
    EXPECT_TRUE(Set("TempMediaJsonString", MediaJson(TLQ550_CMedia())));
    EXPECT_EQ(Get("TempMediaJsonString"), MediaJson(TLQ550_CMedia()));
}

TEST_P(DataModelMediaKeysTest, CoverMedia)
{
    const TLQ550_CMedia front = Media(L"Cover 250", 2100, 2970, 250);
    EXPECT_TRUE(Set("SelectedFrontCoverMediaJsonString", MediaJson(front)));
    EXPECT_EQ(Get("SelectedFrontCoverMediaJsonString"), MediaJson(front));
    // The cover media got an id in the collection when it was set as JSON, so the JSON key and the
    // id key of the front cover describe the same media. The back cover must not follow it.
    const std::wstring frontId = StringOf(MediaCollection::GetID(front));
    EXPECT_EQ(Get("Front cover media"), frontId);
    EXPECT_NE(Get("Back cover media"), frontId);
    // Text that does not parse is refused; the cover keeps its media.
    EXPECT_FALSE(Set("SelectedFrontCoverMediaJsonString", L"{\"m_strName\""));
    EXPECT_EQ(Get("Front cover media"), frontId);

    // By id: a known media is taken, "-1" changes nothing, an unknown id is refused.
    EXPECT_TRUE(Set("Back cover media", frontId));
    EXPECT_EQ(Get("Back cover media"), frontId);
    EXPECT_EQ(Get("SelectedBackCoverMediaJsonString"), MediaJson(front));
    EXPECT_TRUE(Set("Back cover media", L"-1"));
    EXPECT_EQ(Get("Back cover media"), frontId);
    // The cover keys are stricter than "Media used": an unknown id and text that is no number make
    // Set return false here, while "Media used" reports success for both.
    EXPECT_FALSE(Set("Back cover media", L"424242"));
    EXPECT_FALSE(Set("Back cover media", L"none"));
    EXPECT_EQ(Get("Back cover media"), frontId);
}

// Four settings carry a media record as JSON: a refused one is named in its
// one line, so that the log says which setting the job did not get.
TEST_P(DataModelMediaKeysTest, ARefusedMediaRecordNamesItsSetting)
{
    for (const char* key : {"SelectedMediaJsonString", "TempMediaJsonString", "SelectedFrontCoverMediaJsonString",
                            "SelectedBackCoverMediaJsonString"})
    {
        // The capture has to start before Set and is ended by GetCapturedStderr, so the text holds
        // what this one key wrote. A new capture is opened for the next key.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Set(key, L"{\"m_iWidth\": \"wide\"}")) << key;
        const std::string log = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix. The key inside the prefix is what separates the four settings in the log.
        EXPECT_EQ(log.rfind("ERROR: JsonSerializer - media record of \"" + std::string(key) + "\" refused: ", 0), 0u)
            << log;
        // The first line break must also be the last character, which allows exactly one line.
        // With an empty log both sides would be npos, so it is the prefix check above that rejects
        // a missing message.
        EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line: " << log;
    }
}

TEST_P(DataModelMediaKeysTest, CoverKeywords)
{
    // A value the key does not know leaves the earlier one in place while Set returns true:
    // "Inside" after "Empty" still reads "Empty", and "Back: No" on the front key still reads
    // "Front: Yes". That is why the value wanted can differ from the value written, and why the
    // order of rows matters. "ReplaceMedia" takes its text as it comes; whether it names a media
    // is decided later by "Iterator".
    const struct
    {
        const char* key;
        const wchar_t* value;
        const wchar_t* want;
    } kRows[] = {
        {"Front cover enabled", L"Front: Yes", L"Front: Yes"},
        {"Front cover enabled", L"Back: No", L"Front: Yes"},
        {"Front cover enabled", L"Front: No", L"Front: No"},
        {"Back cover enabled", L"Back: Yes", L"Back: Yes"},
        {"Back cover enabled", L"Yes", L"Back: Yes"},
        {"Front cover print on", L"Front", L"Front"},
        {"Front cover print on", L"Empty", L"Empty"},
        {"Front cover print on", L"Inside", L"Empty"},
        {"Back cover print on", L"None", L"None"},
        {"Back cover print on", L"Both", L"Both"},
        {"Back cover print on", L"Back", L"Back"},
        {"GlobalReplaceMediaDialog", L"Active", L"Active"},
        {"GlobalReplaceMediaDialog", L"On", L"Active"},
        {"GlobalReplaceMediaDialog", L"Inactive", L"Inactive"},
        {"ReplaceMedia", L"17", L"17"},
    };
    // Read before the loop, because the rows below change it: "Both" is the value before any
    // keyword was set.
    EXPECT_EQ(Get("Front cover print on"), L"Both");
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(std::string(row.key) + " = " + stringFromWString(row.value));
        EXPECT_TRUE(Set(row.key, row.value));
        EXPECT_EQ(Get(row.key), row.want);
    }
    // The front cover still has its last accepted values although back cover rows ran afterwards,
    // so the two covers keep separate state.
    EXPECT_EQ(Get("Front cover enabled"), L"Front: No");
    EXPECT_EQ(Item<CDataTypeCoverType>(DT_COVER_TYPE).m_eFrontCoverType, CDataTypeCoverType::COVERTYPE_EMPTY);
}

TEST_P(DataModelMediaKeysTest, CoverDialogType)
{
    // This key is worked out from the binding and the layout when it is read, which is why the
    // test changes those two and never this one, and why the Set at the end is refused.
    EXPECT_EQ(Get("CoverDialogType"), L"Normal");
    ASSERT_TRUE(Set("Binding", L"PerfectBindLocationLeft"));
    EXPECT_EQ(Get("CoverDialogType"), L"PerfectBinder");
    // A booklet wins over the perfect-binding location.
    ASSERT_TRUE(Set("Layout", L"Booklet"));
    // Makes sure the perfect binding is still set. Without this check, "Booklet" could also come
    // from a layout change that had reset the binding, and the order of precedence would not be
    // proved.
    ASSERT_EQ(Get("Binding"), L"PerfectBindLocationLeft");
    EXPECT_EQ(Get("CoverDialogType"), L"Booklet");
    EXPECT_FALSE(Set("CoverDialogType", L"Normal"));
}

TEST_P(DataModelMediaKeysTest, UnknownMediaAreReplacedOneByOne)
{
    EXPECT_EQ(Get("UnknownMedia"), L"None");
    const int32_t replacement = MediaCollection::AddMedia(Media(L"Known"), DS_DIALOG);
    // Two media the printer does not know; the first is the job's media.
    auto collection = Collection();
    const TLQ550_CMedia first = Media(L"Lost A", 2100, 2970, 80);
    const TLQ550_CMedia second = Media(L"Lost B", 2100, 2970, 90);
    // CreateID files the media in the map of this local copy, so it has to run before Put stores
    // the copy. Without a filed id, "Media used" could not select the first media, and the later
    // replacement would have no id to look for.
    const int32_t firstId = MediaCollection::CreateID(first, *collection);
    MediaCollection::CreateID(second, *collection);
    collection->m_vecUnknownMedia = {first, second};
    Put(DT_MEDIA_COLLECTION, *collection);
    EXPECT_TRUE(Set("Media used", StringOf(firstId)));
    // The key shows the display name of the first entry in the unknown list, not its id.
    EXPECT_EQ(Get("UnknownMedia"), MediaCollection::GetMediaDisplayName(first));

    // No replacement chosen yet: nothing happens.
    EXPECT_TRUE(Set("Iterator", L"Next"));
    EXPECT_EQ(Collection()->m_vecUnknownMedia.size(), 2u);
    // A replacement that names no media is refused.
    EXPECT_TRUE(Set("ReplaceMedia", L"999999"));
    // "ReplaceMedia" accepted the unknown id without complaint; the check comes with this step.
    // Its failure leaves both the list and the job's media untouched, so a better replacement can
    // still be chosen.
    EXPECT_FALSE(Set("Iterator", L"Next"));
    EXPECT_EQ(Collection()->m_vecUnknownMedia.size(), 2u);
    EXPECT_EQ(Get("Media used"), StringOf(firstId));

    EXPECT_TRUE(Set("ReplaceMedia", StringOf(replacement)));
    // One step handles one media: the job's record moves from the first id to the replacement, the
    // first entry leaves the list, and the second becomes the one shown. Since an entry remains,
    // the dialog flag is switched to "Active".
    EXPECT_TRUE(Set("Iterator", L"Next"));
    EXPECT_EQ(Get("Media used"), StringOf(replacement));
    EXPECT_EQ(Get("UnknownMedia"), MediaCollection::GetMediaDisplayName(second));
    EXPECT_EQ(Get("GlobalReplaceMediaDialog"), L"Active");

    // The last one: the dialog flag is left as it is.
    EXPECT_TRUE(Set("GlobalReplaceMediaDialog", L"Inactive"));
    // The flag was set to "Inactive" just before, so a step that switched it on again after
    // emptying the list would be noticed.
    EXPECT_TRUE(Set("Iterator", L"Next"));
    EXPECT_EQ(Get("UnknownMedia"), L"None");
    EXPECT_EQ(Get("GlobalReplaceMediaDialog"), L"Inactive");
    // The value is matched with its case, so the lower-case spelling is refused.
    EXPECT_FALSE(Set("Iterator", L"next"));
}

TEST_P(DataModelMediaKeysTest, UnknownMediaWithoutIdLeavesNoMediaAlone)
{
    const int32_t replacement = MediaCollection::AddMedia(Media(L"Known"), DS_DIALOG);
    auto collection = Collection();
    // This media is listed as unknown but was never given an id through CreateID. Its lookup
    // therefore yields -1, the same number that unused records carry, and replacing by that number
    // would put the replacement into covers that have no media.
    collection->m_vecUnknownMedia = {Media(L"Never filed")};
    collection->m_strReplaceMediaId = StringOf(replacement);
    Put(DT_MEDIA_COLLECTION, *collection);
    // The covers use no media: their records carry the id -1.
    const std::wstring frontBefore = Get("Front cover media");
    // The step succeeds and drops the entry from the list, while the records holding -1 stay as
    // they are.
    EXPECT_TRUE(Set("Iterator", L"Next"));
    EXPECT_EQ(Get("UnknownMedia"), L"None");
    EXPECT_EQ(Get("Front cover media"), frontBefore);
    EXPECT_EQ(Get("Media used"), L"-1");
}

// "Iterator" sorts after the capitalised keys, so it is often the last
// entry of a batch; its "nothing to do" answers must still resolve the batch.
TEST_P(DataModelMediaKeysTest, IteratorLastInABatchStillResolvesTheBatch)
{
    const int32_t replacement = MediaCollection::AddMedia(Media(L"Known"), DS_DIALOG);
    struct Case
    {
        const char* what;
        bool unknownMedia;
        std::wstring replaceMediaId;
        bool want;
    };
    const Case kCases[] = {
        {"no unknown media", false, StringOf(replacement), true},
        {"no replacement chosen", true, L"", true},
        {"replacement names no media", true, L"999999", false},
    };
    // Flipped in each round, so the batch always writes a value that differs from the one the
    // round before left.
    bool asInDocument = false;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        // The list is cleared and rebuilt for each case, because the entry from the case before is
        // still stored.
        auto collection = Collection();
        collection->m_vecUnknownMedia.clear();
        if (c.unknownMedia)
            collection->m_vecUnknownMedia = {Media(L"Lost")};
        collection->m_strReplaceMediaId = c.replaceMediaId;
        Put(DT_MEDIA_COLLECTION, *collection);
        ScriptableConstraintHandler* handler = ScriptableConstraintHandler::Current();
        ASSERT_NE(handler, nullptr);
        // Counted after Put, so the difference below comes from the batch alone.
        const std::size_t resolves = handler->calls.size();

        asInDocument = !asInDocument;
        // The batch returns the answer of "Iterator", but a refusal does not undo the entry before
        // it: in the third case the result is false and "AsInDocument" keeps its new value. In
        // each case the transaction is completed and exactly one resolve is made.
        EXPECT_EQ(store->TrySetDataItems({{"AsInDocument", asInDocument ? L"true" : L"false"}, {"Iterator", L"Next"}}),
                  c.want);
        EXPECT_TRUE(store->m_transaction.IsCompleted());
        EXPECT_EQ(handler->calls.size(), resolves + 1);
        EXPECT_EQ(Get("AsInDocument"), asInDocument ? L"true" : L"false");
        EXPECT_EQ(Collection()->m_vecUnknownMedia.size(), c.unknownMedia ? 1u : 0u);
    }
}

TEST_P(DataModelMediaKeysTest, MalformedValuesNeverThrow)
{
    // "Iterator" is left out of this list because its answer is known for these values: it must
    // refuse them, not just get through them.
    ExpectKeysSurviveMalformedValues(
        store, {"Media type used", "Media used", "SelectedMediaJsonString", "TempMediaJsonString",
                "SelectedFrontCoverMediaJsonString", "SelectedBackCoverMediaJsonString", "Front cover media",
                "Back cover media", "Front cover enabled", "Back cover enabled", "Front cover print on",
                "Back cover print on", "ReplaceMedia", "GlobalReplaceMediaDialog"});
    // Any value but "Next" is turned away by the dispatcher before the converter.
    for (const std::wstring& value : FamilyModelTest::MalformedValuesForKeys())
        EXPECT_NO_THROW(EXPECT_FALSE(Set("Iterator", value)));
}

// Runs the suite for each family, with ModelFamilyName supplying the readable part of the test
// name. Without an instantiation the TEST_P bodies would not run.
INSTANTIATE_TEST_SUITE_P(Families, DataModelMediaKeysTest, ::testing::ValuesIn(kModelFamilies), ModelFamilyName);
