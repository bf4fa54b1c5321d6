// The view tree of the headless user interface: an exact kind and class per
// view, a frame, ordered subviews and the states that panes set and tests
// read. Views are shared (reference counted); a subview keeps a plain pointer
// to its superview, which owns it. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UIGeometry.h"

namespace ui
{

enum class ViewKind
{
    View,
    TextField,
    Button,
    CheckBox,
    Box,
    Matrix,
    PopUpButton,
    Stepper,
    Slider,
    ImageView,
    TableView,
    CollectionView,
};

// How a label's text is coloured; panes switch between these.
enum class TextColorRole
{
    Normal,
    Disabled,
    Error,
    Highlight
};

class View
{
public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    ViewKind kind() const { return m_kind; }
    // The exact class: "View", "TextField", "Button" (check boxes too), "Box",
    // "Matrix", "PopUpButton", ... or a named subclass's own name.
    const std::string& className() const { return m_className; }

    const Rect& frame() const { return m_frame; }
    void setFrame(const Rect& frame) { m_frame = frame; }
    void setFrameOrigin(Point origin);
    void setFrameSize(Size size);

    View* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    // Appends the view as the last subview, taking it from a former superview.
    // Adding a view to itself or to one of its own descendants is refused.
    bool addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOf(const View& other) const;
    // Depth first, the receiver included; null when none has that identifier.
    View* findViewWithIdentifier(const std::string& identifier);

    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The name a builder gives the view (its outlet); scripts find views by it.
    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(const std::string& identifier) { m_identifier = identifier; }

    // Only controls can be enabled or disabled; on other views setEnabled does nothing.
    virtual bool respondsToSetEnabled() const { return false; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }
    TextColorRole textColorRole() const { return m_textColorRole; }
    void setTextColorRole(TextColorRole role) { m_textColorRole = role; }

    // Texts in UTF-8.
    const std::string& stringValue() const { return m_stringValue; }
    virtual void setStringValue(const std::string& text) { m_stringValue = text; }
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& text) { m_placeholder = text; }
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& text) { m_title = text; }
    // A view without a tool tip has none at all, which differs from an empty one.
    const std::optional<std::string>& toolTip() const { return m_toolTip; }
    void setToolTip(std::optional<std::string> text) { m_toolTip = std::move(text); }

protected:
    View(ViewKind kind, std::string className, Rect frame);

private:
    ViewKind m_kind;
    std::string m_className;
    Rect m_frame;
    View* m_superview = nullptr;
    std::vector<std::shared_ptr<View>> m_subviews;
    bool m_autoresizesSubviews = true;
    int m_tag = 0;
    std::string m_identifier;
    bool m_enabled = true;
    bool m_hidden = false;
    bool m_transparent = false;
    TextColorRole m_textColorRole = TextColorRole::Normal;
    std::string m_stringValue;
    std::string m_placeholder;
    std::string m_title;
    std::optional<std::string> m_toolTip;
};

}  // namespace ui
