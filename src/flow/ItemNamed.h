// A menu's item as a sysop names it at the plain face's prompt or in an
// answers file: by its number as listed, from 1, or by its text, case and runs
// of blanks aside.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The index of the item, from 0; none when the answer names no item. A
// number names the item listed under it; out of range, it may be a text.
std::optional<std::size_t> ItemNamed(const std::vector<std::string>& items, std::string_view answer);

// The text as the comparison takes it: letters in lower case, no blanks at
// either end, each run of blanks and tabs one blank.
std::string FoldedItemText(std::string_view text);

// The text without the blanks and tabs at its ends.
std::string_view WithoutEndBlanks(std::string_view text);

}  // namespace vexo
