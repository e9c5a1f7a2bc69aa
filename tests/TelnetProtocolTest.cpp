#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbs/TelnetProtocol.h"

namespace vexo {
namespace {

using Option = TelnetProtocol::Option;

constexpr char kIac = '\xff';
const std::string IAC(1, kIac);
std::string Verb(char verb, int option) { return IAC + verb + static_cast<char>(option); }
std::string Will(int option) { return Verb('\xfb', option); }
std::string Wont(int option) { return Verb('\xfc', option); }
std::string Do(int option) { return Verb('\xfd', option); }
std::string Dont(int option) { return Verb('\xfe', option); }
std::string Sub(const std::string& body) { return IAC + '\xfa' + body + IAC + '\xf0'; }
std::string Bytes(std::initializer_list<int> bytes) {
  std::string text;
  for (const int byte : bytes) text += static_cast<char>(byte);
  return text;
}
constexpr int kBinary = 0, kEcho = 1, kSga = 3, kTerminalType = 24, kNaws = 31;

std::string OptionName(int option) {
  switch (option) {
    case kBinary: return "BINARY";
    case kEcho: return "ECHO";
    case kSga: return "SGA";
    case kNaws: return "NAWS";
    default: return std::to_string(option);
  }
}

// Negotiation bytes as words: "WILL ECHO DO NAWS".
std::string Words(const std::string& wire) {
  std::string words;
  for (std::size_t at = 0; at < wire.size(); at += 3) {
    if (!words.empty()) words += ' ';
    if (wire[at] != kIac || at + 2 >= wire.size()) return words + "?";
    constexpr const char* kVerbs[] = {"WILL", "WONT", "DO", "DONT"};
    words += std::string(kVerbs[static_cast<unsigned char>(wire[at + 1]) - 251]) + ' ' +
             OptionName(static_cast<unsigned char>(wire[at + 2]));
  }
  return words;
}

std::string Show(const TelnetEvent& event) {
  switch (event.kind) {
    case TelnetEvent::Kind::Data:
      if (event.byte == '\r') return "<CR>";
      if (event.byte >= 0x20 && event.byte < 0x7F) return std::string(1, static_cast<char>(event.byte));
      return "<" + std::to_string(event.byte) + ">";
    case TelnetEvent::Kind::WindowSize:
      return "<" + std::to_string(event.columns) + "x" + std::to_string(event.rows) + ">";
    case TelnetEvent::Kind::Interrupt: return "<IP>";
    case TelnetEvent::Kind::Break: return "<BRK>";
    case TelnetEvent::Kind::EraseCharacter: return "<EC>";
    case TelnetEvent::Kind::EraseLine: return "<EL>";
    case TelnetEvent::Kind::AreYouThere: return "<AYT>";
  }
  return "<?>";
}

struct Heard {
  std::string events;
  std::string replies;
  friend bool operator==(const Heard&, const Heard&) = default;
};

Heard Take(TelnetProtocol& telnet) {
  Heard heard;
  while (auto event = telnet.Next()) heard.events += Show(*event);
  heard.replies = Words(telnet.TakeReplies());
  return heard;
}

struct Case {
  const char* what;
  std::vector<std::string> reads;
  std::string events;
  std::string replies;
};

const std::vector<Case> kCases = {
    {"text passes", {"Hello"}, "Hello", ""},
    {"IAC IAC is a data 255", {"a" + IAC + IAC + "b"}, "a<255>b", ""},
    {"CR NUL, CR LF and a lone CR are each one Enter",
     {"x\r" + Bytes({0}) + "y\r\nz\r"},
     "x<CR>y<CR>z<CR>",
     ""},
    {"an Enter split between reads", {"a\r", "\nb"}, "a<CR>b", ""},
    {"only the byte right after CR belongs to it", {"\r\r\n\n\r" + Bytes({0, 0})}, "<CR><CR><10><CR><0>", ""},
    {"a command between CR and LF", {"\r" + IAC + "\xf1" + "\n"}, "<CR>", ""},
    {"a lone LF is Ctrl+J", {"\n"}, "<10>", ""},
    {"the door echoes when asked", {Do(kEcho)}, "", "WILL ECHO"},
    {"and binary and go-ahead", {Do(kBinary) + Do(kSga)}, "", "WILL BINARY WILL SGA"},
    {"what the door cannot do it refuses", {Do(kTerminalType)}, "", "WONT 24"},
    {"the client may send binary and its size", {Will(kBinary) + Will(kNaws)}, "", "DO BINARY DO NAWS"},
    {"the client must not echo", {Will(kEcho)}, "", "DONT ECHO"},
    {"the terminal type is not asked for", {Will(kTerminalType)}, "", "DONT 24"},
    {"a request already met gets no answer",
     {Do(kEcho), Do(kEcho), Will(kNaws), Will(kNaws)},
     "",
     "WILL ECHO DO NAWS"},
    {"turning off is acknowledged once", {Do(kEcho), Dont(kEcho), Dont(kEcho)}, "", "WILL ECHO WONT ECHO"},
    {"off when off needs no answer", {Dont(kEcho) + Wont(kNaws)}, "", ""},
    {"the window size", {Sub(Bytes({kNaws, 0, 80, 0, 24}))}, "<80x24>", ""},
    {"a window size with doubled 255s", {Sub(Bytes({kNaws, 1, 255, 255, 0, 25}))}, "<511x25>", ""},
    {"an unknown size reads 0", {Sub(Bytes({kNaws, 0, 0, 0, 0}))}, "<0x0>", ""},
    {"a size split between reads",
     {IAC + "\xfa" + Bytes({kNaws, 0}), Bytes({132, 0, 43}) + IAC,
      "\xf0"
      "ok"},
     "<132x43>ok",
     ""},
    {"a short window size is dropped", {Sub(Bytes({kNaws, 0, 80})) + "x"}, "x", ""},
    {"other subnegotiations are dropped", {Sub(Bytes({kTerminalType, 0}) + "ANSI") + "x"}, "x", ""},
    {"an endless subnegotiation does not grow",
     {IAC + "\xfa" + std::string(10000, 'q') + IAC + "\xf0" + "x"},
     "x",
     ""},
    {"a subnegotiation broken off by a command",
     {IAC + "\xfa" + Bytes({kNaws, 0}) + Will(kEcho) + "x"},
     "x",
     "DONT ECHO"},
    {"commands the door may act on",
     {IAC + "\xf4" + IAC + "\xf3" + IAC + "\xf7" + IAC + "\xf8" + IAC + "\xf6"},
     "<IP><BRK><EC><EL><AYT>",
     ""},
    {"commands that change nothing",
     {"a" + IAC + "\xf1" + IAC + "\xf9" + IAC + "\xf2" + IAC + "\x11" + "b"},
     "ab",
     ""},
};

TEST(TelnetProtocol, ReadsWhatClientsSend) {
  for (const Case& c : kCases) {
    TelnetProtocol telnet;
    Heard heard;
    for (const std::string& read : c.reads) {
      telnet.Push(read);
      const Heard part = Take(telnet);
      heard.events += part.events;
      if (!part.replies.empty()) heard.replies += (heard.replies.empty() ? "" : " ") + part.replies;
    }
    EXPECT_EQ(heard, (Heard{c.events, c.replies})) << c.what;
  }
}

TEST(TelnetProtocol, HowBytesAreCutIntoReadsChangesNothing) {
  for (const Case& c : kCases) {
    std::string all;
    for (const std::string& read : c.reads) all += read;
    TelnetProtocol whole, single;
    whole.Push(all);
    for (const char byte : all) single.Push(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(Take(whole), Take(single)) << c.what;
  }
}

TEST(TelnetProtocol, GreetsOnceAndTakesTheAnswers) {
  TelnetProtocol telnet;
  EXPECT_EQ(Words(telnet.Greeting()), "WILL ECHO WILL SGA WILL BINARY DO BINARY DO NAWS");
  EXPECT_EQ(telnet.Greeting(), "");
  EXPECT_FALSE(telnet.DoesHere(Option::Echo));

  telnet.Push(Do(kEcho) + Do(kSga) + Do(kBinary) + Will(kBinary) + Will(kNaws) +
              Sub(Bytes({kNaws, 0, 80, 0, 25})));
  EXPECT_EQ(Take(telnet), (Heard{"<80x25>", ""}));
  EXPECT_TRUE(telnet.DoesHere(Option::Echo));
  EXPECT_TRUE(telnet.DoesHere(Option::SuppressGoAhead));
  EXPECT_TRUE(telnet.DoesHere(Option::Binary));
  EXPECT_TRUE(telnet.DoesThere(Option::Binary));
  EXPECT_TRUE(telnet.DoesThere(Option::WindowSize));
}

TEST(TelnetProtocol, AClientThatRefusesIsNotAskedAgain) {
  TelnetProtocol telnet;
  telnet.Greeting();
  telnet.Push(Dont(kBinary) + Wont(kBinary) + Wont(kNaws) + Do(kEcho));
  EXPECT_EQ(Take(telnet), (Heard{"", ""}));
  EXPECT_FALSE(telnet.DoesHere(Option::Binary));
  EXPECT_FALSE(telnet.DoesThere(Option::WindowSize));
  EXPECT_TRUE(telnet.DoesHere(Option::Echo));
}

// Two ends that keep RFC 1143's rules settle after one round trip.
TEST(TelnetProtocol, TwoEndsNeverLoop) {
  TelnetProtocol door, peer;
  std::string toPeer = door.Greeting();
  std::string toDoor = peer.Greeting();
  int rounds = 0;
  while (!toPeer.empty() || !toDoor.empty()) {
    ASSERT_LT(++rounds, 4) << "still negotiating: " << Words(toPeer) << " / " << Words(toDoor);
    peer.Push(toPeer);
    door.Push(toDoor);
    toPeer = door.TakeReplies();
    toDoor = peer.TakeReplies();
  }
  EXPECT_TRUE(door.DoesHere(Option::Binary));
  EXPECT_TRUE(door.DoesThere(Option::Binary));
  EXPECT_FALSE(door.DoesThere(Option::Echo));
}

TEST(TelnetProtocol, EncodesWhatTheDoorSends) {
  TelnetProtocol telnet;
  const struct {
    std::string data;
    std::string ascii;
    std::string binary;
  } cases[] = {
      {"plain", "plain", "plain"}, {"a" + IAC + "b", "a" + IAC + IAC + "b", "a" + IAC + IAC + "b"},
      {"\r\n", "\r\n", "\r\n"},    {"\rX\r", "\r" + Bytes({0}) + "X\r" + Bytes({0}), "\rX\r"},
      {"\n", "\n", "\n"},          {"\x1b[2J\xdb", "\x1b[2J\xdb", "\x1b[2J\xdb"},
  };
  for (const auto& c : cases) EXPECT_EQ(telnet.Encode(c.data), c.ascii) << c.data;
  telnet.Push(Do(kBinary));
  telnet.TakeReplies();
  for (const auto& c : cases) EXPECT_EQ(telnet.Encode(c.data), c.binary) << c.data;
}

}  // namespace
}  // namespace vexo
