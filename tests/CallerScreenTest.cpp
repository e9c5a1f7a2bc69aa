#include <gtest/gtest.h>

#include "platform/terminal/CallerScreen.h"

namespace vexo {
namespace {

// Each BBS's words about the caller's screen, and what the door takes from them.
TEST(CallerScreen, TheCallersOwnWordWinsThenThePageLengthThenThePty) {
  struct Case {
    const char* what;
    SizeWords words;
    CallerScreen taken;
  };
  const Case cases[] = {
      {"a telnet window size", {ScreenSize{80, 25}, 24, ScreenSize{80, 24}}, {{80, 25}, false, true}},
      {"a report of a small window", {ScreenSize{80, 20}, 25, ScreenSize{80, 25}}, {{80, 20}, true, true}},
      {"a narrow one", {ScreenSize{40, 25}, 0, std::nullopt}, {{40, 25}, true, true}},
      {"a tall one", {ScreenSize{132, 50}, 25, std::nullopt}, {{132, 50}, false, true}},
      // Magicka: a pty of 80x24 whatever the caller has, DOOR.SYS's 25.
      {"Magicka's fixed pty", {std::nullopt, 25, ScreenSize{80, 24}}, {{80, 25}, false, false}},
      // A page length under 24 is a pause between pages.
      {"a page length of 23", {std::nullopt, 23, std::nullopt}, {{80, 24}, false, false}},
      {"a page length of 10 on a pty", {std::nullopt, 10, ScreenSize{80, 25}}, {{80, 25}, false, false}},
      {"a small pty", {std::nullopt, 0, ScreenSize{80, 20}}, {{80, 24}, false, false}},
      {"ENiGMA's pty of the caller's size", {std::nullopt, 0, ScreenSize{80, 25}}, {{80, 25}, false, false}},
      {"no word at all", {std::nullopt, 0, std::nullopt}, {{80, 24}, false, false}},
      {"an empty report", {ScreenSize{0, 0}, 25, std::nullopt}, {{80, 25}, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseCallerScreen(c.words), c.taken) << c.what;
}

}  // namespace
}  // namespace vexo
