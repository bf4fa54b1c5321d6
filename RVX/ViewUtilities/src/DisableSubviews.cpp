/*
 * Reduces the tag variants to a filter for one recursive walk.
 */
#include "DisableSubviews.h"

void disableSubviews(ui::View& receiver, bool disable)
{
    disableSubviews(receiver, disable, ViewPredicate());
}

void disableSubviews(ui::View& receiver, bool disable, const ViewPredicate& filter)
{
    for (const auto& sub : receiver.subviews())
    {
        // Comes before the filter, so the views below a rejected view are still visited.
        disableSubviews(*sub, disable, filter);
        if ((!filter || filter(*sub)) && sub->respondsToSetEnabled())
            sub->setEnabled(!disable);
    }
}

void disableSubviewsInTagRange(ui::View& receiver, bool disable, int location, unsigned length)
{
    disableSubviews(receiver, disable, [location, length](const ui::View& v) {
        // With location 10 and length 3, tag 12 gives 2 and passes, while tag 9 wraps to a huge
        // number and fails.
        return static_cast<unsigned>(v.tag()) - static_cast<unsigned>(location) < length;
    });
}

void disableSubviewsFromTag(ui::View& receiver, bool disable, int startTag, int endTag)
{
    // The added 1 includes the end tag: 10 to 12 gives length 3.
    disableSubviewsInTagRange(receiver, disable, startTag,
                              static_cast<unsigned>(endTag) - static_cast<unsigned>(startTag) + 1u);
}

void disableSubviewsWithTags(ui::View& receiver, bool disable, const std::set<int>& tags)
{
    disableSubviews(receiver, disable, [&tags](const ui::View& v) { return tags.count(v.tag()) > 0; });
}
