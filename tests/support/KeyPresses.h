// Keys as the console gets them, for the tests that type them.
#pragma once

#include <string>

#include "console/Keys.h"

namespace vexo::testing {

inline const std::string kUp = ExtendedKey(scancode::kUp), kDown = ExtendedKey(scancode::kDown),
                         kLeft = ExtendedKey(scancode::kLeft), kRight = ExtendedKey(scancode::kRight),
                         kHome = ExtendedKey(scancode::kHome), kEnd = ExtendedKey(scancode::kEnd),
                         kPgUp = ExtendedKey(scancode::kPgUp), kPgDn = ExtendedKey(scancode::kPgDn),
                         kIns = ExtendedKey(scancode::kIns), kDel = ExtendedKey(scancode::kDel),
                         kCtrlLeft = ExtendedKey(scancode::kCtrlLeft),
                         kCtrlRight = ExtendedKey(scancode::kCtrlRight),
                         kCtrlEnd = ExtendedKey(scancode::kCtrlEnd), kF1 = ExtendedKey(scancode::kF1),
                         kF10 = ExtendedKey(scancode::kF10), kAltX = ExtendedKey(scancode::kAltX);

// The keys that pick a menu's item'th choice (from 1) with the bar on the first.
inline std::string Choose(int item) {
  std::string keys;
  for (int i = 1; i < item; ++i) keys += kDown;
  return keys + "\r";
}

}  // namespace vexo::testing
