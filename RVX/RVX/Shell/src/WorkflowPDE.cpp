#include "WorkflowPDE.h"

const PaneDescription TLQ550_WorkflowPDE::kDescription = {
    "Workflow", "IDS_WORKFLOW", "IDS_WORKFLOW", "com.vek.rvx.pde.workflow", "Workflow", "WorkflowPDE", "workflow.html", false, "", false};

namespace {

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"workflowView", {0, 0, 540, 300}},
};

}  // namespace

ui::BuiltView TLQ550_WorkflowPDE::loadInterface() {
  ui::ViewBuilder builder(kSizes);
  builder.makeRoot("workflowView");
  return builder.finish();
}
