// The outbox on disk: the netmail packet beside the letter or in a mailer's
// outbound (the zone's directory made, an earlier packet added to, the busy
// flag honoured and let go), each written whole with the mode of what it
// replaces; and whatever fails, the letter stays as it was and the log says
// why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "netmail/NetmailPacket.h"
#include "platform/outbox/DiskOutbox.h"
#include "support/ProgramRun.h"
#include "support/SampleApplicant.h"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const NetmailTime kWritten{
    .year = 2026, .month = 1, .day = 31, .hour = 23, .minute = 59, .second = 58, .utcOffsetMinutes = -360};
const KeptLetter kLetter{{"Dear Network Cooridinator,", " ", "Awaiting your Response,", "Pat Example"},
                         "Pat Example"};
const std::string kLetterBytes =
    "Dear Network Cooridinator,\r\n \r\nAwaiting your Response,\r\nPat Example\r\n";

// A letter kept in letters/ of the test's directory.
class KeptIn final : public LetterPlace {
 public:
  explicit KeptIn(fs::path letters) : letters_(std::move(letters)) {}
  std::string KeptLetter() const override { return letters_ / "VEXONODE.TXT"; }
  std::string LettersDirectory() const override { return letters_; }

 private:
  fs::path letters_;
};

// The application the outbox makes of the letter for the host.
NetmailApplication ApplicationTo(const FtnAddress& host) {
  NetmailApplication application;
  application.host = host;
  application.hostName = "Coordinator";
  application.sysopName = kLetter.sysopName;
  application.letter = kLetter.lines;
  application.written = kWritten;
  application.serial = MessageSerial(application);
  return application;
}

// A packet another program queued for the host already.
std::string QueuedPacket(const FtnAddress& host) {
  NetmailApplication other = ApplicationTo(host);
  other.sysopName = "Sam Sysop";
  other.letter = {"Another message."};
  return ComposePacket(other);
}

void Put(const fs::path& path, const std::string& bytes, fs::perms mode) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, mode);
}

fs::perms ModeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

// Names that begin with a dot: side files a writing left behind.
std::vector<std::string> SideFiles(const fs::path& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().filename().string().starts_with(".")) found.push_back(entry.path());
  return found;
}

class DiskOutboxWriting : public ::testing::Test {
 protected:
  void SetUp() override {
    Put(Letters() / "VEXONODE.TXT", kLetterBytes, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(directory_ / "out");
  }
  fs::path Letters() const { return directory_ / "letters"; }
  LetterSent Send(const LetterDelivery& delivery, std::chrono::milliseconds patience = 0ms) {
    DiskOutbox outbox(
        delivery, place_, [] { return kWritten; }, patience);
    return outbox.Send(kLetter);
  }
  LetterDelivery Netmail(const FtnAddress& host, bool outbound = false) const {
    NetmailOptions netmail;
    netmail.host = host;
    if (outbound) netmail.outbound = OutboundOptions{directory_ / "out", 1};
    return {netmail, ""};
  }

  RunDirectory directory_{"outbox"};
  KeptIn place_{directory_ / "letters"};
};

TEST_F(DiskOutboxWriting, ThePacketGoesBesideTheLetterOrIntoTheHostsPlaceInTheOutbound) {
  const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  struct Case {
    const char* name;
    FtnAddress host;
    bool outbound;
    // What stands where the packet goes first, when anything does.
    std::string standing;
    std::string before;
    // Where the packet is, relative to the test's directory.
    std::string packet;
    // The packet there before gains the message; otherwise the packet is new.
    bool added;
  };
  const FtnAddress net217{1, 217, 0};
  const FtnAddress otherZone{2, 5020, 1042};
  const Case cases[] = {
      {"beside the letter", net217, false, "", "", "letters/VEXONODE.PKT", false},
      {"over an earlier run's packet", net217, false, "letters/VEXONODE.PKT", "an older packet",
       "letters/VEXONODE.PKT", false},
      {"into the outbound of the host's zone", net217, true, "", "", "out/00d90000.out", false},
      {"into another zone's directory, made for it", otherZone, true, "", "", "out.002/139c0412.out", false},
      {"added to the packet queued for the host", net217, true, "out/00d90000.out", QueuedPacket(net217),
       "out/00d90000.out", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(directory_ / "out.002");
    fs::remove(Letters() / "VEXONODE.PKT");
    fs::remove(directory_ / "out" / "00d90000.out");
    if (!c.standing.empty()) Put(directory_ / c.standing, c.before, shared);

    const LetterSent sent = Send(Netmail(c.host, c.outbound));
    EXPECT_EQ(sent.netmail, LetterSent::Netmail::Written) << sent.problem;
    EXPECT_EQ(sent.host, FormatAddress(c.host));
    const NetmailApplication application = ApplicationTo(c.host);
    const std::string expected =
        c.added ? AppendToPacket(c.before, PackedMessage(application)).value() : ComposePacket(application);
    EXPECT_EQ(Slurp(directory_ / c.packet), expected);
    // A packet replaced keeps the mode of the one it replaced.
    if (!c.standing.empty()) {
      EXPECT_EQ(ModeOf(directory_ / c.packet), shared);
    }
    EXPECT_EQ(Slurp(place_.KeptLetter()), kLetterBytes);
    EXPECT_FALSE(fs::exists(directory_ / "out" / "00d90000.bsy"));
    EXPECT_FALSE(fs::exists(directory_ / "out.002" / "139c0412.bsy"));
    EXPECT_EQ(SideFiles(directory_.path()), std::vector<std::string>());
    EXPECT_FALSE(fs::exists(Letters() / "VEXONODE.LOG"));
  }
}

// A packet that cannot be written leaves what stood there as it was and the
// letter untouched; the closing is told why, the log too.
TEST_F(DiskOutboxWriting, APacketThatCannotBeWrittenLeavesEverythingAsItWas) {
  struct Case {
    const char* name;
    bool outbound;
    std::string standing;
    std::string before;
    std::string problem;
  };
  const Case cases[] = {
      {"a directory where the packet goes", false, "letters/VEXONODE.PKT/", "",
       "VEXONODE.PKT: Is a directory"},
      {"a queued file that is no packet", true, "out/00d90000.out", "not a packet at all",
       "the outbound's 00d90000.out is not a packet that can be added to"},
      {"the busy flag of a mailer in session with the host", true, "out/00d90000.bsy", "4242\n",
       "the outbound's 00d90000.bsy stands: another program is busy with the host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory scratch("outbox-failure");
    const fs::path root = scratch.path();
    Put(root / "letters" / "VEXONODE.TXT", kLetterBytes, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(root / "out");
    if (c.standing.ends_with('/'))
      fs::create_directories(root / c.standing);
    else
      Put(root / c.standing, c.before, fs::perms::owner_read | fs::perms::owner_write);
    const KeptIn place(root / "letters");
    NetmailOptions netmail;
    netmail.host = {1, 217, 0};
    if (c.outbound) netmail.outbound = OutboundOptions{root / "out", 1};
    DiskOutbox outbox(
        {netmail, ""}, place, [] { return kWritten; }, 0ms);

    const LetterSent sent = outbox.Send(kLetter);
    EXPECT_EQ(sent.netmail, LetterSent::Netmail::Failed);
    EXPECT_EQ(sent.problem, c.problem);
    EXPECT_EQ(Slurp(root / "letters" / "VEXONODE.TXT"), kLetterBytes);
    if (!c.standing.ends_with('/')) {
      EXPECT_EQ(Slurp(root / c.standing), c.before);
    }
    if (c.outbound) {
      EXPECT_EQ(EntryNames(root / "out").size(), 1u);
    }
    EXPECT_EQ(SideFiles(root), std::vector<std::string>());
    const std::string log = Slurp(root / "letters" / "VEXONODE.LOG");
    EXPECT_NE(log.find("the netmail packet for 1:217/0 could not be written (" + c.problem +
                       "); the letter is kept: " + place.KeptLetter() + "\n"),
              std::string::npos)
        << log;
  }
}

// A mailer's session ends and its busy flag goes: the packet is written then,
// under the outbox's own flag, which goes too.
TEST_F(DiskOutboxWriting, ABusyFlagThatGoesWithinThePatienceIsWaitedOut) {
  const fs::path busy = directory_ / "out" / "00d90000.bsy";
  Put(busy, "4242\n", fs::perms::owner_read | fs::perms::owner_write);
  std::thread mailer([&] {
    std::this_thread::sleep_for(300ms);
    fs::remove(busy);
  });
  const LetterSent sent = Send(Netmail({1, 217, 0}, true), 10s);
  mailer.join();
  EXPECT_EQ(sent.netmail, LetterSent::Netmail::Written) << sent.problem;
  EXPECT_EQ(Slurp(directory_ / "out" / "00d90000.out"), ComposePacket(ApplicationTo({1, 217, 0})));
  EXPECT_FALSE(fs::exists(busy));
}

TEST_F(DiskOutboxWriting, WithoutNetmailNothingIsWritten) {
  const LetterSent sent = Send({});
  EXPECT_EQ(sent.netmail, LetterSent::Netmail::NotAsked);
  EXPECT_EQ(EntryNames(Letters()), std::vector<std::string>{"VEXONODE.TXT"});
  EXPECT_TRUE(fs::is_empty(directory_ / "out"));
}

// The real program under strace: the busy flag is made exclusively before the
// queued packet is read, and removed only once the longer packet has taken
// its name.
TEST(OutboxProgram, TheBusyFlagIsHeldFromBeforeThePacketIsReadUntilItsReplacementIsInPlace) {
  const std::string tracer =
      "env ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -o ../trace "
      "-e trace=openat,rename,renameat,renameat2,unlink,unlinkat";
  if (std::system("strace -o /dev/null true 2> /dev/null") != 0) GTEST_SKIP() << "no strace here";
  const RunDirectory directory("outbox-trace");
  fs::create_directories(directory / "run");
  fs::create_directories(directory / "out");
  const std::string queued = QueuedPacket({1, 217, 0});
  directory.Write("out/00d90000.out", queued);
  directory.Write("keys", PassKeys() + "y\r");
  EXPECT_EQ(
      RunProgram(directory / "run",
                 "--netmail=1:217 --outbound=../out < ../keys > ../screen.txt 2> ../errors.txt", tracer),
      0);
  EXPECT_EQ(Slurp(directory / "errors.txt"), "");
  const std::string packet = Slurp(directory / "out" / "00d90000.out");
  EXPECT_TRUE(packet.starts_with(queued.substr(0, queued.size() - 2)));
  EXPECT_GT(packet.size(), queued.size());
  EXPECT_FALSE(fs::exists(directory / "out" / "00d90000.bsy"));

  // The steps in the order the system saw them.
  std::istringstream trace(Slurp(directory / "trace"));
  std::vector<std::string> steps;
  for (std::string call; std::getline(trace, call);) {
    if (call.find("00d90000.bsy\", O_WRONLY|O_CREAT|O_EXCL") != std::string::npos)
      steps.push_back("flag made");
    if (call.find("00d90000.out\", O_RDONLY") != std::string::npos) steps.push_back("packet read");
    if (call.find("rename") != std::string::npos && call.ends_with("00d90000.out\") = 0"))
      steps.push_back("packet replaced");
    if (call.find("unlink(\"../out/00d90000.bsy\")") != std::string::npos && call.ends_with("= 0"))
      steps.push_back("flag removed");
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"flag made", "packet read", "packet replaced", "flag removed"}))
      << Slurp(directory / "trace");
}

// An application from a file goes out as the screen's does; a packet that
// cannot be written there is a line on stderr and status 1, the letter kept.
TEST(OutboxProgram, AnApplicationFromAFileGoesOutAsNetmailToo) {
  const std::string answers =
      "system-name = Blue Lagoon BBS\ndata-number = 1-217-555-0142\nsysop-name = Pat Example\n"
      "voice-number = 1-217-555-0199\ncity = Springfield\nstate = IL\nbaud = 2400\nmodem = 2\n"
      "error-correction = 1\ncontinuous-mail = 1\nmail-only = 1\nfile-requests = 1\n";
  struct Case {
    const char* name;
    bool packetBlocked;
    int status;
    std::string errors;
  };
  const Case cases[] = {
      {"the packet beside the letter", false, 0, ""},
      {"a directory where the packet goes", true, 1,
       "vexonode: the netmail packet for 1:217/0 could not be written: VEXONODE.PKT: Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunDirectory directory("outbox-answers");
    directory.Write("answers.txt", answers);
    if (c.packetBlocked) fs::create_directory(directory / "VEXONODE.PKT");
    EXPECT_EQ(RunProgram(directory.path(), "--netmail=1:217 --answers=answers.txt > out.txt 2> errors.txt"),
              c.status);
    EXPECT_EQ(Slurp(directory / "errors.txt"), c.errors);
    const std::string letter = Slurp(directory / "VEXONODE.TXT");
    EXPECT_NE(letter.find("Blue_Lagoon_BBS,Springfield_IL"), std::string::npos);
    if (!c.packetBlocked) {
      const std::string packet = Slurp(directory / "VEXONODE.PKT");
      EXPECT_NE(packet.find(kApplicationSubject), std::string::npos);
      EXPECT_NE(packet.find("Awaiting your Response,\rPat Example\r"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vexo::testing
