// The keys read from the terminal ahead of the program, held as a PC keyboard
// buffer holds them: a bounded number, and those that come while it is full are
// lost with one bell for the lot.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "console/platform/KeyDecoder.h"

namespace vexo {

// More than an answer line can take.
inline constexpr std::size_t kTypeaheadKeys = 256;

class Typeahead {
 public:
  // Returns true when the key is the first one lost since the buffer was last
  // empty: the caller rings the bell then, and only then.
  bool Add(DecodedKey key);
  std::optional<DecodedKey> Take();
  bool IsEmpty() const { return keys_.empty(); }
  void Clear();

 private:
  std::deque<DecodedKey> keys_;
  bool overflowing_ = false;
};

}  // namespace vexo
