// The six capability questions: each a window, a key hint, maybe two question
// lines, and a menu whose chosen item becomes an answer of the record. The
// table is the answers file's too: each question's key and items.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/Face.h"
#include "flow/ScreenPieces.h"
#include "output/SystemDetails.h"

namespace vexo {

struct MenuChoice {
  const char* text;
  const char* answer;
  const char* mailer = nullptr;
};

struct QuestionLine {
  int row;
  int column;
  const char* text;
};

struct CapabilityScreen {
  // The answers file's name for the question.
  std::string_view key;
  const char* label;
  WindowBox window;
  std::optional<int> shadowColor;   // unset: keeps the previous screen's
  std::optional<ColorPair> normal;  // unset: keeps the policy screen's pair
  int hintRow;
  int hintColumn;
  std::vector<QuestionLine> questions;
  MenuPlace menu;
  std::vector<MenuChoice> choices;
  std::string SystemDetails::*answer;
  // The answer of a node without a phone line, which is not asked the question;
  // none: asked of every node.
  const char* withoutPhone = nullptr;
};

inline constexpr std::size_t kCapabilityCount = 6;

// In the order they are asked.
const std::array<CapabilityScreen, kCapabilityCount>& CapabilityScreens();

std::vector<std::string> ItemTexts(const CapabilityScreen& screen);
// False for a dial-up question of a node without a phone line.
bool IsAsked(const CapabilityScreen& screen, const SystemDetails& details);
void StoreChoice(const CapabilityScreen& screen, std::size_t index, SystemDetails& details);
// What a question not asked leaves in the record.
void StoreUnasked(const CapabilityScreen& screen, SystemDetails& details);
// The item whose answers the record holds; none when no item gives them.
std::optional<std::size_t> ChosenItem(const CapabilityScreen& screen, const SystemDetails& details);

}  // namespace vexo
