#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/platform/KeyDecoder.h"

namespace vexo {
namespace {

// Keys as the console sees them, written so that a failure reads well.
std::string Char(int byte) {
  return std::string(1, static_cast<char>(byte));
}
std::string Scan(int code) {
  return std::string{'\0', static_cast<char>(code)};
}
const std::string kBell = "BELL";

std::string Show(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) {
    if (!text.empty()) text += ' ';
    if (key == kBell) {
      text += "bell";
    } else if (key.size() == 2 && key[0] == '\0') {
      text += "0," + std::to_string(static_cast<unsigned char>(key[1]));
    } else {
      text += std::to_string(static_cast<unsigned char>(key[0]));
    }
  }
  return "[" + text + "]";
}

std::vector<std::string> Take(KeyDecoder& decoder) {
  std::vector<std::string> keys;
  while (auto key = decoder.Next())
    keys.push_back(key->kind == DecodedKey::Kind::Refused ? kBell : key->code);
  return keys;
}

// Feeds the bytes as one read; a whole sequence must decode without the timeout.
std::vector<std::string> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Push(bytes);
  EXPECT_FALSE(decoder.IsWaiting()) << "still waiting after a whole sequence";
  return Take(decoder);
}

struct Case {
  std::string bytes;
  std::vector<std::string> keys;
};

void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string shown;
    for (const char signed_byte : c.bytes) {
      const auto byte = static_cast<unsigned char>(signed_byte);
      if (byte == 0x1B)
        shown += "ESC ";
      else if (byte < 0x20 || byte >= 0x7F)
        shown += "<" + std::to_string(byte) + "> ";
      else
        shown += std::string(1, signed_byte) + " ";
    }
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys)) << "bytes: " << shown;
  }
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
      {std::string(1, '\0'), {Scan(3)}},
      {"ab1", {Char('a'), Char('b'), Char('1')}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeysInEveryTerminalsSpelling) {
  ExpectAll({
      {"\x1b[A", {Scan(72)}},
      {"\x1b[B", {Scan(80)}},
      {"\x1b[C", {Scan(77)}},
      {"\x1b[D", {Scan(75)}},
      {"\x1bOA", {Scan(72)}},
      {"\x1bOB", {Scan(80)}},
      {"\x1bOC", {Scan(77)}},
      {"\x1bOD", {Scan(75)}},
      // Home and End: xterm and VTE normal, application mode, tmux/screen/Linux, rxvt.
      {"\x1b[H", {Scan(71)}},
      {"\x1b[F", {Scan(79)}},
      {"\x1bOH", {Scan(71)}},
      {"\x1bOF", {Scan(79)}},
      {"\x1b[1~", {Scan(71)}},
      {"\x1b[4~", {Scan(79)}},
      {"\x1b[7~", {Scan(71)}},
      {"\x1b[8~", {Scan(79)}},
      {"\x1b[5~", {Scan(73)}},
      {"\x1b[6~", {Scan(81)}},
      {"\x1b[2~", {Scan(82)}},
      {"\x1b[3~", {Scan(83)}},
      {"\x1b[Z", {Scan(15)}},
      {"\x1b\t", {Scan(15)}},
  });
}

TEST(KeyDecoder, CursorKeysWithCtrlAltAndShift) {
  ExpectAll({
      // xterm, VTE and tmux: CSI 1;m X and CSI n;m ~.
      {"\x1b[1;5A", {Scan(141)}},
      {"\x1b[1;5B", {Scan(145)}},
      {"\x1b[1;5D", {Scan(115)}},
      {"\x1b[1;5C", {Scan(116)}},
      {"\x1b[1;5H", {Scan(119)}},
      {"\x1b[1;5F", {Scan(117)}},
      {"\x1b[5;5~", {Scan(132)}},
      {"\x1b[6;5~", {Scan(118)}},
      {"\x1b[2;5~", {Scan(146)}},
      {"\x1b[3;5~", {Scan(147)}},
      {"\x1b[1;3A", {Scan(152)}},
      {"\x1b[1;3B", {Scan(160)}},
      {"\x1b[1;3D", {Scan(155)}},
      {"\x1b[1;3C", {Scan(157)}},
      {"\x1b[1;3H", {Scan(151)}},
      {"\x1b[1;3F", {Scan(159)}},
      {"\x1b[5;3~", {Scan(153)}},
      {"\x1b[6;3~", {Scan(161)}},
      {"\x1b[2;3~", {Scan(162)}},
      {"\x1b[3;3~", {Scan(163)}},
      // Shift gives the unshifted code, as the BIOS does.
      {"\x1b[1;2A", {Scan(72)}},
      {"\x1b[1;2D", {Scan(75)}},
      {"\x1b[1;2H", {Scan(71)}},
      {"\x1b[3;2~", {Scan(83)}},
      {"\x1b[5;2~", {Scan(73)}},
      // Alt wins over Ctrl, and Ctrl over Shift; Meta counts as Alt.
      {"\x1b[1;7A", {Scan(152)}},
      {"\x1b[1;6D", {Scan(115)}},
      {"\x1b[1;9C", {Scan(157)}},
      // rxvt: Ctrl arrows in SS3 lower case, Shift in CSI lower case, ^ and $ endings,
      // and Alt as ESC before the whole sequence.
      {"\x1bOa", {Scan(141)}},
      {"\x1bOb", {Scan(145)}},
      {"\x1bOd", {Scan(115)}},
      {"\x1bOc", {Scan(116)}},
      {"\x1b[7^", {Scan(119)}},
      {"\x1b[8^", {Scan(117)}},
      {"\x1b[5^", {Scan(132)}},
      {"\x1b[6^", {Scan(118)}},
      {"\x1b[2^", {Scan(146)}},
      {"\x1b[3^", {Scan(147)}},
      {"\x1b[a", {Scan(72)}},
      {"\x1b[d", {Scan(75)}},
      {"\x1b[7$", {Scan(71)}},
      {"\x1b[8$", {Scan(79)}},
      {"\x1b[3$", {Scan(83)}},
      {"\x1b\x1b[A", {Scan(152)}},
      {"\x1b\x1bOA", {Scan(152)}},
      {"\x1b\x1b[D", {Scan(155)}},
      {"\x1b\x1b[7~", {Scan(151)}},
      {"\x1b\x1b[5~", {Scan(153)}},
  });
}

TEST(KeyDecoder, FunctionKeysPlainAndWithShiftCtrlAltInTheXtermForms) {
  // F1-F4 are SS3 P-S plain and CSI 1;m P-S modified; F5-F12 are CSI n;m ~.
  struct FunctionKey {
    const char* plain;
    const char* modified;  // with %d for the modifier parameter
    int plainCode, shiftCode, ctrlCode, altCode;
  };
  const FunctionKey keys[] = {
      {"\x1bOP", "\x1b[1;%dP", 59, 84, 94, 104},       {"\x1bOQ", "\x1b[1;%dQ", 60, 85, 95, 105},
      {"\x1bOR", "\x1b[1;%dR", 61, 86, 96, 106},       {"\x1bOS", "\x1b[1;%dS", 62, 87, 97, 107},
      {"\x1b[15~", "\x1b[15;%d~", 63, 88, 98, 108},    {"\x1b[17~", "\x1b[17;%d~", 64, 89, 99, 109},
      {"\x1b[18~", "\x1b[18;%d~", 65, 90, 100, 110},   {"\x1b[19~", "\x1b[19;%d~", 66, 91, 101, 111},
      {"\x1b[20~", "\x1b[20;%d~", 67, 92, 102, 112},   {"\x1b[21~", "\x1b[21;%d~", 68, 93, 103, 113},
      {"\x1b[23~", "\x1b[23;%d~", 133, 135, 137, 139}, {"\x1b[24~", "\x1b[24;%d~", 134, 136, 138, 140},
  };
  std::vector<Case> cases;
  for (const FunctionKey& key : keys) {
    cases.push_back({key.plain, {Scan(key.plainCode)}});
    for (const auto& [parameter, code] : {std::pair{2, key.shiftCode}, {5, key.ctrlCode}, {3, key.altCode}}) {
      char bytes[16];
      std::snprintf(bytes, sizeof bytes, key.modified, parameter);
      cases.push_back({bytes, {Scan(code)}});
    }
  }
  ExpectAll(cases);
}

TEST(KeyDecoder, FunctionKeysOfRxvtAndTheLinuxConsole) {
  ExpectAll({
      {"\x1b[11~", {Scan(59)}},
      {"\x1b[12~", {Scan(60)}},
      {"\x1b[13~", {Scan(61)}},
      {"\x1b[14~", {Scan(62)}},
      {"\x1b[[A", {Scan(59)}},
      {"\x1b[[B", {Scan(60)}},
      {"\x1b[[C", {Scan(61)}},
      {"\x1b[[D", {Scan(62)}},
      {"\x1b[[E", {Scan(63)}},
      // Their Shift+F3 to F10 send F13 to F20; Shift+F1 and F2 cannot be told from F11 and F12.
      {"\x1b[25~", {Scan(86)}},
      {"\x1b[26~", {Scan(87)}},
      {"\x1b[28~", {Scan(88)}},
      {"\x1b[29~", {Scan(89)}},
      {"\x1b[31~", {Scan(90)}},
      {"\x1b[32~", {Scan(91)}},
      {"\x1b[33~", {Scan(92)}},
      {"\x1b[34~", {Scan(93)}},
      {"\x1b[23~", {Scan(133)}},
      {"\x1b[23$", {Scan(135)}},
      {"\x1b[24$", {Scan(136)}},
      {"\x1b[11^", {Scan(94)}},
      {"\x1b[15^", {Scan(98)}},
      {"\x1b[21^", {Scan(103)}},
      {"\x1b[24^", {Scan(138)}},
      {"\x1b\x1b[11~", {Scan(104)}},
      {"\x1b\x1bOP", {Scan(104)}},
      // Ctrl+Shift counts as Ctrl.
      {"\x1b[1;6P", {Scan(94)}},
      {"\x1b[11@", {Scan(94)}},
  });
}

TEST(KeyDecoder, AltWithLettersDigitsAndTheOtherKeysOfThePcTable) {
  ExpectAll({
      {"\x1b"
       "a",
       {Scan(30)}},
      {"\x1b"
       "A",
       {Scan(30)}},
      {"\x1bq", {Scan(16)}},
      {"\x1bz", {Scan(44)}},
      {"\x1bm", {Scan(50)}},
      {"\x1bp", {Scan(25)}},
      {"\x1bl", {Scan(38)}},
      {"\x1b"
       "1",
       {Scan(120)}},
      {"\x1b"
       "9",
       {Scan(128)}},
      {"\x1b"
       "0",
       {Scan(129)}},
      {"\x1b-", {Scan(130)}},
      {"\x1b=", {Scan(131)}},
      {"\x1b\x7f", {Scan(14)}},
      {"\x1b\r", {Scan(28)}},
      {"\x1b;", {Scan(39)}},
      {"\x1b/", {Scan(53)}},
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
      {"\x1b[9;2u", {Scan(15)}},
      {"\x1b[127;5u", {Char(127)}},
      {"\x1b[50;5u", {Scan(3)}},
      {"\x1b[97;5u", {Char(1)}},
      {"\x1b[97;3u", {Scan(30)}},
      {"\x1b[97;2u", {Char('A')}},
      {"\x1b[9;5u", {Scan(148)}},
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
      {"\x1b[\r", {Scan(26), Char(13)}},
  });
}

TEST(KeyDecoder, ManyKeysInOneReadAreTakenInOrder) {
  ExpectAll({{"\x1b[A\x1b[B\x1bOPx\x1b[1;5Dy\xc3\xa9",
              {Scan(72), Scan(80), Scan(59), Char('x'), Scan(115), Char('y'), Char(0x82)}}});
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
    std::vector<std::string> keys;
  };
  const TimeoutCase cases[] = {
      {"\x1b", "", {Char(27)}},
      {"\x1b", "a", {Char(27), Char('a')}},
      {"\x1b\x1b", "", {Char(27), Char(27)}},
      {"\x1b[", "", {Scan(26)}},
      {"\x1bO", "", {Scan(24)}},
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
    EXPECT_EQ(Show(Take(decoder)), Show(c.keys)) << Show({c.before});
  }
}

TEST(KeyDecoder, EscFollowedByALetterInTimeIsAltButATimeoutSeparatesThem) {
  KeyDecoder together;
  together.Push("\x1b");
  together.Push("x");
  EXPECT_EQ(Show(Take(together)), Show({Scan(45)}));

  KeyDecoder apart;
  apart.Push("\x1b");
  EXPECT_FALSE(apart.HasKey());
  apart.Timeout();
  apart.Push("x");
  EXPECT_EQ(Show(Take(apart)), Show({Char(27), Char('x')}));
}

}  // namespace
}  // namespace vexo
