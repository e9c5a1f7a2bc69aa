// One key as the decoder gives it: the PC's code for it, or a typed character
// the PC cannot show.
#pragma once

#include "console/KeyCode.h"
#include "console/Ports.h"

namespace vexo {

struct DecodedKey {
  enum class Kind {
    Key,      // code holds the key
    Refused,  // a typed character the PC cannot show; the caller rings the bell
  };
  Kind kind = Kind::Key;
  KeyCode code;
  // The terminal's interrupt or quit character, found before the decoder.
  KeyPoll::Mark mark = KeyPoll::Mark::Plain;
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

}  // namespace vexo
