#include "console/platform/KeyDecoder.h"

#include <array>
#include <vector>

#include "console/platform/CodePage437.h"

namespace vexo {
namespace {

constexpr std::uint8_t kEscape = 0x1B;
// No key sends a longer control sequence; anything longer is skipped to its end.
constexpr std::size_t kLongestSequence = 32;

// The keys without a character, in the order of kScanCodes.
enum class Named {
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  BackTab,
};

// BIOS codes of a key plain and with Shift, Ctrl and Alt; 0 where the PC has none.
struct ScanCodes {
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<ScanCodes, 23> kScanCodes = {{
    {72, 72, 141, 152},    // Up
    {80, 80, 145, 160},    // Down
    {75, 75, 115, 155},    // Left
    {77, 77, 116, 157},    // Right
    {71, 71, 119, 151},    // Home
    {79, 79, 117, 159},    // End
    {73, 73, 132, 153},    // PgUp
    {81, 81, 118, 161},    // PgDn
    {82, 82, 146, 162},    // Ins
    {83, 83, 147, 163},    // Del
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
    {15, 15, 15, 0},       // Shift+Tab
}};

Named FunctionKey(int number) {
  return static_cast<Named>(static_cast<int>(Named::F1) + number - 1);
}

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The xterm modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 (+ Meta 8, taken as Alt).
Modifiers FromParameter(int parameter) {
  const int bits = parameter > 1 ? (parameter - 1) & 15 : 0;
  return {(bits & 1) != 0, (bits & 10) != 0, (bits & 4) != 0};
}

// What one parse found, before the PC code is chosen.
struct Press {
  enum class Kind { None, Character, Scan, Key, Refused };
  Kind kind = Kind::None;
  std::uint8_t value = 0;  // Character: the byte; Scan: the code
  Named key = Named::Up;
  Modifiers modifiers;
  bool alt = false;  // Character: with Alt
};

Press Nothing() {
  return {};
}
Press Refused() {
  Press press;
  press.kind = Press::Kind::Refused;
  return press;
}
Press Character(std::uint8_t byte, bool alt = false) {
  return {Press::Kind::Character, byte, {}, {}, alt};
}
Press Scan(std::uint8_t code) {
  return {Press::Kind::Scan, code, {}, {}, false};
}
Press Key(Named key, Modifiers modifiers = {}) {
  return {Press::Kind::Key, 0, key, modifiers, false};
}

// The scan code of Alt with a character key, 0 where the PC has none.
std::uint8_t AltScanCode(std::uint8_t character) {
  static constexpr std::string_view kTopRow = "QWERTYUIOP", kMiddleRow = "ASDFGHJKL", kBottomRow = "ZXCVBNM";
  if (character >= 'a' && character <= 'z') character = static_cast<std::uint8_t>(character - 'a' + 'A');
  for (const auto& [row, first] : {std::pair{kTopRow, 16}, {kMiddleRow, 30}, {kBottomRow, 44}}) {
    const std::size_t at = row.find(static_cast<char>(character));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(first + static_cast<int>(at));
  }
  if (character >= '1' && character <= '9') return static_cast<std::uint8_t>(120 + character - '1');
  switch (character) {
    case '0': return 129;
    case '-': return 130;
    case '=': return 131;
    case 8: return 14;
    case 13: return 28;
    case 27: return 1;
    case 9: return 165;
    case '[': return 26;
    case ']': return 27;
    case ';': return 39;
    case '\'': return 40;
    case '`': return 41;
    case '\\': return 43;
    case ',': return 51;
    case '.': return 52;
    case '/': return 53;
    default: return 0;
  }
}

std::optional<DecodedKey> Resolve(const Press& press) {
  const auto character = [](std::uint8_t byte) {
    return DecodedKey{DecodedKey::Kind::Key, std::string(1, static_cast<char>(byte))};
  };
  const auto scan = [](std::uint8_t code) -> std::optional<DecodedKey> {
    if (code == 0) return std::nullopt;
    return DecodedKey{DecodedKey::Kind::Key, std::string{'\0', static_cast<char>(code)}};
  };
  switch (press.kind) {
    case Press::Kind::None: return std::nullopt;
    case Press::Kind::Refused: return DecodedKey{DecodedKey::Kind::Refused, {}};
    case Press::Kind::Scan: return scan(press.value);
    case Press::Kind::Character:
      if (!press.alt) return character(press.value);
      // Alt+Space is still a blank.
      if (press.value == ' ') return character(' ');
      return scan(AltScanCode(press.value));
    case Press::Kind::Key: {
      // The BIOS looks at Alt first, then Ctrl, then Shift.
      const ScanCodes& codes = kScanCodes[static_cast<std::size_t>(press.key)];
      if (press.modifiers.alt) return scan(codes.alt);
      if (press.modifiers.ctrl) return scan(codes.ctrl);
      if (press.modifiers.shift) return scan(codes.shift);
      return scan(codes.plain);
    }
  }
  return std::nullopt;
}

Press WithAlt(Press press) {
  switch (press.kind) {
    case Press::Kind::Character: press.alt = true; return press;
    case Press::Kind::Key: press.modifiers.alt = true; return press;
    default: return Nothing();
  }
}

// A byte that is a key by itself. Terminals send 127 for Backspace (the PC's 8),
// and tmux sends LF for keypad Enter.
Press SingleByte(std::uint8_t byte) {
  switch (byte) {
    case 0x7F:
    case 0x08: return Character(8);
    case 0x0A:
    case 0x0D: return Character(13);
    case 0x00: return Scan(3);  // Ctrl+2, Ctrl+Space
    default: return Character(byte);
  }
}

enum class Answer { Complete, NotMine, Partial };

struct Parsed {
  Answer answer = Answer::NotMine;
  std::size_t length = 0;
  Press press;
  bool skipRest = false;
};

Parsed Complete(std::size_t length, Press press) {
  return {Answer::Complete, length, press, false};
}
constexpr Parsed kPartial{Answer::Partial, 0, {}, false};
constexpr Parsed kNotMine{Answer::NotMine, 0, {}, false};

std::uint8_t At(std::string_view bytes, std::size_t index) {
  return static_cast<std::uint8_t>(bytes[index]);
}
bool IsParameter(std::uint8_t byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool IsIntermediate(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool IsFinal(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

// Numbers separated by ';', each up to an optional ':' sub-parameter; empty is 0.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  bool in_sub_parameter = false;
  for (const char byte : text) {
    if (byte == ';') {
      numbers.push_back(0);
      in_sub_parameter = false;
    } else if (byte == ':') {
      in_sub_parameter = true;
    } else if (byte >= '0' && byte <= '9' && !in_sub_parameter && numbers.back() < 10000) {
      numbers.back() = numbers.back() * 10 + (byte - '0');
    }
  }
  return numbers;
}

// CSI n ~ (and rxvt's n ^, n $, n @): the editing and function keys by number.
Press TildeKey(int number, Modifiers modifiers) {
  struct Entry {
    int number;
    Named key;
    bool shifted;
  };
  // 25 to 34 are F13 to F20, which rxvt and the Linux console send for Shift+F3 to F10.
  static constexpr Entry kEntries[] = {
      {1, Named::Home, false}, {2, Named::Insert, false}, {3, Named::Delete, false},
      {4, Named::End, false},  {5, Named::PageUp, false}, {6, Named::PageDown, false},
      {7, Named::Home, false}, {8, Named::End, false},    {11, Named::F1, false},
      {12, Named::F2, false},  {13, Named::F3, false},    {14, Named::F4, false},
      {15, Named::F5, false},  {17, Named::F6, false},    {18, Named::F7, false},
      {19, Named::F8, false},  {20, Named::F9, false},    {21, Named::F10, false},
      {23, Named::F11, false}, {24, Named::F12, false},   {25, Named::F3, true},
      {26, Named::F4, true},   {28, Named::F5, true},     {29, Named::F6, true},
      {31, Named::F7, true},   {32, Named::F8, true},     {33, Named::F9, true},
      {34, Named::F10, true},
  };
  for (const Entry& entry : kEntries) {
    if (entry.number != number) continue;
    modifiers.shift = modifiers.shift || entry.shifted;
    return Key(entry.key, modifiers);
  }
  return Nothing();
}

// CSI code ; modifiers u: the form of tmux's extended keys and kitty.
Press UnicodeKey(int code, Modifiers modifiers) {
  const bool plain = !modifiers.alt && !modifiers.ctrl;
  switch (code) {
    case 9:
      if (modifiers.alt) return Scan(165);
      if (modifiers.ctrl) return Scan(148);
      return modifiers.shift ? Key(Named::BackTab) : Character(9);
    case 13:
      if (modifiers.alt) return Scan(28);
      return Character(modifiers.ctrl ? 10 : 13);
    case 27: return modifiers.alt ? Scan(1) : Character(27);
    case 8:
    case 127:
      if (modifiers.alt) return Scan(14);
      return Character(modifiers.ctrl ? 127 : 8);
    default: break;
  }
  if (code >= 32 && code < 127) {
    auto byte = static_cast<std::uint8_t>(code);
    if (modifiers.ctrl) {
      if (modifiers.alt) return Nothing();
      if (byte >= 'a' && byte <= 'z') return Character(static_cast<std::uint8_t>(byte & 0x1F));
      switch (byte) {
        case '2':
        case '@':
        case ' ': return Scan(3);
        case '6':
        case '^': return Character(30);
        case '-':
        case '_': return Character(31);
        case '[': return Character(27);
        case '\\': return Character(28);
        case ']': return Character(29);
        default: return Nothing();
      }
    }
    if (modifiers.shift && byte >= 'a' && byte <= 'z') byte = static_cast<std::uint8_t>(byte - 'a' + 'A');
    return Character(byte, modifiers.alt);
  }
  if (code >= 128 && plain) {
    const auto byte = UnicodeToCp437(static_cast<char32_t>(code));
    if (!byte || *byte < 32 || *byte == 127) return Refused();
    return Character(*byte);
  }
  return Nothing();
}

Press ControlSequenceKey(std::string_view parameter_text, std::uint8_t final_byte) {
  // Private forms (mouse reports, answers to queries) are never keys.
  if (!parameter_text.empty() && IsParameter(At(parameter_text, 0)) && At(parameter_text, 0) >= '<')
    return Nothing();
  const std::vector<int> parameters = Parameters(parameter_text);
  const int number = parameters[0];
  const Modifiers modifiers = FromParameter(parameters.size() > 1 ? parameters[1] : 1);
  const auto cursor_key = [&](Named key) { return number <= 1 ? Key(key, modifiers) : Nothing(); };
  switch (final_byte) {
    case 'A': return cursor_key(Named::Up);
    case 'B': return cursor_key(Named::Down);
    case 'C': return cursor_key(Named::Right);
    case 'D': return cursor_key(Named::Left);
    case 'H': return cursor_key(Named::Home);
    case 'F': return cursor_key(Named::End);
    case 'P': return cursor_key(Named::F1);
    case 'Q': return cursor_key(Named::F2);
    case 'R': return cursor_key(Named::F3);
    case 'S': return cursor_key(Named::F4);
    case 'Z': return cursor_key(Named::BackTab);
    // rxvt: Shift with the arrows.
    case 'a': return Key(Named::Up, {true, false, false});
    case 'b': return Key(Named::Down, {true, false, false});
    case 'c': return Key(Named::Right, {true, false, false});
    case 'd': return Key(Named::Left, {true, false, false});
    case '~': return TildeKey(number, modifiers);
    case '^': return TildeKey(number, {modifiers.shift, modifiers.alt, true});
    case '$': return TildeKey(number, {true, modifiers.alt, modifiers.ctrl});
    case '@': return TildeKey(number, {true, modifiers.alt, true});
    case 'u': return UnicodeKey(number, modifiers);
    default: return Nothing();
  }
}

// ESC [ ... : parameters, intermediates, one final byte.
Parsed ParseControlSequence(std::string_view bytes, bool timed_out) {
  if (At(bytes, 0) != kEscape) return kNotMine;
  if (bytes.size() < 2) return timed_out ? kNotMine : kPartial;
  if (bytes[1] != '[') return kNotMine;
  // On its own, ESC [ is Alt+[.
  if (bytes.size() == 2) return timed_out ? Complete(2, Character('[', true)) : kPartial;
  if (bytes[2] == '[') {
    // The Linux console's F1 to F5: ESC [ [ A to E.
    if (bytes.size() == 3) return timed_out ? Complete(3, Nothing()) : kPartial;
    const std::uint8_t letter = At(bytes, 3);
    if (letter >= 'A' && letter <= 'E') return Complete(4, Key(FunctionKey(letter - 'A' + 1)));
    return Complete(IsFinal(letter) ? 4 : 3, Nothing());
  }
  std::size_t at = 2;
  for (; at < bytes.size() && at < kLongestSequence; ++at) {
    const std::uint8_t byte = At(bytes, at);
    // rxvt ends Shift+key with '$', which is otherwise an intermediate byte.
    if (IsFinal(byte) || (byte == '$' && at > 2 && IsParameter(At(bytes, at - 1))))
      return Complete(at + 1, ControlSequenceKey(bytes.substr(2, at - 2), byte));
    if (IsParameter(byte) || IsIntermediate(byte)) continue;
    // A byte that cannot be part of a sequence: what came before it is dropped,
    // and it is read on its own.
    return Complete(at, at == 2 ? Character('[', true) : Nothing());
  }
  if (at >= kLongestSequence) return {Answer::Complete, at, Nothing(), true};
  return timed_out ? Complete(at, Nothing()) : kPartial;
}

// ESC O x, with an optional modifier before x (ESC O 5 P from older terminals).
Parsed ParseSingleShift(std::string_view bytes, bool timed_out) {
  if (At(bytes, 0) != kEscape) return kNotMine;
  if (bytes.size() < 2) return timed_out ? kNotMine : kPartial;
  if (bytes[1] != 'O') return kNotMine;
  if (bytes.size() == 2) return timed_out ? Complete(2, Character('O', true)) : kPartial;
  std::size_t at = 2;
  while (at < bytes.size() && at < kLongestSequence && IsParameter(At(bytes, at))) ++at;
  if (at >= kLongestSequence) return {Answer::Complete, at, Nothing(), true};
  if (at == bytes.size()) return timed_out ? Complete(at, Nothing()) : kPartial;
  const std::uint8_t final_byte = At(bytes, at);
  if (!IsFinal(final_byte)) return Complete(at, at == 2 ? Character('O', true) : Nothing());
  const std::vector<int> parameters = Parameters(bytes.substr(2, at - 2));
  const Modifiers modifiers = FromParameter(parameters.back());
  const auto done = [&](Press press) { return Complete(at + 1, press); };
  switch (final_byte) {
    case 'A': return done(Key(Named::Up, modifiers));
    case 'B': return done(Key(Named::Down, modifiers));
    case 'C': return done(Key(Named::Right, modifiers));
    case 'D': return done(Key(Named::Left, modifiers));
    case 'H': return done(Key(Named::Home, modifiers));
    case 'F': return done(Key(Named::End, modifiers));
    case 'P': return done(Key(Named::F1, modifiers));
    case 'Q': return done(Key(Named::F2, modifiers));
    case 'R': return done(Key(Named::F3, modifiers));
    case 'S': return done(Key(Named::F4, modifiers));
    // rxvt: Ctrl with the arrows.
    case 'a': return done(Key(Named::Up, {false, false, true}));
    case 'b': return done(Key(Named::Down, {false, false, true}));
    case 'c': return done(Key(Named::Right, {false, false, true}));
    case 'd': return done(Key(Named::Left, {false, false, true}));
    // The keypad in application mode gives its characters.
    case 'M': return done(Character(13));
    case 'X': return done(Character('='));
    case 'j': return done(Character('*'));
    case 'k': return done(Character('+'));
    case 'l': return done(Character(','));
    case 'm': return done(Character('-'));
    case 'n': return done(Character('.'));
    case 'o': return done(Character('/'));
    default:
      if (final_byte >= 'p' && final_byte <= 'y')
        return done(Character(static_cast<std::uint8_t>('0' + final_byte - 'p')));
      return done(Nothing());
  }
}

// A UTF-8 character, shown to the program as its code page 437 byte.
Parsed ParseUtf8(std::string_view bytes, bool timed_out) {
  const std::uint8_t lead = At(bytes, 0);
  if (lead < 0x80) return kNotMine;
  std::size_t length = 0;
  std::uint8_t lowest = 0x80, highest = 0xBF;  // of the second byte
  char32_t code_point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) lowest = 0xA0;   // overlong
    if (lead == 0xED) highest = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) lowest = 0x90;
    if (lead == 0xF4) highest = 0x8F;
  } else {
    return Complete(1, Refused());
  }
  for (std::size_t at = 1; at < length; ++at) {
    if (at >= bytes.size()) return timed_out ? Complete(at, Refused()) : kPartial;
    const std::uint8_t byte = At(bytes, at);
    if (byte < (at == 1 ? lowest : 0x80) || byte > (at == 1 ? highest : 0xBF)) return Complete(at, Refused());
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  // Bytes below 32 and 127 would be taken for control keys.
  const auto byte = UnicodeToCp437(code_point);
  if (!byte || *byte < 32 || *byte == 127) return Complete(length, Refused());
  return Complete(length, Character(*byte));
}

// ESC and one more key: Alt with that key. ESC alone, once the timeout has passed, is Esc.
Parsed ParseEscapePrefix(std::string_view bytes, bool timed_out) {
  if (At(bytes, 0) != kEscape) return kNotMine;
  if (bytes.size() < 2) return timed_out ? Complete(1, Character(27)) : kPartial;
  const std::string_view rest = bytes.substr(1);
  const std::uint8_t second = At(bytes, 1);
  if (second == kEscape) {
    // rxvt sends Alt with a cursor or function key as ESC and the key's own sequence.
    // Otherwise this is Esc pressed twice (Alt+Esc has no use here).
    for (const auto parse : {ParseControlSequence, ParseSingleShift}) {
      const Parsed inner = parse(rest, timed_out);
      if (inner.answer == Answer::Partial) return kPartial;
      if (inner.answer == Answer::Complete)
        return {Answer::Complete, inner.length + 1, WithAlt(inner.press), inner.skipRest};
    }
    return Complete(1, Character(27));
  }
  if (second >= 0x80) {
    const Parsed inner = ParseUtf8(rest, timed_out);
    if (inner.answer == Answer::Partial) return kPartial;
    return Complete(1 + inner.length, Nothing());
  }
  // The Linux console's back-tab; Alt+Tab never reaches a terminal program.
  if (second == '\t') return Complete(2, Key(Named::BackTab));
  if (second == 0) return Complete(2, Nothing());
  return Complete(2, WithAlt(SingleByte(second)));
}

Parsed ParseSingleByte(std::string_view bytes, bool) {
  return Complete(1, SingleByte(At(bytes, 0)));
}

Parsed ParseOne(std::string_view bytes, bool timed_out) {
  for (const auto parse :
       {ParseControlSequence, ParseSingleShift, ParseEscapePrefix, ParseUtf8, ParseSingleByte}) {
    const Parsed parsed = parse(bytes, timed_out);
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

void KeyDecoder::Decode(bool timed_out) {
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
    const Parsed parsed = ParseOne(bytes.substr(at), timed_out);
    if (parsed.answer == Answer::Partial) break;
    at += parsed.length;
    if (auto key = Resolve(parsed.press)) keys_.push_back(std::move(*key));
    skipping_ = parsed.skipRest;
  }
  pending_.erase(0, at);
}

}  // namespace vexo
