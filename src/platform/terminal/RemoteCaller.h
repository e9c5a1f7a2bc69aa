// A caller on the far side of a bulletin-board system, where a session usually
// has a user at a terminal of this machine: the caller's keys have no signal
// keys and no stop, every line carries the terminal's answers back, a line that
// fails has hung up, and the size comes from the line's protocol, the terminal
// or the BBS.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vexo {

// A protocol between the session and the caller's line, as telnet is: the
// caller's bytes unwrapped on the way in, the screen's wrapped on the way out.
class LineCodec {
 public:
  virtual ~LineCodec() = default;
  // What goes out before anything else.
  virtual std::string Greeting() = 0;
  // The bytes read off the line into what the caller's terminal sent.
  virtual std::string Decode(std::string_view wire) = 0;
  // What the protocol owes the other end after Decode, sent ahead of more data.
  virtual std::string TakeReplies() = 0;
  virtual std::string Encode(std::string_view data) const = 0;
  // The caller's columns and rows as the line last reported them; nothing
  // while it has not.
  virtual std::optional<std::pair<int, int>> Size() const = 0;
};

struct RemoteCaller {
  // Telnet on the line, or nothing for the caller's bytes as they are.
  std::unique_ptr<LineCodec> codec;
  // The caller's rows as the BBS wrote them (DOOR.SYS's page length); 0 when
  // it said nothing. Below the caller's own word, above the pty's
  // (CallerScreen.h).
  int rows = 0;
  // The caller's columns and rows as its terminal told them before the session
  // began (where the door asked to choose its line).
  std::optional<std::pair<int, int>> reported;
};

}  // namespace vexo
