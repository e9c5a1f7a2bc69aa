#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/batch/AnsiArt.h"
#include "platform/batch/ScreenText.h"

namespace vexo {
namespace {

constexpr std::size_t kSauceSize = 128;

// Reads the art back the way a viewer does: SGR codes change the pen, every
// other byte fills the next cell, wrapping at 80 columns.
ScreenGrid ReadArt(const std::string& data) {
  constexpr int kToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  ScreenGrid grid{};
  int foreground = 7, background = 0;
  bool bright = false, blink = false;
  std::size_t cell = 0;
  for (std::size_t at = 0; at < data.size(); ++at) {
    if (data[at] == '\x1b') {
      EXPECT_EQ(data[at + 1], '[');
      const std::size_t end = data.find('m', at);
      std::string parameters = data.substr(at + 2, end - at - 2) + ";";
      for (std::size_t start = 0, semi; (semi = parameters.find(';', start)) != std::string::npos;
           start = semi + 1) {
        const int code = std::stoi(parameters.substr(start, semi - start));
        if (code == 0)
          foreground = 7, background = 0, bright = blink = false;
        else if (code == 1)
          bright = true;
        else if (code == 5)
          blink = true;
        else if (code >= 30 && code <= 37)
          foreground = kToPc[code - 30];
        else if (code >= 40 && code <= 47)
          background = kToPc[code - 40];
        else
          ADD_FAILURE() << "SGR " << code;
      }
      at = end;
      continue;
    }
    EXPECT_LT(cell, std::size_t{kScreenRows * kScreenColumns});
    if (cell >= std::size_t{kScreenRows * kScreenColumns}) break;
    grid[cell / kScreenColumns][cell % kScreenColumns] = {
        static_cast<std::uint8_t>(data[at]),
        static_cast<std::uint8_t>((blink ? 0x80 : 0) | (background << 4) | (bright ? 8 : 0) | foreground)};
    ++cell;
  }
  EXPECT_EQ(cell, std::size_t{kScreenRows * kScreenColumns});
  return grid;
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

TEST(AnsiArt, EachAttributeGivesItsColoursBrightnessAndBlink) {
  struct Case {
    std::uint8_t attribute;
    const char* sgr;
  };
  for (const Case& c :
       {Case{0x07, "\x1b[0;37;40m"}, Case{0x1F, "\x1b[0;1;37;44m"}, Case{0x4E, "\x1b[0;1;33;41m"},
        Case{0x30, "\x1b[0;30;46m"}, Case{0x25, "\x1b[0;35;42m"}, Case{0xE9, "\x1b[0;5;1;34;43m"},
        Case{0x70, "\x1b[0;30;47m"}, Case{0x8C, "\x1b[0;5;1;31;40m"}})
    EXPECT_EQ(AttributeSgr(c.attribute), c.sgr) << int{c.attribute};
}

TEST(AnsiArt, ReadsBackAsTheSameScreen) {
  std::mt19937 random(7);
  ScreenGrid grid{};
  std::uint8_t attribute = 0x1F;
  for (auto& row : grid)
    for (Cell& cell : row) {
      // Runs of one attribute, as real screens have them.
      if (random() % 5 == 0) attribute = static_cast<std::uint8_t>(random());
      cell = {static_cast<std::uint8_t>(0x20 + random() % 0xE0), attribute};
    }
  const std::string art = ScreenAsAnsiArt(grid);
  ASSERT_GT(art.size(), kSauceSize + 1);
  const std::string data = art.substr(0, art.size() - kSauceSize - 1);
  EXPECT_TRUE(data.ends_with("\x1b[0m"));
  EXPECT_EQ(ReadArt(data.substr(0, data.size() - 4)), grid);
}

TEST(AnsiArt, LayoutBytesOnTheScreenCannotBreakTheArt) {
  ScreenGrid grid{};
  const std::uint8_t layout[] = {0x00, 0x09, 0x0A, 0x0D, 0x1A, 0x1B};
  for (std::size_t i = 0; i < std::size(layout); ++i) grid[3][i].character = layout[i];
  grid[3][10].character = 0x18;  // the menus' arrows stay themselves
  grid[3][11].character = 0x19;
  const std::string art = ScreenAsAnsiArt(grid);
  const std::string data = art.substr(0, art.size() - kSauceSize - 1);
  for (const char byte : {'\t', '\n', '\r', '\x1a', '\0'})
    EXPECT_EQ(data.find(byte), std::string::npos) << int{byte};
  const ScreenGrid read = ReadArt(data.substr(0, data.size() - 4));
  for (std::size_t i = 0; i < std::size(layout); ++i) EXPECT_GE(read[3][i].character, 0x08) << i;
  EXPECT_EQ(read[3][10].character, 0x18);
  EXPECT_EQ(read[3][11].character, 0x19);
  EXPECT_EQ(read[4], grid[4]);
}

TEST(AnsiArt, EndsInASauceRecordFor80By25) {
  const std::string art = ScreenAsAnsiArt(ScreenGrid{});
  ASSERT_GT(art.size(), kSauceSize + 1);
  const std::size_t record = art.size() - kSauceSize;
  EXPECT_EQ(art[record - 1], '\x1a');
  EXPECT_EQ(art.substr(record, 7), "SAUCE00");
  EXPECT_EQ(LittleEndian(art, record + 90, 4), record - 1);  // size of the art before its end byte
  EXPECT_EQ(art[record + 94], '\x01');                       // character data
  EXPECT_EQ(art[record + 95], '\x01');                       // ANSi
  EXPECT_EQ(LittleEndian(art, record + 96, 2), 80u);
  EXPECT_EQ(LittleEndian(art, record + 98, 2), 25u);
  EXPECT_EQ(art.substr(record + 106, 7), "IBM VGA");
  EXPECT_EQ(art.find('\x1a'), record - 1);
}

// A batch run asked for art gives the same screen its text dump shows, in colour.
TEST(AnsiArt, ABatchRunWritesItsLastScreenAsArt) {
  namespace fs = std::filesystem;
  const fs::path directory = fs::temp_directory_path() / ("vexonode-art-" + std::to_string(::getpid()));
  fs::create_directories(directory);
  const auto run = [&](const std::string& options, const char* output) {
    const std::string command =
        "cd '" + directory.string() + "' && printf '  ' | '" VEXONODE_BINARY "' " + options + " > " + output;
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << options;
    std::ifstream in(directory / output, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string text = run("", "screen.txt");
  const std::string art = run("--screen-dump=ansi", "screen.ans");
  fs::remove_all(directory);
  ASSERT_GT(art.size(), kSauceSize + 1);
  EXPECT_EQ(art.substr(art.size() - kSauceSize, 7), "SAUCE00");
  const std::string data = art.substr(0, art.size() - kSauceSize - 1);
  ASSERT_TRUE(data.ends_with("\x1b[0m"));
  const ScreenGrid grid = ReadArt(data.substr(0, data.size() - 4));
  EXPECT_EQ(ScreenAsText(grid), text);
  int colored = 0;
  for (const auto& row : grid)
    for (const Cell& cell : row) colored += AttributeBackground(cell.attribute) != 0;
  EXPECT_GT(colored, 0) << "a colour screen has coloured cells";
}

}  // namespace
}  // namespace vexo
