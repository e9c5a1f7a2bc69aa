// A test-only program for the tmux suites. It runs the console on the real
// platform, as main does, and writes the console's model where the suite can
// compare it with what tmux shows:
//
//   terminal_probe grid PAGE MODEL     draws a known page (glyphs, attributes,
//                                      underline, halfblock), waits for a key
//   terminal_probe run MODEL           the questionnaire, the model after each frame
//   terminal_probe keys OUT MODEL [app]  writes each key it gets to OUT:
//                                      "x:NAME" for a key without a character
//                                      (the name of its scan code), "c:N" for a
//                                      character; "end" once Ctrl+C ends it
//   terminal_probe animate FRAMES OUT  shows that many animation frames, writes the
//                                      seconds they took to OUT, waits for a key
//   terminal_probe sound OUT [HOW [TUNE]]  a beep and a tune (the menu's unless
//                                      told), sounded as --sound=HOW does (auto
//                                      unless told); the tune's seconds to OUT;
//                                      waits for a key
//   terminal_probe bios OUT            the BIOS byte at 0000:0463 in hex to OUT
//   terminal_probe fatal               a fatal report after a key
//   terminal_probe crash               aborts after a key
//   terminal_probe compare CAPTURE MODEL MODE CURSOR_X CURSOR_Y CURSOR_FLAG [ROWS]
//                                      checks a capture-pane -e -N against a model
//                                      (a flag of -1 leaves the cursor out) on a
//                                      terminal of ROWS rows (25 unless told)
//   terminal_probe cell CAPTURE ROW COLUMN   describes one cell of a capture
//   terminal_probe ansi MODEL          prints a model's screen as ANSI art
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "console/Console.h"
#include "console/Keys.h"
#include "flow/Questionnaire.h"
#include "platform/Platform.h"
#include "platform/batch/AnsiArt.h"
#include "support/ExpectedScreen.h"
#include "support/VirtualTerminal.h"

namespace {

using vexo::Console;
using vexo::CursorShape;
using vexo::CursorState;
using vexo::ScreenGrid;

const char* ShapeName(CursorShape shape) {
  switch (shape) {
    case CursorShape::Hidden: return "hidden";
    case CursorShape::Underline: return "underline";
    case CursorShape::HalfBlock: return "halfblock";
  }
  return "?";
}

// The model file: "frame N", "cursor ROW COLUMN SHAPE", then 25 rows of 80 cells
// as four hex digits (character, attribute). Written whole, then renamed, so a
// reader never sees half a model. After the end the cursor is "shown": the
// terminal has it back, in its own shape.
void WriteModel(const std::string& path, int frame, const ScreenGrid& grid, const CursorState& cursor,
                bool ended = false) {
  std::ostringstream text;
  text << "frame " << frame << "\ncursor " << cursor.row << ' ' << cursor.column << ' '
       << (ended ? "shown" : ShapeName(cursor.shape)) << '\n';
  char hex[5];
  for (const auto& line : grid) {
    for (const vexo::Cell& cell : line) {
      std::snprintf(hex, sizeof hex, "%02X%02X", cell.character, cell.attribute);
      text << hex;
    }
    text << '\n';
  }
  const std::string temporary = path + ".part";
  std::ofstream(temporary) << text.str();
  std::rename(temporary.c_str(), path.c_str());
}

bool ReadModel(const std::string& path, ScreenGrid& grid, CursorState& cursor) {
  std::ifstream in(path);
  std::string word, shape;
  int frame = 0;
  if (!(in >> word >> frame >> word >> cursor.row >> cursor.column >> shape)) return false;
  // Only whether the cursor is shown can be seen in tmux, not its shape.
  cursor.shape = shape == "hidden" ? CursorShape::Hidden : CursorShape::Underline;
  for (auto& line : grid) {
    std::string row;
    if (!(in >> row) || row.size() != 4 * line.size()) return false;
    for (std::size_t column = 0; column < line.size(); ++column) {
      line[column].character = static_cast<std::uint8_t>(std::stoi(row.substr(4 * column, 2), nullptr, 16));
      line[column].attribute =
          static_cast<std::uint8_t>(std::stoi(row.substr(4 * column + 2, 2), nullptr, 16));
    }
  }
  return true;
}

// Passes everything on to the real display and writes the model after each frame.
class ModelWritingDisplay final : public vexo::Display {
 public:
  ModelWritingDisplay(vexo::Display& display, std::string path) : display_(display), path_(std::move(path)) {}
  void Present(const ScreenGrid& grid, const CursorState& cursor) override {
    display_.Present(grid, cursor);
    WriteModel(path_, ++frames_, grid, cursor);
  }
  void PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) override {
    display_.PresentAnimationFrame(grid, cursor);
    WriteModel(path_, ++frames_, grid, cursor);
  }
  void Bell() override { display_.Bell(); }
  void Sound(const vexo::TuneSchedule& schedule) override { display_.Sound(schedule); }
  std::uint8_t ReadBiosByte(std::uint16_t position) override { return display_.ReadBiosByte(position); }
  bool IsRedirected() const override { return display_.IsRedirected(); }
  void Finish(const ScreenGrid& grid, const CursorState& cursor) override {
    display_.Finish(grid, cursor);
    WriteModel(path_, ++frames_, grid, cursor, /*ended=*/true);
  }

 private:
  vexo::Display& display_;
  std::string path_;
  int frames_ = 0;
};

// As main: the platform, the console, the run, the end, then the signal re-raised.
int RunOnPlatform(const std::string& modelPath, const std::function<void(Console&)>& body,
                  const vexo::PlatformOptions& options = {}) {
  int signal = 0;
  bool failed = false;
  {
    vexo::Platform platform = vexo::OpenPlatform(options);
    vexo::Display* display = platform.display.get();
    std::unique_ptr<ModelWritingDisplay> writing;
    if (!modelPath.empty()) {
      writing = std::make_unique<ModelWritingDisplay>(*display, modelPath);
      display = writing.get();
    }
    Console console(*display, *platform.keyboard, *platform.files);
    try {
      body(console);
    } catch (const vexo::ProgramEnd& end) {
      signal = end.signal;
      failed = end.failed;
    }
    console.Finish();
  }
  if (signal != 0) vexo::DieOfSignal(signal);
  return failed ? 1 : 0;
}

void WriteAt(Console& console, int row, int column, int foreground, int background, std::string_view text) {
  console.SetColors(foreground, background);
  console.PlaceCursor(row, column);
  console.WriteCharacters(text);
}

// Every byte 0-255, 16 to a row, in a few colours; the corner cell of row 25
// column 80 too, which a careless renderer scrolls.
void DrawGlyphs(Console& console) {
  console.SetColors(7, 1);
  console.ClearScreen();
  for (int byte = 0; byte < 256; ++byte) {
    const int row = 1 + byte / 16, column = 1 + (byte % 16) * 4;
    WriteAt(console, row, column, byte % 7 == 0 ? 14 : 15, byte % 5 == 0 ? 4 : 1,
            std::string(1, static_cast<char>(byte)));
  }
  WriteAt(console, 18, 1, 10, 0,
          "\x18\x19 arrows, \x01\x02 faces, \xC9\xCD\xBB\xBA\xC8\xBC frames, \xDB\xB0\xB1\xB2 blocks");
  WriteAt(console, 25, 70, 0, 7, "bottom edge");
}

// All 256 attributes: the attribute in hex and a full block, in that attribute.
void DrawAttributes(Console& console) {
  console.SetColors(7, 0);
  console.ClearScreen();
  for (int attribute = 0; attribute < 256; ++attribute) {
    const int foreground = (attribute & 15) + ((attribute & 0x80) != 0 ? 16 : 0);
    const int background = (attribute >> 4) & 7;
    char text[8];
    std::snprintf(text, sizeof text, "%02X\xDB", attribute);
    WriteAt(console, 1 + attribute / 16, 1 + (attribute % 16) * 5, foreground, background, text);
  }
}

int Grid(const std::string& page, const std::string& model) {
  return RunOnPlatform(model, [&](Console& console) {
    if (page == "glyphs" || page == "underline" || page == "halfblock") DrawGlyphs(console);
    if (page == "attributes") DrawAttributes(console);
    if (page == "underline" || page == "halfblock") {
      console.SetCursorShape(page == "underline" ? CursorShape::Underline : CursorShape::HalfBlock);
      console.PlaceCursor(20, 33);
    } else {
      console.PlaceCursor(25, 1);
    }
    console.WaitForKey();
    console.SetCursorShape(CursorShape::Hidden);
    console.PlaceCursor(25, 1);
  });
}

// "x:" and the name of its scan code in the key table (or its number), or "c:"
// and the character's number.
std::string DescribeKey(vexo::KeyCode key) {
  if (!key.IsExtended()) return "c:" + std::to_string(key.character());
  const std::string name = vexo::ScanCodeName(key.scanCode());
  return "x:" + (name.empty() ? std::to_string(key.scanCode()) : name);
}

int Keys(const std::string& outPath, const std::string& model, bool applicationMode) {
  return RunOnPlatform(model, [&](Console& console) {
    std::ofstream out(outPath);
    console.SetColors(15, 1);
    console.ClearScreen();
    WriteAt(console, 1, 30, 14, 4, " Key echo ");
    WriteAt(console, 25, 1, 7, 1, "Ctrl+C ends");
    // The keys of cursor and keypad as a terminfo program would have them.
    if (applicationMode) [[maybe_unused]]
      const ssize_t written = write(STDOUT_FILENO, "\x1b[?1h\x1b=", 7);
    try {
      for (;;) {
        const std::optional<vexo::KeyCode> key = console.PollKey();
        if (!key) {
          console.AwaitInput();
          continue;
        }
        out << DescribeKey(*key) << std::endl;
        if (*key == vexo::KeyCode::Character(vexo::character::kBreak)) break;
      }
    } catch (const vexo::ProgramEnd&) {
      // The interrupt key (or a signal) ends it from inside the poll.
      out << "end" << std::endl;
      throw;
    }
    out << "end" << std::endl;
    if (applicationMode) [[maybe_unused]]
      const ssize_t written = write(STDOUT_FILENO, "\x1b[?1l\x1b>", 7);
  });
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Animate(int frames, const std::string& outPath) {
  return RunOnPlatform("", [&](Console& console) {
    console.SetColors(7, 0);
    console.ClearScreen();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
      WriteAt(console, 12, 1 + frame % 80, 14, frame % 8, "\xDB");
      console.ShowAnimationFrame();
    }
    std::ofstream(outPath) << SecondsSince(start) << '\n';
    console.WaitForKey();
  });
}

int Sound(const std::string& outPath, const std::string& how, const std::string& tune) {
  using vexo::SoundChoice;
  const std::map<std::string, SoundChoice> choices = {{"auto", SoundChoice::Auto},
                                                      {"speaker", SoundChoice::Speaker},
                                                      {"bell", SoundChoice::Bell},
                                                      {"off", SoundChoice::Off}};
  vexo::PlatformOptions options;
  options.sound = choices.at(how.empty() ? "auto" : how);
  return RunOnPlatform(
      "",
      [&](Console& console) {
        console.ClearScreen();
        WriteAt(console, 1, 1, 15, 2, "Beep and tune");
        console.Beep();
        const auto start = std::chrono::steady_clock::now();
        console.PlayTune(tune.empty() ? "L40 O4 ABAB" : tune);
        std::ofstream(outPath) << SecondsSince(start) << '\n';
        console.WaitForKey();
      },
      options);
}

int Bios(const std::string& outPath) {
  return RunOnPlatform("", [&](Console& console) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", console.ReadBiosByte(0x463));
    std::ofstream(outPath) << hex << '\n';
  });
}

int Fatal() {
  return RunOnPlatform("", [](Console& console) {
    console.ClearScreen();
    WriteAt(console, 1, 1, 15, 4, "Before the report");
    console.PlaceCursor(10, 1);
    console.WaitForKey();
    console.Fail(vexo::Failure::PathFileAccessError, {vexo::Operation::CreateTextFile, 21});
  });
}

int Crash() {
  return RunOnPlatform("", [](Console& console) {
    console.ClearScreen();
    WriteAt(console, 1, 1, 15, 4, "Before the crash");
    console.WaitForKey();
    std::abort();
  });
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// capture-pane ends lines with LF and carries the colours from one line to the next.
// The terminal is made large enough for a window larger than the screen.
vexo::testing::VirtualTerminal Replay(const std::string& capture) {
  vexo::testing::VirtualTerminal terminal(100, 400);
  std::string bytes;
  for (const char byte : capture) bytes += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
  terminal.Feed(bytes);
  return terminal;
}

// A cursor flag of -1: the cursor is not looked at. A terminal of fewer rows than
// the screen shows its first rows; the rows below must be blank in the model, and
// a cursor there shows on the last row.
int Compare(const std::string& capture, const std::string& model, const std::string& modeName, int cursorX,
            int cursorY, int cursorFlag, int rows) {
  ScreenGrid grid;
  CursorState cursor;
  if (!ReadModel(model, grid, cursor)) {
    std::cout << "no model in " << model << '\n';
    return 2;
  }
  const vexo::ColorMode mode = modeName == "truecolor" ? vexo::ColorMode::TrueColor
                               : modeName == "256"     ? vexo::ColorMode::Palette256
                               : modeName == "16"      ? vexo::ColorMode::Sixteen
                                                       : vexo::ColorMode::Monochrome;
  vexo::testing::VirtualTerminal terminal = Replay(ReadFile(capture));
  // What the capture left out past a row's last cell was cleared by an erase.
  std::set<std::pair<int, int>> unreported;
  const std::set<std::pair<int, int>> reported = terminal.TakeWrittenCells();
  for (int row = 1; row <= vexo::kScreenRows; ++row)
    for (int column = 1; column <= vexo::kScreenColumns; ++column)
      if (!reported.contains({row, column})) unreported.insert({row, column});
  const std::string difference = vexo::testing::ScreenDifference(terminal, grid, mode, unreported);
  if (!difference.empty()) {
    std::cout << difference << '\n';
    return 1;
  }
  const bool visible = cursor.shape != CursorShape::Hidden;
  if (cursorFlag < 0) return 0;
  if (cursorFlag != (visible ? 1 : 0)) {
    std::cout << "cursor " << (visible ? "hidden" : "shown") << ", expected " << ShapeName(cursor.shape)
              << '\n';
    return 1;
  }
  const int row = std::min(cursor.row, rows);
  if (visible && (cursorX != cursor.column - 1 || cursorY != row - 1)) {
    std::cout << "cursor at row " << cursorY + 1 << " column " << cursorX + 1 << ", expected row " << row
              << " column " << cursor.column << '\n';
    return 1;
  }
  return 0;
}

int DescribeCaptureCell(const std::string& capture, int row, int column) {
  std::cout << vexo::testing::DescribeCell(Replay(ReadFile(capture)).At(row, column)) << '\n';
  return 0;
}

// The screen a run left in its model, as the pictures are drawn from it.
int PrintAnsiArt(const std::string& model) {
  ScreenGrid grid;
  CursorState cursor;
  if (!ReadModel(model, grid, cursor)) {
    std::cerr << "no model in " << model << '\n';
    return 1;
  }
  std::cout << vexo::ScreenAsAnsiArt(grid) << std::flush;
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto arg = [&args](std::size_t index) { return index < args.size() ? args[index] : std::string(); };
  const std::string command = arg(0);
  if (command == "grid" && args.size() == 3) return Grid(arg(1), arg(2));
  if (command == "run" && args.size() == 2) return RunOnPlatform(arg(1), vexo::RunQuestionnaire);
  if (command == "keys" && args.size() >= 3) return Keys(arg(1), arg(2), arg(3) == "app");
  if (command == "animate" && args.size() == 3) return Animate(std::stoi(arg(1)), arg(2));
  if (command == "sound" && args.size() >= 2) return Sound(arg(1), arg(2), arg(3));
  if (command == "bios" && args.size() == 2) return Bios(arg(1));
  if (command == "fatal") return Fatal();
  if (command == "crash") return Crash();
  if (command == "compare" && (args.size() == 7 || args.size() == 8))
    return Compare(arg(1), arg(2), arg(3), std::stoi(arg(4)), std::stoi(arg(5)), std::stoi(arg(6)),
                   args.size() == 8 ? std::stoi(arg(7)) : vexo::kScreenRows);
  if (command == "cell" && args.size() == 4)
    return DescribeCaptureCell(arg(1), std::stoi(arg(2)), std::stoi(arg(3)));
  if (command == "ansi" && args.size() == 2) return PrintAnsiArt(arg(1));
  std::cerr << "usage: see the top of terminal_probe.cpp\n";
  return 64;
}
