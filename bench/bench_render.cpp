// Feeds one whole questionnaire run (RecordedRun.h) to the renderer and prints,
// for each kind of change, the bytes it sends beside the floor, the fewest bytes
// that draw the same change (DrawingFloor.h), and their ratio; on a terminal of
// 80x25 and of 80x24, as the session draws there (the 24 rows FitToRows shows).
// Then the CPU time the renderer takes. Without the explosions, which are frames
// the floor would not draw. Where terminfo has rep the terminal answers, as
// xterm and tmux do, that it repeats; the question goes with the first screen.
// cp437 stands for a terminal with a PC font (TERM=xterm, the code page's own
// bytes); ANSI-BBS for a door's caller whatever TERM says (code page 437), one
// that repeats (SyncTERM), whose screen may be larger than the size the door
// uses; ANSI-BBS-NOREP for one that answers that it does not (fTelnet).
//
// Every change the renderer sends and every floor is fed to a virtual terminal
// of that size and kind (tests/support/VirtualTerminal), which must show the
// finished screen: a floor that does not draw it is no floor.
//
//   bench_render [TERM ...]   (default: xterm-256color xterm linux tmux-256color cp437 ANSI-BBS
//                              ANSI-BBS-NOREP ANSI-BBS-UNTOLD)
//
// VEXONODE_FLOOR_BYTES=DIR writes each change's bytes and floor there
// (TERM-ROWS-NUMBER.renderer and .floor, from the terminal as the change found
// it: .before), for another terminal to check. Exits 1 when a goal is not met.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DrawingFloor.h"
#include "RecordedRun.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/TerminalCapabilities.h"
#include "platform/drawing/TerminalRows.h"
#include "support/ExpectedScreen.h"
#include "support/VirtualTerminal.h"

namespace {

using vexo::bench::Change;

struct Figure {
  int count = 0;
  long bytes = 0, floor = 0;
  double worst = 0;  // the highest ratio of one change
  void Add(long changeBytes, long changeFloor) {
    ++count;
    bytes += changeBytes;
    floor += changeFloor;
    if (changeFloor > 0)
      worst = std::max(worst, static_cast<double>(changeBytes) / static_cast<double>(changeFloor));
  }
  double Ratio() const { return floor > 0 ? static_cast<double>(bytes) / static_cast<double>(floor) : 0; }
};

// A kind of terminal the program draws on.
struct Terminal {
  std::string name;
  std::string term;
  bool door = false;    // a door's caller: ANSI-BBS
  bool cp437 = false;   // the code page's own bytes
  bool repeats = true;  // answers that it repeats, where terminfo has rep
  bool told = true;     // its size is its own word: no rows or columns beyond the view
};

const std::vector<Terminal> kTerminals = {
    {"xterm-256color", "xterm-256color"},
    {"xterm", "xterm"},
    {"linux", "linux"},
    {"tmux-256color", "tmux-256color"},
    {"cp437", "xterm", false, true},
    {"ANSI-BBS", "", true, true},
    {"ANSI-BBS-NOREP", "", true, true, false},
    {"ANSI-BBS-UNTOLD", "", true, true, true, false},
};

vexo::TerminalCapabilities CapabilitiesOf(const Terminal& terminal) {
  if (terminal.door) return vexo::AnsiBbsCapabilities();
  return vexo::DetectCapabilities(
      vexo::ReadTerminalFacts(-1, {.term = terminal.term, .colorTerm = {}, .noColor = {}}));
}

struct Result {
  std::map<std::string, Figure> figures;
  std::vector<std::string> order;
  Figure run;
  long animatedBytes = 0;
  double microsecondsPerFrame = 0;
  std::string wrong;  // the first screen a terminal did not show right
};

// What the terminal shows against the screen; empty when it is right.
std::string Difference(const vexo::testing::VirtualTerminal& screen, const vexo::ScreenGrid& grid,
                       const Terminal& terminal, const vexo::TerminalCapabilities& capabilities) {
  if (terminal.door) return vexo::testing::AnsiBbsScreenDifference(screen, grid, capabilities.colors);
  static const auto utf8 =
      vexo::testing::GlyphsShown(vexo::Utf8Charset(), vexo::testing::TerminalCharset::Utf8);
  static const auto cp437 =
      vexo::testing::GlyphsShown(vexo::Cp437Charset(), vexo::testing::TerminalCharset::Cp437);
  return vexo::testing::ScreenDifference(screen, grid, capabilities.colors, terminal.cp437 ? cp437 : utf8);
}

void Save(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Result Measure(const std::vector<Change>& changes, const Terminal& terminal, int rows) {
  const vexo::TerminalCapabilities capabilities = CapabilitiesOf(terminal);
  const bool cp437 = terminal.door || terminal.cp437;
  const auto charset =
      std::make_shared<const vexo::OutputCharset>(cp437 ? vexo::Cp437Charset() : vexo::Utf8Charset());
  // A terminal that tells its size is all view; a caller nobody told the size
  // of may be larger than the size the door uses.
  const vexo::EdgeErase edges = vexo::EdgeEraseAt({vexo::kScreenColumns, rows, terminal.told});
  const bool repeats = capabilities.repeatCharacter && terminal.repeats;
  vexo::Renderer renderer(capabilities, charset);
  renderer.SetTerminalRows(rows);
  renderer.SetEdgeErase(edges);
  vexo::bench::DrawingFloor floor(renderer, *charset, repeats, rows, edges);
  const int reported = repeats ? 4 : 2;
  vexo::testing::VirtualTerminal screen(
      rows, vexo::kScreenColumns,
      cp437 ? vexo::testing::TerminalCharset::Cp437 : vexo::testing::TerminalCharset::Utf8,
      terminal.door ? vexo::testing::Emulation::AnsiBbs : vexo::testing::Emulation::Xterm);
  const char* keep = std::getenv("VEXONODE_FLOOR_BYTES");
  const std::string prefix = terminal.name + "-" + std::to_string(rows) + "-";
  std::string before;  // what the terminal was sent before this change
  Result result;
  bool first = true;
  int number = 0;
  for (const Change& change : changes) {
    std::string bytes;
    // What the first screen takes the terminal over with, the floor's too.
    long taking = 0;
    if (first) {
      // A terminal that shows it repeats, where terminfo has rep.
      std::string begin = renderer.Begin();
      begin += renderer.AskWhetherRepeats();
      renderer.CursorReported(rows, reported);
      floor.Begin();
      taking = static_cast<long>(begin.size());
      screen.Feed(begin);
      before += begin;
    }
    const vexo::Renderer::Position from = renderer.TerminalPosition();
    const vexo::testing::VirtualTerminal found = screen;
    for (const auto& frame : change.frames) {
      if (frame.animation) continue;
      const vexo::ShownScreen shown = vexo::FitToRows(frame.grid, frame.cursor, rows);
      bytes += renderer.Frame(shown.grid, shown.cursor);
    }
    const vexo::ShownScreen finished =
        vexo::FitToRows(change.Finished().grid, change.Finished().cursor, rows);
    const long floorBytes = taking + floor.Draw(finished.grid, finished.cursor, from);
    // Both must show the screen.
    screen.Feed(bytes);
    vexo::testing::VirtualTerminal floorScreen = found;
    floorScreen.Feed(floor.bytes());
    std::string wrong = Difference(screen, finished.grid, terminal, capabilities);
    if (wrong.empty()) wrong = Difference(floorScreen, finished.grid, terminal, capabilities);
    if (!wrong.empty() && result.wrong.empty()) result.wrong = change.name + ": " + wrong;
    if (keep != nullptr) {
      const std::filesystem::path directory = keep;
      const std::string name = prefix + std::to_string(number);
      Save(directory / (name + ".before"), before);
      Save(directory / (name + ".renderer"), bytes);
      Save(directory / (name + ".floor"), floor.bytes());
    }
    before += bytes;
    ++number;
    first = false;
    const long sent = taking + static_cast<long>(bytes.size());
    if (!result.figures.contains(change.name)) result.order.push_back(change.name);
    result.figures[change.name].Add(sent, floorBytes);
    result.run.Add(sent, floorBytes);
  }
  // The same run with the explosions, and the time the renderer takes for it.
  vexo::Renderer animated(capabilities, charset);
  animated.SetTerminalRows(rows);
  animated.SetEdgeErase(edges);
  int frames = 0;
  const auto start = std::chrono::steady_clock::now();
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    long bytes = static_cast<long>(animated.Begin().size());
    bytes += static_cast<long>(animated.AskWhetherRepeats().size());
    animated.CursorReported(rows, reported);
    for (const Change& change : changes)
      for (const auto& frame : change.frames) {
        const vexo::ShownScreen shown = vexo::FitToRows(frame.grid, frame.cursor, rows);
        bytes += static_cast<long>(animated.Frame(shown.grid, shown.cursor).size());
        ++frames;
      }
    result.animatedBytes = bytes;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.microsecondsPerFrame = seconds * 1e6 / frames;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Terminal> terminals;
  for (int at = 1; at < argc; ++at) {
    bool known = false;
    for (const Terminal& terminal : kTerminals)
      if (terminal.name == argv[at]) {
        terminals.push_back(terminal);
        known = true;
      }
    if (!known) terminals.push_back({argv[at], argv[at]});
  }
  if (terminals.empty()) terminals = kTerminals;
  const std::vector<Change> changes = vexo::bench::RecordRun(vexo::bench::StraightThrough());
  std::printf(
      "one run straight through, %zu changes, without the explosions; UTF-8 (cp437, ANSI-BBS: code page "
      "437); every change and every floor checked on a virtual terminal\n",
      changes.size());
  bool met = true;
  std::vector<std::string> summary;
  for (const Terminal& terminal : terminals) {
    for (const int rows : {vexo::kScreenRows, vexo::kScreenRows - 1}) {
      const vexo::TerminalCapabilities capabilities = CapabilitiesOf(terminal);
      const bool repeats = capabilities.repeatCharacter && terminal.repeats;
      const Result result = Measure(changes, terminal, rows);
      std::printf("\n%s%s at 80x%d (%s%s)\n", terminal.door ? "" : "TERM=", terminal.name.c_str(), rows,
                  repeats                        ? "with REP, the terminal having shown that it repeats"
                  : capabilities.repeatCharacter ? "asked, the terminal having shown that it does not repeat"
                                                 : "no REP",
                  terminal.told ? "" : "; its screen may be larger: erased to the edges in its own colours");
      std::printf("  %-34s %6s %6s %6s %6s\n", "change", "bytes", "floor", "ratio", "worst");
      for (const std::string& name : result.order) {
        const Figure& figure = result.figures.at(name);
        std::string label = name;
        if (figure.count > 1) label += " (" + std::to_string(figure.count) + "x)";
        std::printf("  %-34s %6ld %6ld %6.2f %6.2f\n", label.c_str(), figure.bytes, figure.floor,
                    figure.Ratio(), figure.worst);
      }
      std::printf("  %-34s %6ld %6ld %6.2f %6.2f\n", "the whole run", result.run.bytes, result.run.floor,
                  result.run.Ratio(), result.run.worst);
      std::printf("  with the explosions: %ld bytes; renderer %.1f us a frame\n", result.animatedBytes,
                  result.microsecondsPerFrame);
      const Figure& backspace = result.figures.at("Backspace");
      const bool shown = result.wrong.empty();
      const bool backspaceMet = backspace.bytes == 3L * backspace.count;
      const bool movesMet = result.figures.at("a menu move").worst <= 1.1;
      const bool changesMet = result.run.worst <= 1.1;
      if (!shown) std::printf("  NOT shown right: %s\n", result.wrong.c_str());
      std::printf(
          "  goal: every screen shown %s; Backspace 3 bytes %s; a menu move at most 1.1x its floor %s; "
          "each change at most 1.1x its floor (worst %.2f) %s\n",
          shown ? "met" : "NOT met", backspaceMet ? "met" : "NOT met", movesMet ? "met" : "NOT met",
          result.run.worst, changesMet ? "met" : "NOT met");
      const bool all = shown && backspaceMet && movesMet && changesMet;
      const Figure& firstScreen = result.figures.at("the first screen");
      char line[160];
      std::snprintf(line, sizeof line,
                    "  %-16s 80x%d  first screen %5ld / %5ld = %4.2f  worst change %4.2f  %s",
                    terminal.name.c_str(), rows, firstScreen.bytes, firstScreen.floor, firstScreen.Ratio(),
                    result.run.worst, all ? "met" : "NOT met");
      summary.emplace_back(line);
      met = met && all;
    }
  }
  std::printf("\neach change within 1.1x its floor (goal 1.10):\n");
  for (const std::string& line : summary) std::printf("%s\n", line.c_str());
  std::printf("\ngoal %s\n", met ? "met" : "NOT met");
  return met ? 0 : 1;
}
