// The keys that a terminal in its usual mode turns into signals (stty's intr, quit
// and susp), as the user has set them. Raw mode leaves them to the program, which
// acts on them as the terminal would have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vexo {

enum class SignalKey { Interrupt, Quit, Suspend };

struct SignalCharacters {
  // Each absent when disabled, and all of them when the terminal sends no signals.
  std::optional<std::uint8_t> interrupt;
  std::optional<std::uint8_t> quit;
  std::optional<std::uint8_t> suspend;

  std::optional<SignalKey> KeyOf(std::uint8_t byte) const;
};

// How the notice names the key: "Ctrl+C" for 3, "Ctrl+?" for 127, a printable
// character as itself.
std::string SignalKeyName(std::uint8_t character);

}  // namespace vexo
