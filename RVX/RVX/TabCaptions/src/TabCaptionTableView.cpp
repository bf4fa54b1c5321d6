/*
 * Implements the caption table's key handling, separator rows and in-place editing. An edit runs
 * from editColumn through typeInEditor or replaceEditorText to endEditing, with the edited row
 * serving as the mark that an edit is in progress. The delegate can refuse an edit, supplies the
 * starting text and hears of each change; without one the table still works on its own values.
 */
#include "TabCaptionTableView.h"

#include "LogToConsole.h"

namespace
{
TLQ550_LogToConsole& Log()
{
    return TLQ550_LogToConsole::getSharedLoggingWithContext("TabCaptionTableView");
}

// Bytes of the UTF-8 character that starts with lead; 1 for a stray byte.
size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}
}  // namespace

TabCaptionTableView::TabCaptionTableView(ui::Rect frame) : ui::TableView(frame, "TabCaptionTableView") {}

void TabCaptionTableView::keyDown(int keyCode)
{
    if (keyCode == kReturnKeyCode && m_delegate)
    {
        Log().debug("enter pressed");
        m_delegate->tabCaptionTableEnterPressed(*this);
    }
}

void TabCaptionTableView::drawRows()
{
    m_separatorRows.clear();
    const int rows = numberOfRows();
    for (int row = 0; row < rows; ++row)
    {
        const int n = m_delegate ? m_delegate->getSetSizeForSeparatorLine() : 0;
        // Rows count from 0, so a set size of 5 marks rows 4 and 9. Testing n first also avoids a
        // division by zero.
        if (n > 0 && (row + 1) % n == 0)
            m_separatorRows.push_back(row);
    }
}

bool TabCaptionTableView::editColumn(int column, int row)
{
    if (!isEnabled() || row < 0 || row >= numberOfRows() || column < 0 ||
        column >= static_cast<int>(columns().size()) || !columns()[column].editable)
        return false;
    if (m_delegate && !m_delegate->shouldEditTableColumn(*this, column, row))
        return false;
    m_editedRow = row;
    m_editedColumn = column;
    m_clickedColumn = column;
    m_editorText =
        m_delegate ? m_delegate->willDisplayCell(*this, column, row) : objectValue(columns()[column].identifier, row);
    return true;
}

bool TabCaptionTableView::typeInEditor(const std::string& text)
{
    if (!isEditing())
        return false;
    for (size_t i = 0; i < text.size();)
    {
        size_t n = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        // A sequence cut off at the end of the text is taken as far as it goes, so i never passes
        // the end.
        if (n > text.size() - i)
            n = text.size() - i;
        m_editorText += text.substr(i, n);
        i += n;
        // The delegate may replace the editor's text here, and the next character is then appended
        // to its version.
        if (m_delegate)
            m_delegate->controlTextDidChange(*this);
    }
    return true;
}

bool TabCaptionTableView::replaceEditorText(const std::string& text)
{
    if (!isEditing())
        return false;
    m_editorText = text;
    if (m_delegate)
        m_delegate->controlTextDidChange(*this);
    return true;
}

void TabCaptionTableView::endEditing()
{
    if (!isEditing())
        return;
    // The delegate is told before the edited cell is cleared, so it can still read the row, the
    // column and the text.
    if (m_delegate)
        m_delegate->controlTextDidEndEditing(*this);
    m_editedRow = -1;
    m_editedColumn = -1;
}

bool TabCaptionTableView::clickCell(int column, int row)
{
    m_clickedColumn = column;
    return clickRow(row);
}
