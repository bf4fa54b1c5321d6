// The fill of the media popups from a media list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MacDataModelInterface.h"
#include "MediaUtils.h"

namespace
{

// Every row gets the same id and icon id, so nothing the tests expect can come from those two.
// Flags are stored as the texts Yes and No.
std::pair<std::string, MacViewModelDynamicItem> Row(const std::string& title, bool insert, bool tab, bool userDefined,
                                                    const std::string& json)
{
    MacViewModelDynamicItem item;
    item.title = title;
    item.iconIds = {42};
    item.propertyBag.setString("PropertyIsInsertSheet", insert ? "Yes" : "No");
    item.propertyBag.setString("PropertyIsTabSheet", tab ? "Yes" : "No");
    item.propertyBag.setString("PropertyIsUserDefinedMedia", userDefined ? "Yes" : "No");
    item.propertyBag.setString("PropertyMediaJsonDescription", json);
    return {"17", item};
}

TEST(MediaUtilsTest, EachRowBecomesAnItemWithItsIconBoldNameAndJsonText)
{
    struct Case
    {
        const char* title;
        bool insert, tab, userDefined;
        const char* wantImage;
        std::vector<std::pair<size_t, size_t>> wantBold;
    };
    // The two sheet flags alone choose the image, with both set giving tab_insert. The
    // user-defined flag alone decides on bold: "Tabs, A4, 160 g/m2" has a comma but no bold run,
    // while "Heavy card" is bold for its 10 characters.
    const Case kCases[] = {
        {"Tabs, A4, 160 g/m2", true, true, false, "tab_insert", {}},
        {"Insert, A4", true, false, false, "insert", {}},
        {"Tab stock, A4", false, true, false, "tab_inclusive", {}},
        {"Plain, A4, 80 g/m2", false, false, false, "blank", {}},
        {"Heavy card, Card, 210 x 297 mm", false, false, true, "blank", {{0, 10}}},
        {"Only a name", false, false, true, "blank", {{0, 11}}},
        {"Tab, named", false, true, true, "tab_inclusive", {{0, 3}}},
    };
    MediaList list;
    // The row number makes each JSON text unique, so an item can be traced back to its row.
    for (size_t i = 0; i < sizeof kCases / sizeof kCases[0]; ++i)
        list.push_back(Row(kCases[i].title, kCases[i].insert, kCases[i].tab, kCases[i].userDefined,
                           "{\"row\":" + std::to_string(i) + "}"));

    ui::PopUpButton popup;
    // This item has to be gone after the fill, or the count would be 8 instead of 7.
    popup.addItemWithTitle("left over");
    int picked = 0;
    // Only the address of this variable matters; it stands for the object that receives the
    // action.
    int target = 0;
    MediaUtils::fillPopupButton(
        popup, list, [&] { ++picked; }, &target);

    // This has to stop the test on failure, as the loop below indexes the popup's items by list
    // position.
    ASSERT_EQ(popup.numberOfItems(), static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
    {
        const ui::PopUpButton::Item& item = popup.items()[i];
        EXPECT_EQ(item.title, kCases[i].title);
        EXPECT_EQ(item.imageName, kCases[i].wantImage) << kCases[i].title;
        EXPECT_EQ(item.boldRuns, kCases[i].wantBold) << kCases[i].title;
        EXPECT_EQ(item.representedObject, "{\"row\":" + std::to_string(i) + "}");
        EXPECT_EQ(item.target, &target);
    }
    // A caller finds a stored medium by its text.
    EXPECT_EQ(popup.indexOfItemWithRepresentedObject("{\"row\":4}"), 4);
    ASSERT_TRUE(popup.pick("Insert, A4"));
    // The count covers the fill as well, so filling the popup must not run the action by itself.
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(popup.indexOfSelectedItem(), 1);
}

TEST(MediaUtilsTest, AnEmptyListLeavesThePopupEmptyAndWithoutSelection)
{
    ui::PopUpButton popup;
    popup.addItemWithTitle("old");
    MediaUtils::fillPopupButton(
        popup, {}, [] {}, nullptr);
    EXPECT_EQ(popup.numberOfItems(), 0);
    EXPECT_EQ(popup.indexOfSelectedItem(), -1);
}

TEST(MediaUtilsTest, TheBoldRunEndsAtTheFirstComma)
{
    EXPECT_EQ(MediaUtils::boldRunOf("Heavy card, Card, 210 x 297"), (std::pair<size_t, size_t>{0, 10}));
    EXPECT_EQ(MediaUtils::boldRunOf("Name"), (std::pair<size_t, size_t>{0, 4}));
    // With the comma in front there is no name, and the run is empty.
    EXPECT_EQ(MediaUtils::boldRunOf(",leading"), (std::pair<size_t, size_t>{0, 0}));
}

// Width and height from a PNG's header; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the length and type of its header chunk, 4 bytes
    // each. Width and height follow at offsets 16 and 20, so 24 bytes are enough.
    unsigned char header[24] = {};
    // A missing or shorter file fails the read and gives 0 x 0 as well.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N')
        return {0, 0};
    // PNG numbers are stored high byte first: the bytes 0, 0, 0, 16 make 16.
    auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {word(16), word(20)};
}

TEST(MediaUtilsTest, EveryIconIsASixteenPointImageOfTheBundle)
{
    const std::string resources = std::string(OSPREL_SOURCE_DIR) + "/resources/shared/";
    // The four flag combinations cover every name that iconNameFor can be asked for.
    for (bool insert : {false, true})
        for (bool tab : {false, true})
        {
            const std::string name = MediaUtils::iconNameFor(insert, tab);
            EXPECT_EQ(PngSize(resources + name + ".png"), (std::pair<int, int>{16, 16})) << name;
        }
    // Cover images may have any size. PngSize gives 0 x 0 for a file it cannot read, so anything
    // else means the image is there.
    for (const char* cover : {"coverfb", "coverfr", "coverba", "coverno"})
        EXPECT_NE(PngSize(resources + cover + ".png"), (std::pair<int, int>{0, 0})) << cover;
}

}  // namespace
