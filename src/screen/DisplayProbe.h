// Colour or monochrome display, from the video controller's base port.
#pragma once

#include "console/Console.h"

namespace vexo {

// 1 for a colour display, 0 for a monochrome one.
int IsColorDisplay(Console& console);

}  // namespace vexo
