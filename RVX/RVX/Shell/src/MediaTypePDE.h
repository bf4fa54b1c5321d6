// The Media type pane: its constants and its interface builder; its controls
// come with the pane's features.
#pragma once

#include "PDEPane.h"

class TLQ550_MediaTypePDE : public TLQ550_PDEPane {
 public:
  static const PaneDescription kDescription;
  explicit TLQ550_MediaTypePDE(PDEPluginCallback* callback) : TLQ550_PDEPane(kDescription, callback) {}

 protected:
  ui::BuiltView loadInterface() override;
};
