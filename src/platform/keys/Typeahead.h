// The keys read from the terminal ahead of the program, held as a PC keyboard
// buffer holds them: a bounded number; those that come while it is full are lost,
// with one bell for each burst of lost keys.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

#include "platform/keys/DecodedKey.h"

namespace vexo {

// More than an answer line can take.
inline constexpr std::size_t kTypeaheadKeys = 256;

// Keys lost less than this apart are one burst. A paste arrives in reads a few
// milliseconds apart, and the program takes every key between two of them, so
// neither room in the buffer nor a key taken says that the paste is over.
inline constexpr auto kLostKeysBurstGap = std::chrono::seconds(1);

class Typeahead {
 public:
  using Clock = std::chrono::steady_clock;

  // Holds the key, or loses it when the buffer is full. Returns true when the key
  // is lost and begins a burst: the caller rings the bell then, and only then.
  bool Add(DecodedKey key, Clock::time_point now);
  // True while keys are being lost. A key the PC cannot show rings a bell of its
  // own when typed, but not in a flood that has had its bell.
  bool IsLosingKeys(Clock::time_point now) const;
  std::optional<DecodedKey> Take();
  bool IsEmpty() const { return keys_.empty(); }
  void Clear();

 private:
  std::deque<DecodedKey> keys_;
  std::optional<Clock::time_point> lastLost_;
};

}  // namespace vexo
