#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "bbs/LetterDirectory.h"

namespace vexo {
namespace {

TEST(LetterDirectory, MakesTheAliasAReadableFileName) {
  const struct {
    std::string alias;
    std::string name;
  } cases[] = {
      {"Pat Example", "Pat_Example"},
      {"g00r00", "g00r00"},
      {"  The  Dude!! ", "The_Dude"},
      {"Jean-Luc O'Neil", "Jean_Luc_O_Neil"},
      {"snake_case__name_", "snake_case_name"},
      // Code page 437 as a BBS writes it: é, Ñ, ß, æ, ¢.
      {"Jos\x82 \xa5o\xe1o \x91on \x9b", "Jose_Nosso_aeon"},
      // The same letters in UTF-8.
      {"Jos\xc3\xa9 \xc3\x91o\xc3\x9fo \xc3\xa6on", "Jose_Nosso_aeon"},
      // Bytes that only look like the start of UTF-8 are code page 437.
      {"\xc3 \x82", "e"},
      {"\\/\\/izard", "izard"},
      {"../../etc/passwd", "etc_passwd"},
      {"..", "caller"},
      {"", "caller"},
      {"\x1b[31m\x07", "31m"},
      {"\xdb\xdb\xdb", "caller"},
      {std::string(100, 'x'), std::string(32, 'x')},
      {std::string(31, 'x') + " y", std::string(31, 'x')},
  };
  for (const auto& c : cases) EXPECT_EQ(AliasForFileName(c.alias), c.name) << c.alias;
}

TEST(LetterDirectory, NamesTheDirectoryByTimeAliasAndAttempt) {
  const LetterTime when{2024, 1, 31, 23, 5, 9};
  EXPECT_EQ(LetterDirectoryName(when, "Pat Example"), "20240131-230509-Pat_Example");
  EXPECT_EQ(LetterDirectoryName(when, "Pat Example", 2), "20240131-230509-Pat_Example-2");
  EXPECT_EQ(LetterDirectoryName(when, "Pat Example", 12), "20240131-230509-Pat_Example-12");
  EXPECT_EQ(LetterDirectoryName(LetterTime{987, 2, 3, 4, 5, 6}, "/"), "09870203-040506-caller");
  EXPECT_EQ(LetterDirectoryName(LetterTime{-5, 13, 0, 99, 100, -1}, "x"), "00001300-999900-x");
}

// Two calls of one caller in one second differ by their attempt, and no alias
// at all can make the name leave the letters directory.
TEST(LetterDirectory, EveryNameIsOneSafeComponent) {
  std::mt19937 random(20240131);
  std::set<std::string> seen;
  for (int round = 0; round < 2000; ++round) {
    std::string alias(random() % 40, '\0');
    for (char& byte : alias) byte = static_cast<char>(random() % 256);
    const std::string name = LetterDirectoryName(LetterTime{2024, 1, 31, 23, 5, 9}, alias, round % 3 + 1);
    EXPECT_EQ(name.find_first_not_of("0123456789-_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
              std::string::npos)
        << name;
    EXPECT_EQ(name.find("__"), std::string::npos) << name;
    EXPECT_NE(name.substr(16), "") << name;
  }
  for (int attempt = 1; attempt <= 50; ++attempt)
    EXPECT_TRUE(seen.insert(LetterDirectoryName(LetterTime{2024, 1, 31, 23, 5, 9}, "Pat", attempt)).second);
}

}  // namespace
}  // namespace vexo
