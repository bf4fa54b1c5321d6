// Builds a named view tree in code, in place of an interface file: every
// view's frame comes from a size table, and the views that code reaches are
// registered as outlets under their names (which also become their
// identifiers, so scripts find them).
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "View.h"

namespace ui
{

struct SizeEntry
{
    const char* name;
    Rect frame;
};

// A built tree: its root and its outlets.
struct BuiltView
{
    std::shared_ptr<View> root;
    std::map<std::string, std::shared_ptr<View>> outlets;

    // Null when there is no outlet of that name and class.
    template <class T>
    std::shared_ptr<T> outlet(const std::string& name) const
    {
        auto found = outlets.find(name);
        return found == outlets.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
};

class ViewBuilder
{
public:
    template <size_t N>
    explicit ViewBuilder(const SizeEntry (&table)[N])
    {
        for (const SizeEntry& e : table)
            m_frames.emplace(e.name, e.frame);
    }

    // The frame of a name; a name missing from the table is a broken builder
    // and throws std::logic_error.
    Rect frameOf(const std::string& name) const;

    // Creates a view of class T at the table's frame for name, registered as
    // an outlet, and adds it to parent (when given).
    template <class T, class... Args>
    std::shared_ptr<T> make(const std::string& name, View* parent, Args&&... args)
    {
        auto view = std::make_shared<T>(frameOf(name), std::forward<Args>(args)...);
        view->setIdentifier(name);
        m_built.outlets[name] = view;
        if (parent)
            parent->addSubview(view);
        return view;
    }

    // The root is the outlet of name as well.
    template <class T = View, class... Args>
    std::shared_ptr<T> makeRoot(const std::string& name, Args&&... args)
    {
        auto root = make<T>(name, nullptr, std::forward<Args>(args)...);
        m_built.root = root;
        return root;
    }

    BuiltView finish() { return std::move(m_built); }

private:
    std::map<std::string, Rect> m_frames;
    BuiltView m_built;
};

}  // namespace ui
