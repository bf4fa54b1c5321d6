/*
 * Keeps a table's selection and passes cell reads and edits to the callbacks of its data source,
 * holding no cell values itself. Clicks go through selectRowIndexes, which reports a changed
 * selection before the click's own action runs. Rows are checked against the count the source
 * gives at that moment, which is 0 without a source.
 */
#include "TableView.h"

namespace ui
{

TableView::TableView(Rect frame, std::string className) : Control(ViewKind::TableView, std::move(className), frame) {}

int TableView::numberOfRows() const
{
    return m_source.numberOfRows ? m_source.numberOfRows() : 0;
}

std::string TableView::objectValue(const std::string& column, int row) const
{
    if (!m_source.objectValue || !InRange(row))
        return std::string();
    for (const Column& c : m_columns)
    {
        if (c.identifier == column)
            return m_source.objectValue(column, row);
    }
    return std::string();
}

void TableView::selectRowIndexes(const std::set<int>& rows, bool extend)
{
    std::set<int> next = (extend && m_multiple) ? m_selected : std::set<int>();
    for (int row : rows)
    {
        if (!InRange(row))
            continue;
        // With single selection the highest valid row wins, because a set iterates in ascending
        // order: {1, 2, 9} in a table of 4 rows selects 2.
        if (!m_multiple)
            next.clear();
        next.insert(row);
    }
    // Clicking the row that is already selected ends here without an announcement, yet clickRow
    // still sends its action.
    if (next == m_selected)
        return;
    m_selected = next;
    if (m_onSelectionChange)
        m_onSelectionChange(*this);
}

bool TableView::clickRow(int row)
{
    if (!isEnabled() || !InRange(row))
        return false;
    selectRowIndexes({row}, false);
    sendAction();
    return true;
}

bool TableView::doubleClickRow(int row)
{
    if (!isEnabled() || !InRange(row))
        return false;
    selectRowIndexes({row}, false);
    if (m_doubleAction)
        m_doubleAction(*this);
    return true;
}

bool TableView::editCell(const std::string& column, int row, const std::string& value)
{
    if (!isEnabled() || !InRange(row) || !m_source.setObjectValue)
        return false;
    for (const Column& c : m_columns)
    {
        if (c.identifier != column)
            continue;
        if (!c.editable)
            return false;
        m_source.setObjectValue(column, row, value);
        return true;
    }
    return false;
}

}  // namespace ui
