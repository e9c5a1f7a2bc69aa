#include "console/LineItem.h"

namespace vexo {

LineItem TakeItem(std::string_view line) {
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  std::string_view item;
  std::string_view rest;
  if (line[start] == '"') {
    const std::size_t close = line.find('"', start + 1);
    item =
        line.substr(start + 1, close == std::string_view::npos ? std::string_view::npos : close - start - 1);
    if (close != std::string_view::npos) rest = line.substr(close + 1);
  } else {
    const std::size_t comma = line.find(',', start);
    item = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const std::size_t last = item.find_last_not_of(' ');
    item = item.substr(0, last == std::string_view::npos ? 0 : last + 1);
    if (comma != std::string_view::npos) rest = line.substr(comma);
  }
  return {std::string(item), rest.find_first_not_of(' ') != std::string_view::npos};
}

}  // namespace vexo
