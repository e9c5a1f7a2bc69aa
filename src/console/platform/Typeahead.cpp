#include "console/platform/Typeahead.h"

namespace vexo {

bool Typeahead::Add(DecodedKey key) {
  if (keys_.size() < kTypeaheadKeys) {
    keys_.push_back(std::move(key));
    return false;
  }
  const bool first = !overflowing_;
  overflowing_ = true;
  return first;
}

std::optional<DecodedKey> Typeahead::Take() {
  if (keys_.empty()) return std::nullopt;
  DecodedKey key = std::move(keys_.front());
  keys_.pop_front();
  // Caught up: a new flood is a new overflow.
  if (keys_.empty()) overflowing_ = false;
  return key;
}

void Typeahead::Clear() {
  keys_.clear();
  overflowing_ = false;
}

}  // namespace vexo
