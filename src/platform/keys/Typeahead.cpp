#include "platform/keys/Typeahead.h"

namespace vexo {

bool Typeahead::Add(DecodedKey key, Clock::time_point now) {
  if (keys_.size() < kTypeaheadKeys) {
    keys_.push_back(std::move(key));
    return false;
  }
  const bool first = !IsLosingKeys(now);
  lastLost_ = now;
  return first;
}

bool Typeahead::IsLosingKeys(Clock::time_point now) const {
  return lastLost_ && now - *lastLost_ < kLostKeysBurstGap;
}

std::optional<DecodedKey> Typeahead::Take() {
  if (keys_.empty()) return std::nullopt;
  DecodedKey key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void Typeahead::Clear() {
  keys_.clear();
  lastLost_.reset();
}

}  // namespace vexo
