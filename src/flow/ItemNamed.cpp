#include "flow/ItemNamed.h"

#include <algorithm>

namespace vexo {
namespace {

bool IsBlank(char character) { return character == ' ' || character == '\t'; }

}  // namespace

std::string_view WithoutEndBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string FoldedItemText(std::string_view text) {
  std::string folded;
  bool blankPending = false;
  for (const char character : text) {
    if (IsBlank(character)) {
      blankPending = !folded.empty();
      continue;
    }
    if (blankPending) folded += ' ';
    blankPending = false;
    folded += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
  }
  return folded;
}

std::optional<std::size_t> ItemNamed(const std::vector<std::string>& items, std::string_view answer) {
  const std::string folded = FoldedItemText(answer);
  if (!folded.empty() && folded.size() <= 3 &&
      std::all_of(folded.begin(), folded.end(), [](char digit) { return digit >= '0' && digit <= '9'; })) {
    // A number out of range may still be an item's text, as the speeds are.
    const std::size_t number = std::stoul(folded);
    if (number >= 1 && number <= items.size()) return number - 1;
  }
  for (std::size_t at = 0; at < items.size(); ++at)
    if (FoldedItemText(items[at]) == folded) return at;
  return std::nullopt;
}

}  // namespace vexo
