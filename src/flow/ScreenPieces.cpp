#include "flow/ScreenPieces.h"

#include "screen/Menu.h"
#include "screen/Window.h"

namespace vexo {

void SetWindow(WindowRequest& window, const WindowPlan& plan) {
  window = WindowRequest{
      .top = plan.box.top,
      .left = plan.box.left,
      .bottom = plan.box.bottom,
      .right = plan.box.right,
      .foreground = static_cast<std::int16_t>(plan.colors.foreground),
      .background = static_cast<std::int16_t>(plan.colors.background),
      .layout = plan.layout,
      .frameStyle = plan.frameStyle,
      .shadowColor = static_cast<std::int16_t>(plan.shadowColor),
      .explodeStyle = kExplodeInProportion,
      .label = plan.label,
  };
}

void DrawInMenuColors(Questionnaire& questionnaire) {
  WindowRequest window = questionnaire.screenWindow;
  window.foreground = static_cast<std::int16_t>(questionnaire.menuColors.normalForeground);
  window.background = static_cast<std::int16_t>(questionnaire.menuColors.normalBackground);
  DrawWindow(questionnaire.console, window);
}

void WriteKeyHint(Console& console, int row, int column) {
  console.PlaceCursor(row, column);
  console.WriteLine("Use \x18 and \x19 to select");
}

int ChooseMenuItem(Questionnaire& questionnaire, const std::vector<std::string>& items, float left,
                   float right, int top) {
  std::string justification = "C";
  const MenuColors& colors = questionnaire.menuColors;
  return ChooseFromMenu(questionnaire.console, items, static_cast<int>(items.size()), justification, left,
                        right, top, colors.normalForeground, colors.normalBackground,
                        colors.highlightForeground, colors.highlightBackground);
}

}  // namespace vexo
