/*
 * Turns a name missing from the size table into an exception rather than an empty frame.
 */
#include "ViewBuilder.h"

namespace ui
{

Rect ViewBuilder::frameOf(const std::string& name) const
{
    auto found = m_frames.find(name);
    if (found == m_frames.end())
        throw std::logic_error("view builder: no size for \"" + name + "\"");
    return found->second;
}

}  // namespace ui
