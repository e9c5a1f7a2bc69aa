#include "flow/ScreenPieces.h"

#include <cstdint>

namespace vexo {

void SetWindow(WindowRequest& window, const WindowPlan& plan) {
  window = WindowRequest{
      .top = static_cast<float>(plan.box.top),
      .left = static_cast<float>(plan.box.left),
      .bottom = static_cast<float>(plan.box.bottom),
      .right = static_cast<float>(plan.box.right),
      .foreground = static_cast<std::int16_t>(plan.colors.foreground),
      .background = static_cast<std::int16_t>(plan.colors.background),
      .layout = plan.layout,
      .frameStyle = plan.frameStyle,
      .shadowColor = static_cast<std::int16_t>(plan.shadowColor),
      .explodeStyle = kExplodeInProportion,
      .label = plan.label,
  };
}

void OpenInMenuColors(Questionnaire& questionnaire) {
  WindowRequest window = questionnaire.screenWindow;
  window.foreground = static_cast<std::int16_t>(questionnaire.menuColors.normal.foreground);
  window.background = static_cast<std::int16_t>(questionnaire.menuColors.normal.background);
  questionnaire.face.OpenWindow(window);
}

void DrawKeyHint(Face& face, int row, int column) {
  face.Draw("Use \x18 and \x19 to select", TextPlace::At(row, column));
}

std::size_t ChooseMenuItem(Questionnaire& questionnaire, const std::vector<std::string>& items,
                           MenuPlace place) {
  return questionnaire.face.Choose({.items = items, .place = place, .colors = questionnaire.menuColors});
}

}  // namespace vexo
