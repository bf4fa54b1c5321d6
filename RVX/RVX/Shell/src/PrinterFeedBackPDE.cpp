#include "PrinterFeedBackPDE.h"

const PaneDescription TLQ550_PrinterFeedBackPDE::kDescription = {
    "Printer feedback", "IDS_PRINTER_FEEDBACK", "IDS_PRINTER_FEEDBACK", "com.vek.rvx.pde.PrinterFeedBack", "PrinterFeedBack", nullptr, "getfeedback.html", true, "", false};

namespace {

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"printerFeedBackView", {0, 0, 540, 300}},
};

}  // namespace

ui::BuiltView TLQ550_PrinterFeedBackPDE::loadInterface() {
  ui::ViewBuilder builder(kSizes);
  builder.makeRoot("printerFeedBackView");
  return builder.finish();
}
