// Colour or monochrome display, from the video controller's base port.
#pragma once

#include "console/Console.h"

namespace vexo {

// False only where the video controller sits at the monochrome adapter's port.
bool IsColorDisplay(Console& console);

}  // namespace vexo
