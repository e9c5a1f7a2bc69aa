// The answer line being typed: a buffer of at most 255 characters, the insertion
// point and the insert/overtype mode, changed key by key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/KeyCode.h"

namespace vexo {

inline constexpr std::size_t kLineLimit = 255;

class LineEditor {
 public:
  enum class Outcome { Edited, Bell, Ignored, Accept, Break };

  struct Effect {
    Outcome outcome = Outcome::Edited;
    // The buffer changed from this index on (npos: nothing changed).
    std::size_t changedFrom = std::string::npos;
  };

  Effect Apply(KeyCode key);

  const std::string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }
  bool insertMode() const { return insert_; }

 private:
  Effect ApplyCharacter(std::uint8_t key);
  Effect ApplyExtended(std::uint8_t scan);
  Effect Type(char character);
  Effect TypeTab();
  Effect Move(std::size_t to);
  Effect Erase(std::size_t from, std::size_t count);
  Effect Right();
  Effect Backspace();

  std::string text_;
  std::size_t cursor_ = 0;
  bool insert_ = false;
};

}  // namespace vexo
