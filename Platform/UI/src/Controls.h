// The controls the panes and dialogs use. Actions run when the user (or a
// script) acts on an enabled control, never when code sets a value.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "View.h"

namespace ui
{

class Image;

// A view that can be enabled and that sends an action.
class Control : public View
{
public:
    using Action = std::function<void(Control& sender)>;

    bool respondsToSetEnabled() const override { return true; }
    void setAction(Action action) { m_action = std::move(action); }
    bool hasAction() const { return static_cast<bool>(m_action); }
    void sendAction();

protected:
    Control(ViewKind kind, std::string className, Rect frame) : View(kind, std::move(className), frame) {}

private:
    Action m_action;
};

// Decides every edit of a text field: false leaves the field as it was.
class Formatter
{
public:
    virtual ~Formatter() = default;
    virtual bool isPartialStringValid(const std::string& oldText, const std::string& proposed) const = 0;
};

// The key that ended an edit.
enum class EndEditingKey
{
    Return,
    Tab,
    Backtab,
    Other
};

// A run of a field's text; a run with a link is clickable.
struct TextRun
{
    std::string text;
    std::string link;
    bool bold = false;
};

class TextField : public Control
{
public:
    explicit TextField(Rect frame = {}, std::string className = "TextField");

    bool isEditable() const { return m_editable; }
    void setEditable(bool on) { m_editable = on; }
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool on) { m_selectable = on; }
    const std::string& fontFamily() const { return m_fontFamily; }
    double fontSize() const { return m_fontSize; }
    void setFont(const std::string& family, double size);

    // Replaces the text and drops any runs.
    void setStringValue(const std::string& text) override;
    // The text as runs (links, bold); the string value is their concatenation.
    const std::vector<TextRun>& attributedStringValue() const { return m_runs; }
    void setAttributedStringValue(std::vector<TextRun> runs);

    void setFormatter(std::shared_ptr<Formatter> formatter) { m_formatter = std::move(formatter); }
    Formatter* formatter() const { return m_formatter.get(); }

    void setOnBeginEditing(std::function<void(TextField&)> f) { m_onBegin = std::move(f); }
    void setOnTextChange(std::function<void(TextField&)> f) { m_onChange = std::move(f); }
    void setOnEndEditing(std::function<void(TextField&, EndEditingKey)> f) { m_onEnd = std::move(f); }

    // The user selects all and types text one character at a time (UTF-8
    // characters, not bytes); the formatter may refuse any keystroke, which
    // then leaves the field unchanged. The edit ends with key. False when the
    // field is disabled or not editable.
    bool typeText(const std::string& text, EndEditingKey key = EndEditingKey::Return);

private:
    bool m_editable = true;
    bool m_selectable = true;
    std::string m_fontFamily = "Sans";
    double m_fontSize = 13;
    std::vector<TextRun> m_runs;
    std::shared_ptr<Formatter> m_formatter;
    std::function<void(TextField&)> m_onBegin;
    std::function<void(TextField&)> m_onChange;
    std::function<void(TextField&, EndEditingKey)> m_onEnd;
};

class Button : public Control
{
public:
    explicit Button(Rect frame = {}, std::string title = std::string());

    // 0 off, 1 on; push buttons stay 0.
    int state() const { return m_state; }
    void setState(int state) { m_state = state; }
    // Clicks an enabled button: a check box toggles first, then the action runs.
    bool performClick();

protected:
    Button(ViewKind kind, std::string className, Rect frame, std::string title);

private:
    int m_state = 0;
};

// A check box is a button of the check-box type: its class is "Button".
class CheckBox : public Button
{
public:
    explicit CheckBox(Rect frame = {}, std::string title = std::string());
};

// A titled group of views. Not a control.
class Box : public View
{
public:
    explicit Box(Rect frame = {}, std::string title = std::string());
};

// A radio group: cells in rows and columns, one selected.
class Matrix : public Control
{
public:
    struct Cell
    {
        std::string title;
        int tag = 0;
        bool enabled = true;
    };

    explicit Matrix(Rect frame = {}, int rows = 0, int columns = 1);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    std::vector<Cell>& cells() { return m_cells; }
    const std::vector<Cell>& cells() const { return m_cells; }
    void addCell(Cell cell);

    // -1 when none.
    int selectedIndex() const { return m_selected; }
    int selectedTag() const;
    bool selectCellWithTag(int tag);
    bool selectCellAtIndex(int index);
    // The user clicks the cell with this title: selects it and sends the action.
    bool clickCellWithTitle(const std::string& title);

private:
    int m_rows;
    int m_columns;
    std::vector<Cell> m_cells;
    int m_selected = -1;
};

class PopUpButton : public Control
{
public:
    struct Item
    {
        std::string title;
        // Byte ranges (start, length) of the title shown in bold.
        std::vector<std::pair<size_t, size_t>> boldRuns;
        std::string imageName;
        std::string representedObject;
        // Runs when the user picks this item (instead of the popup's action).
        std::function<void()> action;
        // Who the item's action is meant for; compared, never called.
        const void* target = nullptr;
        int tag = 0;
        bool enabled = true;
    };

    explicit PopUpButton(Rect frame = {}, std::string className = "PopUpButton");

    const std::vector<Item>& items() const { return m_items; }
    void addItem(Item item);
    void addItemWithTitle(const std::string& title);
    void removeAllItems();
    int numberOfItems() const { return static_cast<int>(m_items.size()); }
    int indexOfItemWithTitle(const std::string& title) const;
    int indexOfItemWithRepresentedObject(const std::string& object) const;

    // -1 when none.
    int indexOfSelectedItem() const { return m_selected; }
    const Item* selectedItem() const;
    std::string titleOfSelectedItem() const;
    bool selectItemAtIndex(int index);
    bool selectItemWithTitle(const std::string& title);
    // The user picks the item with this title: select, then its action or the
    // popup's. False (nothing changes) when disabled or no enabled item has it.
    bool pick(const std::string& title);

private:
    std::vector<Item> m_items;
    int m_selected = -1;
};

class Stepper : public Control
{
public:
    explicit Stepper(Rect frame = {});

    double minValue() const { return m_min; }
    double maxValue() const { return m_max; }
    double increment() const { return m_increment; }
    double value() const { return m_value; }
    void setRange(double minValue, double maxValue);
    void setIncrement(double increment) { m_increment = increment; }
    // Clamped to the range.
    void setValue(double value);
    // The user clicks up or down: the value moves by the increment, clamped, and the action runs.
    bool stepUp();
    bool stepDown();

private:
    double m_min = 0;
    double m_max = 59;
    double m_increment = 1;
    double m_value = 0;
};

class Slider : public Control
{
public:
    explicit Slider(Rect frame = {});

    double minValue() const { return m_min; }
    double maxValue() const { return m_max; }
    double value() const { return m_value; }
    void setRange(double minValue, double maxValue);
    void setValue(double value);
    // The user drags to value (clamped); the action runs.
    bool slideTo(double value);

private:
    double m_min = 0;
    double m_max = 1;
    double m_value = 0;
};

class ImageView : public Control
{
public:
    explicit ImageView(Rect frame = {});

    const std::shared_ptr<Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<Image> image) { m_image = std::move(image); }
    // The resource name the image was loaded by; empty when set otherwise.
    const std::string& imageName() const { return m_imageName; }
    void setImageName(const std::string& name) { m_imageName = name; }

private:
    std::shared_ptr<Image> m_image;
    std::string m_imageName;
};

}  // namespace ui
