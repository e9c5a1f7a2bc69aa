// The PC's BIOS scan codes for the keys without a character. The console gets
// such a key as two bytes, 0 and the code (see ExtendedKey); a key with a
// character is its one code page 437 byte.
#pragma once

#include <cstdint>
#include <string>

namespace vexo {
namespace scancode {

// Ctrl+2 (and Ctrl+Space, Ctrl+@) has no character but NUL, so it comes as a scan code.
inline constexpr std::uint8_t kCtrl2 = 3;
inline constexpr std::uint8_t kShiftTab = 15;

inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;

inline constexpr std::uint8_t kCtrlUp = 141;
inline constexpr std::uint8_t kCtrlDown = 145;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPgUp = 132;
inline constexpr std::uint8_t kCtrlPgDn = 118;
inline constexpr std::uint8_t kCtrlIns = 146;
inline constexpr std::uint8_t kCtrlDel = 147;
inline constexpr std::uint8_t kCtrlTab = 148;

inline constexpr std::uint8_t kAltUp = 152;
inline constexpr std::uint8_t kAltDown = 160;
inline constexpr std::uint8_t kAltLeft = 155;
inline constexpr std::uint8_t kAltRight = 157;
inline constexpr std::uint8_t kAltHome = 151;
inline constexpr std::uint8_t kAltEnd = 159;
inline constexpr std::uint8_t kAltPgUp = 153;
inline constexpr std::uint8_t kAltPgDn = 161;
inline constexpr std::uint8_t kAltIns = 162;
inline constexpr std::uint8_t kAltDel = 163;
inline constexpr std::uint8_t kAltTab = 165;

// F1 to F10 run on from these in each of their four forms; F11 and F12 came later
// and sit apart.
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kShiftF1 = 84;
inline constexpr std::uint8_t kShiftF10 = 93;
inline constexpr std::uint8_t kCtrlF1 = 94;
inline constexpr std::uint8_t kCtrlF10 = 103;
inline constexpr std::uint8_t kAltF1 = 104;
inline constexpr std::uint8_t kAltF10 = 113;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kShiftF11 = 135;
inline constexpr std::uint8_t kShiftF12 = 136;
inline constexpr std::uint8_t kCtrlF11 = 137;
inline constexpr std::uint8_t kCtrlF12 = 138;
inline constexpr std::uint8_t kAltF11 = 139;
inline constexpr std::uint8_t kAltF12 = 140;

// The n-th of F1 to F10 in the form that starts at first (kF1, kShiftF1, ...).
constexpr std::uint8_t FunctionKey(std::uint8_t first, int number) {
  return static_cast<std::uint8_t>(first + number - 1);
}

// Alt with a character key: the code of the key's place on the keyboard. The
// letter rows run on from their first key (Q, A, Z), the digits from 1 to 9.
inline constexpr std::uint8_t kAltEsc = 1;
inline constexpr std::uint8_t kAltBackspace = 14;
inline constexpr std::uint8_t kAltQ = 16;
inline constexpr std::uint8_t kAltO = 24;
inline constexpr std::uint8_t kAltP = 25;
inline constexpr std::uint8_t kAltLeftBracket = 26;
inline constexpr std::uint8_t kAltRightBracket = 27;
inline constexpr std::uint8_t kAltEnter = 28;
inline constexpr std::uint8_t kAltA = 30;
inline constexpr std::uint8_t kAltL = 38;
inline constexpr std::uint8_t kAltSemicolon = 39;
inline constexpr std::uint8_t kAltQuote = 40;
inline constexpr std::uint8_t kAltBackquote = 41;
inline constexpr std::uint8_t kAltBackslash = 43;
inline constexpr std::uint8_t kAltZ = 44;
inline constexpr std::uint8_t kAltX = 45;
inline constexpr std::uint8_t kAltM = 50;
inline constexpr std::uint8_t kAltComma = 51;
inline constexpr std::uint8_t kAltPeriod = 52;
inline constexpr std::uint8_t kAltSlash = 53;
inline constexpr std::uint8_t kAlt1 = 120;
inline constexpr std::uint8_t kAlt9 = 128;
inline constexpr std::uint8_t kAlt0 = 129;
inline constexpr std::uint8_t kAltMinus = 130;
inline constexpr std::uint8_t kAltEquals = 131;

}  // namespace scancode

// A key without a character as the console gets it.
inline std::string ExtendedKey(std::uint8_t code) { return std::string{'\0', static_cast<char>(code)}; }

}  // namespace vexo
