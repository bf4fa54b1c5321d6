/*
 * Walks a view tree and swaps string ids for their texts in place. The class name of each sub-view
 * decides which of its texts are examined and whether the walk goes deeper. A prefix test guards
 * each replacement, and setters are called only for texts that passed it, so ordinary texts are
 * not written back.
 */
#include "TranslateExtension.h"

#include <string>

#include "Controls.h"
#include "TableView.h"
#include "Translation.h"
#include "View.h"

namespace
{

bool BeginsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned. A text shorter than the prefix gives false.
    return text.rfind(prefix, 0) == 0;
}

// Replaces text by its translation when it begins with prefix.
void TranslateIf(std::string& text, const char* prefix, const TLQ550_Translation& translation)
{
    if (BeginsWith(text, prefix))
        text = translation.getTranslationForStringId(text);
}

void TranslateToolTip(ui::View& view, const TLQ550_Translation& translation)
{
    // A tool tip is optional, and a view without one must be skipped before the value is
    // dereferenced.
    if (!view.toolTip())
        return;
    std::string tip = *view.toolTip();
    if (!BeginsWith(tip, "IDC_"))
        return;
    TranslateIf(tip, "IDC_", translation);
    view.setToolTip(tip);
}

void TranslateTitle(ui::View& view, const TLQ550_Translation& translation)
{
    std::string title = view.title();
    if (!BeginsWith(title, "IDS_"))
        return;
    TranslateIf(title, "IDS_", translation);
    view.setTitle(title);
}

}  // namespace

void translate(ui::View& view, const TLQ550_Translation& translation)
{
    for (const auto& child : view.subviews())
    {
        ui::View& sub = *child;
        const std::string& cls = sub.className();
        if (cls == "TextField")
        {
            std::string value = sub.stringValue();
            if (BeginsWith(value, "IDS_"))
            {
                TranslateIf(value, "IDS_", translation);
                // Written back only when the field held an id, so a value already entered there is
                // not set again.
                sub.setStringValue(value);
            }
            TranslateToolTip(sub, translation);
            std::string placeholder = sub.placeholder();
            if (BeginsWith(placeholder, "IDS_"))
            {
                TranslateIf(placeholder, "IDS_", translation);
                sub.setPlaceholder(placeholder);
            }
        }
        else if (cls == "Button")
        {
            TranslateTitle(sub, translation);
            TranslateToolTip(sub, translation);
        }
        else if (cls == "Box")
        {
            if (BeginsWith(sub.title(), "IDS_"))
            {
                TranslateTitle(sub, translation);
            }
            else
            {
                translate(sub, translation);
            }
        }
        else if (cls == "Matrix" && sub.kind() == ui::ViewKind::Matrix)
        {
            // The cast relies on the kind test beside the class name. A view that carries the name
            // but is of another kind falls to the last branch and is just walked into.
            for (ui::Matrix::Cell& cell : static_cast<ui::Matrix&>(sub).cells())
            {
                // The cell is held by reference, so changing its title here changes the matrix
                // itself and needs no setter.
                TranslateIf(cell.title, "IDS_", translation);
            }
        }
        else if ((cls == "TableView" || cls == "TabCaptionTableView") && sub.kind() == ui::ViewKind::TableView)
        {
            TranslateToolTip(sub, translation);
            for (ui::TableView::Column& column : static_cast<ui::TableView&>(sub).columns())
            {
                TranslateIf(column.headerTitle, "IDS_", translation);
            }
        }
        else
        {
            // The recursion handles only what lies below this view, so its own title and tool tip
            // stay as they are.
            translate(sub, translation);
        }
    }
}
