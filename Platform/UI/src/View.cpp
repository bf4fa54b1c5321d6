/*
 * Maintains the two-way links of the view tree: a parent owns its children through shared
 * pointers, and a child points back without owning. addSubview and removeFromSuperview change both
 * sides together, and the lookups walk up or down these links.
 */
#include "View.h"

#include <algorithm>

namespace ui
{

View::View(Rect frame) : View(ViewKind::View, "View", frame) {}

View::View(ViewKind kind, std::string className, Rect frame)
    : m_kind(kind), m_className(std::move(className)), m_frame(frame)
{
}

View::~View()
{
    // Children still shared elsewhere outlive this view and would otherwise point to a destroyed
    // parent.
    for (const auto& child : m_subviews)
        child->m_superview = nullptr;
}

void View::setFrameOrigin(Point origin)
{
    m_frame.x = origin.x;
    m_frame.y = origin.y;
}

void View::setFrameSize(Size size)
{
    m_frame.width = size.width;
    m_frame.height = size.height;
}

bool View::addSubview(const std::shared_ptr<View>& view)
{
    // The last test is true when the view is an ancestor of this one; adding it would close a loop
    // of shared pointers that is never freed and that a downward search could follow without end.
    if (!view || view.get() == this || isDescendantOf(*view))
        return false;
    // A copy: 'view' may be the old parent's own entry, which removal erases.
    std::shared_ptr<View> keep = view;  // NOLINT(performance-unnecessary-copy-initialization)
    keep->removeFromSuperview();
    keep->m_superview = this;
    m_subviews.push_back(keep);
    return true;
}

void View::removeFromSuperview()
{
    View* parent = m_superview;
    if (!parent)
        return;
    // Cleared before the erase, which may release the last reference and destroy this view.
    m_superview = nullptr;
    auto& siblings = parent->m_subviews;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [this](const std::shared_ptr<View>& v) { return v.get() == this; }),
                   siblings.end());
}

bool View::isDescendantOf(const View& other) const
{
    for (const View* v = this; v; v = v->m_superview)
    {
        if (v == &other)
            return true;
    }
    return false;
}

View* View::findViewWithIdentifier(const std::string& identifier)
{
    if (m_identifier == identifier)
        return this;
    for (const auto& child : m_subviews)
    {
        if (View* found = child->findViewWithIdentifier(identifier))
            return found;
    }
    return nullptr;
}

void View::setEnabled(bool enabled)
{
    if (respondsToSetEnabled())
        m_enabled = enabled;
}

}  // namespace ui
