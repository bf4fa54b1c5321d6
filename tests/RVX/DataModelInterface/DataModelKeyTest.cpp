/*
 * Pins down the table that says how each data model key travels to presets, back from them and to
 * the filter, and the text forms used on the way. The table tests build a new table with
 * BuildDataModelKeyTable and compare its lines with expectations looked up by key name. The others
 * check FQDNForDataKey, which makes option names, and the pair CompressAndEncode and
 * DecodeAndInflate, which have to undo each other up to kMaxInflatedValueBytes. The two Largest...
 * helpers fill model objects with the values that take the most text, so that the ceiling is
 * measured against real serialized output.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataDefinitions.h"
#include "DataModelKey.h"
#include "SystemUtils.h"

namespace
{
// Every character of the longest escaped form the JSON writer gives one.
template <std::size_t N>
void FillWithEscapes(wchar_t (&field)[N])
{
    SetFixedText(field, std::wstring(N - 1, L'\x01'));
}

// The largest page programme the model can hold, as JSON text.
std::string LargestProgrammeText()
{
    auto programme = std::make_unique<CDataTypePageProgrammer>();
    for (SPageProgramStepDataTag& step : programme->m_sPageProgram.aPageProgramStepDataVector)
    {
        // The minimum is the longest number in decimal: -2147483648 has 11 characters, while the
        // maximum, 2147483647, has 10. The casts below put it into the enum fields for its length,
        // not as a meaningful choice.
        const int32_t longest = std::numeric_limits<int32_t>::min();
        step.eCover = static_cast<SPageProgramStepDataTag::ECoverTag>(longest);
        step.eProcess = static_cast<SPageProgramStepDataTag::EProcessTag>(longest);
        step.eSubsetStaple = static_cast<SPageProgramStepDataTag::ESubsetStapleTag>(longest);
        step.eOffsetStacked = static_cast<SPageProgramStepDataTag::EOffsetStackedTag>(longest);
        // The same reasoning for 16 bits: -32768 takes six characters and 32767 takes five.
        step.sRangeMin = step.sRangeMax = step.sRepeatEnabled = step.sSelected = step.sVisible = step.iListViewIndex =
            std::numeric_limits<int16_t>::min();
        step.bJobMedia = 255;
        FillWithEscapes(step.mediaId.m_strName);
        FillWithEscapes(step.mediaId.m_strType);
        FillWithEscapes(step.mediaId.m_strColorName);
        step.mediaId.m_iWidth = step.mediaId.m_iLength = step.mediaId.m_iWeight = step.mediaId.m_iPunchCount =
            step.mediaId.m_iCycleLength = longest;
        // The word false is one letter longer than true.
        step.mediaId.m_bIsTab = step.mediaId.m_bIsInsert = false;
    }
    return programme->SerializedString();
}

// The largest tab captions the model can hold, as JSON text.
std::string LargestCaptionsText()
{
    auto captions = std::make_unique<CDataTypeTabCaption>();
    for (auto& caption : captions->m_pstrCaptions)
        FillWithEscapes(caption);
    FillWithEscapes(captions->m_strSelectedFont);
    // The count is set to its limit to match the filled array, so the object describes a full set
    // of captions.
    captions->m_iCaptions = CDataTypeTabCaption::kMaxCaptions;
    return captions->SerializedString();
}

// Each key's flags by its name, whatever its line's place in the table: the
// places carry no meaning, so a new line may go anywhere. A key not listed
// here is a job setting: saved, restored and read by the filter.
TEST(DataModelKeyTest, EachKeyHasTheFlagsOfItsKind)
{
    const DataModelKeyTable table = BuildDataModelKeyTable();
    // The total catches an unlisted key that was added with the usual Setting flags, which the
    // loops below would accept without complaint.
    ASSERT_EQ(table.size(), 109u) << "a key was added or lost: a new key's line raises this count, and a key of "
                                     "another kind than Setting gets its row below";

    struct Case
    {
        const char* key;
        bool written;  // to presets
        bool restored;
        bool filterReads;
        // No value means that the line has no default at all, which differs from a default that is
        // the empty string, as colorPreset and JobName have.
        std::optional<std::string> defaultVal;
        // Stands for both conversion functions: a compressed key has one for each direction, and
        // other keys have neither.
        bool compressed;
    };
    // A key listed twice has two lines, in this order.
    // clang-format off
    const Case kCases[] = {
        {"CurrentPrinterConfiguration",      true,  false, false, std::nullopt,   false},
        {"ConfigurationModulesValues",       true,  true,  false, std::nullopt,   false},
        // The printer's password never travels in job options.
        {"SNMPCommunityName",                true,  true,  false, std::nullopt,   false},
        {"SerializedTabCaptionDataType",     true,  true,  true,  std::nullopt,   true},
        {"PageProgrammerDataTypeJSONString", true,  true,  true,  std::nullopt,   true},
        {"ProductName",                      true,  false, true,  std::nullopt,   false},
        {"MailBoxName",                      true,  false, true,  std::nullopt,   false},
        {"ComputerName",                     true,  false, true,  std::nullopt,   false},
        {"colorPreset",                      true,  true,  true,  "",             false},
        {"JobName",                          true,  false, true,  "",             false},
        {"Destination",                      true,  false, true,  std::nullopt,   false},
        {"Media type used",                  true,  true,  true,  std::nullopt,   false},
        {"mediaCatalog",                     false, false, false, std::nullopt,   false},
        {"filteredMediaCatalog",             false, false, false, std::nullopt,   false},
        {"MediaStatus",                      false, false, false, std::nullopt,   false},
        {"TonerStatus",                      false, false, false, std::nullopt,   false},
        {"StapleStatus",                     false, false, false, std::nullopt,   false},
        {"destinations",                     false, false, false, std::nullopt,   false},
        {"outputLocations",                  false, false, false, std::nullopt,   false},
        {"NumberOfCopies",                   false, false, false, std::nullopt,   false},
        {"Plexity",                          false, false, false, std::nullopt,   false},
        {"binding edge",                     false, false, false, std::nullopt,   false},
        {"Sort",                             false, false, false, std::nullopt,   false},
        {"Document orientation",             false, false, false, std::nullopt,   false},
        {"Document orientation",             true,  true,  true,  std::nullopt,   false},
        {"MacDriverIdentifier",              true,  false, false, "Classic64bit", false},
    };
    // clang-format on
    std::map<std::string, std::vector<const DataModelKey*>> lines;
    // Groups the lines by key and keeps their table order within a key. The pointers belong to the
    // table's entries, so the table has to stay alive while the map is used.
    for (const auto& entry : table)
        lines[entry->iDataKey].push_back(entry.get());
    std::map<std::string, std::size_t> seen;
    for (const Case& c : kCases)
    {
        // For a key the table lacks, operator[] makes an empty list, so the assertion below fails
        // as 0 < 0 before anything is indexed.
        const std::vector<const DataModelKey*>& found = lines[c.key];
        // Picks the next unread line of this key. "Document orientation" is listed twice: its
        // first row gets n = 0, its second n = 1, and the count ends at 2.
        const std::size_t n = seen[c.key]++;
        ASSERT_LT(n, found.size()) << c.key << ": fewer lines than listed";
        const DataModelKey& entry = *found[n];
        EXPECT_EQ(entry.isWriteToPreset, c.written) << c.key;
        EXPECT_EQ((entry.presetToDM & DataModelKey::PRESET_RESTORES) != 0, c.restored) << c.key;
        EXPECT_EQ((entry.presetToDM & DataModelKey::FILTER_READS) != 0, c.filterReads) << c.key;
        // Masks out the two known flags, so a stray third bit in presetToDM is caught.
        EXPECT_EQ(entry.presetToDM & ~(DataModelKey::PRESET_RESTORES | DataModelKey::FILTER_READS), 0u) << c.key;
        EXPECT_EQ(entry.defaultVal, c.defaultVal) << c.key;
        EXPECT_EQ(static_cast<bool>(entry.processDataForPreset), c.compressed) << c.key;
        EXPECT_EQ(static_cast<bool>(entry.processDataForDataModel), c.compressed) << c.key;
    }
    for (const auto& line : lines)
    {
        // Keys that had a row above were already compared field by field; what remains is whether
        // the table holds more lines for them than were listed.
        if (seen.count(line.first))
        {
            EXPECT_EQ(seen[line.first], line.second.size()) << line.first << ": more lines than listed";
            continue;
        }
        for (const DataModelKey* entry : line.second)
        {
            EXPECT_TRUE(entry->isWriteToPreset) << line.first;
            EXPECT_EQ(entry->presetToDM, DataModelKey::PRESET_RESTORES | DataModelKey::FILTER_READS) << line.first;
            EXPECT_FALSE(entry->defaultVal.has_value()) << line.first;
            EXPECT_FALSE(entry->processDataForPreset) << line.first;
            EXPECT_FALSE(entry->processDataForDataModel) << line.first;
        }
        // A repeated key needs rows in kCases, because the order of its lines then matters.
        EXPECT_EQ(line.second.size(), 1u) << line.first << ": listed twice in the table";
    }
}

TEST(DataModelKeyTest, WatermarkKeysReachTheFilterAndPresets)
{
    const DataModelKeyTable table = BuildDataModelKeyTable();
    const char* const kWatermarkKeys[] = {"Watermark enabled",         "Watermark text string", "Watermark angle",
                                          "Watermark font size",       "Watermark type",        "Watermark color",
                                          "Watermark first page only", "Watermark position"};
    for (const char* key : kWatermarkKeys)
    {
        // Counting the matches is what makes a missing key fail. Without it, a key absent from the
        // table would pass through the loop with nothing checked.
        int found = 0;
        for (const auto& entry : table)
        {
            if (entry->iDataKey != key)
                continue;
            ++found;
            EXPECT_TRUE(entry->isWriteToPreset) << key;
            EXPECT_EQ(entry->presetToDM, DataModelKey::PRESET_RESTORES | DataModelKey::FILTER_READS) << key;
            EXPECT_FALSE(entry->processDataForDataModel) << key;
        }
        EXPECT_EQ(found, 1) << key;
    }
}

TEST(DataModelKeyTest, OptionNamesAreThePrefixAndTheEncodedKey)
{
    struct Case
    {
        const char* key;
        const char* want;
    };
    // The prefix stays as it is and the key alone is encoded. A space becomes a plus sign, and
    // other reserved characters become a percent sign with two lower-case hex digits, so a/b=c
    // ends as a%2fb%3dc. An empty key gives the bare prefix.
    const Case kCases[] = {
        {"HostName", "com.vek.print.printsettings.HostName"},
        {"Document orientation", "com.vek.print.printsettings.Document+orientation"},
        {"Pages per sheet", "com.vek.print.printsettings.Pages+per+sheet"},
        {"Front Horizontal Image Shift", "com.vek.print.printsettings.Front+Horizontal+Image+Shift"},
        {"a/b=c", "com.vek.print.printsettings.a%2fb%3dc"},
        {"", "com.vek.print.printsettings."},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FQDNForDataKey(c.key), c.want);
}

TEST(DataModelKeyTest, CompressedValuesRoundTripInPlainCharacters)
{
    // The name holds two-byte UTF-8 letters, so the round trip covers more than ASCII.
    const std::string json =
        "{\"steps\":[{\"sRangeMin\":1,\"sRangeMax\":4,\"eProcess\":2}],\"name\":\"\xc3\xa9t\xc3\xa9\"}";
    const std::optional<std::string> encoded = CompressAndEncode(json);
    ASSERT_TRUE(encoded.has_value());
    // Searches for the first character outside the allowed set; npos means there is none. Quotes,
    // braces and spaces from the JSON must not survive into the encoded value.
    EXPECT_EQ(encoded->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~+%"),
              std::string::npos);
    EXPECT_EQ(DecodeAndInflate(*encoded), std::optional<std::string>(json));
}

// The ceiling leaves room above the largest values the model can hold; one
// byte past it is refused.
TEST(DataModelKeyTest, CompressedValuesStopAtTheirCeiling)
{
    const std::string programme = LargestProgrammeText();
    const std::string captions = LargestCaptionsText();
    // The measured sizes go into the test report, where growth towards the ceiling can be followed
    // before the limit check fails.
    RecordProperty("programmeBytes", static_cast<int>(programme.size()));
    RecordProperty("captionsBytes", static_cast<int>(captions.size()));
    for (const std::string* largest : {&programme, &captions})
    {
        // Asks for half as much room again above the largest value: a text of 1000 bytes would
        // need a ceiling of at least 1500. Adding steps, captions or longer fields to the model
        // can make this fail.
        EXPECT_LE(largest->size() * 3 / 2, kMaxInflatedValueBytes) << largest->size();
        EXPECT_EQ(DecodeAndInflate(*CompressAndEncode(*largest)), std::optional<std::string>(*largest));
    }
    // The page programme is the larger of the two, so it is the value that decides how high the
    // ceiling must be.
    EXPECT_GE(programme.size(), captions.size());

    // The limit is inclusive and applies to the inflated size. Identical spaces compress to very
    // little, so the short encoded form gives no hint of the length, and one more space is enough
    // for the exception.
    const std::string atCeiling(kMaxInflatedValueBytes, ' ');
    EXPECT_EQ(DecodeAndInflate(*CompressAndEncode(atCeiling)), std::optional<std::string>(atCeiling));
    EXPECT_THROW(DecodeAndInflate(*CompressAndEncode(atCeiling + " ")), std::runtime_error);
}

// Damage is reported in two ways. Input that cannot be inflated, including an empty string,
// throws, while bytes that inflate but are not UTF-8 give no value. The bytes 0xFF and 0xFE occur
// in no valid UTF-8 text, which makes them a sure case of the second kind.
TEST(DataModelKeyTest, DamagedCompressedValuesFail)
{
    EXPECT_THROW(DecodeAndInflate("not-compressed"), std::runtime_error);
    EXPECT_THROW(DecodeAndInflate(""), std::runtime_error);
    // Inflates fine but is no UTF-8 text.
    EXPECT_EQ(DecodeAndInflate(*CompressAndEncode("\xff\xfe")), std::nullopt);
}
}  // namespace
