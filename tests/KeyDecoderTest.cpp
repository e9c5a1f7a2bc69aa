#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/Keys.h"
#include "platform/keys/KeyDecoder.h"

namespace vexo {
namespace {

using namespace scancode;

// What the decoder gives for a key press: the key, or none where it refused a
// character and the caller rings the bell.
using Decoded = std::optional<KeyCode>;
Decoded Char(int byte) { return KeyCode::Character(static_cast<std::uint8_t>(byte)); }
Decoded Scan(int code) { return KeyCode::Extended(static_cast<std::uint8_t>(code)); }
const Decoded kBell = std::nullopt;

std::vector<Decoded> Take(KeyDecoder& decoder) {
  std::vector<Decoded> keys;
  while (auto key = decoder.Next())
    keys.push_back(key->kind == DecodedKey::Kind::Refused ? kBell : Decoded(key->code));
  return keys;
}

// Feeds the bytes as one read; a whole sequence must decode without the timeout.
std::vector<Decoded> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Push(bytes);
  EXPECT_FALSE(decoder.IsWaiting()) << "still waiting after a whole sequence";
  return Take(decoder);
}

// The bytes as a person reads them: ESC, printable characters, <n> for the rest.
std::string Shown(std::string_view bytes) {
  std::string shown;
  for (const char signedByte : bytes) {
    const auto byte = static_cast<unsigned char>(signedByte);
    if (byte == 0x1B) {
      shown += "ESC ";
    } else if (byte < 0x20 || byte >= 0x7F) {
      shown += '<';
      shown += std::to_string(byte);
      shown += "> ";
    } else {
      shown += signedByte;
      shown += ' ';
    }
  }
  return shown;
}

struct Case {
  std::string bytes;
  std::vector<Decoded> keys;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << "bytes: " << Shown(c.bytes);
}

TEST(KeyDecoder, SingleBytesAreTheirKeysWithBackspaceAndEnterAsThePcHasThem) {
  ExpectAll({
      {"a", {Char('a')}},
      {" ", {Char(' ')}},
      {"\r", {Char(13)}},
      {"\n", {Char(13)}},
      {"\x7f", {Char(8)}},
      {"\b", {Char(8)}},
      {"\t", {Char(9)}},
      {"\x03", {Char(3)}},
      {"\x01", {Char(1)}},
      {"\x1a", {Char(26)}},
      {"\x1c", {Char(28)}},
      {"\x1d", {Char(29)}},
      {"\x1e", {Char(30)}},
      {"\x1f", {Char(31)}},
      {std::string(1, '\0'), {Scan(kCtrl2)}},
      {"ab1", {Char('a'), Char('b'), Char('1')}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeysInEveryTerminalsSpelling) {
  ExpectAll({
      {"\x1b[A", {Scan(kUp)}},
      {"\x1b[B", {Scan(kDown)}},
      {"\x1b[C", {Scan(kRight)}},
      {"\x1b[D", {Scan(kLeft)}},
      // Application mode's up and down; its right and left are PuTTY's Ctrl arrows below.
      {"\x1bOA", {Scan(kUp)}},
      {"\x1bOB", {Scan(kDown)}},
      // Home and End: xterm and VTE normal, application mode, tmux/screen/Linux, rxvt.
      {"\x1b[H", {Scan(kHome)}},
      {"\x1b[F", {Scan(kEnd)}},
      {"\x1bOH", {Scan(kHome)}},
      {"\x1bOF", {Scan(kEnd)}},
      {"\x1b[1~", {Scan(kHome)}},
      {"\x1b[4~", {Scan(kEnd)}},
      {"\x1b[7~", {Scan(kHome)}},
      {"\x1b[8~", {Scan(kEnd)}},
      {"\x1b[5~", {Scan(kPgUp)}},
      {"\x1b[6~", {Scan(kPgDn)}},
      {"\x1b[2~", {Scan(kIns)}},
      {"\x1b[3~", {Scan(kDel)}},
      {"\x1b[Z", {Scan(kShiftTab)}},
      {"\x1b\t", {Scan(kShiftTab)}},
      // ANSI-BBS clients: End, PgUp, PgDn and Insert; with a number these are
      // other keys (rxvt's Ctrl+Shift) or none.
      {"\x1b[K", {Scan(kEnd)}},
      {"\x1b[V", {Scan(kPgUp)}},
      {"\x1b[U", {Scan(kPgDn)}},
      {"\x1b[@", {Scan(kIns)}},
      {"\x1b[2@", {Scan(kCtrlIns)}},
      {"\x1b[1K", {}},
  });
}

TEST(KeyDecoder, CursorKeysWithCtrlAltAndShift) {
  ExpectAll({
      // xterm, VTE and tmux: CSI 1;m X and CSI n;m ~.
      {"\x1b[1;5A", {Scan(kCtrlUp)}},
      {"\x1b[1;5B", {Scan(kCtrlDown)}},
      {"\x1b[1;5D", {Scan(kCtrlLeft)}},
      {"\x1b[1;5C", {Scan(kCtrlRight)}},
      {"\x1b[1;5H", {Scan(kCtrlHome)}},
      {"\x1b[1;5F", {Scan(kCtrlEnd)}},
      {"\x1b[5;5~", {Scan(kCtrlPgUp)}},
      {"\x1b[6;5~", {Scan(kCtrlPgDn)}},
      {"\x1b[2;5~", {Scan(kCtrlIns)}},
      {"\x1b[3;5~", {Scan(kCtrlDel)}},
      {"\x1b[1;3A", {Scan(kAltUp)}},
      {"\x1b[1;3B", {Scan(kAltDown)}},
      {"\x1b[1;3D", {Scan(kAltLeft)}},
      {"\x1b[1;3C", {Scan(kAltRight)}},
      {"\x1b[1;3H", {Scan(kAltHome)}},
      {"\x1b[1;3F", {Scan(kAltEnd)}},
      {"\x1b[5;3~", {Scan(kAltPgUp)}},
      {"\x1b[6;3~", {Scan(kAltPgDn)}},
      {"\x1b[2;3~", {Scan(kAltIns)}},
      {"\x1b[3;3~", {Scan(kAltDel)}},
      // Shift gives the unshifted code, as the BIOS does.
      {"\x1b[1;2A", {Scan(kUp)}},
      {"\x1b[1;2D", {Scan(kLeft)}},
      {"\x1b[1;2H", {Scan(kHome)}},
      {"\x1b[3;2~", {Scan(kDel)}},
      {"\x1b[5;2~", {Scan(kPgUp)}},
      // PuTTY with the cursor keys in normal mode: SS3 for Ctrl with Right and Left,
      // and with a modifier as other terminals send it.
      {"\x1bOC", {Scan(kCtrlRight)}},
      {"\x1bOD", {Scan(kCtrlLeft)}},
      {"\x1bO5C", {Scan(kCtrlRight)}},
      {"\x1bO3D", {Scan(kAltLeft)}},
      {"\x1b\x1bOC", {Scan(kAltRight)}},
      // Alt wins over Ctrl, and Ctrl over Shift; Meta counts as Alt.
      {"\x1b[1;7A", {Scan(kAltUp)}},
      {"\x1b[1;6D", {Scan(kCtrlLeft)}},
      {"\x1b[1;9C", {Scan(kAltRight)}},
      // rxvt: Ctrl arrows in SS3 lower case, Shift in CSI lower case, ^ and $ endings,
      // and Alt as ESC before the whole sequence.
      {"\x1bOa", {Scan(kCtrlUp)}},
      {"\x1bOb", {Scan(kCtrlDown)}},
      {"\x1bOd", {Scan(kCtrlLeft)}},
      {"\x1bOc", {Scan(kCtrlRight)}},
      {"\x1b[7^", {Scan(kCtrlHome)}},
      {"\x1b[8^", {Scan(kCtrlEnd)}},
      {"\x1b[5^", {Scan(kCtrlPgUp)}},
      {"\x1b[6^", {Scan(kCtrlPgDn)}},
      {"\x1b[2^", {Scan(kCtrlIns)}},
      {"\x1b[3^", {Scan(kCtrlDel)}},
      {"\x1b[a", {Scan(kUp)}},
      {"\x1b[d", {Scan(kLeft)}},
      {"\x1b[7$", {Scan(kHome)}},
      {"\x1b[8$", {Scan(kEnd)}},
      {"\x1b[3$", {Scan(kDel)}},
      {"\x1b\x1b[A", {Scan(kAltUp)}},
      {"\x1b\x1bOA", {Scan(kAltUp)}},
      {"\x1b\x1b[D", {Scan(kAltLeft)}},
      {"\x1b\x1b[7~", {Scan(kAltHome)}},
      {"\x1b\x1b[5~", {Scan(kAltPgUp)}},
  });
}

TEST(KeyDecoder, FunctionKeysPlainAndWithShiftCtrlAltInTheXtermForms) {
  // F1-F4 are SS3 P-S plain and CSI 1;m P-S modified; F5-F12 are CSI n;m ~. The
  // PC's codes: F1 to F10 are 59 to 68, with Shift 84 to 93, with Ctrl 94 to 103
  // and with Alt 104 to 113; F11 and F12 are 133 and 134, then two by two with
  // Shift, Ctrl and Alt.
  struct Codes {
    int plain, shift, ctrl, alt;
  };
  struct FunctionKeyForms {
    const char* plain;
    const char* modified;  // with %d for the modifier parameter
    Codes codes;
  };
  const FunctionKeyForms keys[] = {
      {"\x1bOP", "\x1b[1;%dP", {59, 84, 94, 104}},       {"\x1bOQ", "\x1b[1;%dQ", {60, 85, 95, 105}},
      {"\x1bOR", "\x1b[1;%dR", {61, 86, 96, 106}},       {"\x1bOS", "\x1b[1;%dS", {62, 87, 97, 107}},
      {"\x1b[15~", "\x1b[15;%d~", {63, 88, 98, 108}},    {"\x1b[17~", "\x1b[17;%d~", {64, 89, 99, 109}},
      {"\x1b[18~", "\x1b[18;%d~", {65, 90, 100, 110}},   {"\x1b[19~", "\x1b[19;%d~", {66, 91, 101, 111}},
      {"\x1b[20~", "\x1b[20;%d~", {67, 92, 102, 112}},   {"\x1b[21~", "\x1b[21;%d~", {68, 93, 103, 113}},
      {"\x1b[23~", "\x1b[23;%d~", {133, 135, 137, 139}}, {"\x1b[24~", "\x1b[24;%d~", {134, 136, 138, 140}},
  };
  std::vector<Case> cases;
  for (const FunctionKeyForms& key : keys) {
    cases.push_back({key.plain, {Scan(key.codes.plain)}});
    for (const auto& [parameter, code] :
         {std::pair{2, key.codes.shift}, {5, key.codes.ctrl}, {3, key.codes.alt}}) {
      char bytes[16];
      std::snprintf(bytes, sizeof bytes, key.modified, parameter);
      cases.push_back({bytes, {Scan(code)}});
    }
  }
  ExpectAll(cases);
}

TEST(KeyDecoder, FunctionKeysOfRxvtAndTheLinuxConsole) {
  ExpectAll({
      {"\x1b[11~", {Scan(59)}},  // F1
      {"\x1b[12~", {Scan(60)}},  // F2
      {"\x1b[13~", {Scan(61)}},  // F3
      {"\x1b[14~", {Scan(62)}},  // F4
      {"\x1b[[A", {Scan(59)}},   // F1
      {"\x1b[[B", {Scan(60)}},   // F2
      {"\x1b[[C", {Scan(61)}},   // F3
      {"\x1b[[D", {Scan(62)}},   // F4
      {"\x1b[[E", {Scan(63)}},   // F5
      // Their Shift+F3 to F10 send F13 to F20; Shift+F1 and F2 cannot be told from F11 and F12.
      {"\x1b[25~", {Scan(86)}},       // Shift+F3
      {"\x1b[26~", {Scan(87)}},       // Shift+F4
      {"\x1b[28~", {Scan(88)}},       // Shift+F5
      {"\x1b[29~", {Scan(89)}},       // Shift+F6
      {"\x1b[31~", {Scan(90)}},       // Shift+F7
      {"\x1b[32~", {Scan(91)}},       // Shift+F8
      {"\x1b[33~", {Scan(92)}},       // Shift+F9
      {"\x1b[34~", {Scan(93)}},       // Shift+F10
      {"\x1b[23~", {Scan(133)}},      // F11
      {"\x1b[23$", {Scan(135)}},      // Shift+F11
      {"\x1b[24$", {Scan(136)}},      // Shift+F12
      {"\x1b[11^", {Scan(94)}},       // Ctrl+F1
      {"\x1b[15^", {Scan(98)}},       // Ctrl+F5
      {"\x1b[21^", {Scan(103)}},      // Ctrl+F10
      {"\x1b[24^", {Scan(138)}},      // Ctrl+F12
      {"\x1b\x1b[11~", {Scan(104)}},  // Alt+F1
      {"\x1b\x1bOP", {Scan(104)}},    // Alt+F1
      // Ctrl+Shift counts as Ctrl.
      {"\x1b[1;6P", {Scan(94)}},  // Ctrl+F1
      {"\x1b[11@", {Scan(94)}},   // Ctrl+F1
  });
}

TEST(KeyDecoder, AltWithLettersDigitsAndTheOtherKeysOfThePcTable) {
  ExpectAll({
      {"\x1b"
       "a",
       {Scan(kAltA)}},
      {"\x1b"
       "A",
       {Scan(kAltA)}},
      {"\x1bq", {Scan(kAltQ)}},
      {"\x1bz", {Scan(kAltZ)}},
      {"\x1bm", {Scan(kAltM)}},
      {"\x1bp", {Scan(kAltP)}},
      {"\x1bl", {Scan(kAltL)}},
      {"\x1b"
       "1",
       {Scan(kAlt1)}},
      {"\x1b"
       "9",
       {Scan(kAlt9)}},
      {"\x1b"
       "0",
       {Scan(kAlt0)}},
      {"\x1b-", {Scan(kAltMinus)}},
      {"\x1b=", {Scan(kAltEquals)}},
      {"\x1b\x7f", {Scan(kAltBackspace)}},
      {"\x1b\r", {Scan(kAltEnter)}},
      {"\x1b;", {Scan(kAltSemicolon)}},
      {"\x1b/", {Scan(kAltSlash)}},
      {"\x1b ", {Char(' ')}},
      // Alt with a key the PC has no code for gives nothing.
      {"\x1b!", {}},
      {"\x1b\x01", {}},
      {"\x1b\xc3\xa9", {}},
  });
}

TEST(KeyDecoder, KeypadInApplicationModeGivesItsCharacters) {
  ExpectAll({
      {"\x1bOp", {Char('0')}},
      {"\x1bOq", {Char('1')}},
      {"\x1bOy", {Char('9')}},
      {"\x1bOn", {Char('.')}},
      {"\x1bOo", {Char('/')}},
      {"\x1bOj", {Char('*')}},
      {"\x1bOm", {Char('-')}},
      {"\x1bOk", {Char('+')}},
      {"\x1bOM", {Char(13)}},
  });
}

TEST(KeyDecoder, ExtendedKeysInTheCsiUForm) {
  ExpectAll({
      {"\x1b[13;5u", {Char(10)}},
      {"\x1b[9;2u", {Scan(kShiftTab)}},
      {"\x1b[127;5u", {Char(127)}},
      {"\x1b[50;5u", {Scan(kCtrl2)}},
      {"\x1b[97;5u", {Char(1)}},
      {"\x1b[97;3u", {Scan(kAltA)}},
      {"\x1b[97;2u", {Char('A')}},
      {"\x1b[9;5u", {Scan(kCtrlTab)}},
      {"\x1b[49;5u", {}},
  });
}

TEST(KeyDecoder, Utf8TextBecomesCodePage437OrIsRefused) {
  ExpectAll({
      {"\xc3\xa9", {Char(0x82)}},
      {"\xc3\xbc", {Char(0x81)}},
      {"\xc2\xa0", {Char(0xFF)}},
      {"\xe2\x96\x88", {Char(0xDB)}},
      {"\xe2\x96\x91", {Char(0xB0)}},
      {"\xce\xb1", {Char(0xE0)}},
      {"\xc3\x87\xc3\xa7", {Char(0x80), Char(0x87)}},
      // No code page 437 form, or one below 32 or 127 that would pass for a control key.
      {"\xe2\x82\xac", {kBell}},
      {"\xf0\x9f\x98\x80", {kBell}},
      {"\xe2\x98\xba", {kBell}},
      {"\xe2\x86\x91", {kBell}},
      {"\xe2\x8c\x82", {kBell}},
      {"\xc2\x85", {kBell}},
      // Malformed: a lone continuation, an overlong form, a surrogate, a cut character.
      {"\x80", {kBell}},
      {"\xff", {kBell}},
      {"\xc0\x80", {kBell, kBell}},
      {"\xed\xa0\x80", {kBell, kBell, kBell}},
      {"\xc3"
       "a",
       {kBell, Char('a')}},
  });
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWholeNeverTyped) {
  ExpectAll({
      {"\x1b[?1;2c", {}},
      {"\x1b[200~", {}},
      {"\x1b[<0;10;5M", {}},
      {"\x1b[99~", {}},
      {"\x1bOz", {}},
      {"\x1b[E", {}},
      {"\x1b[G", {}},
      {"\x1b[12;5R", {}},
      {"\x1b[9;9;9;9~x", {Char('x')}},
      {"\x1b[99~a", {Char('a')}},
      {"\x1b[" + std::string(60, '5') + "~b", {Char('b')}},
      {"\x1b[" + std::string(60, ';') + "Ac", {Char('c')}},
      // A byte that cannot be in a sequence ends it and is read on its own.
      {"\x1b[1;5\x03", {Char(3)}},
      {"\x1b[\r", {Scan(kAltLeftBracket), Char(13)}},
  });
}

TEST(KeyDecoder, ManyKeysInOneReadAreTakenInOrder) {
  ExpectAll({{"\x1b[A\x1b[B\x1bOPx\x1b[1;5Dy\xc3\xa9",
              {Scan(kUp), Scan(kDown), Scan(kF1), Char('x'), Scan(kCtrlLeft), Char('y'), Char(0x82)}}});
}

TEST(KeyDecoder, ASequenceSplitByteByByteWaitsForItsLastByte) {
  for (const std::string bytes :
       {"\x1b[1;5D", "\x1bOA", "\x1b[24;3~", "\x1b\x1b[A", "\xf0\x9f\x98\x80", "\x1b[[A"}) {
    KeyDecoder decoder;
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
      decoder.Push(static_cast<std::uint8_t>(bytes[at]));
      EXPECT_FALSE(decoder.HasKey()) << at;
      EXPECT_TRUE(decoder.IsWaiting()) << at;
    }
    decoder.Push(static_cast<std::uint8_t>(bytes.back()));
    EXPECT_FALSE(decoder.IsWaiting());
    EXPECT_EQ(Take(decoder).size(), 1u);
  }
}

TEST(KeyDecoder, TheEscapeTimeoutDecidesWhatAnUnfinishedStartMeant) {
  struct TimeoutCase {
    std::string before, after;  // bytes before the timeout, and after it
    std::vector<Decoded> keys;
  };
  const TimeoutCase cases[] = {
      {"\x1b", "", {Char(27)}},
      {"\x1b", "a", {Char(27), Char('a')}},
      {"\x1b\x1b", "", {Char(27), Char(27)}},
      {"\x1b[", "", {Scan(kAltLeftBracket)}},
      {"\x1bO", "", {Scan(kAltO)}},
      {"\x1b[1;5", "D", {Char('D')}},
      {"\x1b[[", "A", {Char('A')}},
      {"\xe2\x96", "", {kBell}},
      {"x\x1b", "[A", {Char('x'), Char(27), Char('['), Char('A')}},
      {"\x1b[" + std::string(40, '1'), "1~z", {Char('1'), Char('~'), Char('z')}},
  };
  for (const TimeoutCase& c : cases) {
    KeyDecoder decoder;
    decoder.Push(c.before);
    EXPECT_TRUE(decoder.IsWaiting());
    decoder.Timeout();
    EXPECT_FALSE(decoder.IsWaiting());
    decoder.Push(c.after);
    decoder.Timeout();
    EXPECT_EQ(Take(decoder), c.keys) << "bytes before the timeout: " << Shown(c.before);
  }
}

TEST(KeyDecoder, EscFollowedByALetterInTimeIsAltButATimeoutSeparatesThem) {
  KeyDecoder together;
  together.Push("\x1b");
  together.Push("x");
  EXPECT_EQ(Take(together), std::vector<Decoded>{Scan(kAltX)});

  KeyDecoder apart;
  apart.Push("\x1b");
  EXPECT_FALSE(apart.HasKey());
  apart.Timeout();
  apart.Push("x");
  EXPECT_EQ(Take(apart), (std::vector<Decoded>{Char(27), Char('x')}));
}

}  // namespace
}  // namespace vexo
