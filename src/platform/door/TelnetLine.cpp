#include "platform/door/TelnetLine.h"

#include "console/Keys.h"

namespace vexo {

std::string TelnetLine::Decode(std::string_view wire) {
  protocol_.Push(wire);
  std::string data;
  while (const auto event = protocol_.Next()) {
    switch (event->kind) {
      case TelnetEvent::Kind::Data: data += static_cast<char>(event->byte); break;
      case TelnetEvent::Kind::WindowSize:
        // A client that does not know a side says 0: that report tells nothing.
        if (event->columns > 0 && event->rows > 0) size_ = std::pair{event->columns, event->rows};
        break;
      // The telnet client's own interrupt and break keys: the PC's Ctrl+C.
      case TelnetEvent::Kind::Interrupt:
      case TelnetEvent::Kind::Break: data += static_cast<char>(character::kBreak); break;
      case TelnetEvent::Kind::EraseCharacter: data += static_cast<char>(character::kBackspace); break;
      // Erase Line drops what was typed since the last line end, but each key
      // has been acted on as it came; Esc and Ctrl+U are the caller's keys that
      // erase the answer line. The screen is the program's: nothing answers
      // Are You There.
      case TelnetEvent::Kind::EraseLine:
      case TelnetEvent::Kind::AreYouThere: break;
    }
  }
  return data;
}

}  // namespace vexo
