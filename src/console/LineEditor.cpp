#include "console/LineEditor.h"

#include <algorithm>
#include <cstdint>

#include "console/Keys.h"

namespace vexo {
namespace {

using Effect = LineEditor::Effect;
using Outcome = LineEditor::Outcome;

constexpr Effect kBell{Outcome::Bell};
constexpr Effect kIgnored{Outcome::Ignored};
constexpr Effect kUnchanged{Outcome::Edited};

bool IsWordCharacter(char character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
         (character >= '0' && character <= '9');
}

std::size_t PreviousWordStart(const std::string& text, std::size_t from) {
  while (from > 0 && !IsWordCharacter(text[from - 1])) --from;
  while (from > 0 && IsWordCharacter(text[from - 1])) --from;
  return from;
}

std::size_t NextWordStart(const std::string& text, std::size_t from) {
  while (from < text.size() && IsWordCharacter(text[from])) ++from;
  while (from < text.size() && !IsWordCharacter(text[from])) ++from;
  return from;
}

// Tab types blanks up to the next multiple of this, counted from the line's start.
constexpr std::size_t kTabWidth = 8;

// The control keys that do what a key without a character does.
struct ControlAlias {
  std::uint8_t control;
  std::uint8_t scan;
};

using character::Control;

constexpr ControlAlias kControlAliases[] = {
    {Control(']'), scancode::kLeft},     {Control('\\'), scancode::kRight},
    {Control('K'), scancode::kHome},     {Control('N'), scancode::kEnd},
    {Control('B'), scancode::kCtrlLeft}, {Control('F'), scancode::kCtrlRight},
    {Control('R'), scancode::kIns},      {Control('E'), scancode::kCtrlEnd}};

// F1 to F12 plain and with Shift, Ctrl or Alt.
bool IsFunctionKey(std::uint8_t scan) {
  using namespace scancode;
  return (scan >= kF1 && scan <= kF10) || (scan >= kShiftF1 && scan <= kAltF10) ||
         (scan >= kF11 && scan <= kAltF12);
}

}  // namespace

Effect LineEditor::Apply(KeyCode key) {
  return key.IsExtended() ? ApplyExtended(key.scanCode()) : ApplyCharacter(key.character());
}

Effect LineEditor::ApplyCharacter(std::uint8_t key) {
  switch (key) {
    case character::kEnter: return {Outcome::Accept};
    case character::kBreak: return {Outcome::Break};
    case character::kBackspace: return Backspace();
    case character::kTab: return TypeTab();
    case character::kEsc:
    case Control('U'): insert_ = false; return Erase(0, text_.size());
    default: break;
  }
  for (const ControlAlias& alias : kControlAliases)
    if (alias.control == key) return ApplyExtended(alias.scan);
  if (key < 32 || key == 127) return kBell;
  return Type(static_cast<char>(key));
}

Effect LineEditor::ApplyExtended(std::uint8_t scan) {
  switch (scan) {
    case scancode::kLeft: return Move(cursor_ == 0 ? 0 : cursor_ - 1);
    case scancode::kRight: return Right();
    case scancode::kHome: return Move(0);
    case scancode::kEnd: return Move(text_.size());
    case scancode::kCtrlLeft: return Move(PreviousWordStart(text_, cursor_));
    case scancode::kCtrlRight: return Move(NextWordStart(text_, cursor_));
    case scancode::kDel: return Erase(cursor_, cursor_ < text_.size() ? 1 : 0);
    case scancode::kIns: insert_ = !insert_; return kUnchanged;
    case scancode::kCtrlEnd: insert_ = false; return Erase(cursor_, text_.size() - cursor_);
    default: break;
  }
  return IsFunctionKey(scan) ? kIgnored : kBell;
}

Effect LineEditor::Type(char character) {
  const std::size_t at = cursor_;
  if (insert_ || cursor_ == text_.size()) {
    if (text_.size() >= kLineLimit) return kBell;
    text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(cursor_), character);
  } else {
    text_[cursor_] = character;
  }
  ++cursor_;
  return {Outcome::Edited, at};
}

Effect LineEditor::TypeTab() {
  Effect effect{Outcome::Edited};
  do {
    const Effect typed = Type(' ');
    if (typed.outcome == Outcome::Bell) {
      effect.outcome = Outcome::Bell;
      break;
    }
    effect.changedFrom = std::min(effect.changedFrom, typed.changedFrom);
  } while (cursor_ % kTabWidth != 0);
  return effect;
}

Effect LineEditor::Move(std::size_t to) {
  insert_ = false;
  cursor_ = to;
  return kUnchanged;
}

Effect LineEditor::Right() {
  insert_ = false;
  if (cursor_ < text_.size()) {
    ++cursor_;
    return kUnchanged;
  }
  // At the end of the line Right adds a blank.
  if (text_.size() >= kLineLimit) return kBell;
  text_.push_back(' ');
  ++cursor_;
  return {Outcome::Edited, cursor_ - 1};
}

Effect LineEditor::Backspace() {
  if (cursor_ > 0) {
    --cursor_;
    return Erase(cursor_, 1);
  }
  // At the start of the line it takes the character under the cursor.
  return Erase(0, text_.empty() ? 0 : 1);
}

Effect LineEditor::Erase(std::size_t from, std::size_t count) {
  if (cursor_ > from) cursor_ -= std::min(count, cursor_ - from);
  if (count == 0) return kUnchanged;
  text_.erase(from, count);
  return {Outcome::Edited, from};
}

}  // namespace vexo
