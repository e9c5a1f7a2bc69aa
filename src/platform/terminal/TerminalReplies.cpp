#include "platform/terminal/TerminalReplies.h"

#include <algorithm>

namespace vexo {
namespace {

constexpr char kEscape = '\x1b';
constexpr char kBell = '\x07';
// No answer asked for is longer; anything longer is typed text.
constexpr std::size_t kLongestText = 48;

// Each reader takes its part of an answer from bytes[at]: Whole and at moved
// past it, None when the bytes are not that part, Partial when they end first.
enum class Part { Whole, Partial, None };

Part Literal(std::string_view bytes, std::size_t& at, std::string_view literal) {
  for (const char expected : literal) {
    if (at == bytes.size()) return Part::Partial;
    if (bytes[at] != expected) return Part::None;
    ++at;
  }
  return Part::Whole;
}

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// One to three digits.
Part Number(std::string_view bytes, std::size_t& at, int& number) {
  const std::size_t start = at;
  number = 0;
  while (at < bytes.size() && IsDigit(bytes[at])) {
    if (at - start == 3) return Part::None;
    number = number * 10 + (bytes[at] - '0');
    ++at;
  }
  if (at == bytes.size()) return Part::Partial;
  return at > start ? Part::Whole : Part::None;
}

// Printable text up to the string terminator ESC \ (or BEL, which terminals
// also end colour answers with).
Part Text(std::string_view bytes, std::size_t& at, bool bellEnds, std::string& text) {
  while (at < bytes.size()) {
    const char byte = bytes[at];
    if (byte == kEscape) {
      if (at + 1 == bytes.size()) return Part::Partial;
      if (bytes[at + 1] != '\\') return Part::None;
      at += 2;
      return Part::Whole;
    }
    if (byte == kBell && bellEnds) {
      ++at;
      return Part::Whole;
    }
    if (byte < 0x20 || byte > 0x7E || text.size() == kLongestText) return Part::None;
    text += byte;
    ++at;
  }
  return Part::Partial;
}

// Runs the readers in turn; the first that is not Whole decides.
template <typename... Readers>
Part Sequence(Readers&&... readers) {
  Part part = Part::Whole;
  ((part == Part::Whole ? (part = readers(), 0) : 0), ...);
  return part;
}

// "N q", DECSCUSR's parameter as DECRQSS gives it back.
int CursorStyleOf(std::string_view text) {
  if (!text.ends_with(" q")) return -1;
  text.remove_suffix(2);
  if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), IsDigit)) return -1;
  int style = 0;
  for (const char digit : text) style = style * 10 + (digit - '0');
  return style;
}

// One to four hex digits, scaled to a byte: X11's rgb: form.
std::optional<std::uint8_t> Channel(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  unsigned value = 0;
  for (const char digit : digits) {
    const int nibble = IsDigit(digit)                   ? digit - '0'
                       : (digit >= 'a' && digit <= 'f') ? digit - 'a' + 10
                       : (digit >= 'A' && digit <= 'F') ? digit - 'A' + 10
                                                        : -1;
    if (nibble < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(nibble);
  }
  const unsigned largest = (1u << (4 * digits.size())) - 1;
  return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
}

// "rgb:RRRR/GGGG/BBBB".
std::optional<Rgb> ColorOf(std::string_view text) {
  if (!text.starts_with("rgb:")) return std::nullopt;
  text.remove_prefix(4);
  std::uint8_t channels[3] = {};
  for (int index = 0; index < 3; ++index) {
    const std::size_t end = index < 2 ? text.find('/') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    const auto channel = Channel(text.substr(0, end));
    if (!channel) return std::nullopt;
    channels[index] = *channel;
    text.remove_prefix(index < 2 ? end + 1 : end);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

Part StatusAnswer(std::string_view bytes, std::size_t& at, Reply& reply) {
  reply.query = Query::Status;
  return Sequence([&] { return Literal(bytes, at, "\x1b["); }, [&] { return Number(bytes, at, reply.value); },
                  [&] { return Literal(bytes, at, "n"); });
}

// Numbers and semicolons; the first number is kept.
Part Parameters(std::string_view bytes, std::size_t& at, int& first) {
  const std::size_t start = at;
  while (at < bytes.size() && (IsDigit(bytes[at]) || bytes[at] == ';')) {
    if (at - start == kLongestText) return Part::None;
    ++at;
  }
  if (at == bytes.size()) return Part::Partial;
  const std::string_view parameters = bytes.substr(start, at - start);
  const std::string_view leading = parameters.substr(0, std::min<std::size_t>(parameters.find(';'), 3));
  first = leading.empty() ? -1 : 0;
  for (const char digit : leading) first = first * 10 + (digit - '0');
  return Part::Whole;
}

Part AttributesAnswer(std::string_view bytes, std::size_t& at, Reply& reply) {
  reply.query = Query::Attributes;
  return Sequence([&] { return Literal(bytes, at, "\x1b[?"); },
                  [&] { return Parameters(bytes, at, reply.value); },
                  [&] { return Literal(bytes, at, "c"); });
}

// DCS 1 $ r 2 SP q ST from xterm; DEC's terminals put 0 for a valid request, and
// xterm.js refuses one with DCS 0 ST alone.
Part CursorStyleAnswer(std::string_view bytes, std::size_t& at, Reply& reply) {
  reply.query = Query::CursorStyle;
  std::string text;
  int validity = 0;
  const auto report = [&] {
    if (at < bytes.size() && bytes[at] != '$') return Part::Whole;
    return Literal(bytes, at, "$r");
  };
  const Part part =
      Sequence([&] { return Literal(bytes, at, "\x1bP"); }, [&] { return Number(bytes, at, validity); },
               report, [&] { return Text(bytes, at, false, text); });
  if (part == Part::Whole) reply.value = CursorStyleOf(text);
  return part;
}

Part PaletteAnswer(std::string_view bytes, std::size_t& at, Reply& reply) {
  reply.query = Query::PaletteEntry;
  std::string text;
  const Part part =
      Sequence([&] { return Literal(bytes, at, "\x1b]4;"); }, [&] { return Number(bytes, at, reply.value); },
               [&] { return Literal(bytes, at, ";"); }, [&] { return Text(bytes, at, true, text); });
  if (part != Part::Whole) return part;
  const auto color = ColorOf(text);
  if (color)
    reply.color = *color;
  else
    reply.value = -1;
  return part;
}

Part PositionAnswer(std::string_view bytes, std::size_t& at, Reply& reply) {
  reply.query = Query::CursorPosition;
  const Part part =
      Sequence([&] { return Literal(bytes, at, "\x1b["); }, [&] { return Number(bytes, at, reply.value); },
               [&] { return Literal(bytes, at, ";"); }, [&] { return Number(bytes, at, reply.column); },
               [&] { return Literal(bytes, at, "R"); });
  // Row 1 is Shift, Ctrl or Alt with F3: a key, never taken as an answer.
  if (part != Part::Partial && reply.value == 1) return Part::None;
  return part;
}

}  // namespace

std::string QueryBytes(Query query, int paletteEntry) {
  switch (query) {
    case Query::CursorStyle: return "\x1bP$q q\x1b\\";
    case Query::PaletteEntry: return "\x1b]4;" + std::to_string(paletteEntry) + ";?\x1b\\";
    case Query::Attributes: return "\x1b[c";
    case Query::CursorPosition: return "\x1b[6n";
    case Query::Status: break;
  }
  return "\x1b[5n";
}

void ReplyFilter::Expect(Query query) { expected_.push_back(query); }

bool ReplyFilter::IsExpecting(Query query) const {
  return std::find(expected_.begin(), expected_.end(), query) != expected_.end();
}

std::optional<Reply> ReplyFilter::NextReply() {
  if (replies_.empty()) return std::nullopt;
  const Reply reply = replies_.front();
  replies_.pop_front();
  return reply;
}

ReplyFilter::Match ReplyFilter::MatchAt(std::string_view bytes, std::size_t& length, Reply& reply) const {
  using Reader = Part (*)(std::string_view, std::size_t&, Reply&);
  static constexpr std::pair<Query, Reader> kAnswers[] = {
      {Query::Status, StatusAnswer},           {Query::CursorStyle, CursorStyleAnswer},
      {Query::PaletteEntry, PaletteAnswer},    {Query::Attributes, AttributesAnswer},
      {Query::CursorPosition, PositionAnswer},
  };
  Match match = Match::None;
  for (const auto& [query, read] : kAnswers) {
    if (!IsExpecting(query)) continue;
    std::size_t at = 0;
    Reply candidate;
    const Part part = read(bytes, at, candidate);
    if (part == Part::Whole) {
      length = at;
      reply = candidate;
      return Match::Whole;
    }
    if (part == Part::Partial) match = Match::Partial;
  }
  return match;
}

// Terminals answer in the order they were asked: questions asked before this
// one and still open were passed over.
void ReplyFilter::Take(const Reply& reply) {
  const auto answered = std::find(expected_.begin(), expected_.end(), reply.query);
  for (auto passed = expected_.begin(); passed != answered; ++passed)
    replies_.push_back({*passed, false, -1, -1, {}});
  expected_.erase(expected_.begin(), answered + 1);
  Reply taken = reply;
  taken.answered = true;
  replies_.push_back(taken);
}

std::string ReplyFilter::Filter(std::string_view bytes) {
  held_.append(bytes);
  const std::string_view all = held_;
  std::string keys;
  std::size_t at = 0;
  while (at < all.size()) {
    if (expected_.empty() || all[at] != kEscape) {
      std::size_t next = expected_.empty() ? all.size() : all.find(kEscape, at);
      if (next == std::string_view::npos) next = all.size();
      keys.append(all.substr(at, next - at));
      at = next;
      continue;
    }
    std::size_t length = 0;
    Reply reply;
    const Match match = MatchAt(all.substr(at), length, reply);
    if (match == Match::Partial) break;
    if (match == Match::None) {
      keys += kEscape;
      ++at;
      continue;
    }
    Take(reply);
    at += length;
  }
  held_.erase(0, at);
  return keys;
}

std::string ReplyFilter::Release() {
  std::string held;
  held.swap(held_);
  return held;
}

}  // namespace vexo
