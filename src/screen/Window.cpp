#include "screen/Window.h"

#include <string_view>
#include <vector>

#include "console/Colors.h"
#include "screen/Centering.h"
#include "screen/Explosion.h"
#include "screen/FrameSet.h"
#include "screen/WindowCorrection.h"
#include "screen/WindowRows.h"

namespace vexo {
namespace {

// Writes a text at a placed cursor and ends the line, as the screen kit does
// everywhere. Cut at column 80, a text always fits its row, so the console
// never moves it to the next one; and on row 24, where a line end would scroll
// the screen, the line is left open. The program's own windows never need either.
void WriteAt(Console& console, int row, int column, std::string_view text) {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) return;
  text = text.substr(0, static_cast<std::size_t>(kScreenColumns + 1 - column));
  if (text.empty()) return;
  console.PlaceCursor(row, column);
  if (row >= kScrollingRows)
    console.WriteText(text);
  else
    console.WriteLine(text);
}

void WriteRows(Console& console, const std::vector<std::string>& rows, int top, int left) {
  int row = top;
  for (const std::string& text : rows) WriteAt(console, row++, left, text);
}

void DrawExplosion(Console& console, const DrawnWindow& window, const FrameSet& frame) {
  for (const FrameBox& box : ExplosionFrames(window)) {
    const int height = box.bottom - box.top + 1;
    const int interior = box.right - box.left - 1;
    // Layout 0 has the outer members only.
    WriteRows(console, ComposeWindowRows(frame, 0, height, interior), box.top, box.left);
    console.ShowAnimationFrame();
  }
}

// Two columns right of the window and one row below it, shifted one row down
// and two columns right; whatever of it lies past column 80 is left out.
void DrawShadow(Console& console, const DrawnWindow& window) {
  const int top = window.top;
  const int left = window.left;
  const int bottom = window.bottom;
  const int right = window.right;
  console.SetColors(window.shadowColor, kBlack);
  const char block = static_cast<char>(kFullBlock);
  const std::string side(2, block);
  for (int row = top + 1; row <= bottom + 1; ++row) WriteAt(console, row, right + 1, side);
  WriteAt(console, bottom + 1, left + 2, std::string(static_cast<std::size_t>(right - left), block));
}

void DrawLabel(Console& console, const DrawnWindow& window, const FrameSet& frame) {
  std::string text(1, static_cast<char>(frame.labelOpen));
  text += window.label;
  text.push_back(static_cast<char>(frame.labelClose));
  WriteAt(console, window.top, window.left + 1, text);
}

}  // namespace

void DrawWindow(Console& console, const WindowRequest& requested) {
  const Console::ModuleScope scope(console, kScreenKitModule);
  const DrawnWindow window = CorrectedWindow(requested);
  const FrameSet& frame = kFrameSets.at(static_cast<std::size_t>(window.frameStyle));
  const int height = window.bottom - window.top + 1;
  const int interior = window.right - window.left - 1;
  console.SetColors(window.foreground, window.background);
  // A window upside down or inside out has nothing to draw; its colours still hold.
  if (window.bottom <= window.top || window.right <= window.left) return;

  const std::vector<std::string> rows = ComposeWindowRows(frame, window.layout, height, interior);
  DrawExplosion(console, window, frame);
  WriteRows(console, rows, window.top, window.left);
  if (window.shadowColor >= 0) DrawShadow(console, window);
  console.SetColors(window.foreground, window.background);
  if (!window.label.empty()) DrawLabel(console, window, frame);
}

}  // namespace vexo
