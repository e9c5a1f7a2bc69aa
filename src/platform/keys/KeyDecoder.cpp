#include "platform/keys/KeyDecoder.h"

#include "console/Keys.h"
#include "platform/keys/KeyPress.h"
#include "platform/keys/KeySequence.h"
#include "platform/keys/Utf8Key.h"

namespace vexo {
namespace {

using namespace decoding;

constexpr std::uint8_t kEscapeByte = 0x1B;
// No key sends a longer control sequence; anything longer is skipped to its end.
constexpr std::size_t kLongestSequence = 32;

enum class Answer { Complete, NotMine, Partial };

// What one parse took from the front of the bytes.
struct Parsed {
  Answer answer = Answer::NotMine;
  std::size_t length = 0;
  Press press;
  bool skipRest = false;
};

Parsed Complete(std::size_t length, Press press) { return {Answer::Complete, length, press, false}; }
constexpr Parsed kPartial{Answer::Partial, 0, {}, false};
constexpr Parsed kNotMine{Answer::NotMine, 0, {}, false};

std::uint8_t At(std::string_view bytes, std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); }
bool IsParameter(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool IsIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool IsFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// A byte that is a key by itself. Terminals send 127 for Backspace (the PC's 8),
// and tmux sends LF for keypad Enter.
Press SingleByte(std::uint8_t byte) {
  switch (byte) {
    case 0x7F:
    case 0x08: return Character(character::kBackspace);
    case 0x0A:
    case 0x0D: return Character(character::kEnter);
    case 0x00: return Scan(scancode::kCtrl2);
    default: return Character(byte);
  }
}

// ESC and the introducer on their own: Alt with the introducer's character, once
// nothing more comes.
Parsed IntroducerAlone(char introducer, bool timedOut) {
  return timedOut ? Complete(2, Character(static_cast<std::uint8_t>(introducer), true)) : kPartial;
}

// ESC [ ... : parameters, intermediates, one final byte.
Parsed ParseControlSequence(std::string_view bytes, bool timedOut) {
  if (At(bytes, 0) != kEscapeByte) return kNotMine;
  if (bytes.size() < 2) return timedOut ? kNotMine : kPartial;
  if (bytes[1] != '[') return kNotMine;
  if (bytes.size() == 2) return IntroducerAlone('[', timedOut);
  if (bytes[2] == '[') {
    if (bytes.size() == 3) return timedOut ? Complete(3, Nothing()) : kPartial;
    const std::uint8_t letter = At(bytes, 3);
    return Complete(IsFinal(letter) ? 4 : 3, DecodeSequence(NormaliseLinuxFunctionKey(letter)));
  }
  std::size_t at = 2;
  for (; at < bytes.size() && at < kLongestSequence; ++at) {
    const std::uint8_t byte = At(bytes, at);
    // rxvt ends Shift+key with '$', which is otherwise an intermediate byte.
    if (IsFinal(byte) || (byte == '$' && at > 2 && IsParameter(At(bytes, at - 1))))
      return Complete(at + 1, DecodeSequence(NormaliseControlSequence(bytes.substr(2, at - 2), byte)));
    if (IsParameter(byte) || IsIntermediate(byte)) continue;
    // A byte that cannot be part of a sequence: what came before it is dropped,
    // and it is read on its own.
    return Complete(at, at == 2 ? Character('[', true) : Nothing());
  }
  if (at >= kLongestSequence) return {Answer::Complete, at, Nothing(), true};
  return timedOut ? Complete(at, Nothing()) : kPartial;
}

// ESC O x, with an optional modifier before x.
Parsed ParseSingleShift(std::string_view bytes, bool timedOut) {
  if (At(bytes, 0) != kEscapeByte) return kNotMine;
  if (bytes.size() < 2) return timedOut ? kNotMine : kPartial;
  if (bytes[1] != 'O') return kNotMine;
  if (bytes.size() == 2) return IntroducerAlone('O', timedOut);
  std::size_t at = 2;
  while (at < bytes.size() && at < kLongestSequence && IsParameter(At(bytes, at))) ++at;
  if (at >= kLongestSequence) return {Answer::Complete, at, Nothing(), true};
  if (at == bytes.size()) return timedOut ? Complete(at, Nothing()) : kPartial;
  const std::uint8_t finalByte = At(bytes, at);
  if (!IsFinal(finalByte)) return Complete(at, at == 2 ? Character('O', true) : Nothing());
  return Complete(at + 1, DecodeSequence(NormaliseSingleShift(bytes.substr(2, at - 2), finalByte)));
}

// A UTF-8 character, shown to the program as its code page 437 byte.
Parsed ParseUtf8(std::string_view bytes, bool timedOut) {
  if (At(bytes, 0) < 0x80) return kNotMine;
  const Utf8Read read = ReadUtf8(bytes, timedOut);
  if (read.status == Utf8Read::Status::Partial) return kPartial;
  return Complete(read.length, read.byte ? Character(*read.byte) : Refused());
}

// ESC and one more key: Alt with that key. ESC alone, once the timeout has passed, is Esc.
Parsed ParseEscapePrefix(std::string_view bytes, bool timedOut) {
  if (At(bytes, 0) != kEscapeByte) return kNotMine;
  if (bytes.size() < 2) return timedOut ? Complete(1, Character(character::kEsc)) : kPartial;
  const std::string_view rest = bytes.substr(1);
  const std::uint8_t second = At(bytes, 1);
  if (second == kEscapeByte) {
    // rxvt sends Alt with a cursor or function key as ESC and the key's own sequence.
    // Otherwise this is Esc pressed twice (Alt+Esc has no use here).
    for (const auto parse : {ParseControlSequence, ParseSingleShift}) {
      const Parsed inner = parse(rest, timedOut);
      if (inner.answer == Answer::Partial) return kPartial;
      if (inner.answer == Answer::Complete)
        return {Answer::Complete, inner.length + 1, WithAlt(inner.press), inner.skipRest};
    }
    return Complete(1, Character(character::kEsc));
  }
  if (second >= 0x80) {
    const Utf8Read inner = ReadUtf8(rest, timedOut);
    if (inner.status == Utf8Read::Status::Partial) return kPartial;
    return Complete(1 + inner.length, Nothing());
  }
  // The Linux console's back-tab; Alt+Tab never reaches a terminal program.
  if (second == '\t') return Complete(2, Key(Named::BackTab));
  if (second == 0) return Complete(2, Nothing());
  return Complete(2, WithAlt(SingleByte(second)));
}

Parsed ParseSingleByte(std::string_view bytes, bool) { return Complete(1, SingleByte(At(bytes, 0))); }

Parsed ParseOne(std::string_view bytes, bool timedOut) {
  for (const auto parse :
       {ParseControlSequence, ParseSingleShift, ParseEscapePrefix, ParseUtf8, ParseSingleByte}) {
    const Parsed parsed = parse(bytes, timedOut);
    if (parsed.answer != Answer::NotMine) return parsed;
  }
  return Complete(1, Nothing());
}

}  // namespace

void KeyDecoder::Push(std::uint8_t byte) {
  pending_.push_back(static_cast<char>(byte));
  Decode(false);
}

void KeyDecoder::Push(std::string_view bytes) {
  pending_.append(bytes);
  Decode(false);
}

void KeyDecoder::Timeout() {
  // A sequence cut short stays cut: the next byte starts afresh.
  skipping_ = false;
  Decode(true);
}

std::optional<DecodedKey> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  DecodedKey key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::Decode(bool timedOut) {
  const std::string_view bytes = pending_;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (skipping_) {
      const std::uint8_t byte = At(bytes, at);
      if (IsParameter(byte) || IsIntermediate(byte)) {
        ++at;
        continue;
      }
      skipping_ = false;
      if (IsFinal(byte)) ++at;
      continue;
    }
    const Parsed parsed = ParseOne(bytes.substr(at), timedOut);
    if (parsed.answer == Answer::Partial) break;
    at += parsed.length;
    if (auto key = Resolve(parsed.press)) keys_.push_back(std::move(*key));
    skipping_ = parsed.skipRest;
  }
  pending_.erase(0, at);
}

}  // namespace vexo
