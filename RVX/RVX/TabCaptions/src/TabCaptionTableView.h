// The caption table of the tab caption dialog: a table that tells its
// delegate of Return, draws a separator line under every set of tabs, and
// edits a caption cell in place through a field editor whose every change
// reaches the delegate.
#pragma once

#include <string>
#include <vector>

#include "TableView.h"

class TabCaptionTableView;

class TabCaptionTableDelegate
{
public:
    virtual ~TabCaptionTableDelegate() = default;
    // Tabs per set of the one tab medium of all tab pages, 0 for none.
    virtual int getSetSizeForSeparatorLine() const = 0;
    virtual void tabCaptionTableEnterPressed(TabCaptionTableView& table) = 0;
    // Asked before a cell enters editing; false refuses.
    virtual bool shouldEditTableColumn(TabCaptionTableView& table, int column, int row) = 0;
    // The text a cell shows (and the field editor starts with).
    virtual std::string willDisplayCell(TabCaptionTableView& table, int column, int row) = 0;
    // The field editor's text changed (one keystroke).
    virtual void controlTextDidChange(TabCaptionTableView& table) = 0;
    virtual void controlTextDidEndEditing(TabCaptionTableView& table) = 0;
};

class TabCaptionTableView : public ui::TableView
{
public:
    static constexpr int kReturnKeyCode = 36;

    explicit TabCaptionTableView(ui::Rect frame = {});

    // Not owned; null detaches.
    void setTabCaptionDelegate(TabCaptionTableDelegate* delegate) { m_delegate = delegate; }
    TabCaptionTableDelegate* tabCaptionDelegate() const { return m_delegate; }

    // A key pressed while the table has the focus.
    void keyDown(int keyCode);

    // Draws every row; afterwards separatorRows lists the rows under which
    // a line was drawn.
    void drawRows();
    const std::vector<int>& separatorRows() const { return m_separatorRows; }

    // The column of the last click or edit, -1 none.
    int clickedColumn() const { return m_clickedColumn; }
    int selectedColumn() const { return m_selectedColumn; }
    void selectColumn(int column) { m_selectedColumn = column; }

    // In-place editing of one cell.
    bool editColumn(int column, int row);
    bool isEditing() const { return m_editedRow >= 0; }
    int editedRow() const { return m_editedRow; }
    int editedColumn() const { return m_editedColumn; }
    // The field editor's text (UTF-8); the delegate may set it back.
    const std::string& currentEditorText() const { return m_editorText; }
    void setEditorText(const std::string& text) { m_editorText = text; }
    // The user types at the end of the editor's text, one character at a
    // time; the delegate hears of every change. False when not editing.
    bool typeInEditor(const std::string& text);
    // The user selects all of the editor's text and pastes text over it.
    bool replaceEditorText(const std::string& text);
    // The edit ends (Return, Tab or a click elsewhere).
    void endEditing();

    // The user clicks a cell: the column is remembered, then as a row click.
    bool clickCell(int column, int row);

private:
    TabCaptionTableDelegate* m_delegate = nullptr;
    std::vector<int> m_separatorRows;
    int m_clickedColumn = -1;
    int m_selectedColumn = -1;
    int m_editedRow = -1;
    int m_editedColumn = -1;
    std::string m_editorText;
};
