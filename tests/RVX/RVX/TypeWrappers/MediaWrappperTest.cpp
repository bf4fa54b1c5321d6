// The plug-in's handle on one media record and its JSON text.
#include <gtest/gtest.h>

#include <string>

#include "MediaWrappper.h"

namespace
{

// All numbers and all strings in this record differ from one another, so two members read into
// each other's place show up in the checks below.
const char kCard[] =
    "{\"m_bIsInsert\":true,\"m_bIsTab\":false,\"m_iCycleLength\":1,\"m_iLength\":2970,\"m_iPunchCount\":2,"
    "\"m_iWeight\":120,\"m_iWidth\":2100,\"m_strColorName\":\"Ivory\",\"m_strName\":\"Heavy card\","
    "\"m_strType\":\"Card\"}";

TEST(MediaWrappperTest, ReadsEveryFieldOfARecordsJsonText)
{
    const MediaWrappper media(kCard);
    EXPECT_EQ(media.name(), "Heavy card");
    EXPECT_EQ(media.type(), "Card");
    EXPECT_EQ(media.colorName(), "Ivory");
    EXPECT_EQ(media.width(), 2100);
    EXPECT_EQ(media.length(), 2970);
    EXPECT_EQ(media.weight(), 120);
    EXPECT_EQ(media.punchCount(), 2);
    EXPECT_EQ(media.cycleLength(), 1);
    EXPECT_FALSE(media.isTab());
    EXPECT_TRUE(media.isInsert());
}

TEST(MediaWrappperTest, ItsOwnTextReadsBackToTheSameValues)
{
    const MediaWrappper first(kCard);
    // The second record is built from text the first one wrote, so the comparison does not depend
    // on how kCard orders or spaces its members.
    const MediaWrappper second(first.serializedString());
    EXPECT_EQ(second.serializedString(), first.serializedString());
    EXPECT_EQ(second.name(), "Heavy card");
    EXPECT_EQ(second.weight(), 120);
    EXPECT_TRUE(second.isInsert());
}

TEST(MediaWrappperTest, TextThatDoesNotParseGivesAnEmptyRecord)
{
    // Covers no text, text that is no JSON, JSON with a member of the wrong type, and JSON that is
    // an array instead of an object.
    for (const char* text : {"", "not json", "{\"m_iWidth\":\"wide\"}", "[1,2]"})
    {
        const MediaWrappper media(text);
        EXPECT_EQ(media.name(), "") << text;
        EXPECT_EQ(media.width(), 0) << text;
        EXPECT_EQ(media.cycleLength(), 0) << text;
        EXPECT_FALSE(media.isTab()) << text;
        // Comparing with the text of a default-constructed record covers the fields that have no
        // check of their own here.
        EXPECT_EQ(media.serializedString(), MediaWrappper().serializedString()) << text;
    }
}

TEST(MediaWrappperTest, TextsAreCutToFortyCharacters)
{
    struct Case
    {
        std::string set;
        std::string want;
    };
    const std::string fifty(50, 'n');
    // Two-byte characters count once each.
    std::string umlauts;
    // 45 characters of two bytes make 90 bytes, and the 40 kept are the first 80. A cut at 40
    // bytes would leave 20 characters.
    for (int i = 0; i < 45; ++i)
        umlauts += "\xC3\xBC";
    const Case kCases[] = {
        {fifty, std::string(40, 'n')},
        {std::string(40, 'x'), std::string(40, 'x')},
        {umlauts, umlauts.substr(0, 80)},
        {"short", "short"},
    };
    for (const Case& c : kCases)
    {
        MediaWrappper media;
        media.setName(c.set);
        media.setType(c.set);
        media.setColorName(c.set);
        EXPECT_EQ(media.name(), c.want);
        EXPECT_EQ(media.type(), c.want);
        EXPECT_EQ(media.colorName(), c.want);
        // The cut text is what the record's JSON text carries.
        EXPECT_EQ(MediaWrappper(media.serializedString()).name(), c.want);
    }
}

TEST(MediaWrappperTest, AShorterTextLeavesNothingOfALongerOneBehind)
{
    // One object takes both names. Copying five characters over the longer text without ending it
    // there would read back as "Shortg first name".
    MediaWrappper media;
    media.setName("A long first name");
    media.setName("Short");
    EXPECT_EQ(media.name(), "Short");
    EXPECT_EQ(MediaWrappper(media.serializedString()).name(), "Short");
}

}  // namespace
