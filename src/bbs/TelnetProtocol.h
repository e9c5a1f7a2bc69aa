// The door's end of a telnet connection, with no socket and no clock: the bytes
// the caller's client sends go in, the data and events in them come out, and so
// do the answers its option negotiation needs. The door echoes and suppresses
// go-ahead, offers and asks for binary, and takes the window size when the client
// gives it. Options follow RFC 1143's rules: an answer only where a state changes,
// so two ends never loop; the door only ever asks to enable, so no queue is needed.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

struct TelnetEvent {
  enum class Kind {
    Data,  // byte holds it; CR NUL, CR LF and a lone CR each come as one CR
    WindowSize,
    Interrupt,  // IAC IP
    Break,      // IAC BRK
    EraseCharacter,
    EraseLine,
    AreYouThere,
  };
  Kind kind = Kind::Data;
  std::uint8_t byte = 0;
  // With WindowSize; 0 where the client does not know.
  int columns = 0;
  int rows = 0;
  friend bool operator==(const TelnetEvent&, const TelnetEvent&) = default;
};

class TelnetProtocol {
 public:
  enum class Option : std::uint8_t {
    Binary = 0,
    Echo = 1,
    SuppressGoAhead = 3,
    WindowSize = 31,
  };

  // What the door sends before anything else. Options already agreed are not
  // asked again, so a second call gives nothing.
  std::string Greeting();

  void Push(std::uint8_t byte);
  void Push(std::string_view bytes);
  std::optional<TelnetEvent> Next();
  // The answers owed to the client, to send ahead of any more data.
  std::string TakeReplies();

  // Data for the wire: 255 doubled and, unless the door sends binary, a CR that
  // is not followed by LF sent as CR NUL. Each call stands alone.
  std::string Encode(std::string_view data) const;

  // The door does this option (WILL agreed).
  bool DoesHere(Option option) const { return here_[Index(option)] == State::Yes; }
  // The client does this option (DO agreed).
  bool DoesThere(Option option) const { return there_[Index(option)] == State::Yes; }

 private:
  enum class State : std::uint8_t { No, WantYes, Yes };
  enum class Parse : std::uint8_t { Data, Command, Negotiation, Subnegotiation, SubnegotiationCommand };

  static std::size_t Index(Option option) { return static_cast<std::uint8_t>(option); }
  void Data(std::uint8_t byte);
  void Command(std::uint8_t byte);
  void Negotiate(std::uint8_t verb, std::uint8_t option);
  void Subnegotiate(std::uint8_t byte);
  void EndSubnegotiation();
  void Reply(std::uint8_t verb, std::uint8_t option);
  void Emit(TelnetEvent::Kind kind) { events_.push_back({kind, 0, 0, 0}); }

  std::array<State, 256> here_{};
  std::array<State, 256> there_{};
  Parse parse_ = Parse::Data;
  std::uint8_t verb_ = 0;
  // After a CR: a NUL or LF that follows belongs to it.
  bool afterCarriageReturn_ = false;
  std::string subnegotiation_;
  bool subnegotiationTooLong_ = false;
  std::deque<TelnetEvent> events_;
  std::string replies_;
};

}  // namespace vexo
