/*
 * Stacks sub-views downwards in a container and sizes a view to fit what it holds.
 * addSubViewVertically places the new view only relative to the last one, even at a negative y,
 * and leaves it to autoAdjust to shift all sub-views back inside and size the container.
 */
#include "ViewExtension.h"

bool addSubViewVertically(ui::View* container, const std::shared_ptr<ui::View>& subView, bool autoAdjustSubView)
{
    if (!container || !subView)
        return false;
    // Fitting comes first because the origin set below depends on the sub-view's final height.
    if (autoAdjustSubView && !autoAdjust(subView.get(), 40, 1))
        return false;
    ui::Point origin;
    const auto& existing = container->subviews();
    if (existing.empty())
    {
        origin.x = container->frame().x + 10;
        origin.y = container->frame().height - 1 - subView->frame().height;
    }
    else
    {
        if (subView->superview() == container)
            return false;
        const ui::Rect& last = existing.back()->frame();
        origin.x = last.x;
        origin.y = last.y - subView->frame().height - 1;
    }
    subView->setFrameOrigin(origin);
    container->addSubview(subView);
    return autoAdjust(container, 10, 1);
}

bool autoAdjust(ui::View* view, double widthPadding, double heightPadding)
{
    if (!view || widthPadding < 0 || heightPadding < 0)
        return false;
    const auto& subviews = view->subviews();
    if (subviews.empty())
        return true;
    // Otherwise the setFrameSize at the end could resize or move the sub-views just placed; the
    // setting stays off afterwards.
    view->setAutoresizesSubviews(false);

    const ui::View* lowest = subviews.front().get();
    const ui::View* highest = lowest;
    const ui::View* leftmost = lowest;
    const ui::View* rightmost = lowest;
    for (const auto& sub : subviews)
    {
        const ui::Rect& f = sub->frame();
        if (f.y < lowest->frame().y)
            lowest = sub.get();
        if (f.y + f.height > highest->frame().y + highest->frame().height)
            highest = sub.get();
        if (f.x < leftmost->frame().x)
            leftmost = sub.get();
        if (f.x + f.width > rightmost->frame().x + rightmost->frame().width)
            rightmost = sub.get();
    }
    // Both shifts are fixed before any frame moves. With heightPadding 1, sub-views at y 9 (height
    // 20) and y 30 (height 10) give down = 8, move to 1 and 22, and the view becomes 33 high.
    const double down = lowest->frame().y - heightPadding;
    const double left = leftmost->frame().x - widthPadding;
    for (const auto& sub : subviews)
    {
        const ui::Rect& f = sub->frame();
        sub->setFrameOrigin({f.x - left, f.y - down});
    }
    const ui::Rect& right = rightmost->frame();
    const ui::Rect& high = highest->frame();
    view->setFrameSize({right.x + right.width + widthPadding, high.y + high.height + heightPadding});
    return true;
}
