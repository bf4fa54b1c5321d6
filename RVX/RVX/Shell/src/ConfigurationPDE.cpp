#include "ConfigurationPDE.h"

const PaneDescription TLQ550_ConfigurationPDE::kDescription = {
    "Configuration", "IDS_CONFIGURATION", "IDS_CONFIGURATION", "com.vek.rvx.pde.ConfigurationKind", "Configuration", "ConfigurationPDE", "configuration.html", true, "configuration.", false};

namespace {

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"configurationView", {0, 0, 540, 300}},
};

}  // namespace

ui::BuiltView TLQ550_ConfigurationPDE::loadInterface() {
  ui::ViewBuilder builder(kSizes);
  builder.makeRoot("configurationView");
  return builder.finish();
}
