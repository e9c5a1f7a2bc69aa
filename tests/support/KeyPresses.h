// Every named key without a character as a typed script holds it (0 and its scan
// code), under its name in the key table: kUp, kCtrlLeft, kF10.
#pragma once

#include <string>

#include "console/Keys.h"

namespace vexo::testing {

#define VEXO_KEY_PRESS(name, code) inline const std::string k##name = KeyCode::Extended(code).Bytes();
VEXO_SCAN_CODES(VEXO_KEY_PRESS)
#undef VEXO_KEY_PRESS

// The keys that pick a menu's item'th choice (from 1) with the bar on the first.
inline std::string Choose(int item) {
  std::string keys;
  for (int i = 1; i < item; ++i) keys += kDown;
  return keys + "\r";
}

}  // namespace vexo::testing
