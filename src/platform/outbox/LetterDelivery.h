// What the command line asks done with a letter once it is kept, beyond
// keeping it: the netmail to the host, and the operator's command.
#pragma once

#include <optional>
#include <string>

#include "netmail/NetmailOptions.h"

namespace vexo {

struct LetterDelivery {
  std::optional<NetmailOptions> netmail;
  // --on-letter; empty for none.
  std::string onLetter;
};

// Before anything is drawn: reads the packet password's file into the
// options and checks that the outbound is a directory the program may write
// in. Empty when the delivery can serve; otherwise one line for stderr.
std::string PrepareDelivery(LetterDelivery& delivery);

}  // namespace vexo
