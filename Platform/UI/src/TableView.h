// A table of rows by column identifier, filled from a data source.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Controls.h"

namespace ui
{

class TableView : public Control
{
public:
    struct Column
    {
        std::string identifier;
        std::string headerTitle;
        bool editable = false;
        double width = 100;
    };

    struct DataSource
    {
        std::function<int()> numberOfRows;
        std::function<std::string(const std::string& column, int row)> objectValue;
        // Absent: no cell can be edited.
        std::function<void(const std::string& column, int row, const std::string& value)> setObjectValue;
    };

    explicit TableView(Rect frame = {}, std::string className = "TableView");

    std::vector<Column>& columns() { return m_columns; }
    const std::vector<Column>& columns() const { return m_columns; }
    void addColumn(Column column) { m_columns.push_back(std::move(column)); }

    void setDataSource(DataSource source) { m_source = std::move(source); }
    // Counts the reloads, so tests see that a pane refreshed its table.
    void reloadData() { ++m_reloadCount; }
    int reloadCount() const { return m_reloadCount; }
    int numberOfRows() const;
    // Empty for an unknown column or a row out of range.
    std::string objectValue(const std::string& column, int row) const;

    bool allowsMultipleSelection() const { return m_multiple; }
    void setAllowsMultipleSelection(bool on) { m_multiple = on; }
    const std::set<int>& selectedRowIndexes() const { return m_selected; }
    // The last selected row, or -1.
    int selectedRow() const { return m_selected.empty() ? -1 : *m_selected.rbegin(); }
    // Rows out of range are dropped; extending needs multiple selection.
    // Announces the change when the selection differs.
    void selectRowIndexes(const std::set<int>& rows, bool extend);
    void deselectAll() { selectRowIndexes({}, false); }

    void setDoubleAction(Action action) { m_doubleAction = std::move(action); }
    void setOnSelectionChange(std::function<void(TableView&)> f) { m_onSelectionChange = std::move(f); }

    // The user clicks a row (select, action) or double-clicks it (select,
    // double action); false when disabled or the row is out of range.
    bool clickRow(int row);
    bool doubleClickRow(int row);
    // The user edits a cell of an editable column; false when it cannot be edited.
    bool editCell(const std::string& column, int row, const std::string& value);

private:
    bool InRange(int row) const { return row >= 0 && row < numberOfRows(); }

    std::vector<Column> m_columns;
    DataSource m_source;
    int m_reloadCount = 0;
    bool m_multiple = false;
    std::set<int> m_selected;
    Action m_doubleAction;
    std::function<void(TableView&)> m_onSelectionChange;
};

}  // namespace ui
