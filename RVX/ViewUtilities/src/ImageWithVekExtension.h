// An image of a given bundle by the name the panes use.
#pragma once

#include <memory>
#include <string>

#include "Image.h"

class PlatformBundle;

// Null when the bundle holds no such image; callers then show none.
std::shared_ptr<ui::Image> imageNamedFromBundle(const std::string& name, const PlatformBundle& bundle);
