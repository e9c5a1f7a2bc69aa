/*
 * Takes a telnet byte stream apart one byte at a time and builds the bytes to send back. Push
 * moves through the parse_ states, so a command may be split over several calls; what it finds
 * goes into events_ for Next and replies_ for TakeReplies. here_ and there_ hold the state of each
 * option for the door and the client, and both Greeting and Negotiate change them. Encode reads
 * the same state, so the way it sends a CR changes once binary is agreed.
 */
#include "bbs/TelnetProtocol.h"

namespace vexo {
namespace {

// RFC 854's command bytes.
constexpr std::uint8_t kSe = 240;
constexpr std::uint8_t kBreak = 243;
constexpr std::uint8_t kInterruptProcess = 244;
constexpr std::uint8_t kAreYouThere = 246;
constexpr std::uint8_t kEraseCharacter = 247;
constexpr std::uint8_t kEraseLine = 248;
constexpr std::uint8_t kSb = 250;
constexpr std::uint8_t kWill = 251;
constexpr std::uint8_t kWont = 252;
constexpr std::uint8_t kDo = 253;
constexpr std::uint8_t kDont = 254;
constexpr std::uint8_t kIac = 255;

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kNul = 0;

// Longer than any subnegotiation the door reads; the rest is dropped.
constexpr std::size_t kLongestSubnegotiation = 64;

using Option = TelnetProtocol::Option;

constexpr std::uint8_t Code(Option option) { return static_cast<std::uint8_t>(option); }

bool DoneHere(std::uint8_t option) {
  return option == Code(Option::Binary) || option == Code(Option::Echo) ||
         option == Code(Option::SuppressGoAhead);
}

// The client echoing what the door sends would only garble the screen.
bool WelcomeThere(std::uint8_t option) {
  return option == Code(Option::Binary) || option == Code(Option::SuppressGoAhead) ||
         option == Code(Option::WindowSize);
}

}  // namespace

std::string TelnetProtocol::Greeting() {
  for (const Option option : {Option::Echo, Option::SuppressGoAhead, Option::Binary}) {
    if (here_[Index(option)] != State::No) continue;
    // Marked before the answer comes, so that Negotiate takes the client's DO as agreement and
    // does not send a second WILL.
    here_[Index(option)] = State::WantYes;
    Reply(kWill, Code(option));
  }
  for (const Option option : {Option::Binary, Option::WindowSize}) {
    if (there_[Index(option)] != State::No) continue;
    there_[Index(option)] = State::WantYes;
    Reply(kDo, Code(option));
  }
  return TakeReplies();
}

void TelnetProtocol::Push(std::string_view bytes) {
  for (const char byte : bytes) Push(static_cast<std::uint8_t>(byte));
}

void TelnetProtocol::Push(std::uint8_t byte) {
  switch (parse_) {
    case Parse::Data:
      if (byte == kIac) {
        parse_ = Parse::Command;
      } else {
        Data(byte);
      }
      return;
    case Parse::Command: Command(byte); return;
    case Parse::Negotiation:
      parse_ = Parse::Data;
      Negotiate(verb_, byte);
      return;
    case Parse::Subnegotiation:
      if (byte == kIac) {
        parse_ = Parse::SubnegotiationCommand;
      } else {
        Subnegotiate(byte);
      }
      return;
    case Parse::SubnegotiationCommand:
      if (byte == kIac) {
        // A doubled 255 is one data byte: a width of 255 arrives as 0 255 255, and without this
        // the report would be broken off here.
        parse_ = Parse::Subnegotiation;
        Subnegotiate(byte);
      } else if (byte == kSe) {
        parse_ = Parse::Data;
        EndSubnegotiation();
      } else {
        // The client broke off the subnegotiation: what it holds is dropped.
        Command(byte);
      }
      return;
  }
}

void TelnetProtocol::Data(std::uint8_t byte) {
  // The CR itself has gone out as an event already, so only its second byte is dropped here. CR CR
  // LF gives two CRs: the second sets the flag again and the LF belongs to it.
  if (afterCarriageReturn_ && (byte == kNul || byte == kLineFeed)) {
    afterCarriageReturn_ = false;
    return;
  }
  afterCarriageReturn_ = byte == kCarriageReturn;
  events_.push_back({TelnetEvent::Kind::Data, byte, 0, 0});
}

void TelnetProtocol::Command(std::uint8_t byte) {
  // Back to data unless a case below says otherwise; a negotiation and a subnegotiation need more
  // bytes.
  parse_ = Parse::Data;
  switch (byte) {
    case kIac:
      // This 255 is data and stands between a CR and whatever follows, so a later LF counts on its
      // own.
      afterCarriageReturn_ = false;
      events_.push_back({TelnetEvent::Kind::Data, kIac, 0, 0});
      return;
    case kWill:
    case kWont:
    case kDo:
    case kDont:
      verb_ = byte;
      parse_ = Parse::Negotiation;
      return;
    case kSb:
      subnegotiation_.clear();
      subnegotiationTooLong_ = false;
      parse_ = Parse::Subnegotiation;
      return;
    case kInterruptProcess: Emit(TelnetEvent::Kind::Interrupt); return;
    case kBreak: Emit(TelnetEvent::Kind::Break); return;
    case kEraseCharacter: Emit(TelnetEvent::Kind::EraseCharacter); return;
    case kEraseLine: Emit(TelnetEvent::Kind::EraseLine); return;
    case kAreYouThere: Emit(TelnetEvent::Kind::AreYouThere); return;
    default:
      // NOP, data mark, go-ahead and the like change nothing for the door.
      return;
  }
}

void TelnetProtocol::Negotiate(std::uint8_t verb, std::uint8_t option) {
  const bool forHere = verb == kDo || verb == kDont;
  // DO and DONT speak of what the door does, WILL and WONT of what the client does, so one set of
  // rules serves both tables.
  State& state = forHere ? here_[option] : there_[option];
  const bool enable = verb == kDo || verb == kWill;
  const std::uint8_t agree = forHere ? kWill : kDo;
  const std::uint8_t refuse = forHere ? kWont : kDont;

  if (enable) {
    if (state == State::Yes) return;
    // This is the yes to the door's own request, so only the state changes.
    if (state == State::WantYes) {
      state = State::Yes;
      return;
    }
    if (forHere ? DoneHere(option) : WelcomeThere(option)) {
      state = State::Yes;
      Reply(agree, option);
    } else {
      Reply(refuse, option);
    }
    return;
  }
  if (state == State::No) return;
  // From Yes the other end is told; a refused request needs no answer.
  if (state == State::Yes) Reply(refuse, option);
  state = State::No;
}

void TelnetProtocol::Subnegotiate(std::uint8_t byte) {
  if (subnegotiation_.size() < kLongestSubnegotiation) {
    subnegotiation_ += static_cast<char>(byte);
  } else {
    subnegotiationTooLong_ = true;
  }
}

void TelnetProtocol::EndSubnegotiation() {
  const std::string& sub = subnegotiation_;
  // The client may report a new size at any time, also when the BBS agreed to
  // it before the door started.
  constexpr std::size_t kWindowSizeLength = 5;
  // One byte of option, two of width and two of height. An overlong one is dropped by the flag:
  // its first 64 bytes are kept but not read.
  if (subnegotiationTooLong_ || sub.size() != kWindowSizeLength ||
      static_cast<std::uint8_t>(sub[0]) != Code(Option::WindowSize))
    return;
  // Goes through an unsigned byte because a plain char may be signed, and 132 would then come out
  // negative. The bytes 0 132 0 50 give 132 columns and 50 rows, high byte first.
  const auto at = [&](std::size_t index) { return static_cast<int>(static_cast<std::uint8_t>(sub[index])); };
  TelnetEvent event{TelnetEvent::Kind::WindowSize, 0, 0, 0};
  event.columns = at(1) << 8 | at(2);
  event.rows = at(3) << 8 | at(4);
  events_.push_back(event);
}

void TelnetProtocol::Reply(std::uint8_t verb, std::uint8_t option) {
  replies_ += static_cast<char>(kIac);
  replies_ += static_cast<char>(verb);
  replies_ += static_cast<char>(option);
}

std::optional<TelnetEvent> TelnetProtocol::Next() {
  if (events_.empty()) return std::nullopt;
  TelnetEvent event = events_.front();
  events_.pop_front();
  return event;
}

std::string TelnetProtocol::TakeReplies() {
  std::string replies;
  // The swap empties replies_, so each answer is handed out once.
  replies.swap(replies_);
  return replies;
}

std::string TelnetProtocol::Encode(std::string_view data) const {
  const bool binary = DoesHere(Option::Binary);
  std::string wire;
  wire.reserve(data.size());
  for (std::size_t at = 0; at < data.size(); ++at) {
    const auto byte = static_cast<std::uint8_t>(data[at]);
    wire += data[at];
    if (byte == kIac) {
      wire += data[at];
    } else if (byte == kCarriageReturn && !binary) {
      // A CR at the end of data counts as having no LF behind it, so a CR LF pair must come in one
      // call: split over two it goes out as CR NUL LF.
      const bool lineFeedNext = at + 1 < data.size() && static_cast<std::uint8_t>(data[at + 1]) == kLineFeed;
      if (!lineFeedNext) wire += static_cast<char>(kNul);
    }
  }
  return wire;
}

}  // namespace vexo
