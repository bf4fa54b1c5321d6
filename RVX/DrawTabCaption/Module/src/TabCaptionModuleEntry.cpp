// The entry the filter looks up after loading this module.
#include <string>

#include "TabCaptionDrawing.h"
#include "TabCaptionModule.h"

extern "C" __attribute__((visibility("default"))) bool OsprelRenderTabCaptionPostScript(
    const CDataTypeTabCaption* value, int captionIndex, double width, double height, std::string* text)
{
    if (!value || !text)
        return false;
    try
    {
        return RenderTabCaptionPostScript(*value, captionIndex, width, height, *text);
    }
    catch (...)
    {
        return false;
    }
}

// The definition has the type the loader calls it by.
[[maybe_unused]] constexpr TabCaptionModuleEntry kEntryType = &OsprelRenderTabCaptionPostScript;
