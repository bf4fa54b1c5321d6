#include "FinishingPDE.h"

const PaneDescription TLQ550_FinishingPDE::kDescription = {
    "Finishing", "IDS_FINISHING", "IDS_FINISHING", "com.vek.rvx.pde.FinishingKind", "Finishing", "FinishingPDE", "finishing.html", true, "", false};

namespace {

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"finishingView", {0, 0, 540, 300}},
};

}  // namespace

ui::BuiltView TLQ550_FinishingPDE::loadInterface() {
  ui::ViewBuilder builder(kSizes);
  builder.makeRoot("finishingView");
  return builder.finish();
}
