// The printer feedback pane's parts: toner rows and their level bars, the
// connection text and the staple picture's name.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FeedbackStatus.h"
#include "MacDataModelInterface.h"
#include "TonerLevelInfo.h"

namespace
{

// Only the title is filled, because name, level and bar are all derived from that text.
MacViewModelDynamicItem Row(const std::string& title)
{
    MacViewModelDynamicItem item;
    item.title = title;
    return item;
}

// The pale blue of the picture's background, as stored (not premultiplied).
const ui::Pixel kPale = {0, 0, 255, 26};

// Equal within one unit per channel. Blending the translucent background can round a stored value
// up or down by one, so an exact comparison would be too strict; the opaque bar is compared
// exactly.
bool Near(const ui::Pixel& a, const ui::Pixel& b)
{
    auto close = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue) && close(a.alpha, b.alpha);
}

// The height of the bar of colour bar in the middle column, counted from the bottom.
int BarHeight(const ui::Image& image, const ui::Pixel& bar)
{
    // Row 0 is the bottom, so the first row that is not bar coloured has the bar's height as its
    // index: rows 0 to 41 for a level of 42. The bound is tested before the pixel, so a full bar
    // stops at the image's height.
    int height = 0;
    while (height < image.height() && image.pixelAt(image.width() / 2, height) == bar)
        ++height;
    return height;
}

TEST(TonerLevelInfoTest, RowsOfTheModelGiveNameLevelTextLevelAndBar)
{
    struct Case
    {
        const char* title;
        const char* name;
        const char* percentage;
        uint32_t level;
        bool image;
        ui::Pixel bar;
    };
    // The name ends at the first space and the rest has to be a whole level with its sign. A level
    // of 0 is ambiguous alone: "Yellow 0 %" was reported and keeps its text and picture, while
    // "Black" has neither. The second space in "Cyan  42 %" already spoils the level, but not the
    // name.
    const Case kCases[] = {
        {"Cyan 42 %", "Cyan", "42 %", 42, true, {0, 255, 255, 255}},
        {"Black 80 %", "Black", "80 %", 80, true, {0, 0, 0, 255}},
        {"Magenta 100 %", "Magenta", "100 %", 100, true, {255, 0, 255, 255}},
        {"Yellow 7 %", "Yellow", "7 %", 7, true, {255, 255, 0, 255}},
        {"Yellow 0 %", "Yellow", "0 %", 0, true, {255, 255, 0, 255}},
        // No whole level: no level text and no bar.
        {"Black", "Black", "", 0, false, {}},
        {"Black x %", "Black", "", 0, false, {}},
        {"Black -5 %", "Black", "", 0, false, {}},
        {"Cyan  42 %", "Cyan", "", 0, false, {}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.title);
        auto info = TLQ550_TonerLevelInfo::initWithMacViewModelDynamicItem(Row(c.title));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->tonerName(), c.name);
        EXPECT_EQ(info->tonerPercentage(), c.percentage);
        EXPECT_EQ(info->iTonerLevel(), c.level);
        // Fatal on a mismatch, so the picture is known to exist when it is dereferenced below.
        ASSERT_EQ(info->tonerImage() != nullptr, c.image);
        if (c.image)
        {
            // The picture is 100 rows high, so one row stands for one percent and the height must
            // equal the level exactly.
            EXPECT_EQ(BarHeight(*info->tonerImage(), c.bar), static_cast<int>(c.level));
        }
    }
}

TEST(TonerLevelInfoTest, UnknownColoursAreSkipped)
{
    // The model writes a toner of unknown colour with an empty name.
    for (const char* title : {" 40 %", "Purple 40 %", "black 40 %", "", "Cyan42 %"})
    {
        SCOPED_TRACE(title);
        // A null result drops the row altogether. Names are matched exactly: "black" differs in
        // case, and "Cyan42" has no space to end the name.
        EXPECT_EQ(TLQ550_TonerLevelInfo::initWithMacViewModelDynamicItem(Row(title)), nullptr);
    }
}

TEST(TonerLevelInfoTest, ANewInfoIsEmpty)
{
    TLQ550_TonerLevelInfo info;
    EXPECT_EQ(info.tonerName(), "");
    EXPECT_EQ(info.tonerPercentage(), "");
    EXPECT_EQ(info.tonerImage(), nullptr);
    EXPECT_EQ(info.iTonerLevel(), 0u);
}

TEST(LevelBarTest, TheBarGrowsFromTheBottomOverAPaleFrame)
{
    // Colour components run from 0 to 1 here but from 0 to 255 in the picture's pixels, so {0, 1,
    // 1, 1} comes back as {0, 255, 255, 255}.
    auto image = TLQ550_TonerLevelInfo::drawRectOnNewImagewithFillColor({0, 1, 1, 1}, 42);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 50);
    EXPECT_EQ(image->height(), 100);
    const ui::Pixel cyan = {0, 255, 255, 255};
    // Column 0 is left out because the frame line runs there; 49 is the last column of the 50.
    for (int x : {1, 25, 49})
    {
        EXPECT_EQ(image->pixelAt(x, 0), cyan) << x;
        // Level 42 fills rows 0 to 41, so row 42 is the first pale one. Row 98 is the last below
        // the frame line at the top.
        EXPECT_EQ(image->pixelAt(x, 41), cyan) << x;
        EXPECT_TRUE(Near(image->pixelAt(x, 42), kPale)) << x;
        EXPECT_TRUE(Near(image->pixelAt(x, 98), kPale)) << x;
    }
}

TEST(LevelBarTest, AnEmptyTonerShowsOnlyTheFrame)
{
    // Level 0 still gives a picture. A missing picture means that no level is known, which is a
    // different state.
    auto image = TLQ550_TonerLevelInfo::drawRectOnNewImagewithFillColor({0, 0, 0, 1}, 0);
    ASSERT_NE(image, nullptr);
    // Inside: the pale fill; the right edge has no line (the frame reaches
    // past it); the left and top edges carry the stronger frame line.
    for (int y : {1, 50, 97})
    {
        EXPECT_TRUE(Near(image->pixelAt(25, y), kPale)) << y;
        EXPECT_TRUE(Near(image->pixelAt(49, y), kPale)) << y;
        const ui::Pixel left = image->pixelAt(0, y);
        EXPECT_EQ(left.blue, 255);
        // The margin of 20 lies far above the one unit Near allows, so rounding alone cannot pass
        // for the frame line.
        EXPECT_GT(left.alpha, kPale.alpha + 20);
    }
    EXPECT_GT(image->pixelAt(25, 99).alpha, kPale.alpha + 20);
}

TEST(LevelBarTest, AFullTonerFillsThePicture)
{
    auto image = TLQ550_TonerLevelInfo::drawRectOnNewImagewithFillColor({1, 1, 0, 1}, 100);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(BarHeight(*image, {255, 255, 0, 255}), 100);
    // Column 0 would show the frame line if the bar were drawn beneath it; plain yellow here means
    // that the bar covers the frame.
    EXPECT_EQ(image->pixelAt(0, 50), (ui::Pixel{255, 255, 0, 255}));
}

// The translation's texts of the ids the connection text uses.
std::string Translate(const std::string& id)
{
    static const std::map<std::string, std::string> kTexts = {
        {"IDS_SNMP_NOT_AVAILABLE", "Printer communication is switched off"},
        {"IDS_INITIALISING", "Connecting to %s..."},
        {"IDS_CONNECTED", "Connected to '%s', location %s"},
        {"IDS_UNKNOWN", "unknown"},
        {"IDS_BIDI_NOT_CONFIGURED", "Printer communication is not configured"},
    };
    auto found = kTexts.find(id);
    // An id without a text comes back in angle brackets, so a wrong lookup shows up in the
    // compared string.
    return found == kTexts.end() ? "<" + id + ">" : found->second;
}

TEST(ConnectionStatusTextTest, TextsForEachState)
{
    // Stands for a value the model does not hold, as opposed to an empty one. For host and
    // location both lead to the same text.
    const std::optional<std::string> none;
    struct Case
    {
        const char* what;
        FeedbackConnectionValues values;
        const char* text;
    };
    // Anything but "Yes" for EnableSNMP wins over the connection status, with the host put in
    // front if there is one. Connecting and connected need a host, otherwise the text is that of
    // an unconfigured printer. In the connected text the quoted '%s' takes the host and loses its
    // quotes, while the bare %s takes the location, which gets quotes unless it is unknown.
    const Case kCases[] = {
        // clang-format off
        {"off with host", {"No", "printer1", "BidiConnected", "Room 4"}, "printer1: Printer communication is switched off"},
        {"off without host", {"No", "", none, none}, "Printer communication is switched off"},
        {"off, host missing", {"No", none, none, none}, "Printer communication is switched off"},
        {"no EnableSNMP", {none, "printer1", "BidiConnected", none}, "printer1: Printer communication is switched off"},
        {"connecting", {"Yes", "10.0.0.5:161", "BidiConnecting", none}, "Connecting to 10.0.0.5:161..."},
        {"connecting without host", {"Yes", "", "BidiConnecting", none}, "Printer communication is not configured"},
        {"connected", {"Yes", "127.0.0.1:1161", "BidiConnected", "Room 4"}, "Connected to 127.0.0.1:1161, location 'Room 4'"},
        {"connected, no location", {"Yes", "printer1", "BidiConnected", none}, "Connected to printer1, location unknown"},
        {"connected, empty location", {"Yes", "printer1", "BidiConnected", ""}, "Connected to printer1, location unknown"},
        {"unconnected", {"Yes", "printer1", "BidiUnConnected", "Room 4"}, "Printer communication is not configured"},
        {"no status", {"Yes", "printer1", none, none}, "Printer communication is not configured"},
        {"connected without host", {"Yes", none, "BidiConnected", "Room 4"}, "Printer communication is not configured"},
        // Inserted text is never expanded again.
        {"location with %s", {"Yes", "printer1", "BidiConnected", "Hall %s '%s'"}, "Connected to printer1, location 'Hall %s '%s''"},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ConnectionStatusText(c.values, Translate), c.text);
    }
}

TEST(ConnectionStatusTextTest, EveryPlaceholderOfATranslationIsFilled)
{
    // Replaces the two texts with placeholders by ones that repeat and reorder them; other ids
    // fall through to Translate.
    auto translate = [](const std::string& id) {
        if (id == "IDS_INITIALISING")
            return std::string("%s: connecting to '%s'");
        if (id == "IDS_CONNECTED")
            return std::string("%s at '%s' (%s)");
        return Translate(id);
    };
    // While connecting, each placeholder is the host and the text's own quotes stay.
    EXPECT_EQ(ConnectionStatusText({"Yes", "p1", "BidiConnecting", std::nullopt}, translate), "p1: connecting to 'p1'");
    // The quotes decide, not the position: '%s' becomes p1 and both bare ones become 'R', even the
    // one before the host.
    EXPECT_EQ(ConnectionStatusText({"Yes", "p1", "BidiConnected", "R"}, translate), "'R' at p1 ('R')");
}

// Builds the list StapleImageName takes: one entry per inner vector, holding its key and value
// pairs as string properties. The entry names stay empty.
std::vector<std::pair<std::string, MacViewModelDynamicItem>> StapleRows(
    const std::vector<std::vector<std::pair<std::string, std::string>>>& rows)
{
    std::vector<std::pair<std::string, MacViewModelDynamicItem>> list;
    for (const auto& properties : rows)
    {
        MacViewModelDynamicItem item;
        for (const auto& p : properties)
            item.propertyBag.setString(p.first, p.second);
        list.emplace_back("", item);
    }
    return list;
}

TEST(StapleImageNameTest, TheRowsStateChoosesThePicture)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<std::pair<std::string, std::string>>> rows;
        const char* name;
    };
    // A picture needs exactly one row that carries the state. An unknown state such as "Jammed"
    // counts as full, while no row, a row without the property or two rows give an empty name,
    // even when both rows agree.
    const Case kCases[] = {
        // clang-format off
        {"empty", {{{"StaplerStapleState", "StaplerStapleStateEmpty"}}}, "staple_empty"},
        {"low", {{{"StaplerStapleState", "StaplerStapleStateLow"}}}, "staple_low"},
        {"full", {{{"StaplerStapleState", "StaplerStapleStateFull"}}}, "staple_full"},
        {"other", {{{"StaplerStapleState", "Jammed"}}}, "staple_full"},
        {"no property", {{}}, ""},
        {"no row", {}, ""},
        {"two rows", {{{"StaplerStapleState", "StaplerStapleStateLow"}}, {{"StaplerStapleState", "StaplerStapleStateLow"}}}, ""},
        // clang-format on
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StapleImageName(StapleRows(c.rows)), c.name);
    }
}

}  // namespace
