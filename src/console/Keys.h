// The PC's keys by name: the characters the program reads as keys, and one table
// of the keys without a character with their BIOS scan codes. The code names each
// key by its row (scancode::kUp), the tests and the key echo print it by its name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/KeyCode.h"

namespace vexo {

// Each row: a name and its scan code. Ctrl+2 (and Ctrl+Space, Ctrl+@) has no
// character but NUL, so it comes as a scan code. F1 to F10 run on from their
// first code in each of their four forms; F11 and F12 came later and sit apart.
// Alt with a character key gives the code of the key's place on the keyboard:
// the letter rows run on from their first key (Q, A, Z), the digits from 1 to 9.
#define VEXO_SCAN_CODES(KEY) \
  KEY(Ctrl2, 3)              \
  KEY(ShiftTab, 15)          \
  KEY(Up, 72)                \
  KEY(Down, 80)              \
  KEY(Left, 75)              \
  KEY(Right, 77)             \
  KEY(Home, 71)              \
  KEY(End, 79)               \
  KEY(PgUp, 73)              \
  KEY(PgDn, 81)              \
  KEY(Ins, 82)               \
  KEY(Del, 83)               \
  KEY(CtrlUp, 141)           \
  KEY(CtrlDown, 145)         \
  KEY(CtrlLeft, 115)         \
  KEY(CtrlRight, 116)        \
  KEY(CtrlHome, 119)         \
  KEY(CtrlEnd, 117)          \
  KEY(CtrlPgUp, 132)         \
  KEY(CtrlPgDn, 118)         \
  KEY(CtrlIns, 146)          \
  KEY(CtrlDel, 147)          \
  KEY(CtrlTab, 148)          \
  KEY(AltUp, 152)            \
  KEY(AltDown, 160)          \
  KEY(AltLeft, 155)          \
  KEY(AltRight, 157)         \
  KEY(AltHome, 151)          \
  KEY(AltEnd, 159)           \
  KEY(AltPgUp, 153)          \
  KEY(AltPgDn, 161)          \
  KEY(AltIns, 162)           \
  KEY(AltDel, 163)           \
  KEY(AltTab, 165)           \
  KEY(F1, 59)                \
  KEY(F10, 68)               \
  KEY(ShiftF1, 84)           \
  KEY(ShiftF10, 93)          \
  KEY(CtrlF1, 94)            \
  KEY(CtrlF10, 103)          \
  KEY(AltF1, 104)            \
  KEY(AltF10, 113)           \
  KEY(F11, 133)              \
  KEY(F12, 134)              \
  KEY(ShiftF11, 135)         \
  KEY(ShiftF12, 136)         \
  KEY(CtrlF11, 137)          \
  KEY(CtrlF12, 138)          \
  KEY(AltF11, 139)           \
  KEY(AltF12, 140)           \
  KEY(AltEsc, 1)             \
  KEY(AltBackspace, 14)      \
  KEY(AltQ, 16)              \
  KEY(AltO, 24)              \
  KEY(AltP, 25)              \
  KEY(AltLeftBracket, 26)    \
  KEY(AltRightBracket, 27)   \
  KEY(AltEnter, 28)          \
  KEY(AltA, 30)              \
  KEY(AltL, 38)              \
  KEY(AltSemicolon, 39)      \
  KEY(AltQuote, 40)          \
  KEY(AltBackquote, 41)      \
  KEY(AltBackslash, 43)      \
  KEY(AltZ, 44)              \
  KEY(AltX, 45)              \
  KEY(AltM, 50)              \
  KEY(AltComma, 51)          \
  KEY(AltPeriod, 52)         \
  KEY(AltSlash, 53)          \
  KEY(Alt1, 120)             \
  KEY(Alt9, 128)             \
  KEY(Alt0, 129)             \
  KEY(AltMinus, 130)         \
  KEY(AltEquals, 131)

namespace scancode {

#define VEXO_SCAN_CODE_CONSTANT(name, code) inline constexpr std::uint8_t k##name = code;
VEXO_SCAN_CODES(VEXO_SCAN_CODE_CONSTANT)
#undef VEXO_SCAN_CODE_CONSTANT

// The n-th of F1 to F10 in the form that starts at first (kF1, kShiftF1, ...).
constexpr std::uint8_t FunctionKey(std::uint8_t first, int number) {
  return static_cast<std::uint8_t>(first + number - 1);
}

}  // namespace scancode

struct NamedScanCode {
  std::string_view name;
  std::uint8_t code;
};

#define VEXO_SCAN_CODE_NAME(name, code) NamedScanCode{#name, code},
inline constexpr NamedScanCode kNamedScanCodes[] = {VEXO_SCAN_CODES(VEXO_SCAN_CODE_NAME)};
#undef VEXO_SCAN_CODE_NAME

// The name of a key without a character: its row's, or F2 to F9 in one of their
// four forms ("ShiftF3"); empty where the key has no name.
std::string ScanCodeName(std::uint8_t code);

// The characters the program reads as keys rather than as text.
namespace character {

inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;

// Ctrl with a letter, or with one of @ [ \ ] ^ _, types the character's low five bits.
constexpr std::uint8_t Control(char key) { return static_cast<std::uint8_t>(key & 0x1F); }

// Ctrl+C: in an answer line, the break key.
inline constexpr std::uint8_t kBreak = Control('C');

}  // namespace character

}  // namespace vexo
