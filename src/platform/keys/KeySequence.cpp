#include "platform/keys/KeySequence.h"

#include <vector>

#include "console/Keys.h"
#include "platform/charsets/CodePage437.h"

namespace vexo::decoding {
namespace {

using Form = KeySequence::Form;

// Numbers separated by ';', each up to an optional ':' sub-parameter; empty is 0.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  bool inSubParameter = false;
  for (const char byte : text) {
    if (byte == ';') {
      numbers.push_back(0);
      inSubParameter = false;
    } else if (byte == ':') {
      inSubParameter = true;
    } else if (byte >= '0' && byte <= '9' && !inSubParameter && numbers.back() < 10000) {
      numbers.back() = numbers.back() * 10 + (byte - '0');
    }
  }
  return numbers;
}

constexpr int kShiftBit = 1, kAltBit = 2, kCtrlBit = 4, kMetaBit = 8;

// The xterm modifier parameter: 1 + the bits held. Meta is taken as Alt.
Modifiers FromParameter(int parameter) {
  const int bits = parameter > 1 ? (parameter - 1) & 15 : 0;
  return {(bits & kShiftBit) != 0, (bits & (kAltBit | kMetaBit)) != 0, (bits & kCtrlBit) != 0};
}

Modifiers operator|(Modifiers left, Modifiers right) {
  return {left.shift || right.shift, left.alt || right.alt, left.ctrl || right.ctrl};
}

bool IsCursorLetter(std::uint8_t letter) {
  switch (letter) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'H':
    case 'F':
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return true;
    default: return false;
  }
}

KeySequence Letter(std::uint8_t letter, Modifiers modifiers) { return {Form::Letter, letter, 0, modifiers}; }
KeySequence Numbered(Form form, int number, Modifiers modifiers) { return {form, 0, number, modifiers}; }

// rxvt spells the arrows with a modifier as their lower-case letter.
std::uint8_t UpperCase(std::uint8_t letter) { return static_cast<std::uint8_t>(letter - 'a' + 'A'); }

struct LetterKey {
  std::uint8_t letter;
  Named key;
};

constexpr LetterKey kLetterKeys[] = {
    {'A', Named::Up},
    {'B', Named::Down},
    {'C', Named::Right},
    {'D', Named::Left},
    {'H', Named::Home},
    {'F', Named::End},
    {'P', Named::F1},
    {'Q', Named::F2},
    {'R', Named::F3},
    {'S', Named::F4},
    {'Z', Named::BackTab},
    // The ANSI-BBS clients' (SyncTERM's kind) End, PgUp, PgDn and Insert, which
    // come without parameters; no other terminal sends these as keys.
    {'K', Named::End},
    {'V', Named::PageUp},
    {'U', Named::PageDown},
    {'@', Named::Insert},
};

bool IsAnsiBbsLetter(std::uint8_t letter) {
  return letter == 'K' || letter == 'V' || letter == 'U' || letter == '@';
}

struct TildeKey {
  int number;
  Named key;
  bool shifted;
};

// 25 to 34 are F13 to F20, which rxvt and the Linux console send for Shift+F3 to F10.
constexpr TildeKey kTildeKeys[] = {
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

// Single-shift spellings without a modifier that still carry one. PuTTY sends
// Ctrl+Right and Ctrl+Left so while the cursor keys are in normal mode, where the
// program leaves them and the plain arrows come as ESC [ C and ESC [ D.
struct SingleShiftKey {
  std::uint8_t letter;
  Modifiers modifiers;
};

constexpr SingleShiftKey kSingleShiftKeys[] = {
    {'C', kCtrl},
    {'D', kCtrl},
};

// The application keypad gives its characters.
struct KeypadKey {
  std::uint8_t letter;
  std::uint8_t character;
};

constexpr KeypadKey kKeypadKeys[] = {
    {'M', 13},  {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
    {'n', '.'}, {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'},
    {'t', '4'}, {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
};

Press LetterPress(std::uint8_t letter, Modifiers modifiers) {
  for (const LetterKey& entry : kLetterKeys)
    if (entry.letter == letter) return Key(entry.key, modifiers);
  return Nothing();
}

Press TildePress(int number, Modifiers modifiers) {
  for (const TildeKey& entry : kTildeKeys)
    if (entry.number == number) return Key(entry.key, modifiers | Modifiers{entry.shifted, false, false});
  return Nothing();
}

Press KeypadPress(std::uint8_t letter) {
  for (const KeypadKey& entry : kKeypadKeys)
    if (entry.letter == letter) return Character(entry.character);
  return Nothing();
}

// Ctrl with a printable character, as the PC's keyboard gives it.
Press ControlCharacter(std::uint8_t byte) {
  using character::Control;
  if (byte >= 'a' && byte <= 'z') return Character(Control(static_cast<char>(byte)));
  switch (byte) {
    case '2':
    case '@':
    case ' ': return Scan(scancode::kCtrl2);
    case '6':
    case '^': return Character(Control('^'));
    case '-':
    case '_': return Character(Control('_'));
    case '[': return Character(Control('['));
    case '\\': return Character(Control('\\'));
    case ']': return Character(Control(']'));
    default: return Nothing();
  }
}

// The form of tmux's extended keys and kitty.
Press UnicodePress(int code, Modifiers modifiers) {
  switch (code) {
    case 9:
      if (modifiers.alt) return Scan(scancode::kAltTab);
      if (modifiers.ctrl) return Scan(scancode::kCtrlTab);
      return modifiers.shift ? Key(Named::BackTab) : Character(9);
    case 13:
      if (modifiers.alt) return Scan(scancode::kAltEnter);
      return Character(modifiers.ctrl ? 10 : 13);
    case 27: return modifiers.alt ? Scan(scancode::kAltEsc) : Character(27);
    case 8:
    case 127:
      if (modifiers.alt) return Scan(scancode::kAltBackspace);
      return Character(modifiers.ctrl ? 127 : 8);
    default: break;
  }
  if (code >= 32 && code < 127) {
    auto byte = static_cast<std::uint8_t>(code);
    if (modifiers.ctrl) return modifiers.alt ? Nothing() : ControlCharacter(byte);
    if (modifiers.shift && byte >= 'a' && byte <= 'z') byte = static_cast<std::uint8_t>(byte - 'a' + 'A');
    return Character(byte, modifiers.alt);
  }
  if (code >= 128 && !modifiers.alt && !modifiers.ctrl) {
    const auto byte = UnicodeToCp437(static_cast<char32_t>(code));
    if (!byte || *byte < 32 || *byte == 127) return Refused();
    return Character(*byte);
  }
  return Nothing();
}

}  // namespace

KeySequence NormaliseControlSequence(std::string_view parameterText, std::uint8_t finalByte) {
  // Private forms (mouse reports, answers to queries) are never keys.
  if (!parameterText.empty() && parameterText[0] >= '<' && parameterText[0] <= '?') return {};
  if (parameterText.empty() && IsAnsiBbsLetter(finalByte)) return Letter(finalByte, {});
  const std::vector<int> parameters = Parameters(parameterText);
  const int number = parameters[0];
  const Modifiers modifiers = FromParameter(parameters.size() > 1 ? parameters[1] : 1);
  if (IsCursorLetter(finalByte) || finalByte == 'Z')
    return number <= 1 ? Letter(finalByte, modifiers) : KeySequence{};
  switch (finalByte) {
    case 'a':
    case 'b':
    case 'c':
    case 'd': return Letter(UpperCase(finalByte), kShift);
    case '~': return Numbered(Form::Tilde, number, modifiers);
    // rxvt: the editing and function keys with Ctrl, Shift, or both.
    case '^': return Numbered(Form::Tilde, number, modifiers | kCtrl);
    case '$': return Numbered(Form::Tilde, number, modifiers | kShift);
    case '@': return Numbered(Form::Tilde, number, modifiers | kShift | kCtrl);
    case 'u': return Numbered(Form::Unicode, number, modifiers);
    default: return {};
  }
}

KeySequence NormaliseSingleShift(std::string_view parameterText, std::uint8_t finalByte) {
  if (parameterText.empty())
    for (const SingleShiftKey& entry : kSingleShiftKeys)
      if (entry.letter == finalByte) return Letter(finalByte, entry.modifiers);
  // Older terminals put the modifier before the letter: ESC O 5 P.
  const Modifiers modifiers = FromParameter(Parameters(parameterText).back());
  if (IsCursorLetter(finalByte)) return Letter(finalByte, modifiers);
  switch (finalByte) {
    case 'a':
    case 'b':
    case 'c':
    case 'd': return Letter(UpperCase(finalByte), kCtrl);
    default: return {Form::Keypad, finalByte, 0, {}};
  }
}

KeySequence NormaliseLinuxFunctionKey(std::uint8_t letter) {
  // F1 to F5 are ESC [ 11 ~ to ESC [ 15 ~ elsewhere.
  if (letter < 'A' || letter > 'E') return {};
  return Numbered(Form::Tilde, 11 + letter - 'A', {});
}

Press DecodeSequence(const KeySequence& sequence) {
  switch (sequence.form) {
    case Form::None: return Nothing();
    case Form::Letter: return LetterPress(sequence.letter, sequence.modifiers);
    case Form::Tilde: return TildePress(sequence.number, sequence.modifiers);
    case Form::Unicode: return UnicodePress(sequence.number, sequence.modifiers);
    case Form::Keypad: return KeypadPress(sequence.letter);
  }
  return Nothing();
}

}  // namespace vexo::decoding
