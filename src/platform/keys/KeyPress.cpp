#include "platform/keys/KeyPress.h"

#include <array>
#include <string_view>
#include <utility>

#include "console/Keys.h"

namespace vexo::decoding {
namespace {

using namespace scancode;

// A key's codes plain and with Shift, Ctrl and Alt; 0 where the PC has none.
struct ScanCodes {
  Named key;
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr ScanCodes FunctionKeyCodes(int number) {
  return {decoding::FunctionKey(number), scancode::FunctionKey(kF1, number),
          scancode::FunctionKey(kShiftF1, number), scancode::FunctionKey(kCtrlF1, number),
          scancode::FunctionKey(kAltF1, number)};
}

// Shift leaves the cursor and editing keys as they are.
constexpr std::array<ScanCodes, kNamedKeyCount> kScanCodes = {{
    {Named::Up, kUp, kUp, kCtrlUp, kAltUp},
    {Named::Down, kDown, kDown, kCtrlDown, kAltDown},
    {Named::Left, kLeft, kLeft, kCtrlLeft, kAltLeft},
    {Named::Right, kRight, kRight, kCtrlRight, kAltRight},
    {Named::Home, kHome, kHome, kCtrlHome, kAltHome},
    {Named::End, kEnd, kEnd, kCtrlEnd, kAltEnd},
    {Named::PageUp, kPgUp, kPgUp, kCtrlPgUp, kAltPgUp},
    {Named::PageDown, kPgDn, kPgDn, kCtrlPgDn, kAltPgDn},
    {Named::Insert, kIns, kIns, kCtrlIns, kAltIns},
    {Named::Delete, kDel, kDel, kCtrlDel, kAltDel},
    FunctionKeyCodes(1),
    FunctionKeyCodes(2),
    FunctionKeyCodes(3),
    FunctionKeyCodes(4),
    FunctionKeyCodes(5),
    FunctionKeyCodes(6),
    FunctionKeyCodes(7),
    FunctionKeyCodes(8),
    FunctionKeyCodes(9),
    FunctionKeyCodes(10),
    {Named::F11, kF11, kShiftF11, kCtrlF11, kAltF11},
    {Named::F12, kF12, kShiftF12, kCtrlF12, kAltF12},
    {Named::BackTab, kShiftTab, kShiftTab, kShiftTab, 0},
}};

// Resolve finds a key's row by its place in Named.
constexpr bool InKeyOrder(const auto& rows) {
  for (std::size_t at = 0; at < rows.size(); ++at)
    if (rows[at].key != static_cast<Named>(at)) return false;
  return true;
}
static_assert(InKeyOrder(kScanCodes));

// Alt with a character key, by the character.
struct AltKey {
  char character;
  std::uint8_t code;
};

constexpr AltKey kAltKeys[] = {
    {'0', kAlt0},
    {'-', kAltMinus},
    {'=', kAltEquals},
    {character::kBackspace, kAltBackspace},
    {character::kEnter, kAltEnter},
    {character::kEsc, kAltEsc},
    {character::kTab, kAltTab},
    {'[', kAltLeftBracket},
    {']', kAltRightBracket},
    {';', kAltSemicolon},
    {'\'', kAltQuote},
    {'`', kAltBackquote},
    {'\\', kAltBackslash},
    {',', kAltComma},
    {'.', kAltPeriod},
    {'/', kAltSlash},
};

// The scan code of Alt with a character key, 0 where the PC has none.
std::uint8_t AltScanCode(std::uint8_t character) {
  static constexpr std::string_view kTopRow = "QWERTYUIOP", kMiddleRow = "ASDFGHJKL", kBottomRow = "ZXCVBNM";
  if (character >= 'a' && character <= 'z') character = static_cast<std::uint8_t>(character - 'a' + 'A');
  for (const auto& [row, first] : {std::pair{kTopRow, kAltQ}, {kMiddleRow, kAltA}, {kBottomRow, kAltZ}}) {
    const std::size_t at = row.find(static_cast<char>(character));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(first + at);
  }
  if (character >= '1' && character <= '9') return static_cast<std::uint8_t>(kAlt1 + character - '1');
  for (const AltKey& key : kAltKeys)
    if (static_cast<std::uint8_t>(key.character) == character) return key.code;
  return 0;
}

}  // namespace

Press WithAlt(Press press) {
  switch (press.kind) {
    case Press::Kind::Character: press.alt = true; return press;
    case Press::Kind::Key: press.modifiers.alt = true; return press;
    default: return Nothing();
  }
}

std::optional<DecodedKey> Resolve(const Press& press) {
  const auto character = [](std::uint8_t byte) {
    return DecodedKey{DecodedKey::Kind::Key, KeyCode::Character(byte)};
  };
  const auto scan = [](std::uint8_t code) -> std::optional<DecodedKey> {
    if (code == 0) return std::nullopt;
    return DecodedKey{DecodedKey::Kind::Key, KeyCode::Extended(code)};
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

}  // namespace vexo::decoding
