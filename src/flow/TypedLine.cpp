#include "flow/TypedLine.h"

#include <cstdint>

#include "console/KeyCode.h"
#include "console/Keys.h"
#include "console/LineEditor.h"

namespace vexo {
namespace {

bool IsFinalByte(char byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

TypedLine EditTypedLine(std::string_view typed) {
  LineEditor editor;
  TypedLine edited;
  for (std::size_t at = 0; at < typed.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(typed[at]);
    if (byte == character::kBreak) {
      edited.broken = true;
      break;
    }
    if (byte == character::kEsc) {
      edited.refused = true;
      // CSI or SS3 and what follows up to the sequence's final byte.
      if (at + 1 < typed.size() && (typed[at + 1] == '[' || typed[at + 1] == 'O')) {
        ++at;
        while (at + 1 < typed.size() && !IsFinalByte(typed[at + 1])) ++at;
        ++at;
      }
      continue;
    }
    if ((byte < 32 && byte != character::kTab) || byte == 127) {
      edited.refused = true;
      continue;
    }
    if (editor.Apply(KeyCode::Character(byte)).outcome == LineEditor::Outcome::Bell) edited.refused = true;
  }
  edited.text = editor.text();
  return edited;
}

}  // namespace vexo
