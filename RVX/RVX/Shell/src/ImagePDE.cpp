#include "ImagePDE.h"

const PaneDescription TLQ550_ImagePDE::kDescription = {
    "Image", "IDS_IMAGETAB", "IDS_IMAGE", "com.vek.rvx.pde.ImageKind", "Image", "ImagePDE", "imagequality.html", true, "", false};

namespace {

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"imageView", {0, 0, 540, 300}},
};

}  // namespace

ui::BuiltView TLQ550_ImagePDE::loadInterface() {
  ui::ViewBuilder builder(kSizes);
  builder.makeRoot("imageView");
  return builder.finish();
}
