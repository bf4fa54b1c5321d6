#include "PrintMethodPDE.h"

const PaneDescription TLQ550_PrintMethodPDE::kDescription = {
    "Printing method", "IDS_PRINTING_METHOD", "IDS_PRINTING_METHOD", "com.vek.rvx.pde.PrinterMethodKind", "PrintMethod", "PrintMethodPDE", "printmethod.html", true, "", false};

namespace {

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"printMethodView", {0, 0, 540, 300}},
};

}  // namespace

ui::BuiltView TLQ550_PrintMethodPDE::loadInterface() {
  ui::ViewBuilder builder(kSizes);
  builder.makeRoot("printMethodView");
  return builder.finish();
}
