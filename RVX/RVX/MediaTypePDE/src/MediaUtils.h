// The fill of every media popup: one item per row of a media list, titled
// with the medium's display text, its icon chosen by the tab and insert
// flags, a user-defined medium's name in bold, and the medium's JSON text as
// the represented object, so that callers find a stored medium by text.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Controls.h"

struct MacViewModelDynamicItem;

// A media list as the bridge gives it: row key (media id) and row item.
typedef std::vector<std::pair<std::string, MacViewModelDynamicItem>> MediaList;

class MediaUtils
{
public:
    // Replaces the popup's items by the list's rows; selects nothing. Each
    // item runs action and records target. Touches only popup and list.
    static void fillPopupButton(ui::PopUpButton& popup, const MediaList& list, const std::function<void()>& action,
                                const void* target);

    // The icon resource of a medium: "tab_insert", "insert", "tab_inclusive" or "blank".
    static const char* iconNameFor(bool isInsert, bool isTab);
    // The bold byte range of a user-defined medium's title: up to the first
    // comma, or all of it when it has none.
    static std::pair<size_t, size_t> boldRunOf(const std::string& title);
};
