#include "MediaTypePDE.h"

const PaneDescription TLQ550_MediaTypePDE::kDescription = {
    "Media type", "IDS_MEDIA_TYPE", "IDS_MEDIA_TYPE", "com.vek.rvx.pde.MediaTypeKind", "MediaType", "MediaTypePDE", "mediatypes.html", true, "", true};

namespace {

// Points, y up.
const ui::SizeEntry kSizes[] = {
    {"mediaTypeView", {0, 0, 540, 300}},
};

}  // namespace

ui::BuiltView TLQ550_MediaTypePDE::loadInterface() {
  ui::ViewBuilder builder(kSizes);
  builder.makeRoot("mediaTypeView");
  return builder.finish();
}
