#include "screen/DisplayProbe.h"

namespace vexo {

int IsColorDisplay(Console& console) {
  // A monochrome adapter sits at port 0x3B4, whose low byte is 180.
  return console.ReadBiosByte(0x463) == 180 ? 0 : 1;
}

}  // namespace vexo
