// Stacking feature sub-views into a pane and fitting a view around its
// sub-views. Lengths in points, y up.
#pragma once

#include <memory>

#include "View.h"

// Stacks subView under the container's last sub-view (or 1 point below the
// container's top when it has none), adds it and refits the container with
// paddings 10 and 1. With autoAdjustSubView the sub-view is first fitted
// around its own sub-views with paddings 40 and 1. False (nothing added)
// for a missing view or a sub-view that the container already holds.
bool addSubViewVertically(ui::View* container, const std::shared_ptr<ui::View>& subView, bool autoAdjustSubView);

// Moves the view's sub-views so that the lowest sits at y = heightPadding
// and the leftmost at x = widthPadding, and sizes the view to reach
// the highest and the rightmost plus the paddings; its origin stays. A view
// without sub-views is left alone (true). False, changing nothing, for a
// missing view or a negative padding.
bool autoAdjust(ui::View* view, double widthPadding, double heightPadding);
