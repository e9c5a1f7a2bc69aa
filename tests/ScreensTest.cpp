// The questionnaire's screens on the console model: each wait's whole screen
// against its golden image, and what those images do not show.
#include <gtest/gtest.h>

#include "flow/FullScreenFace.h"
#include "flow/Questionnaire.h"
#include "support/ConsoleFixture.h"
#include "support/KeyPresses.h"
#include "support/SampleApplicant.h"
#include "support/ScreenImage.h"

namespace vexo::testing {
namespace {

// Enter takes the first item of each capability menu.
const std::string kMenus = "\r\r\r\r\r\r";

class Screens : public ConsoleTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Runs the questionnaire until the keys are used up; the screen is then as the
  // last wait left it.
  void RunUntilKeysEnd(const std::string& keys) {
    console.ClearScreen();
    display.color = GetParam();
    keyboard.Type(keys);
    EXPECT_TRUE(Ends([&] { RunQuestionnaire(console); }));
  }
};

TEST_P(Screens, DataNumberQuestionFollowsTheNameLengthUpToTwentySevenCharacters) {
  struct Case {
    std::string name;
    int questionMark;  // column of "? "
    std::string shown;
  };
  const Case cases[] = {{"Eight ch", 44, "Eight ch"},
                        {std::string(27, 'L'), 63, std::string(27, 'L')},
                        {std::string(40, 'M'), 63, std::string(27, 'M')}};
  for (const Case& c : cases) {
    RunUntilKeysEnd(ToFormKeys() + c.name + "\r");
    EXPECT_EQ(Row(8, c.questionMark + 2, c.questionMark + 15), "1-XXX-XXX-XXXX") << c.name;
    EXPECT_EQ(Row(9, 8, c.questionMark + 1), "What is The Phone Number of " + c.shown + "? ") << c.name;
  }
}

// The review shows the names as typed, the numbers and the state code as the
// nodelist has them.
TEST_P(Screens, ReviewShowsTypedNamesAndPreparedPhonesAndStateCode) {
  Applicant applicant;
  applicant.voiceNumber = "1-217-555-0 99";
  applicant.city = "San Luis Obispo";
  applicant.stateCode = "\" C\"";
  RunUntilKeysEnd(ToFormKeys() + FormKeys(applicant) + kMenus);
  EXPECT_EQ(Line(11), "║       Voice Number: 1-217-555-0_99                                           ║");
  EXPECT_EQ(Line(12), "║        City, State: San Luis Obispo, _C                                      ║");
}

INSTANTIATE_TEST_SUITE_P(ColorAndMonochrome, Screens, ::testing::Bool(),
                         [](const auto& paramInfo) { return paramInfo.param ? "Color" : "Monochrome"; });

// Each wait of the questionnaire, its screen whole: every character and colour,
// and the cursor the program ends with when the keys end there; each from a
// fresh start as the program has it, the dial-up node's and the Internet node's.
struct WaitPoint {
  const char* name;
  std::string keys;
  QuestionnaireSettings settings = {};
  // What the outbox says of a kept letter.
  LetterSent sent = {};
};

const std::string kToForm = ToFormKeys();
const std::string kForm = FormKeys();

// A node reached over the Internet: its answers without a data number, the
// three menus it is then asked, and its host.
Applicant WithoutPhone() {
  Applicant applicant;
  applicant.dataNumber = "";
  return applicant;
}
const std::string kInternetForm = FormKeys(WithoutPhone());
const std::string kToHost = kToForm + kInternetForm + "\r\r\r";
constexpr QuestionnaireSettings kInternet{.internetNode = true};
constexpr QuestionnaireSettings kRemote{.closing = Closing::Remote};
constexpr QuestionnaireSettings kCaller{.closing = Closing::Caller};
const LetterSent kNetmailWritten{LetterSent::Netmail::Written, "1:217/0", "1:217/-1", ""};
const LetterSent kNetmailFailed{LetterSent::Netmail::Failed, "1:217/0", "1:217/-1",
                                "the outbound's 00d90000.bsy stands: another program is busy with the host"};

const WaitPoint kWaitPoints[] = {
    {"introduction", ""},
    {"what-you-need-to-do", " "},
    {"policy", "  "},
    {"read-it", "  " + kDown + "\r"},
    {"where-to-find-it", "  " + kDown + kDown + "\r"},
    {"form", kToForm},
    {"form-filled", kToForm + kForm.substr(0, kForm.size() - 1)},
    {"baud-rate", kToForm + kForm},
    {"modem-type", kToForm + kForm + kMenus.substr(0, 1)},
    {"error-correction", kToForm + kForm + kMenus.substr(0, 2)},
    {"continuous-mail", kToForm + kForm + kMenus.substr(0, 3)},
    {"mail-only", kToForm + kForm + kMenus.substr(0, 4)},
    {"file-requests", kToForm + kForm + kMenus.substr(0, 5)},
    {"review", kToForm + kForm + kMenus},
    {"closing", kToForm + kForm + kMenus + "y\r"},
    {"closing-netmail-failed", kToForm + kForm + kMenus + "y\r", {}, kNetmailFailed},
    // Where the letter went, for those it stays away from; a caller may see it.
    {"closing-remote", kToForm + kForm + kMenus + "y\r", kRemote},
    {"closing-caller-netmail", kToForm + kForm + kMenus + "y\r", kCaller, kNetmailWritten},
    {"closing-caller-netmail-failed", kToForm + kForm + kMenus + "y\r", kCaller, kNetmailFailed},
    {"letter-first-page", kToForm + kForm + kMenus + "y\r\r", kCaller},
    {"letter-last-page", kToForm + kForm + kMenus + "y\r\r ", kCaller},
    {"internet-data-number", kToForm + "Blue Lagoon BBS\r", kInternet},
    {"internet-continuous-mail", kToForm + kInternetForm, kInternet},
    {"internet-host", kToHost, kInternet},
    {"internet-services", kToHost + "bbs.example.org\r", kInternet},
    {"internet-filled", kToHost + "bbs.example.org\ry\rn\rn\r2323\rn\r", kInternet},
    {"internet-review", kToHost + "bbs.example.org\ry\rn\rn\r2323\rn\r ", kInternet},
    // ftp alone gives no proof of receipt.
    {"line-problems", kToHost + "bbs.example.org\rn\rn\ry\rn\rn\r ", kInternet},
};

class WholeScreens : public ConsoleTest,
                     public ::testing::WithParamInterface<std::tuple<bool, std::size_t>> {};

TEST_P(WholeScreens, AtEachWaitTheScreenIsAsItsGoldenImage) {
  const auto [color, index] = GetParam();
  const WaitPoint& point = kWaitPoints[index];
  display.color = color;
  keyboard.Type(point.keys);
  RecordingOutbox outbox;
  outbox.answer = point.sent;
  FullScreenFace face(console);
  EXPECT_TRUE(Ends([&] { RunQuestionnaireOn(console, face, point.settings, nullptr, &outbox); }));
  // As main ends the program: the last screen and its cursor handed to the display.
  console.Finish();
  ASSERT_TRUE(display.finished);
  const std::string image =
      ScreenImage([&](int row) { return Row(row); },
                  [&](int row, int column) { return AttributeAt(row, column); }, display.lastCursor);
  EXPECT_EQ(GoldenScreenDifference(std::string(point.name) + (color ? "-color" : "-mono"), image), "");
  EXPECT_EQ(keyboard.pending(), 0u) << "keys left unread";
}

INSTANTIATE_TEST_SUITE_P(EveryWait, WholeScreens,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Range<std::size_t>(0, std::size(kWaitPoints))),
                         [](const auto& test) {
                           std::string name = kWaitPoints[std::get<1>(test.param)].name;
                           for (char& character : name)
                             if (character == '-') character = '_';
                           return name + (std::get<0>(test.param) ? "_Color" : "_Monochrome");
                         });

}  // namespace
}  // namespace vexo::testing
