#include "screen/PagedText.h"

namespace vexo {

std::vector<std::string> SentenceRows(std::string_view sentence, std::size_t width) {
  std::vector<std::string> rows;
  while (sentence.size() > width) {
    std::size_t cut = sentence.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    rows.emplace_back(sentence.substr(0, cut));
    sentence.remove_prefix(cut);
    if (sentence.starts_with(' ')) sentence.remove_prefix(1);
  }
  rows.emplace_back(sentence);
  return rows;
}

std::vector<std::vector<std::string>> PageSentences(const std::vector<std::string>& sentences,
                                                    std::size_t width, std::size_t rowsPerPage,
                                                    std::string_view bullet) {
  const std::size_t indent = bullet.empty() ? 0 : bullet.size() + 1;
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& sentence : sentences) {
    std::vector<std::string> rows = SentenceRows(sentence, width - indent);
    if (indent > 0) {
      rows.front().insert(0, std::string(bullet) + " ");
      for (std::size_t at = 1; at < rows.size(); ++at) rows[at].insert(0, std::string(indent, ' '));
    }
    if (!pages.back().empty() && pages.back().size() + rows.size() > rowsPerPage) pages.emplace_back();
    pages.back().insert(pages.back().end(), rows.begin(), rows.end());
  }
  return pages;
}

}  // namespace vexo
