// The command line: what each form of option asks for, what is refused, and what
// the program itself does with help, version and a wrong option.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace vexo::testing {
namespace {

CommandLine Parse(std::vector<const char*> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLine, NoArgumentsRunsTheQuestionnaireAsItIs) {
  const CommandLine line = Parse({});
  EXPECT_EQ(line.action, CommandLine::Action::Run);
  EXPECT_EQ(line.options.charset, Charset::Auto);
  EXPECT_FALSE(line.options.monochrome);
  EXPECT_TRUE(line.options.animation);
  EXPECT_EQ(line.options.sound, SoundChoice::Auto);
  EXPECT_EQ(line.options.screenDump, ScreenDump::Text);
  EXPECT_FALSE(line.options.door);
  EXPECT_FALSE(line.internetNode);
}

TEST(CommandLine, InternetAsksForAnInternetNodeAloneOrWithADoor) {
  for (const std::vector<const char*>& arguments :
       {std::vector<const char*>{"--internet"}, {"--inte", "--monochrome"}, {"--door=d", "--internet"}}) {
    const CommandLine line = Parse(arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_TRUE(line.internetNode) << arguments.front();
  }
  EXPECT_EQ(Parse({"--internet=yes"}).error, "option '--internet' doesn't allow an argument");
  EXPECT_EQ(Parse({"--i"}).error, "option '--i' is ambiguous");
}

TEST(CommandLine, TheFacesAndTheAnswersFile) {
  struct Case {
    std::vector<const char*> arguments;
    FaceChoice face;
    bool accessibleCursor;
    std::optional<std::string> answersFile;
    bool dumpAnswers;
  };
  const Case cases[] = {
      {{}, FaceChoice::Auto, false, std::nullopt, false},
      {{"--plain"}, FaceChoice::Plain, false, std::nullopt, false},
      {{"--accessible-cursor", "--monochrome"}, FaceChoice::Auto, true, std::nullopt, false},
      {{"--answers=a.txt"}, FaceChoice::None, false, "a.txt", false},
      // Standard input; a file's run has no screen, whatever was asked of it.
      {{"--internet", "--answers", "-", "--dump-answers", "--plain"}, FaceChoice::None, false, "-", true},
      {{"--plain", "--dump"}, FaceChoice::Plain, false, std::nullopt, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    SCOPED_TRACE(c.arguments.empty() ? "nothing" : c.arguments.front());
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_EQ(line.options.face, c.face);
    EXPECT_EQ(line.accessibleCursor, c.accessibleCursor);
    EXPECT_EQ(line.answersFile, c.answersFile);
    EXPECT_EQ(line.dumpAnswers, c.dumpAnswers);
    EXPECT_EQ(line.options.answersOnOutput, c.dumpAnswers);
  }
  EXPECT_EQ(Parse({"--answers="}).error, "invalid argument '' for '--answers'");
  EXPECT_EQ(Parse({"--answers=a.txt", "--door=d"}).error,
            "options '--answers' and '--door' cannot be used together");
  EXPECT_EQ(Parse({"--plain=yes"}).error, "option '--plain' doesn't allow an argument");
  EXPECT_EQ(Parse({"--door=d", "--dump-answers"}).error,
            "options '--dump-answers' and '--door' cannot be used together");
  EXPECT_EQ(Parse({"--a"}).error, "option '--a' is ambiguous");
}

TEST(CommandLine, ValuesComeAfterAnEqualsSignOrAsTheNextArgument) {
  struct Case {
    std::vector<const char*> arguments;
    Charset charset;
    SoundChoice sound;
  };
  const Case cases[] = {
      {{"--charset=cp437"}, Charset::Cp437, SoundChoice::Auto},
      {{"--charset", "ascii"}, Charset::Ascii, SoundChoice::Auto},
      {{"--charset=utf-8", "--sound=off"}, Charset::Utf8, SoundChoice::Off},
      {{"--sound", "speaker", "--charset=auto"}, Charset::Auto, SoundChoice::Speaker},
      {{"--sound=bell"}, Charset::Auto, SoundChoice::Bell},
      // A later option wins, and a unique prefix names an option.
      {{"--char=ascii", "--charset=cp437", "--so=off", "--"}, Charset::Cp437, SoundChoice::Off},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    EXPECT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_EQ(line.options.charset, c.charset);
    EXPECT_EQ(line.options.sound, c.sound);
  }
}

TEST(CommandLine, TheLetterIsCodePage437UnlessUtf8IsAskedFor) {
  struct Case {
    std::vector<const char*> arguments;
    LetterCharset charset;
  };
  const Case cases[] = {
      {{}, LetterCharset::Cp437},
      {{"--letter-charset=utf-8"}, LetterCharset::Utf8},
      {{"--letter-charset", "cp437"}, LetterCharset::Cp437},
      {{"--letter-c=utf-8", "--door=d", "--letters=/srv/letters"}, LetterCharset::Utf8},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    SCOPED_TRACE(c.arguments.empty() ? "nothing" : c.arguments.front());
    EXPECT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_EQ(line.options.letterCharset, c.charset);
  }
}

TEST(CommandLine, FlagsAndTheScreenDump) {
  const CommandLine line = Parse({"--monochrome", "--no-animation", "--screen-dump", "ansi"});
  EXPECT_EQ(line.action, CommandLine::Action::Run);
  EXPECT_TRUE(line.options.monochrome);
  EXPECT_FALSE(line.options.animation);
  EXPECT_EQ(line.options.screenDump, ScreenDump::Ansi);
  EXPECT_EQ(line.options.trace, "");
}

// The trace's file, for a run and for a door alike.
TEST(CommandLine, TheTraceTakesItsFile) {
  EXPECT_EQ(Parse({"--trace=run.trace"}).options.trace, "run.trace");
  EXPECT_EQ(Parse({"--door=d", "--trace", "/tmp/door trace"}).options.trace, "/tmp/door trace");
}

TEST(CommandLine, ADoorTakesItsDropFileAndTheOptionsOnlyADoorHas) {
  struct Case {
    std::vector<const char*> arguments;
    DoorOptions door;
  };
  const Case cases[] = {
      {{"--door", "DOOR32.SYS"}, {"DOOR32.SYS", ".", 10, DoorProtocol::Telnet}},
      {{"--door=/bbs/node1/door.sys", "--letters", "/srv/letters", "--idle-minutes=5", "--protocol=raw"},
       {"/bbs/node1/door.sys", "/srv/letters", 5, DoorProtocol::Raw}},
      // In any order, the protocol in the BBS's own spelling, a prefix for a name.
      {{"--protocol", "SSH", "--door", "dorinfo1.def"}, {"dorinfo1.def", ".", 10, DoorProtocol::Raw}},
      {{"--proto=RLogin", "--idle=1440", "--door=d"}, {"d", ".", 1440, DoorProtocol::Raw}},
      {{"--door=d", "--protocol=Telnet", "--idle-minutes", "007"}, {"d", ".", 7, DoorProtocol::Telnet}},
      // ENiGMA's socket mode: the drop file cannot say the caller's time.
      {{"--door", "d", "--connect", "127.0.0.1:7001", "--minutes=30"},
       {"d", ".", 10, DoorProtocol::Telnet, 30, ConnectTarget{"127.0.0.1", 7001, false}}},
      {{"--connect=[::1]:65535", "--door=d", "--min", "1440"},
       {"d", ".", 10, DoorProtocol::Telnet, 1440, ConnectTarget{"::1", 65535, false}}},
      {{"--door=d", "--line=stdio"},
       {"d", ".", 10, DoorProtocol::Telnet, 0, std::nullopt, LineChoice::Stdio}},
      {{"--line", "socket", "--door=d"},
       {"d", ".", 10, DoorProtocol::Telnet, 0, std::nullopt, LineChoice::Socket}},
      {{"--door=d", "--connect-remote", "--connect=bbs.example.org:1"},
       {"d", ".", 10, DoorProtocol::Telnet, 0, ConnectTarget{"bbs.example.org", 1, true}}},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    ASSERT_TRUE(line.options.door);
    EXPECT_EQ(*line.options.door, c.door);
  }
  // The screen's own choices go with a door too.
  const CommandLine line =
      Parse({"--door=d", "--charset=utf-8", "--monochrome", "--no-animation", "--sound=bell"});
  EXPECT_EQ(line.action, CommandLine::Action::Run) << line.error;
  EXPECT_EQ(line.options.charset, Charset::Utf8);
  EXPECT_EQ(line.options.sound, SoundChoice::Bell);
}

TEST(CommandLine, NetmailTakesItsHostAndTheOptionsOnlyNetmailHas) {
  struct Case {
    std::vector<const char*> arguments;
    NetmailOptions netmail;
  };
  const Case cases[] = {
      {{"--netmail=1:217/5"}, {{1, 217, 5}, "Coordinator", "", std::nullopt, ""}},
      {{"--netmail", "21:1"}, {{21, 1, 0}, "Coordinator", "", std::nullopt, ""}},
      {{"--netmail-to=Net 217 Host", "--packet-password", "Secret1", "--netmail=1:217"},
       {{1, 217, 0}, "Net 217 Host", "Secret1", std::nullopt, ""}},
      // The outbound is the host's zone's unless told; a prefix names an option.
      {{"--netmail=2:5020/1042", "--outbound=/var/spool/ftn/outbound"},
       {{2, 5020, 1042}, "Coordinator", "", OutboundOptions{"/var/spool/ftn/outbound", 2}, ""}},
      {{"--outbound-zone=2", "--outbound", "/bink/out", "--netmail=21:1/100", "--packet-password=12345678"},
       {{21, 1, 100}, "Coordinator", "12345678", OutboundOptions{"/bink/out", 2}, ""}},
      {{"--netmail=21:1/100", "--outbound=.", "--outbound-zone=21", "--netmail-t=A"},
       {{21, 1, 100}, "A", "", OutboundOptions{".", 21}, ""}},
      // The password's file is read once the program runs.
      {{"--netmail=1:217", "--packet-password-file", "/etc/vexonode/password"},
       {{1, 217, 0}, "Coordinator", "", std::nullopt, "/etc/vexonode/password"}},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    SCOPED_TRACE(c.arguments.front());
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    ASSERT_TRUE(line.netmail);
    EXPECT_EQ(*line.netmail, c.netmail);
  }
  EXPECT_FALSE(Parse({}).netmail);
  // The operator's command goes with netmail or without, as it is given.
  EXPECT_EQ(Parse({"--on-letter", "mail -s \"$1\" sysop < \"$1\""}).onLetter,
            "mail -s \"$1\" sysop < \"$1\"");
  EXPECT_EQ(Parse({}).onLetter, "");
  // The closing of those the letter stays away from, asked for or not.
  EXPECT_TRUE(Parse({"--closing=remote"}).remoteClosing);
  EXPECT_FALSE(Parse({"--closing", "local"}).remoteClosing);
  EXPECT_FALSE(Parse({}).remoteClosing);
  // A door's caller applies by netmail too.
  const CommandLine door = Parse({"--door=d", "--netmail=1:217"});
  EXPECT_EQ(door.action, CommandLine::Action::Run) << door.error;
  EXPECT_TRUE(door.options.door && door.netmail);
}

TEST(CommandLine, HelpWinsOverVersionAndShortOptionsBundle) {
  EXPECT_EQ(Parse({"-h"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"-V"}).action, CommandLine::Action::Version);
  EXPECT_EQ(Parse({"--vers"}).action, CommandLine::Action::Version);
  EXPECT_EQ(Parse({"-Vh"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"--version", "--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"--letters=x", "--help"}).action, CommandLine::Action::Help);
}

TEST(CommandLine, WrongArgumentsAreNamedInOneLine) {
  struct Case {
    std::vector<const char*> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"--colour"}, "unrecognized option '--colour'"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"-hq"}, "invalid option -- 'q'"},
      {{"--charset"}, "option '--charset' requires an argument"},
      {{"--charset=latin1"}, "invalid argument 'latin1' for '--charset'"},
      {{"--sound", "loud"}, "invalid argument 'loud' for '--sound'"},
      {{"--sound="}, "invalid argument '' for '--sound'"},
      {{"--screen-dump=png"}, "invalid argument 'png' for '--screen-dump'"},
      {{"--monochrome=yes"}, "option '--monochrome' doesn't allow an argument"},
      {{"--s=off"}, "option '--s' is ambiguous"},
      {{"--letter-charset=ascii"}, "invalid argument 'ascii' for '--letter-charset'"},
      {{"--door=d", "--letter=/srv"}, "option '--letter' is ambiguous"},
      {{"VEXONODE.TXT"}, "extra operand 'VEXONODE.TXT'"},
      {{"--", "--help"}, "extra operand '--help'"},
      {{"--help", "extra"}, "extra operand 'extra'"},
      {{"-"}, "extra operand '-'"},
      {{"--door"}, "option '--door' requires an argument"},
      {{"--trace"}, "option '--trace' requires an argument"},
      {{"--trace="}, "invalid argument '' for '--trace'"},
      {{"--door="}, "invalid argument '' for '--door'"},
      {{"--letters=/srv/letters"}, "option '--letters' needs '--door'"},
      {{"--idle-minutes=5", "--protocol=raw"}, "option '--idle-minutes' needs '--door'"},
      {{"--protocol=raw"}, "option '--protocol' needs '--door'"},
      {{"--door=d", "--letters="}, "invalid argument '' for '--letters'"},
      {{"--door=d", "--idle-minutes=0"}, "invalid argument '0' for '--idle-minutes'"},
      {{"--door=d", "--idle-minutes=1441"}, "invalid argument '1441' for '--idle-minutes'"},
      {{"--door=d", "--idle-minutes", "-5"}, "invalid argument '-5' for '--idle-minutes'"},
      {{"--door=d", "--idle-minutes=5m"}, "invalid argument '5m' for '--idle-minutes'"},
      {{"--door=d", "--protocol=rlogin2"}, "invalid argument 'rlogin2' for '--protocol'"},
      {{"--minutes=30"}, "option '--minutes' needs '--door'"},
      {{"--door=d", "--minutes=0"}, "invalid argument '0' for '--minutes'"},
      {{"--door=d", "--minutes=1441"}, "invalid argument '1441' for '--minutes'"},
      {{"--connect=127.0.0.1:7001"}, "option '--connect' needs '--door'"},
      {{"--line=stdio"}, "option '--line' needs '--door'"},
      {{"--door=d", "--line=pty"}, "invalid argument 'pty' for '--line'"},
      {{"--door=d", "--connect-remote"}, "option '--connect-remote' needs '--connect'"},
      {{"--door=d", "--conn=127.0.0.1:1"}, "option '--conn' is ambiguous"},
      {{"--door=d", "--connect=127.0.0.1"}, "invalid argument '127.0.0.1' for '--connect': not HOST:PORT"},
      {{"--door=d", "--connect=:7001"}, "invalid argument ':7001' for '--connect': not HOST:PORT"},
      {{"--door=d", "--connect=127.0.0.1:0"},
       "invalid argument '127.0.0.1:0' for '--connect': not HOST:PORT"},
      {{"--door=d", "--connect=127.0.0.1:65536"},
       "invalid argument '127.0.0.1:65536' for '--connect': not HOST:PORT"},
      {{"--door=d", "--connect=::1:7001"}, "invalid argument '::1:7001' for '--connect': not HOST:PORT"},
      {{"--door=d", "--connect=[]:7001"}, "invalid argument '[]:7001' for '--connect': not HOST:PORT"},
      // What the BBS or the sysop gave is never echoed with its control bytes.
      {{"--door=d", "--connect=\x1b[2J:1"}, "invalid argument $'\\e[2J:1' for '--connect': not HOST:PORT"},
      {{"--charset=\x1b]0;x\x07"}, "invalid argument $'\\e]0;x\\x07' for '--charset'"},
      {{"--door=d", "--screen-dump=text"}, "options '--screen-dump' and '--door' cannot be used together"},
      {{"--screen-dump=ansi", "--door=d"}, "options '--screen-dump' and '--door' cannot be used together"},
      {{"--door=d", "--sound=speaker"}, "options '--sound=speaker' and '--door' cannot be used together"},
      {{"--netmail"}, "option '--netmail' requires an argument"},
      {{"--netmail="}, "invalid argument '' for '--netmail': not ZONE:NET/NODE"},
      {{"--netmail=217/5"}, "invalid argument '217/5' for '--netmail': not ZONE:NET/NODE"},
      {{"--netmail=1:217/5.1"},
       "invalid argument '1:217/5.1' for '--netmail': the host is a node, not a point"},
      {{"--netmail=1:217/5@fidonet"},
       "invalid argument '1:217/5@fidonet' for '--netmail': the host is named without a domain"},
      {{"--netmail=1:0/5"}, "invalid argument '1:0/5' for '--netmail': the net is not 1 to 32767"},
      {{"--netmail=1:217/-1"}, "invalid argument '1:217/-1' for '--netmail': the node is not 0 to 32767"},
      {{"--netmail=x:217/5"}, "invalid argument 'x:217/5' for '--netmail': the zone is not a number"},
      {{"--netmail-to=Coordinator"}, "option '--netmail-to' needs '--netmail'"},
      {{"--packet-password=Secret1", "--outbound=o"}, "option '--packet-password' needs '--netmail'"},
      {{"--outbound=/var/spool/ftn/outbound"}, "option '--outbound' needs '--netmail'"},
      {{"--outbound-zone=2"}, "option '--outbound-zone' needs '--netmail'"},
      {{"--netmail=1:217", "--outbound-zone=2"}, "option '--outbound-zone' needs '--outbound'"},
      {{"--netmail=1:217", "--outbound="}, "invalid argument '' for '--outbound'"},
      {{"--netmail=1:217", "--outbound-zone=0"},
       "invalid argument '0' for '--outbound-zone': the zone is not 1 to 32767"},
      {{"--netmail=1:217", "--outbound=.", "--outbound-zone=2"},
       "invalid argument '.' for '--outbound': zone 1's outbound is named after it, so give it by its name"},
      {{"--netmail=1:217", "--outbound=/", "--outbound-zone=2"},
       "invalid argument '/' for '--outbound': zone 1's outbound is named after it, so give it by its name"},
      // The password is not repeated: others may be watching the screen.
      {{"--netmail=1:217", "--packet-password=123456789"},
       "invalid argument for '--packet-password': it is longer than 8 characters"},
      {{"--netmail=1:217", "--packet-password="}, "invalid argument for '--packet-password': it is empty"},
      {{"--netmail=1:217", "--packet-password=p\xe4ss"},
       "invalid argument for '--packet-password': it holds other characters than printable ASCII"},
      {{"--netmail=1:217", "--packet-password=pa\tss"},
       "invalid argument for '--packet-password': it holds other characters than printable ASCII"},
      {{"--netmail=1:217", "--netmail-to=The Coordinator of Net 217, Springfield"},
       "invalid argument 'The Coordinator of Net 217, Springfield' for '--netmail-to': it is longer than 35 "
       "characters"},
      {{"--netmail=1:217", "--netmail-to=  "}, "invalid argument '  ' for '--netmail-to': it is empty"},
      {{"--netmail=1:217", "--netmail-to=J\xc3\xb6rg"},
       "invalid argument 'J\xc3\xb6rg' for '--netmail-to': it holds other characters than printable ASCII"},
      {{"--net=1:217"}, "option '--net' is ambiguous"},
      {{"--netmail=1:217", "--out=o"}, "option '--out' is ambiguous"},
      {{"--netmail=1:217", "--pack=Secret1"}, "option '--pack' is ambiguous"},
      {{"--packet-password-file=/etc/vexonode/password"},
       "option '--packet-password-file' needs '--netmail'"},
      {{"--netmail=1:217", "--packet-password-file="}, "invalid argument '' for '--packet-password-file'"},
      {{"--netmail=1:217", "--packet-password-file=p", "--packet-password=Secret1"},
       "options '--packet-password' and '--packet-password-file' cannot be used together"},
      {{"--on-letter"}, "option '--on-letter' requires an argument"},
      {{"--closing=far"}, "invalid argument 'far' for '--closing'"},
      {{"--on-letter="}, "invalid argument '' for '--on-letter'"},
      {{"--on-letter", "  "}, "invalid argument '  ' for '--on-letter'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::UsageError) << c.arguments.front();
    EXPECT_EQ(line.error, c.error);
  }
}

// The program itself, with its output captured and the exit status read.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  bool touchedDirectory = false;
};

Outcome RunProgram(const std::string& arguments) {
  namespace fs = std::filesystem;
  const fs::path directory = fs::temp_directory_path() / ("vexonode-cli-" + std::to_string(::getpid()));
  fs::remove_all(directory);
  fs::create_directories(directory);
  // Keys are there so that a questionnaire started by mistake would end rather than wait.
  std::ofstream(directory / "keys") << "  \r";
  const std::string command = "cd '" + directory.string() + "' && '" VEXONODE_BINARY "' " + arguments +
                              " < keys > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  Outcome outcome;
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  const auto slurp = [&](const char* name) {
    std::ifstream file(directory / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  outcome.out = slurp("out.txt");
  outcome.err = slurp("err.txt");
  for (const auto& entry : fs::directory_iterator(directory)) {
    const auto name = entry.path().filename();
    if (name != "keys" && name != "out.txt" && name != "err.txt") outcome.touchedDirectory = true;
  }
  fs::remove_all(directory);
  return outcome;
}

TEST(CommandLineProgram, HelpAndVersionPrintAndExitZero) {
  const Outcome help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: vexonode [OPTION]...\n"));
  for (const char* option : {"--charset",
                             "--monochrome",
                             "--no-animation",
                             "--sound",
                             "--help",
                             "--version",
                             "--door",
                             "--letters",
                             "--idle-minutes",
                             "--protocol",
                             "--internet",
                             "--plain",
                             "--accessible-cursor",
                             "--answers",
                             "--dump-answers",
                             "--netmail",
                             "--netmail-to",
                             "--packet-password",
                             "--packet-password-file",
                             "--outbound",
                             "--outbound-zone",
                             "--on-letter",
                             "--closing"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_NE(help.out.find("VEXONODE.TXT"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const Outcome version = RunProgram("-V");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, VersionText());
  EXPECT_TRUE(version.out.starts_with("VEXO-NODE "));
}

TEST(CommandLineProgram, AUsageErrorSaysSoOnStderrAndTouchesNothing) {
  for (const char* arguments : {"--bogus", "--charset=ebcdic", "VEXONODE.TXT", "--sound", "--letters=.",
                                "--door=d --screen-dump=ansi", "--netmail=1:217/5.1", "--outbound=out"}) {
    const Outcome outcome = RunProgram(arguments);
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_EQ(outcome.out, "") << arguments;
    EXPECT_TRUE(outcome.err.starts_with("vexonode: ")) << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with("\nTry 'vexonode --help'.\n")) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 2) << outcome.err;
    EXPECT_FALSE(outcome.touchedDirectory) << arguments;
  }
}

// A packet password that other users may read is no secret: refused in one
// line before anything is drawn, as a mistake on the command line is.
TEST(CommandLineProgram, APasswordFileOthersMayReadIsRefusedInOneLineAndTouchesNothing) {
  namespace fs = std::filesystem;
  const fs::path file = fs::temp_directory_path() / ("vexonode-password-" + std::to_string(::getpid()));
  std::ofstream(file) << "Secret1\n";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  const Outcome outcome = RunProgram("--netmail=1:217 --packet-password-file=" + file.string());
  fs::remove(file);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "vexonode: --packet-password-file: " + file.string() +
                             ": other users may read or change it (chmod o-rw)\n");
  EXPECT_FALSE(outcome.touchedDirectory);
}

// A drop file that is not there is a mistake in the BBS's set-up: one line, as
// for the command line, before anything is drawn or written.
TEST(CommandLineProgram, AMissingDropFileIsRefusedInOneLineAndTouchesNothing) {
  const Outcome outcome = RunProgram("--door DOOR32.SYS --letters . --idle-minutes 3");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_TRUE(outcome.err.starts_with("vexonode: --door: ")) << outcome.err;
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  EXPECT_FALSE(outcome.touchedDirectory);
}

}  // namespace
}  // namespace vexo::testing
