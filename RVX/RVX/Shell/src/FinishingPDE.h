// The Finishing pane: its constants and its interface builder; its controls
// come with the pane's features.
#pragma once

#include "PDEPane.h"

class TLQ550_FinishingPDE : public TLQ550_PDEPane {
 public:
  static const PaneDescription kDescription;
  explicit TLQ550_FinishingPDE(PDEPluginCallback* callback) : TLQ550_PDEPane(kDescription, callback) {}

 protected:
  ui::BuiltView loadInterface() override;
};
