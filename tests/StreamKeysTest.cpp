#include <gtest/gtest.h>

#include <vector>

#include "console/Keys.h"
#include "platform/batch/StreamKeys.h"

namespace vexo {
namespace {

std::vector<std::string> Keys(StreamKeys& keys) {
  std::vector<std::string> all;
  while (auto key = keys.Next()) all.push_back(*key);
  return all;
}

TEST(StreamKeys, EachLineEndFormIsOneEnter) {
  StreamKeys keys;
  keys.Push("a\rb\nc\r\nd\n\re\r\r");
  EXPECT_EQ(Keys(keys),
            (std::vector<std::string>{"a", "\r", "b", "\r", "c", "\r", "d", "\r", "\r", "e", "\r", "\r"}));
}

TEST(StreamKeys, CrLfSplitAcrossReadsIsStillOneEnter) {
  StreamKeys keys;
  keys.Push("x\r");
  EXPECT_EQ(Keys(keys), (std::vector<std::string>{"x", "\r"}));
  keys.Push("\ny");
  EXPECT_EQ(Keys(keys), (std::vector<std::string>{"y"}));
}

TEST(StreamKeys, ZeroByteTakesTheNextAsScanCodeAndWaitsForIt) {
  StreamKeys keys;
  keys.Push(std::string("\0", 1));
  EXPECT_FALSE(keys.Next());
  EXPECT_TRUE(keys.HasPartialKey());
  keys.Push("Hz");
  EXPECT_EQ(Keys(keys), (std::vector<std::string>{ExtendedKey(scancode::kUp), "z"}));
  keys.Push(std::string("\0\r", 2));
  EXPECT_EQ(Keys(keys), (std::vector<std::string>{std::string("\0\r", 2)}))
      << "a scan code is never an Enter";
}

}  // namespace
}  // namespace vexo
