// A foreground and a background colour, as SetColors takes them: what a window,
// a menu's items and its bar are drawn in.
#pragma once

namespace vexo {

struct ColorPair {
  int foreground;
  int background;
  friend bool operator==(const ColorPair&, const ColorPair&) = default;
};

}  // namespace vexo
