#include "flow/ScreenPieces.h"

#include <cstdint>

#include "console/ScreenGrid.h"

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

void OpenFullWidthWindow(Questionnaire& questionnaire, ColorPair window, ColorPair text, const char* label) {
  const ColorPair mono{kLightGray, kBlack};
  SetWindow(questionnaire.screenWindow, {.box = {.top = 5, .left = 1, .bottom = 21, .right = kScreenColumns},
                                         .colors = questionnaire.colorMode ? window : mono,
                                         .layout = kPlainBoxLayout,
                                         .frameStyle = kDoubleFrame,
                                         .shadowColor = kNoShadow,
                                         .label = label});
  questionnaire.face.OpenWindow(questionnaire.screenWindow);
  questionnaire.face.SetColors(questionnaire.colorMode ? text : mono);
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
