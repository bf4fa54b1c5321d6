/*
 * Builds a media popup from a media list, reading what kind of medium each row is from text flags
 * in its property bag.
 */
#include "MediaUtils.h"

#include "MacDataModelInterface.h"

namespace
{

// A missing flag counts as not set, and so does any value other than the exact text "Yes", for
// example "yes".
bool FlagOf(const PlatformDictionary& bag, const char* key)
{
    std::string value;
    return bag.TryGetString(key, value) && value == "Yes";
}

}  // namespace

const char* MediaUtils::iconNameFor(bool isInsert, bool isTab)
{
    if (isInsert)
        return isTab ? "tab_insert" : "insert";
    return isTab ? "tab_inclusive" : "blank";
}

std::pair<size_t, size_t> MediaUtils::boldRunOf(const std::string& title)
{
    // For "Plain, A4" the comma is at 5, so the result is {0, 5} and covers "Plain"; an empty
    // title gives {0, 0}.
    const size_t comma = title.find(',');
    return {0, comma == std::string::npos ? title.size() : comma};
}

void MediaUtils::fillPopupButton(ui::PopUpButton& popup, const MediaList& list, const std::function<void()>& action,
                                 const void* target)
{
    popup.removeAllItems();
    for (const auto& row : list)
    {
        const MacViewModelDynamicItem& entry = row.second;
        ui::PopUpButton::Item item;
        item.title = entry.title;
        if (FlagOf(entry.propertyBag, "PropertyIsUserDefinedMedia"))
            item.boldRuns.push_back(boldRunOf(entry.title));
        item.action = action;
        item.target = target;
        item.imageName = iconNameFor(FlagOf(entry.propertyBag, "PropertyIsInsertSheet"),
                                     FlagOf(entry.propertyBag, "PropertyIsTabSheet"));
        entry.propertyBag.TryGetString("PropertyMediaJsonDescription", item.representedObject);
        popup.addItem(std::move(item));
    }
}
