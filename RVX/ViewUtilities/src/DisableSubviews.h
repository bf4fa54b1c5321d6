// Enabling or disabling whole view trees. Every operation walks the tree
// below the receiver depth first (a sub-view's own tree before the sub-view)
// and touches the views that can be enabled and that its test accepts:
// each such view becomes enabled exactly when disable is false. The
// receiver itself is never touched.
#pragma once

#include <functional>
#include <set>

#include "View.h"

using ViewPredicate = std::function<bool(const ui::View&)>;

void disableSubviews(ui::View& receiver, bool disable);
// Without a predicate every view is touched.
void disableSubviews(ui::View& receiver, bool disable, const ViewPredicate& filter);
// Tags location <= tag < location + length, compared as unsigned (tag -
// location) < length, so no negative tag is ever in a range.
void disableSubviewsInTagRange(ui::View& receiver, bool disable, int location, unsigned length);
// The range from first to last tag, both included.
void disableSubviewsFromTag(ui::View& receiver, bool disable, int startTag, int endTag);
void disableSubviewsWithTags(ui::View& receiver, bool disable, const std::set<int>& tags);

// Views of class T or a subclass.
template <class T>
void disableSubviewsOfType(ui::View& receiver, bool disable)
{
    disableSubviews(receiver, disable, [](const ui::View& v) { return dynamic_cast<const T*>(&v) != nullptr; });
}

template <class T>
void disableSubviewsOfTypeInTagRange(ui::View& receiver, bool disable, int location, unsigned length)
{
    disableSubviews(receiver, disable, [location, length](const ui::View& v) {
        return dynamic_cast<const T*>(&v) != nullptr &&
               static_cast<unsigned>(v.tag()) - static_cast<unsigned>(location) < length;
    });
}

template <class T>
void disableSubviewsOfTypeWithTags(ui::View& receiver, bool disable, const std::set<int>& tags)
{
    disableSubviews(receiver, disable, [&tags](const ui::View& v) {
        return dynamic_cast<const T*>(&v) != nullptr && tags.count(v.tag()) > 0;
    });
}
