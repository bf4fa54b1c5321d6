#include "ColorPresetsPDE.h"

const PaneDescription TLQ550_ColorPresetsPDE::kDescription = {
    "Color", "IDS_COLOR", "IDS_COLOR", "com.vek.rvx.pde.ColorPresetsKind", "ColorPresets", "ColorPDE", "Color.html", true, "", false};

namespace {

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"colorPresetsView", {0, 0, 540, 300}},
};

}  // namespace

ui::BuiltView TLQ550_ColorPresetsPDE::loadInterface() {
  ui::ViewBuilder builder(kSizes);
  builder.makeRoot("colorPresetsView");
  return builder.finish();
}
