// Terminals spell one key in several ways: ESC [ 1 ; 5 A and ESC O 5 A, rxvt's
// ESC O a and ESC [ 2 ^, the Linux console's ESC [ [ A. Each is first brought to
// one canonical form, and only that form is decoded.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/keys/KeyPress.h"

namespace vexo::decoding {

struct KeySequence {
  enum class Form {
    None,     // not a key
    Letter,   // a cursor or PF key by its final letter, as in ESC [ 1 ; m A
    Tilde,    // an editing or function key by number, as in ESC [ n ; m ~
    Unicode,  // a character by its code point, as in ESC [ c ; m u
    Keypad,   // an application keypad key by its final letter, as in ESC O p
  };
  Form form = Form::None;
  std::uint8_t letter = 0;
  int number = 0;
  Modifiers modifiers;
};

// ESC [ parameters final: the control sequence introducer's forms.
KeySequence NormaliseControlSequence(std::string_view parameters, std::uint8_t finalByte);
// ESC O parameters final: the single shift's forms.
KeySequence NormaliseSingleShift(std::string_view parameters, std::uint8_t finalByte);
// ESC [ [ letter: the Linux console's F1 to F5.
KeySequence NormaliseLinuxFunctionKey(std::uint8_t letter);

Press DecodeSequence(const KeySequence& sequence);

}  // namespace vexo::decoding
