/*
 * Fetches a pane image by name from the one bundle given, with no fallback of its own.
 */
#include "ImageWithVekExtension.h"

#include "PlatformBundle.h"

std::shared_ptr<ui::Image> imageNamedFromBundle(const std::string& name, const PlatformBundle& bundle)
{
    return ui::BundleImageNamed(bundle, name);
}
