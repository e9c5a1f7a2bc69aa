// The application's packet read back field by field, as a tosser reads it: the
// type 2+ header's words, the packed message's header and names, and its text
// with the control lines and the letter.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "netmail/Crc32.h"
#include "netmail/NetmailPacket.h"

namespace vexo::testing {
namespace {

// A host whose numbers fill both bytes of their words.
NetmailApplication Sample() {
  NetmailApplication application;
  // Net 5000 is 0x1388 and node 300 is 0x012C, so a word with its bytes swapped would read
  // differently.
  application.host = {2, 5000, 300};
  application.hostName = "Coordinator";
  application.sysopName = "Pat Example";
  application.packetPassword = "Secret1";
  application.letter = {"Dear Network Cooridinator,",     " ",
                        "  City, State: Springfield, IL", "  Sysop: Jos\x82 \x9a",
                        "Awaiting your Response,",        "Pat Example"};
  application.written = {
      .year = 2026, .month = 3, .day = 14, .hour = 15, .minute = 9, .second = 26, .utcOffsetMinutes = -300};
  // A fixed number, so that the MSGID line can be compared as text.
  application.serial = 0x0badf00d;
  return application;
}

// A char may be signed: without the cast a byte such as 0xFE could widen to a huge unsigned
// number. Beyond the end at() throws.
unsigned Byte(const std::string& bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes.at(at)); }
// Low byte first.
unsigned Word(const std::string& bytes, std::size_t at) { return Byte(bytes, at) | Byte(bytes, at + 1) << 8; }

// Reads a packed message from its start, as FTS-0001 lays it out.
struct MessageReader {
  // Held by reference, so the packet has to outlive its reader. Each read moves the position past
  // what it took, so the reads must follow the order of the message's fields.
  const std::string& bytes;
  std::size_t at;
  unsigned NextWord() {
    const unsigned word = Word(bytes, at);
    at += 2;
    return word;
  }
  std::string NextString() {
    // A zero has to follow: without one, end is npos and end + 1 wraps to 0, back to the packet's
    // start.
    const std::size_t end = bytes.find('\0', at);
    std::string text = bytes.substr(at, end - at);
    at = end + 1;
    return text;
  }
};

// The text's lines, each ended by a carriage return.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // Text after the last carriage return would be missing from the lines, so it is reported here.
  EXPECT_EQ(start, text.size()) << "the text ends without its carriage return";
  return lines;
}

TEST(NetmailPacket, TheHeaderWordsAreLowByteFirstWhereType2PlusPutsThem) {
  const std::string header = PacketHeader(Sample());
  ASSERT_EQ(header.size(), 58u);
  struct Field {
    std::size_t offset;
    unsigned word;
    const char* what;
  };
  // The origin is node -1, 0xFFFF as a word, in the host's own zone and net. The bytes this table
  // passes over, 24 to 33 and 40 to 45, are checked below it.
  const Field fields[] = {
      {0, 0xFFFF, "origin node, -1"},
      {2, 300, "destination node"},
      {4, 2026, "year"},
      {6, 2, "month, 0 for January"},
      {8, 14, "day"},
      {10, 15, "hour"},
      {12, 9, "minute"},
      {14, 26, "second"},
      {16, 0, "baud rate: none, not FSC-0045's 2"},
      {18, 2, "packet type"},
      {20, 5000, "origin net"},
      {22, 5000, "destination net"},
      {34, 2, "origin zone, QMail's place"},
      {36, 2, "destination zone, QMail's place"},
      {38, 0, "auxiliary net: the origin is no point"},
      {46, 2, "origin zone, FrontDoor's place"},
      {48, 2, "destination zone, FrontDoor's place"},
      {50, 0, "origin point"},
      {52, 0, "destination point"},
      {54, 0, "product data"},
      {56, 0, "product data"},
  };
  for (const Field& field : fields) EXPECT_EQ(Word(header, field.offset), field.word) << field.what;
  // The capability word announces 2+ alone; its copy has the bytes the other way round.
  EXPECT_EQ(Word(header, 44), 0x0001u);
  // 0x0001 low byte first is the bytes 01 00, so the copy is 00 01 and the same reading gives
  // 0x0100.
  EXPECT_EQ(Byte(header, 40), Byte(header, 45));
  EXPECT_EQ(Byte(header, 41), Byte(header, 44));
  EXPECT_EQ(Word(header, 40), 0x0100u);
  // FTSC's code for a product without one, and the program's own revision.
  EXPECT_EQ(Byte(header, 24), 0xFEu);
  EXPECT_EQ(Byte(header, 42), 0u);
  // std::stoi stops at the dot, so one call takes the number before it and the other the number
  // after it: a version 3.12, say, would put 3 at offset 25 and 12 at 43.
  const std::string version = VersionText().substr(std::string("VEXO-NODE ").size());
  EXPECT_EQ(Byte(header, 25), static_cast<unsigned>(std::stoi(version)));
  EXPECT_EQ(Byte(header, 43), static_cast<unsigned>(std::stoi(version.substr(version.find('.') + 1))));
  // Seven characters and a zero; the length is given because the literal would otherwise end at
  // that zero.
  EXPECT_EQ(header.substr(26, 8), std::string("Secret1\0", 8));
}

TEST(NetmailPacket, EveryMonthIsItsNumberFromZeroAndItsNameInTheDate) {
  const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int month = 1; month <= 12; ++month) {
    NetmailApplication application = Sample();
    application.written.month = month;
    EXPECT_EQ(Word(PacketHeader(application), 6), static_cast<unsigned>(month - 1));
    EXPECT_EQ(MessageDate(application.written).substr(3, 3), names[month - 1]);
  }
}

TEST(NetmailPacket, APasswordIsZeroPaddedAndNoneIsEightZeros) {
  struct Case {
    const char* password;
    std::string field;
  };
  // Eight characters fill the field with no zero after them, so its end is known by its size
  // alone.
  const Case cases[] = {
      {"", std::string(8, '\0')},
      {"a", std::string("a\0\0\0\0\0\0\0", 8)},
      {"12345678", "12345678"},
  };
  for (const Case& c : cases) {
    NetmailApplication application = Sample();
    application.packetPassword = c.password;
    EXPECT_EQ(PacketHeader(application).substr(26, 8), c.field) << c.password;
  }
}

TEST(NetmailPacket, TheMessageGoesFromTheSysopAtNetSlashMinusOneToTheHost) {
  const std::string packet = ComposePacket(Sample());
  // The message starts after the 58 bytes of the header: seven words, then five strings, each
  // ended by a zero.
  MessageReader message{packet, 58};
  EXPECT_EQ(message.NextWord(), 2u) << "message type";
  EXPECT_EQ(message.NextWord(), 0xFFFFu) << "origin node";
  EXPECT_EQ(message.NextWord(), 300u) << "destination node";
  EXPECT_EQ(message.NextWord(), 5000u) << "origin net";
  EXPECT_EQ(message.NextWord(), 5000u) << "destination net";
  EXPECT_EQ(message.NextWord(), 0x0001u) << "attributes: private";
  EXPECT_EQ(message.NextWord(), 0u) << "cost";
  const std::size_t dateAt = message.at;
  EXPECT_EQ(message.NextString(), "14 Mar 26  15:09:26");
  // Nineteen characters and their zero, as the reader has moved past both.
  EXPECT_EQ(message.at - dateAt, 20u) << "the date's field is 20 bytes";
  EXPECT_EQ(message.NextString(), "Coordinator");
  EXPECT_EQ(message.NextString(), "Pat Example");
  EXPECT_EQ(message.NextString(), "Node number application");
  const std::string text = message.NextString();
  // The packet ends right after the text's zero, in two zero bytes.
  EXPECT_EQ(packet.substr(message.at), std::string("\0\0", 2));
  EXPECT_EQ(text, MessageText(Sample()));
  EXPECT_EQ(text.find('\n'), std::string::npos) << "a line feed in the text";

  const std::vector<std::string> lines = TextLines(text);
  // INTL names the destination first, then the origin. The CHRS literal is split because C is a
  // hex digit and would be read into the escape before it.
  std::vector<std::string> expected = {
      "\x01INTL 2:5000/300 2:5000/-1",
      "\x01MSGID: 2:5000/-1 0badf00d",
      "\x01TZUTC: -0500",
      "\x01"
      "CHRS: CP437 2",
  };
  // The letter's lines follow as they are, code page 437 and blank lines alike;
  // no FMPT or TOPT, as neither end is a point.
  const std::vector<std::string> letter = Sample().letter;
  expected.insert(expected.end(), letter.begin(), letter.end());
  EXPECT_EQ(lines, expected);
}

TEST(NetmailPacket, NamesLongerThanTheirFieldAreCut) {
  NetmailApplication application = Sample();
  // Thirty-five characters are kept, 36 bytes with the zero; the letters "cut" lie beyond that and
  // have to go.
  application.sysopName = std::string(35, 's') + "cut";
  application.hostName = std::string(40, 'h');
  const std::string packet = ComposePacket(application);
  // Skips the header and the seven words, 14 bytes; the first string read is then the date.
  MessageReader message{packet, 58 + 14};
  message.NextString();
  EXPECT_EQ(message.NextString(), std::string(35, 'h'));
  EXPECT_EQ(message.NextString(), std::string(35, 's'));
  EXPECT_EQ(message.NextString(), "Node number application");
}

TEST(NetmailPacket, TheTimeZoneOffsetHasFourDigitsAndOnlyAMinus) {
  struct Case {
    int minutes;
    const char* text;
  };
  // Hours and minutes are split before they are written: -210 is 3 hours 30, "-0330". For -30 the
  // hours are 0, so the minus has to come from the whole offset.
  for (const Case c : {Case{0, "0000"}, Case{-300, "-0500"}, Case{330, "0530"}, Case{-210, "-0330"},
                       Case{765, "1245"}, Case{-30, "-0030"}, Case{840, "1400"}})
    EXPECT_EQ(UtcOffsetText(c.minutes), c.text) << c.minutes;
}

TEST(NetmailPacket, TheSerialTellsApartEachLetterAndEachSecond) {
  // The comparison below uses Crc32 on both sides, so the function is first held to a known value
  // of its own.
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u) << "the CRC-32 check value";
  const NetmailApplication sample = Sample();
  NetmailApplication unnumbered = sample;
  unnumbered.serial = 0;
  // The MSGID line carries the serial, which cannot count itself, so the CRC is taken over the
  // message packed with a serial of 0.
  EXPECT_EQ(MessageSerial(sample), Crc32(PackedMessage(unnumbered)));
  EXPECT_EQ(MessageSerial(sample), MessageSerial(unnumbered)) << "the serial leaves itself out";

  // One second, one line of the letter or another net of the host is enough for a new serial.
  NetmailApplication later = sample;
  later.written.second += 1;
  NetmailApplication another = sample;
  another.letter[2] = "  City, State: Springfield, MO";
  NetmailApplication elsewhere = sample;
  elsewhere.host.net = 5001;
  for (const NetmailApplication* other : {&later, &another, &elsewhere})
    EXPECT_NE(MessageSerial(*other), MessageSerial(sample));
}

TEST(NetmailPacket, AnOutboundsPacketTakesTheMessageBeforeItsEnd) {
  const NetmailApplication sample = Sample();
  const std::string message = PackedMessage(sample);
  // An empty packet is the header and two zero bytes, 60 in all. A message goes in front of those
  // zeros, which then close the packet again.
  const std::string empty = PacketHeader(sample) + std::string("\0\0", 2);
  const auto once = AppendToPacket(empty, message);
  ASSERT_TRUE(once);
  // Adding to an empty packet and composing in one go must give the same bytes.
  EXPECT_EQ(*once, ComposePacket(sample));
  const auto twice = AppendToPacket(*once, message);
  ASSERT_TRUE(twice);
  EXPECT_EQ(*twice, PacketHeader(sample) + message + message + std::string("\0\0", 2));
  // Not a packet, or one cut short: nothing is added.
  std::string typeOne = empty;
  // Offset 18 is the low byte of the packet type, so this claims type 1.
  typeOne[18] = 1;
  const std::string cut = once->substr(0, once->size() - 1);
  const std::string trailing = *once + "x";
  // 59 zeros are one byte short of an empty packet; cut lacks the closing zero and trailing has a
  // byte after it. Each gives no packet at all, not a partly changed one.
  for (const std::string& broken : {std::string(), std::string(59, '\0'), typeOne, cut, trailing})
    EXPECT_FALSE(AppendToPacket(broken, message)) << broken.size();
}

}  // namespace
}  // namespace vexo::testing
