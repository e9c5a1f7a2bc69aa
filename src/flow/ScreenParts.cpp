#include "flow/ScreenParts.h"

#include "screen/Menu.h"
#include "screen/Window.h"

namespace vexo {

void SetWindow(WindowSpec& window, WindowBox box, ColorPair colors, int layout, int frameStyle,
               int shadowColor, std::string label) {
  window.top = box.top;
  window.left = box.left;
  window.bottom = box.bottom;
  window.right = box.right;
  window.foreground = static_cast<std::int16_t>(colors.foreground);
  window.background = static_cast<std::int16_t>(colors.background);
  window.layout = static_cast<std::int16_t>(layout);
  window.frameStyle = static_cast<std::int16_t>(frameStyle);
  window.shadowColor = static_cast<std::int16_t>(shadowColor);
  window.explodeStyle = 1;
  window.label = std::move(label);
}

void DrawInMenuColors(Questionnaire& q) {
  WindowSpec window = q.screenWindow;
  window.foreground = static_cast<std::int16_t>(q.menuColors.normalForeground);
  window.background = static_cast<std::int16_t>(q.menuColors.normalBackground);
  DrawWindow(q.console, window);
}

void WriteKeyHint(Console& console, int row, int column) {
  console.PlaceCursor(row, column);
  console.WriteLine("Use \x18 and \x19 to select");
}

int ChooseMenuItem(Questionnaire& q, const std::vector<std::string>& items, float left, float right, int top) {
  std::string justification = "C";
  const MenuColors& colors = q.menuColors;
  return ChooseFromMenu(q.console, items, static_cast<int>(items.size()), justification, left, right, top,
                        colors.normalForeground, colors.normalBackground, colors.highlightForeground,
                        colors.highlightBackground);
}

}  // namespace vexo
