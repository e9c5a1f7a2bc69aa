#include <gtest/gtest.h>

#include <vector>

#include "console/Keys.h"
#include "platform/batch/StreamKeys.h"

namespace vexo {
namespace {

std::vector<KeyCode> Keys(StreamKeys& keys) {
  std::vector<KeyCode> all;
  while (auto key = keys.Next()) all.push_back(*key);
  return all;
}

KeyCode C(char byte) { return KeyCode::Character(static_cast<std::uint8_t>(byte)); }
const KeyCode kEnter = C('\r');

TEST(StreamKeys, EachLineEndFormIsOneEnter) {
  StreamKeys keys;
  keys.Push("a\rb\nc\r\nd\n\re\r\r");
  EXPECT_EQ(Keys(keys), (std::vector<KeyCode>{C('a'), kEnter, C('b'), kEnter, C('c'), kEnter, C('d'), kEnter,
                                              kEnter, C('e'), kEnter, kEnter}));
}

TEST(StreamKeys, CrLfSplitAcrossReadsIsStillOneEnter) {
  StreamKeys keys;
  keys.Push("x\r");
  EXPECT_EQ(Keys(keys), (std::vector<KeyCode>{C('x'), kEnter}));
  keys.Push("\ny");
  EXPECT_EQ(Keys(keys), (std::vector<KeyCode>{C('y')}));
}

TEST(StreamKeys, ZeroByteTakesTheNextAsScanCodeAndWaitsForIt) {
  StreamKeys keys;
  keys.Push(std::string("\0", 1));
  EXPECT_FALSE(keys.Next());
  EXPECT_TRUE(keys.HasPartialKey());
  keys.Push("Hz");
  EXPECT_EQ(Keys(keys), (std::vector<KeyCode>{KeyCode::Extended(scancode::kUp), C('z')}));
  keys.Push(std::string("\0\r", 2));
  EXPECT_EQ(Keys(keys), (std::vector<KeyCode>{KeyCode::Extended('\r')})) << "a scan code is never an Enter";
}

}  // namespace
}  // namespace vexo
