#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/Keys.h"

namespace vexo {
namespace {

TEST(Keys, EveryNamedScanCodeIsAKeyOfItsOwnAndGoesByItsName) {
  std::set<std::uint8_t> codes;
  std::set<std::string_view> names;
  for (const NamedScanCode& key : kNamedScanCodes) {
    EXPECT_TRUE(codes.insert(key.code).second) << key.name << " shares its code " << int{key.code};
    EXPECT_TRUE(names.insert(key.name).second) << key.name;
    EXPECT_EQ(ScanCodeName(key.code), key.name);
  }
}

TEST(Keys, TheFunctionKeysBetweenTheNamedOnesHaveTheirNamesToo) {
  struct Case {
    std::uint8_t code;
    const char* name;
  };
  for (const Case c : {Case{60, "F2"}, Case{67, "F9"}, Case{86, "ShiftF3"}, Case{98, "CtrlF5"},
                       Case{112, "AltF9"}, Case{17, ""}, Case{0, ""}, Case{255, ""}})
    EXPECT_EQ(ScanCodeName(c.code), c.name) << int{c.code};
}

}  // namespace
}  // namespace vexo
