#include "flow/ScreenPieces.h"

#include <cstdint>
#include <optional>

#include "screen/Menu.h"
#include "screen/Window.h"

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

void DrawInMenuColors(Questionnaire& questionnaire) {
  WindowRequest window = questionnaire.screenWindow;
  window.foreground = static_cast<std::int16_t>(questionnaire.menuColors.normal.foreground);
  window.background = static_cast<std::int16_t>(questionnaire.menuColors.normal.background);
  DrawWindow(questionnaire.console, window);
}

void WriteKeyHint(Console& console, int row, int column) {
  console.PlaceCursor(row, column);
  console.WriteLine("Use \x18 and \x19 to select");
}

std::size_t ChooseMenuItem(Questionnaire& questionnaire, const std::vector<std::string>& items,
                           MenuPlace place) {
  MenuRequest request{.choices = items,
                      .count = static_cast<int>(items.size()),
                      .justification = "C",
                      .leftColumn = static_cast<float>(place.left),
                      .rightColumn = static_cast<float>(place.right),
                      .topRow = place.top,
                      .colors = questionnaire.menuColors};
  const std::optional<int> chosen = ChooseFromMenu(questionnaire.console, request);
  if (!chosen) {
    // Reported as the refused placement of its first item.
    const auto detail = static_cast<std::uint16_t>((place.top & 0xFF) << 8 | (place.left & 0xFF));
    questionnaire.console.Fail(Failure::IllegalFunctionCall, {Operation::PlaceCursor, detail});
  }
  return static_cast<std::size_t>(*chosen - 1);
}

}  // namespace vexo
