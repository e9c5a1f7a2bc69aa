// Sentences laid out in pages of rows for a window: each broken at blanks to
// fit its width, its first row behind a bullet and the rest under its first
// character, and no sentence broken across two pages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The rows of one sentence at most `width` characters long, broken at blanks
// (a word longer than a row is cut).
std::vector<std::string> SentenceRows(std::string_view sentence, std::size_t width);

// width counts the bullet and the blank after it; without a bullet the
// sentences stand at the rows' start.
std::vector<std::vector<std::string>> PageSentences(const std::vector<std::string>& sentences,
                                                    std::size_t width, std::size_t rowsPerPage,
                                                    std::string_view bullet);

}  // namespace vexo
