/*
 * Holds the state of the dialog's controls and the user gestures on them. Two kinds of call
 * matter: setters and select methods change state silently, while gesture methods such as
 * typeText, performClick, pick and slideTo first check that the control is enabled, then change
 * the state and run the action. Handlers thus find the new state in place. Selections are kept as
 * indexes, with -1 for none, and ranged values are clamped when they are set.
 */
#include "Controls.h"

#include <algorithm>

#include "Image.h"

namespace ui
{

namespace
{

// Length of the UTF-8 character that starts with byte b (1 for a stray byte).
size_t Utf8Length(unsigned char b)
{
    if (b >= 0xF0 && b < 0xF8)
        return 4;
    if (b >= 0xE0)
        return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

void Control::sendAction()
{
    if (m_action)
        m_action(*this);
}

TextField::TextField(Rect frame, std::string className) : Control(ViewKind::TextField, std::move(className), frame) {}

void TextField::setFont(const std::string& family, double size)
{
    m_fontFamily = family;
    m_fontSize = size;
}

void TextField::setStringValue(const std::string& text)
{
    // Plain text drops the styled runs, which would otherwise describe the old text.
    m_runs.clear();
    View::setStringValue(text);
}

void TextField::setAttributedStringValue(std::vector<TextRun> runs)
{
    std::string text;
    // The plain value is the runs joined: "Page " and "1" give "Page 1", so stringValue() serves
    // both kinds of text.
    for (const TextRun& run : runs)
        text += run.text;
    View::setStringValue(text);
    m_runs = std::move(runs);
}

// Plays a whole editing session: begin handler, clearing the old text, one character at a time
// past the formatter, end handler, then the action. The answer is true once editing has begun,
// even if the formatter refused every character.
bool TextField::typeText(const std::string& text, EndEditingKey key)
{
    if (!isEnabled() || !m_editable)
        return false;
    if (m_onBegin)
        m_onBegin(*this);
    std::string current;
    // Selecting all and typing over it first offers the empty text.
    if (!m_formatter || m_formatter->isPartialStringValid(stringValue(), current))
    {
        setStringValue(current);
        if (m_onChange)
            m_onChange(*this);
    }
    else
    {
        // The formatter refuses the empty text, so the old value stays and typing is added behind
        // it: "3" typed on "12" proposes "123".
        current = stringValue();
    }
    for (size_t i = 0; i < text.size();)
    {
        // Steps by whole UTF-8 characters so the formatter is not shown half of one; the minimum
        // keeps a cut-off last character inside the text.
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string proposed = current + text.substr(i, n);
        // Advanced before the check, so a refused character is skipped and the next one is tried
        // on the unchanged text.
        i += n;
        if (m_formatter && !m_formatter->isPartialStringValid(current, proposed))
            continue;
        // The loop builds on this local copy; text that a change handler sets is overwritten by
        // the next accepted character.
        current = proposed;
        setStringValue(current);
        if (m_onChange)
            m_onChange(*this);
    }
    if (m_onEnd)
        m_onEnd(*this, key);
    sendAction();
    return true;
}

Button::Button(Rect frame, std::string title) : Button(ViewKind::Button, "Button", frame, std::move(title)) {}

Button::Button(ViewKind kind, std::string className, Rect frame, std::string title)
    : Control(kind, std::move(className), frame)
{
    setTitle(title);
}

bool Button::performClick()
{
    if (!isEnabled() || isHidden())
        return false;
    // A check box flips before the action runs, so the handler reads the new state; plain buttons
    // keep theirs.
    if (kind() == ViewKind::CheckBox)
        m_state = m_state ? 0 : 1;
    sendAction();
    return true;
}

// Shares the class name of a plain button; the view kind is what makes performClick toggle it.
CheckBox::CheckBox(Rect frame, std::string title) : Button(ViewKind::CheckBox, "Button", frame, std::move(title)) {}

Box::Box(Rect frame, std::string title) : View(ViewKind::Box, "Box", frame)
{
    setTitle(title);
}

Matrix::Matrix(Rect frame, int rows, int columns)
    : Control(ViewKind::Matrix, "Matrix", frame), m_rows(rows), m_columns(columns)
{
}

void Matrix::addCell(Cell cell)
{
    m_cells.push_back(std::move(cell));
    // Rounds up to whole rows: 5 cells in 2 columns need 3. The row count can grow here but not
    // shrink, and without columns it stays as it is.
    const int needed = m_columns > 0 ? static_cast<int>((m_cells.size() + m_columns - 1) / m_columns) : 0;
    m_rows = std::max(m_rows, needed);
}

int Matrix::selectedTag() const
{
    return m_selected >= 0 ? m_cells[static_cast<size_t>(m_selected)].tag : -1;
}

bool Matrix::selectCellWithTag(int tag)
{
    for (size_t i = 0; i < m_cells.size(); ++i)
    {
        // The first cell with the tag wins. Selecting from code ignores whether the cell is
        // enabled and sends no action.
        if (m_cells[i].tag == tag)
            return selectCellAtIndex(static_cast<int>(i));
    }
    return false;
}

bool Matrix::selectCellAtIndex(int index)
{
    // -1 is refused, so this call cannot clear the selection, unlike the popup's
    // selectItemAtIndex.
    if (index < 0 || index >= static_cast<int>(m_cells.size()))
        return false;
    m_selected = index;
    return true;
}

bool Matrix::clickCellWithTitle(const std::string& title)
{
    if (!isEnabled())
        return false;
    for (size_t i = 0; i < m_cells.size(); ++i)
    {
        // A disabled cell is passed over and the search goes on, so a later enabled cell with the
        // same title can still be clicked.
        if (m_cells[i].title == title && m_cells[i].enabled)
        {
            m_selected = static_cast<int>(i);
            sendAction();
            return true;
        }
    }
    return false;
}

PopUpButton::PopUpButton(Rect frame, std::string className)
    : Control(ViewKind::PopUpButton, std::move(className), frame)
{
}

void PopUpButton::addItem(Item item)
{
    m_items.push_back(std::move(item));
    // With nothing selected, adding an item selects the first one, without an action.
    if (m_selected < 0)
        m_selected = 0;
}

void PopUpButton::addItemWithTitle(const std::string& title)
{
    Item item;
    item.title = title;
    addItem(std::move(item));
}

void PopUpButton::removeAllItems()
{
    m_items.clear();
    // Must go with the clearing: selectedItem uses the index unchecked against the item count.
    m_selected = -1;
}

int PopUpButton::indexOfItemWithTitle(const std::string& title) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        // Of items with equal titles the first is found; the later ones can be selected by index.
        if (m_items[i].title == title)
            return static_cast<int>(i);
    }
    return -1;
}

int PopUpButton::indexOfItemWithRepresentedObject(const std::string& object) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        if (m_items[i].representedObject == object)
            return static_cast<int>(i);
    }
    return -1;
}

const PopUpButton::Item* PopUpButton::selectedItem() const
{
    // Points into the item list, so it is valid until the items are changed.
    return m_selected >= 0 ? &m_items[static_cast<size_t>(m_selected)] : nullptr;
}

std::string PopUpButton::titleOfSelectedItem() const
{
    const Item* item = selectedItem();
    return item ? item->title : std::string();
}

bool PopUpButton::selectItemAtIndex(int index)
{
    // -1 is accepted and clears the selection.
    if (index < -1 || index >= static_cast<int>(m_items.size()))
        return false;
    m_selected = index;
    return true;
}

bool PopUpButton::selectItemWithTitle(const std::string& title)
{
    const int index = indexOfItemWithTitle(title);
    // The sign is tested first, because passing on the "not found" -1 would clear the selection.
    return index >= 0 && selectItemAtIndex(index);
}

// The user's choice, as opposed to the select methods: disabled items are refused, and an item's
// own action runs in place of the control's.
bool PopUpButton::pick(const std::string& title)
{
    if (!isEnabled())
        return false;
    const int index = indexOfItemWithTitle(title);
    if (index < 0 || !m_items[static_cast<size_t>(index)].enabled)
        return false;
    m_selected = index;
    // Copied: the action may rebuild the items.
    std::function<void()> itemAction = m_items[static_cast<size_t>(index)].action;
    if (itemAction)
        itemAction();
    else
        sendAction();
    return true;
}

Stepper::Stepper(Rect frame) : Control(ViewKind::Stepper, "Stepper", frame) {}

void Stepper::setRange(double minValue, double maxValue)
{
    m_min = minValue;
    m_max = maxValue;
    // Clamps the present value again: 8 becomes 5 when the range is set to 0 to 5.
    setValue(m_value);
}

void Stepper::setValue(double value)
{
    m_value = std::min(m_max, std::max(m_min, value));
}

bool Stepper::stepUp()
{
    if (!isEnabled())
        return false;
    // At the limit the value stays put, yet the action is still sent and the answer is true.
    setValue(m_value + m_increment);
    sendAction();
    return true;
}

bool Stepper::stepDown()
{
    if (!isEnabled())
        return false;
    setValue(m_value - m_increment);
    sendAction();
    return true;
}

Slider::Slider(Rect frame) : Control(ViewKind::Slider, "Slider", frame) {}

void Slider::setRange(double minValue, double maxValue)
{
    m_min = minValue;
    m_max = maxValue;
    // The stored value must fit the new limits too; moving it this way sends no action.
    setValue(m_value);
}

void Slider::setValue(double value)
{
    m_value = std::min(m_max, std::max(m_min, value));
}

bool Slider::slideTo(double value)
{
    if (!isEnabled())
        return false;
    // The action sees the clamped value: sliding to 12 in a range of 0 to 10 stores 10.
    setValue(value);
    sendAction();
    return true;
}

ImageView::ImageView(Rect frame) : Control(ViewKind::ImageView, "ImageView", frame) {}

}  // namespace ui
