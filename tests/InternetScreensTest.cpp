// The screens of a node reached over the Internet, each wait's whole screen
// against its golden image, as ScreensTest holds the dial-up ones.
#include <gtest/gtest.h>

#include "flow/Questionnaire.h"
#include "support/ConsoleFixture.h"
#include "support/SampleApplicant.h"
#include "support/ScreenImage.h"

namespace vexo::testing {
namespace {

// keys holds the whole input from the questionnaire's start to the wait, so each point runs on its
// own. name picks the golden image and, with its dashes changed, names the test.
struct WaitPoint {
  const char* name;
  std::string keys;
};

Applicant WithoutPhone() {
  Applicant applicant;
  applicant.dataNumber = "";
  return applicant;
}

// These strings are built from top to bottom at start-up and later ones use earlier ones, so they
// and kWaitPoints below must keep this order.
const std::string kToForm = ToFormKeys();
const std::string kForm = FormKeys(WithoutPhone());
const std::string kToHost = kToForm + kForm + "\r\r\r";

// After the host come five answers in the order of the service table: y, n, n, 2323, n runs binkp
// on its default port and telnet on 2323. A last space goes on from the filled form to the next
// screen, the review or the line's problems.
const WaitPoint kWaitPoints[] = {
    {"internet-data-number", kToForm + "Blue Lagoon BBS\r"},
    {"internet-continuous-mail", kToForm + kForm},
    {"internet-host", kToHost},
    {"internet-services", kToHost + "bbs.example.org\r"},
    {"internet-filled", kToHost + "bbs.example.org\ry\rn\rn\r2323\rn\r"},
    {"internet-review", kToHost + "bbs.example.org\ry\rn\rn\r2323\rn\r "},
    // ftp alone gives no proof of receipt.
    {"line-problems", kToHost + "bbs.example.org\rn\rn\ry\rn\rn\r "},
};

class InternetScreens : public ConsoleTest,
                        public ::testing::WithParamInterface<std::tuple<bool, std::size_t>> {};

TEST_P(InternetScreens, AtEachWaitTheScreenIsAsItsGoldenImage) {
  const auto [color, index] = GetParam();
  const WaitPoint& point = kWaitPoints[index];
  display.color = color;
  keyboard.Type(point.keys);
  EXPECT_TRUE(Ends([&] { RunQuestionnaireWith(console, {.internetNode = true}); }));
  console.Finish();
  ASSERT_TRUE(display.finished);
  const std::string image =
      ScreenImage([&](int row) { return Row(row); },
                  [&](int row, int column) { return AttributeAt(row, column); }, display.lastCursor);
  EXPECT_EQ(GoldenScreenDifference(std::string(point.name) + (color ? "-color" : "-mono"), image), "");
  // A key left over would mean that the run stopped short of the named wait, with an earlier
  // screen in the image.
  EXPECT_EQ(keyboard.pending(), 0u) << "keys left unread";
}

// gtest allows no dash in a test's name, so internet-host in color becomes internet_host_Color,
// while its golden image stays internet-host-color.
INSTANTIATE_TEST_SUITE_P(EveryWait, InternetScreens,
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
