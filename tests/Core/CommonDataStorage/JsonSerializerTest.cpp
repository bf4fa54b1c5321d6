/*
 * Checks how records turn into JSON text and back, and what reading does with members that are
 * missing, of the wrong type, too long or out of range. A test fills a record, takes its
 * SerializedString, and then either parses that text to look at the layout or feeds it, sometimes
 * edited, to SerializeFromString of another record. Records are often filled with marker values
 * before a read, so that "left alone" and "emptied" give different results. A read that returns
 * false must leave the record as it was.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/json.h>

#include "DataDefinitions.h"
#include "IDataModel.h"

namespace
{
// A text that does not parse only records a failure here; the caller goes on with whatever root
// then holds.
Json::Value Parse(const std::string& text)
{
    Json::Value root;
    std::string error;
    EXPECT_TRUE(JsonText::Parse(text, root, error)) << error;
    return root;
}

// With empty indentation the writer puts the whole tree on one line with no spaces, so the result
// can be compared with a literal or used as input after a tree was edited.
std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// A class whose Serialize names nothing.
class NothingToSay : public ISerializedObject
{
public:
    // The serializer's value stays as it was constructed, which is the state
    // NothingWrittenGivesNull looks at.
    void Serialize(JsonSerializer&) override {}
};

// The two filled steps differ on purpose: the first has a closed range and tab media with a cycle
// length, the second has -1 as its upper end and a media name outside ASCII. Round trips thus
// cover negative numbers and multi-byte text as well.
std::unique_ptr<CDataTypePageProgrammer> SampleProgramme()
{
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    // Points into the programme's own array, so the assignments below change the record itself.
    SPageProgramStepDataTag* steps = programme->m_sPageProgram.aPageProgramStepDataVector;
    steps[0].sRangeMin = 1;
    steps[0].sRangeMax = 3;
    steps[0].eProcess = SPageProgramStepDataTag::PROCESS_TWO_SIDED;
    steps[0].mediaId = TLQ550_CMedia(L"Tab stock", L"Tab", L"Blue", 2230, 2970, 160, 0, 5, true, false);
    steps[1].sRangeMin = 4;
    steps[1].sRangeMax = -1;
    steps[1].eCover = SPageProgramStepDataTag::COVER_BACK;
    steps[1].bJobMedia = 1;
    steps[1].mediaId = TLQ550_CMedia(L"Gr\u00fcn \u7d19", L"", L"", 2100, 2970, 80, 2, 1, false, true);
    programme->m_sPageProgram.bDefaultBackCoverMediaUsed = 0;
    return programme;
}
}  // namespace

TEST(JsonSerializerTest, EmptyVectorIsWrittenAsNullAndReadBackEmpty)
{
    ViewModelDynamicItem row;
    row.m_title = L"Row";
    const std::string text = row.SerializedString();
    EXPECT_TRUE(Parse(text)["iconIds"].isNull());
    EXPECT_TRUE(Parse(text)["propertBag"].isNull());

    // The target starts with an icon and a property, because an empty one could not show that
    // reading null clears both containers.
    ViewModelDynamicItem back;
    back.m_iconIds = {7};
    back.m_propertyBag["x"] = L"y";
    ASSERT_TRUE(back.SerializeFromString(text));
    EXPECT_TRUE(back.m_iconIds.empty());
    EXPECT_TRUE(back.m_propertyBag.empty());
    EXPECT_EQ(back.m_title, L"Row");
}

// A list member that holds a scalar is accepted but keeps its old elements, while a missing list
// is emptied. A refused text changes nothing, not even members that were fine: in "map holds a
// list" the valid [3] must not replace {1, 2}. 4294967296 is 2 to the power of 32 and is refused
// instead of wrapping to 0.
TEST(JsonSerializerTest, MemberKindsAsRead)
{
    struct Case
    {
        const char* what;
        const char* text;
        bool ok;
        std::vector<int> wantIcons;
        // Expected number of properties. In "vector holds a text" the 1 is the new "a" entry
        // alone; had reading merged it with the starting "k", there would be 2.
        size_t wantBag;
    };
    // The row starts with icons {1, 2} and one property.
    const Case kCases[] = {
        {"vector holds a number", R"({"iconIds": 5})", true, {1, 2}, 0},
        {"vector holds a text", R"({"iconIds": "5", "propertBag": {"a": "b"}})", true, {1, 2}, 1},
        {"vector missing", R"({"title": "t"})", true, {}, 0},
        {"map holds a number", R"({"iconIds": [3], "propertBag": 4})", true, {3}, 0},
        {"reals are truncated", R"({"iconIds": [3.9, -2.5, true]})", true, {3, -2, 1}, 0},
        {"map holds a list", R"({"iconIds": [3], "propertBag": ["a"]})", false, {1, 2}, 1},
        {"element of the wrong type", R"({"iconIds": [3, "x"]})", false, {1, 2}, 1},
        {"number beyond 32 bits", R"({"iconIds": [4294967296]})", false, {1, 2}, 1},
        {"root is a list", R"([1, 2])", false, {1, 2}, 1},
        {"does not parse", R"({"iconIds": [3)", false, {1, 2}, 1},
        {"comments are allowed", "// rows\n{\"iconIds\": [8]}", true, {8}, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        ViewModelDynamicItem row;
        row.m_title = L"kept";
        row.m_iconIds = {1, 2};
        row.m_propertyBag["k"] = L"v";
        EXPECT_EQ(row.SerializeFromString(c.text), c.ok);
        EXPECT_EQ(row.m_iconIds, c.wantIcons);
        EXPECT_EQ(row.m_propertyBag.size(), c.wantBag);
        // The title is compared only after a refusal, since an accepted text may set it, as
        // "vector missing" does with "t".
        if (!c.ok)
        {
            EXPECT_EQ(row.m_title, L"kept");
        }
    }
}

TEST(JsonSerializerTest, WideTextEndsAtItsFirstZeroCharacter)
{
    ViewModelDynamicItem row;
    // The explicit length keeps the zero and what follows in the string: 6 + 1 + 5 = 12
    // characters. Without it the constructor would stop at the zero and the test would prove
    // nothing.
    row.m_title = std::wstring(L"before\0after", 12);
    ViewModelDynamicItem back;
    ASSERT_TRUE(back.SerializeFromString(row.SerializedString()));
    EXPECT_EQ(back.m_title, L"before");
}

// A list of which reading keeps two elements.
class FirstTwo : public ISerializedObject
{
public:
    // The limit of 2 acts on reading only; writing puts out every element.
    void Serialize(JsonSerializer& serializer) override { serializer.SerializeAtMost("list", values, 2); }
    std::vector<int> values;
};

// Elements past the limit are not even checked for their type: "three" in third place is accepted,
// whereas "two" in second place refuses the whole text.
TEST(JsonSerializerTest, AListReadAtMostTakesItsFirstElementsAndIgnoresTheRest)
{
    struct Case
    {
        const char* text;
        bool accepted;
        std::vector<int> want;
    };
    const Case kCases[] = {
        {R"({"list": [1, 2, 3, 4, 5]})", true, {1, 2}},
        {R"({"list": [7]})", true, {7}},
        {R"({"list": null})", true, {}},
        {R"({"list": [1, 2, "three", [4]]})", true, {1, 2}},
        {R"({"list": [1, "two", 3]})", false, {9}},
        {R"({"list": 5})", true, {9}},
    };
    for (const Case& c : kCases)
    {
        FirstTwo object;
        // The 9 tells the outcomes apart: null empties the list, while the number 5 is accepted
        // and leaves {9} in place.
        object.values = {9};
        EXPECT_EQ(object.SerializeFromString(c.text), c.accepted) << c.text;
        EXPECT_EQ(object.values, c.want) << c.text;
    }
    // Three elements are more than the reading limit, and all of them must appear in the text.
    FirstTwo writer;
    writer.values = {1, 2, 3};
    EXPECT_EQ(Compact(Parse(writer.SerializedString())), R"({"list":[1,2,3]})");
}

TEST(JsonSerializerTest, NothingWrittenGivesNull)
{
    NothingToSay nothing;
    EXPECT_EQ(nothing.SerializedString(), "null\n");
}

// Each pair becomes an object with a single member named after the pair's first half. The array
// around these objects keeps the order of the rows, which one object with many members would not.
TEST(JsonSerializerTest, DynamicRowsAsOneMemberObjects)
{
    ViewModelDynamicItem row;
    row.m_title = L"Stacker";
    row.m_iconIds = {3, 4};
    row.m_propertyBag["Value"] = L"Enable";
    std::vector<std::pair<std::wstring, ViewModelDynamicItem>> rows = {{L"StackerJ2", row}};
    // Here the serializer is driven directly, without a record around it, so the mode is given by
    // hand and the tree is taken with GetValue.
    JsonSerializer writer(JsonSerializer::MODE_WRITE);
    writer.Serialize("ConfigurationModulesValues", rows);
    EXPECT_EQ(
        Compact(writer.GetValue()),
        R"({"ConfigurationModulesValues":[{"StackerJ2":{"iconIds":[3,4],"propertBag":{"Value":"Enable"},"title":"Stacker"}}]})");

    std::vector<std::pair<std::wstring, ViewModelDynamicItem>> back;
    JsonSerializer reader(writer.GetValue(), JsonSerializer::MODE_READ);
    reader.Serialize("ConfigurationModulesValues", back);
    // Reading through the serializer itself returns no result, so Failed has to be asked before
    // the rows are trusted; the size check then guards back[0].
    ASSERT_FALSE(reader.Failed());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].first, L"StackerJ2");
    EXPECT_EQ(back[0].second.m_title, L"Stacker");
    EXPECT_EQ(back[0].second.m_propertyBag.at("Value"), L"Enable");
}

TEST(JsonSerializerTest, StyledTextForm)
{
    ViewModelDynamicItem row;
    // U+00E9 must come out as its two UTF-8 bytes C3 A9, not as an escape sequence.
    row.m_title = L"\u00e9t\u00e9";
    const std::string text = row.SerializedString();
    // Three-space indentation, UTF-8 passed through, a line end after the root.
    EXPECT_NE(text.find("\n   \"title\" : \"\xc3\xa9t\xc3\xa9\""), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

// The width that counts is that of the array alone, without indentation and member name. With n
// one-digit numbers it is n digits, n - 1 separators of two characters and four characters for the
// brackets and their spaces: 23 + 44 + 4 = 71 stays on one line, 24 + 46 + 4 = 74 is broken up.
TEST(JsonSerializerTest, ShortScalarArraysStayOnOneLine)
{
    struct Case
    {
        const char* what;
        size_t icons;
        bool oneLine;
    };
    const Case kCases[] = {
        {"two numbers", 2, true},
        {"line of 71 columns", 23, true},
        {"line of 74 columns", 24, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        ViewModelDynamicItem row;
        row.m_iconIds.assign(c.icons, 7);
        const std::string text = row.SerializedString();
        const size_t open = text.find('[');
        ASSERT_NE(open, std::string::npos) << text;
        // Cutting at the first closing bracket is enough, because the icons are the only array in
        // this text.
        const std::string array = text.substr(open, text.find(']') - open + 1);
        EXPECT_EQ(array.find('\n') == std::string::npos, c.oneLine) << text;
        if (c.oneLine)
        {
            EXPECT_EQ(array.substr(0, 6), "[ 7, 7") << text;
            EXPECT_NE(text.find("\"iconIds\" : [ 7"), std::string::npos) << text;
        }
    }
}

// Names are cut to 40 characters on both ways in, the constructor and reading, so 45 characters
// give 40 in either case.
TEST(MediaJsonTest, MembersInNameOrderAndTextsCut)
{
    TLQ550_CMedia media(std::wstring(45, L'n'), L"Coated", L"White", 2100, 2970, 90, 0, 1, false, false);
    EXPECT_EQ(media.getName(), std::wstring(40, L'n'));
    const std::string text = media.SerializedString();
    const Json::Value root = Parse(text);
    const std::vector<std::string> names = root.getMemberNames();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "m_bIsInsert");
    EXPECT_EQ(names.back(), "m_strType");
    // The parsed tree sorts its member names by itself, so the order in the written text has to be
    // checked on the text.
    EXPECT_LT(text.find("m_bIsInsert"), text.find("m_strType"));

    Json::Value longer = root;
    longer["m_strName"] = std::string(45, 'x');
    longer.removeMember("m_bIsInsert");
    TLQ550_CMedia back;
    // Set beforehand so that the false below shows that a missing member resets the flag instead
    // of leaving it alone.
    back.m_bIsInsert = true;
    ASSERT_TRUE(back.SerializeFromString(Compact(longer)));
    EXPECT_EQ(back.getName(), std::wstring(40, L'x'));
    EXPECT_FALSE(back.m_bIsInsert);
    EXPECT_EQ(back.m_iLength, 2970);
}

// In the first text the name is valid and only the width, a number given as text, is wrong. The
// name must still stay "Plain", so values may reach the record only once the whole text has been
// accepted.
TEST(MediaJsonTest, WrongTypeLeavesTheRecordUnchanged)
{
    TLQ550_CMedia media(L"Plain", L"", L"", 2100, 2970, 80, 0, 1, false, false);
    const TLQ550_CMedia before = media;
    EXPECT_FALSE(media.SerializeFromString(R"({"m_strName": "Other", "m_iWidth": "2100"})"));
    EXPECT_TRUE(media == before);
    EXPECT_FALSE(media.SerializeFromString(R"({"m_strName": ["Other"]})"));
    EXPECT_FALSE(media.SerializeFromString("not json"));
    EXPECT_TRUE(media == before);
}

// The lower limit depends on the tab flag: 0 becomes 1 for tab media but stays 0 otherwise, and -1
// on other media becomes 0. For tabs the upper limit is 999, so 100000 is read as 999.
// Out-of-range lengths are corrected, not refused.
TEST(MediaJsonTest, CycleLengthIsClampedWhereItIsRead)
{
    struct Case
    {
        bool tab;
        int cycle;
        int want;
    };
    const Case kCases[] = {{true, 0, 1},  {true, -4, 1},  {true, 5, 5}, {true, 100000, 999},
                           {false, 0, 0}, {false, -1, 0}, {false, 3, 3}};
    for (const Case& c : kCases)
    {
        Json::Value root;
        root["m_bIsTab"] = c.tab;
        root["m_iCycleLength"] = c.cycle;
        TLQ550_CMedia media;
        ASSERT_TRUE(media.SerializeFromString(Compact(root)));
        EXPECT_EQ(media.m_iCycleLength, c.want) << c.tab << " " << c.cycle;
    }
}

// Comparing whole texts covers each member the text carries, so one that is lost or altered in
// reading shows up without a check of its own.
TEST(PageProgrammerJsonTest, WriteReadWriteGivesTheSameText)
{
    auto programme = SampleProgramme();
    const std::string first = programme->SerializedString();
    auto back = std::make_unique<CDataTypePageProgrammer>();
    ASSERT_TRUE(back->SerializeFromString(first));
    EXPECT_EQ(back->SerializedString(), first);
    EXPECT_EQ(back->getNumberOfSteps(), 2);
    EXPECT_EQ(back->m_sPageProgram.aPageProgramStepDataVector[1].mediaId.getName(), L"Gr\u00fcn \u7d19");

    auto fresh = std::make_unique<CDataTypePageProgrammer>();
    const std::string defaults = fresh->SerializedString();
    // The defaults are read over the sample's values; anything left over from the sample would
    // show in the text that follows.
    ASSERT_TRUE(back->SerializeFromString(defaults));
    EXPECT_EQ(back->SerializedString(), defaults);
}

TEST(PageProgrammerJsonTest, Layout)
{
    auto programme = SampleProgramme();
    // Given a value that would be noticed, since the id must not appear in the text and must read
    // back as -1.
    programme->m_sPageProgram.aPageProgramStepDataVector[0].m_iMediaId = 1234;
    const Json::Value root = Parse(programme->SerializedString());
    const Json::Value& program = root["m_sPageProgram"];
    ASSERT_TRUE(program["aPageProgramStepDataVector"].isArray());
    // The whole fixed array is written, although just two of its steps are filled.
    EXPECT_EQ(program["aPageProgramStepDataVector"].size(), 250u);
    // Flags are written as 0 or 1, not as JSON booleans; reading takes a boolean too, as
    // ShortAndLongStepLists shows.
    EXPECT_TRUE(program["bDefaultFrontCoverMediaUsed"].isInt());
    EXPECT_EQ(program["bDefaultFrontCoverMediaUsed"].asInt(), 1);
    const Json::Value& step = program["aPageProgramStepDataVector"][0];
    EXPECT_FALSE(step.isMember("m_iMediaId"));
    EXPECT_TRUE(step["mediaId"].isObject());
    EXPECT_EQ(step["mediaId"]["m_iCycleLength"].asInt(), 5);
    EXPECT_EQ(step["eProcess"].asInt(), 1);

    // Reading back loses the media ids, which the text never carries.
    auto back = std::make_unique<CDataTypePageProgrammer>();
    ASSERT_TRUE(back->SerializeFromString(programme->SerializedString()));
    EXPECT_EQ(back->m_sPageProgram.aPageProgramStepDataVector[0].m_iMediaId, -1);
}

TEST(PageProgrammerJsonTest, ShortAndLongStepLists)
{
    Json::Value root;
    // Indexing creates the missing levels, and the reference stays tied to root, so the second
    // half of the test can grow the same list to 300 steps.
    Json::Value& steps = root["m_sPageProgram"]["aPageProgramStepDataVector"];
    for (int i = 0; i < 3; ++i)
    {
        // For i = 2 this gives the range 21 to 25, whose start is checked below.
        steps[i]["sRangeMin"] = i * 10 + 1;
        steps[i]["sRangeMax"] = i * 10 + 5;
    }
    root["m_sPageProgram"]["bDefaultFrontCoverMediaUsed"] = true;
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    ASSERT_TRUE(programme->SerializeFromString(Compact(root)));
    EXPECT_EQ(programme->getNumberOfSteps(), 3);
    EXPECT_EQ(programme->m_sPageProgram.aPageProgramStepDataVector[2].sRangeMin, 21);
    // Steps beyond the end of a short list are zeroed.
    EXPECT_EQ(programme->m_sPageProgram.aPageProgramStepDataVector[3].sRangeMax, 0);
    EXPECT_EQ(programme->m_sPageProgram.bDefaultFrontCoverMediaUsed, 1);
    EXPECT_EQ(programme->m_sPageProgram.bDefaultBackCoverMediaUsed, 0);

    // More than 250 steps: the programme keeps the first 250.
    for (int i = 0; i < 300; ++i)
    {
        steps[i]["sRangeMin"] = i + 1;
        steps[i]["sRangeMax"] = i + 1;
    }
    // The same programme is read again, so the long list also has to replace the three steps from
    // before. Surplus steps are dropped without refusing the text.
    ASSERT_TRUE(programme->SerializeFromString(Compact(root)));
    EXPECT_EQ(programme->getNumberOfSteps(), 250);
    EXPECT_EQ(programme->m_sPageProgram.aPageProgramStepDataVector[249].sRangeMin, 250);
}

TEST(PageProgrammerJsonTest, RefusedTextLeavesTheProgrammeUnchanged)
{
    auto programme = SampleProgramme();
    const std::string before = programme->SerializedString();
    Json::Value root = Parse(before);
    // The wrong type sits deep in the second step, after a first step that is fully valid, so a
    // read that stored steps as it went would leave a half-changed programme.
    root["m_sPageProgram"]["aPageProgramStepDataVector"][1]["mediaId"]["m_iWeight"] = "heavy";
    EXPECT_FALSE(programme->SerializeFromString(Compact(root)));
    EXPECT_FALSE(programme->SerializeFromString(before.substr(0, before.size() / 2)));
    EXPECT_EQ(programme->SerializedString(), before);
}

TEST(PageProgrammerTest, NumberOfStepsAndCopyRules)
{
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    EXPECT_EQ(programme->getNumberOfSteps(), 1);
    for (int i = 1; i < 250; ++i)
        programme->m_sPageProgram.aPageProgramStepDataVector[i].sRangeMin = static_cast<int16_t>(i);
    // Setting sRangeMin alone in slots 1 to 249 makes them count, in addition to the one step a
    // fresh programme has.
    EXPECT_EQ(programme->getNumberOfSteps(), 250);

    SPageProgramStepDataTag& step = programme->m_sPageProgram.aPageProgramStepDataVector[0];
    struct Case
    {
        int cover, process, staple, offset, wantCover, wantProcess, wantStaple, wantOffset;
    };
    // Assigning a programme replaces values outside a field's range with 0, and each field has its
    // own range. Process keeps -1 and 6 but turns 7 into 0, offset keeps -1 and 3 but turns 4 into
    // 0, staple keeps -1 and turns -2 into 0, and cover, unlike the others, turns -1 into 0.
    const Case kCases[] = {{5, -1, 6, 4, 0, -1, 6, 0}, {2, 7, -2, -1, 2, 0, 0, -1}, {-1, 6, -1, 3, 0, 6, -1, 3}};
    for (const Case& c : kCases)
    {
        // The casts let the table hold plain numbers, including those the assignment has to
        // replace.
        step.eCover = static_cast<SPageProgramStepDataTag::ECoverTag>(c.cover);
        step.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(c.process);
        step.eSubsetStaple = static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(c.staple);
        step.eOffsetStacked = static_cast<SPageProgramStepDataTag::EOffsetStackedTag>(c.offset);
        auto copy = std::make_unique<CDataTypePageProgrammer>();
        *copy = *programme;
        const SPageProgramStepDataTag& got = copy->m_sPageProgram.aPageProgramStepDataVector[0];
        EXPECT_EQ(got.eCover, c.wantCover);
        EXPECT_EQ(got.eProcess, c.wantProcess);
        EXPECT_EQ(got.eSubsetStaple, c.wantStaple);
        EXPECT_EQ(got.eOffsetStacked, c.wantOffset);
    }
    // Starts from a full programme, so the reset has to take back 249 extra steps.
    programme->ResetProgram();
    EXPECT_EQ(programme->getNumberOfSteps(), 1);
    EXPECT_EQ(programme->m_sPageProgram.aPageProgramStepDataVector[0].sRangeMax, -1);
}

TEST(TabCaptionJsonTest, WriteReadWriteGivesTheSameText)
{
    auto captions = std::make_unique<CDataTypeTabCaption>();
    SetFixedText(captions->m_pstrCaptions[0], L"Chapter \u00e9");
    // Index 124 is the last slot of the array, so the round trip covers both ends.
    SetFixedText(captions->m_pstrCaptions[124], L"Last");
    captions->m_iCaptions = 2;
    captions->m_eBold = CDataTypeTabCaption::YES;
    const std::string first = captions->SerializedString();
    auto back = std::make_unique<CDataTypeTabCaption>();
    ASSERT_TRUE(back->SerializeFromString(first));
    EXPECT_EQ(back->SerializedString(), first);
    EXPECT_EQ(GetFixedText(back->m_pstrCaptions[0]), L"Chapter \u00e9");

    const Json::Value root = Parse(CDataTypeTabCaption().SerializedString());
    // Enumerations are written as their numeric values, so changing these numbers would change the
    // meaning of texts already written.
    EXPECT_EQ(root["m_eAlignment"].asInt(), 3296);
    EXPECT_EQ(root["m_eRotation"].asInt(), 3292);
    EXPECT_EQ(root["m_pstrCaptions"].size(), 125u);
    EXPECT_EQ(root["m_strSelectedFont"].asString(), "Courier");
}

// Values that are too long or out of range are corrected and the text is still accepted. Captions
// are cut to 82 characters and the font name to 40; the caption count is held to 0 to 125 and the
// set size to 1 to 20, so 500 becomes 125 and a set size of 0 becomes 1.
TEST(TabCaptionJsonTest, ReadingCutsAndClamps)
{
    struct Case
    {
        const char* what;
        const char* text;
        int wantCaptions;
        int wantSetSize;
        size_t wantFirst;
        size_t wantFont;
    };
    const std::string longCaption(100, 'c');
    const std::string longFont(50, 'f');
    // Must outlive the table below, which keeps only a pointer to its characters.
    const std::string cut = R"({"m_pstrCaptions": [")" + longCaption + R"("], "m_strSelectedFont": ")" + longFont +
                            R"(", "m_iCaptions": 1, "m_iSetSize": 5})";
    const Case kCases[] = {
        {"long texts", cut.c_str(), 1, 5, 82, 40},
        {"no captions member", R"({"m_iSetSize": 7, "m_iCaptions": 3})", 3, 7, 0, 0},
        {"caption count too large", R"({"m_iCaptions": 500, "m_iSetSize": 5})", 125, 5, 0, 0},
        {"negative caption count", R"({"m_iCaptions": -2, "m_iSetSize": 5})", 0, 5, 0, 0},
        {"set size zero", R"({"m_iSetSize": 0})", 0, 1, 0, 0},
        {"set size too large", R"({"m_iSetSize": 4000})", 0, 20, 0, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        auto captions = std::make_unique<CDataTypeTabCaption>();
        // Slot 5 is named by no case, so it must come back empty each time, even where the text
        // has no captions member at all.
        SetFixedText(captions->m_pstrCaptions[5], L"gone");
        ASSERT_TRUE(captions->SerializeFromString(c.text));
        EXPECT_EQ(captions->m_iCaptions, c.wantCaptions);
        EXPECT_EQ(captions->m_iSetSize, c.wantSetSize);
        EXPECT_EQ(GetFixedText(captions->m_pstrCaptions[0]).size(), c.wantFirst);
        EXPECT_EQ(GetFixedText(captions->m_pstrCaptions[5]), L"");
        EXPECT_EQ(captions->getFont().size(), c.wantFont);
    }
}

TEST(TabCaptionJsonTest, RefusedTextLeavesTheCaptionsUnchanged)
{
    auto captions = std::make_unique<CDataTypeTabCaption>();
    SetFixedText(captions->m_pstrCaptions[0], L"Keep");
    // The captions here are valid and the set size is not; "New" must not be stored on the way to
    // the refusal.
    EXPECT_FALSE(captions->SerializeFromString(R"({"m_pstrCaptions": ["New"], "m_iSetSize": {}})"));
    EXPECT_FALSE(captions->SerializeFromString(R"({"m_pstrCaptions": [["nested"]]})"));
    EXPECT_EQ(GetFixedText(captions->m_pstrCaptions[0]), L"Keep");
    EXPECT_EQ(captions->m_iSetSize, 5);
}

// Of the 130 texts the last five have no slot and are dropped, and 90 characters are cut to 82. A
// shorter list then blanks the slots it does not reach, while the list handed back still has all
// 125 entries.
TEST(TabCaptionTest, CaptionsFromSerialization)
{
    auto captions = std::make_unique<CDataTypeTabCaption>();
    std::vector<std::wstring> texts(130, L"x");
    texts[1] = std::wstring(90, L'y');
    captions->setCaptionsFormSerialization(texts);
    EXPECT_EQ(GetFixedText(captions->m_pstrCaptions[1]), std::wstring(82, L'y'));
    EXPECT_EQ(GetFixedText(captions->m_pstrCaptions[124]), L"x");
    captions->setCaptionsFormSerialization({L"only"});
    EXPECT_EQ(captions->getCaptionsForSerialization().size(), 125u);
    EXPECT_EQ(GetFixedText(captions->m_pstrCaptions[1]), L"");
}

TEST(JsonSerializerTest, ARefusedTextIsLoggedOnOneShortLine)
{
    // The parser quotes the bad token; a huge one must not flood the log.
    const std::string huge = "{\"m_iCaptions\": " + std::string(100000, '9') + "x}";
    auto captions = std::make_unique<CDataTypeTabCaption>();
    // Capturing starts right before the read, so the log holds only what the refusal writes.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(captions->SerializeFromString(huge));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ERROR: "), std::string::npos) << log;
    EXPECT_LT(log.size(), 600u);
    // The first line end is also the last character, which proves that there is exactly one line.
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "one line";
}
