// Replaces the string ids that a built view tree carries by their texts.
#pragma once

namespace ui
{
class View;
}
class TLQ550_Translation;

// Walks the subviews of view (never view itself), matching each by its exact
// class:
//   TextField: string value and placeholder beginning "IDS_", tool tip "IDC_";
//   Button (check boxes too): title "IDS_", tool tip "IDC_";
//   Box: a title beginning "IDS_" is translated and the box is not walked
//        into; a box with any other title is walked into;
//   Matrix: cell titles beginning "IDS_";
//   TableView, TabCaptionTableView: tool tip "IDC_", column headers "IDS_";
//   any other class (popups, secure fields, other table views, plain views):
//        nothing of its own, but walked into.
// Only ids are replaced, so a second walk changes nothing.
void translate(ui::View& view, const TLQ550_Translation& translation);
