// The window's icon: the land ship on the dunes, 64 by 64.
#pragma once

#include "tools/common/rgba_image.h"

namespace artgen {

// A round badge of the land ship with its lookout on the dunes under a dusk sky, 64 by 64 on a
// transparent background; the window system scales it for title bars and task lists.
tools::RgbaImage DrawWindowIcon();

}  // namespace artgen
