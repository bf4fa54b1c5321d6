// A sample builder in the shape every pane and dialog builder follows: one
// size table, one function that builds the tree with its outlets. Its views
// carry string ids as an interface file would, to be translated after loading.
#pragma once

#include "ViewBuilder.h"

namespace ui
{

// Outlets: "sampleView" (root), "titleLabel", "nameField", "typePopup",
// "trimCheck", "unitBox" with "unitLabel", "optionsBox" with "yesLabel",
// "modeMatrix", "scrollView" with "captionTable", "okButton", "cancelButton".
BuiltView BuildSampleDialog();

}  // namespace ui
