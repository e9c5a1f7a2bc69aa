#include "screen/DisplayProbe.h"

#include "console/BiosData.h"

namespace vexo {

bool IsColorDisplay(Console& console) {
  return console.ReadBiosByte(kVideoPortLowByte) != kMonochromePortLowByte;
}

}  // namespace vexo
