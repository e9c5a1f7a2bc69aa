// An independent tosser reads the application's packet: Debian's crashmail
// tosses the packet of the sample applicant's letter, as the program writes
// it, into a *.msg netmail area, and the stored message is read back there.
// Skipped where crashmail is not installed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "netmail/HexNumber.h"
#include "netmail/NetmailPacket.h"
#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

const FtnAddress kHost{1, 217, 0};

bool HasCrashmail() { return std::system("command -v crashmail > /dev/null 2>&1") == 0; }

// The letter of a whole run of the program, in its lines; `options` go to the program.
std::vector<std::string> ProgramLetter(const RunDirectory& directory, const std::string& options = "") {
  fs::create_directories(directory / "run");
  directory.Write("keys", PassKeys() + "y\r");
  EXPECT_EQ(RunProgram(directory / "run", options + " < ../keys > ../screen.txt 2> ../errors.txt"), 0);
  EXPECT_EQ(Slurp(directory / "errors.txt"), "");
  const std::string letter = Slurp(directory / "run" / "VEXONODE.TXT");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = letter.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(letter.substr(start, end - start));
  EXPECT_EQ(start, letter.size());
  EXPECT_EQ(lines.size(), 22u);
  return lines;
}

NetmailApplication Application(const std::vector<std::string>& letter, const std::string& password) {
  NetmailApplication application;
  application.host = kHost;
  application.hostName = "Coordinator";
  application.sysopName = Applicant().sysopName;
  application.packetPassword = password;
  application.letter = letter;
  application.written = {
      .year = 2026, .month = 1, .day = 31, .hour = 23, .minute = 59, .second = 58, .utcOffsetMinutes = -360};
  application.serial = MessageSerial(application);
  return application;
}

// The host's tosser: its inbound, its netmail and bad areas as *.msg
// directories, and the applicant's address as a node with a packet password
// when `password` is not empty.
class Tosser {
 public:
  Tosser(const fs::path& home, const std::string& password) : home_(home) {
    for (const char* directory : {"inbound", "outbound", "temporary", "netmail", "bad"})
      fs::create_directories(home_ / directory);
    // Paths from the tosser's directory: it takes paths of 80 bytes at most.
    const char* const settings[] = {
        "SYSOP \"Coordinator\"",
        "LOGFILE \"crashmail.log\"",
        "LOGLEVEL 3",
        "DUPEFILE \"dupes\" 200",
        "DUPEMODE BAD",
        "STATSFILE \"stats\"",
        "INBOUND \"inbound\"",
        "OUTBOUND \"outbound\"",
        "PACKETDIR \"outbound\"",
        "TEMPDIR \"temporary\"",
        "CREATEPKTDIR \"temporary\"",
        "AKA 1:217/0.0",
        "NETMAIL \"NETMAIL\" 1:217/0.0 MSG \"netmail\"",
        "AREA \"BAD\" 1:217/0.0 MSG \"bad\"",
    };
    std::ofstream file(home_ / "crashmail.prefs");
    for (const char* setting : settings) file << setting << '\n';
    // Node -1 of the net, as a tosser's settings spell it.
    if (!password.empty()) file << "NODE 1:217/65535 \"\" \"" << password << "\"\n";
  }

  // Tosses the packet as its mailer received it, under a name of the serial's.
  void Toss(const std::string& packet, std::uint32_t serial) {
    std::ofstream(home_ / "inbound" / (HexNumber(serial, 8) + ".pkt"), std::ios::binary) << packet;
    const std::string command =
        "cd '" + home_.string() +
        "' && timeout 20 crashmail SETTINGS crashmail.prefs TOSS > crashmail.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(home_ / "crashmail.out");
  }

  // The area's messages but the first, which holds its highwater mark.
  std::vector<std::string> Messages(const char* area) const {
    std::vector<std::string> messages;
    for (const auto& entry : fs::directory_iterator(home_ / area))
      if (entry.path().filename() != "1.msg") messages.push_back(Slurp(entry.path()));
    return messages;
  }
  std::string Log() const { return Slurp(home_ / "crashmail.log"); }
  bool Refused() const {
    for (const auto& entry : fs::directory_iterator(home_ / "inbound"))
      if (entry.path().extension() == ".bad") return true;
    return false;
  }

 private:
  fs::path home_;
};

unsigned Byte(const std::string& bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes.at(at)); }
unsigned Word(const std::string& bytes, std::size_t at) { return Byte(bytes, at) | Byte(bytes, at + 1) << 8; }
// A stored message's fixed field, up to its zero.
std::string Field(const std::string& message, std::size_t at, std::size_t size) {
  const std::string field = message.substr(at, size);
  return field.substr(0, field.find('\0'));
}

TEST(NetmailToss, TheHostsTosserStoresTheLetterFromNetSlashMinusOne) {
  if (!HasCrashmail()) GTEST_SKIP() << "crashmail is not installed";
  RunDirectory directory("netmail-toss");
  const std::vector<std::string> letter = ProgramLetter(directory);
  const NetmailApplication application = Application(letter, "Secret1");
  Tosser tosser(directory / "host", "SECRET1");
  tosser.Toss(ComposePacket(application), application.serial);

  // The header read as type 2+ (both capability words agree: "4d"), from node
  // -1 of the net, in the packet's month, with the password the node has.
  const std::string log = tosser.Log();
  EXPECT_NE(log.find("from 1:217/65535.0 (31-Jan-26 23:59:58) / pw, 4d"), std::string::npos) << log;
  const std::vector<std::string> stored = tosser.Messages("netmail");
  ASSERT_EQ(stored.size(), 1u) << log;
  EXPECT_TRUE(tosser.Messages("bad").empty());
  const std::string& message = stored.front();
  ASSERT_GT(message.size(), 190u);
  // FTS-0001's stored message: names, subject and date, then the addresses.
  EXPECT_EQ(Field(message, 0, 36), "Pat Example");
  EXPECT_EQ(Field(message, 36, 36), "Coordinator");
  EXPECT_EQ(Field(message, 72, 72), "Node number application");
  EXPECT_EQ(Field(message, 144, 20), "31 Jan 26  23:59:58");
  struct Address {
    std::size_t offset;
    unsigned number;
    const char* what;
  };
  for (const Address& field : {Address{166, 0, "destination node"}, Address{168, 0xFFFF, "origin node"},
                               Address{172, 217, "origin net"}, Address{174, 217, "destination net"},
                               Address{176, 1, "destination zone"}, Address{178, 1, "origin zone"},
                               Address{180, 0, "destination point"}, Address{182, 0, "origin point"}})
    EXPECT_EQ(Word(message, field.offset), field.number) << field.what;

  // The control lines, then the letter byte for byte, in carriage-return lines.
  std::string expected = "\x01INTL 1:217/0 1:217/-1\r\x01MSGID: 1:217/-1 " +
                         HexNumber(application.serial, 8) +
                         "\r\x01TZUTC: -0600\r\x01"
                         "CHRS: CP437 2\r";
  for (const std::string& line : letter) expected += line + "\r";
  EXPECT_EQ(message.substr(190), expected + '\0');
}

// The program's own packet, beside the letter of the same run: the host's
// tosser stores the letter from net/-1, with the MSGID the program gave it.
TEST(NetmailToss, TheProgramsPacketOfAWholeApplicationIsTossedAsItsLetter) {
  if (!HasCrashmail()) GTEST_SKIP() << "crashmail is not installed";
  RunDirectory directory("netmail-program");
  directory.Write("password", "Secret1\n");
  fs::permissions(directory / "password", fs::perms::owner_read | fs::perms::owner_write);
  const std::vector<std::string> letter =
      ProgramLetter(directory, "--netmail=1:217 --packet-password-file=" + (directory / "password").string());
  const std::string packet = Slurp(directory / "run" / "VEXONODE.PKT");
  ASSERT_GT(packet.size(), 60u);
  Tosser tosser(directory / "host", "SECRET1");
  tosser.Toss(packet, 1);

  const std::string log = tosser.Log();
  EXPECT_NE(log.find("from 1:217/65535.0"), std::string::npos) << log;
  EXPECT_NE(log.find("/ pw, 4d"), std::string::npos) << log;
  const std::vector<std::string> stored = tosser.Messages("netmail");
  ASSERT_EQ(stored.size(), 1u) << log;
  const std::string& message = stored.front();
  ASSERT_GT(message.size(), 190u);
  EXPECT_EQ(Field(message, 0, 36), "Pat Example");
  EXPECT_EQ(Field(message, 36, 36), "Coordinator");
  EXPECT_EQ(Field(message, 72, 72), "Node number application");
  EXPECT_EQ(Word(message, 168), 0xFFFFu);
  EXPECT_EQ(Word(message, 172), 217u);
  const std::string text = message.substr(190);
  ASSERT_TRUE(text.starts_with("\x01INTL 1:217/0 1:217/-1\r\x01MSGID: 1:217/-1 ")) << text;
  std::string body;
  for (const std::string& line : letter) body += line + "\r";
  EXPECT_TRUE(
      text.ends_with("\x01"
                     "CHRS: CP437 2\r" +
                     body + '\0'))
      << text;
}

TEST(NetmailToss, TheTosserRefusesAPacketWithoutTheNodesPassword) {
  if (!HasCrashmail()) GTEST_SKIP() << "crashmail is not installed";
  RunDirectory directory("netmail-password");
  const std::vector<std::string> letter = {"Dear Network Cooridinator,", "Pat Example"};
  struct Case {
    const char* packetPassword;
    const char* nodePassword;
    bool tossed;
  };
  const Case cases[] = {{"Secret1", "SECRET1", true},
                        {"12345678", "12345678", true},
                        {"Secret2", "SECRET1", false},
                        {"", "SECRET1", false},
                        {"", "", true}};
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.packetPassword) + " for " + c.nodePassword);
    Tosser tosser(directory / std::to_string(++run), c.nodePassword);
    const NetmailApplication application = Application(letter, c.packetPassword);
    tosser.Toss(ComposePacket(application), application.serial);
    EXPECT_EQ(tosser.Messages("netmail").size(), c.tossed ? 1u : 0u) << tosser.Log();
    EXPECT_EQ(tosser.Refused(), !c.tossed) << tosser.Log();
  }
}

}  // namespace
}  // namespace vexo::testing
