// Feeds one whole questionnaire run (RecordedRun.h) to the renderer and prints,
// for each kind of change, the bytes it sends beside the floor, the fewest bytes
// that draw the same change (DrawingFloor.h), and their ratio; then the CPU time
// the renderer takes. Without the explosions, which are frames the floor would
// not draw. Where terminfo has rep the terminal answers, as xterm and tmux do,
// that it repeats; the question goes with the first screen. ANSI-BBS stands for
// a BBS caller's client whatever TERM says (code page 437), one that repeats
// (SyncTERM); ANSI-BBS-NOREP for one that answers that it does not (fTelnet).
//
//   bench_render [TERM ...]   (default: xterm-256color linux tmux-256color ANSI-BBS ANSI-BBS-NOREP)
//
// Exits 1 when a goal is not met.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DrawingFloor.h"
#include "RecordedRun.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/TerminalCapabilities.h"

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

constexpr std::string_view kAnsiBbs = "ANSI-BBS", kAnsiBbsNoRep = "ANSI-BBS-NOREP";

vexo::TerminalCapabilities CapabilitiesOf(const std::string& term) {
  if (term == kAnsiBbs || term == kAnsiBbsNoRep) return vexo::AnsiBbsCapabilities();
  return vexo::DetectCapabilities(
      vexo::ReadTerminalFacts(-1, {.term = term, .colorTerm = {}, .noColor = {}}));
}

struct Result {
  std::map<std::string, Figure> figures;
  std::vector<std::string> order;
  Figure run;
  long animatedBytes = 0;
  double microsecondsPerFrame = 0;
};

// repeats: what the terminal answers when asked whether it repeats.
Result Measure(const std::vector<Change>& changes, const vexo::TerminalCapabilities& capabilities, bool cp437,
               bool repeats) {
  const auto charset =
      std::make_shared<const vexo::OutputCharset>(cp437 ? vexo::Cp437Charset() : vexo::Utf8Charset());
  vexo::Renderer renderer(capabilities, charset);
  vexo::bench::DrawingFloor floor(renderer, *charset, capabilities.repeatCharacter && repeats);
  const int reported = repeats ? 4 : 2;
  Result result;
  bool first = true;
  for (const Change& change : changes) {
    std::string bytes;
    long floorBytes = 0;
    if (first) {
      // A terminal that shows it repeats, where terminfo has rep.
      bytes = renderer.Begin();
      bytes += renderer.AskWhetherRepeats();
      renderer.CursorReported(vexo::kScreenRows, reported);
      floor.Begin();
      floorBytes = static_cast<long>(bytes.size());
    }
    const vexo::Renderer::Position from = renderer.TerminalPosition();
    for (const auto& frame : change.frames)
      if (!frame.animation) bytes += renderer.Frame(frame.grid, frame.cursor);
    floorBytes += floor.Draw(change.Finished().grid, change.Finished().cursor, from);
    first = false;
    if (!result.figures.contains(change.name)) result.order.push_back(change.name);
    result.figures[change.name].Add(static_cast<long>(bytes.size()), floorBytes);
    result.run.Add(static_cast<long>(bytes.size()), floorBytes);
  }
  // The same run with the explosions, and the time the renderer takes for it.
  vexo::Renderer animated(capabilities, charset);
  int frames = 0;
  const auto start = std::chrono::steady_clock::now();
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    long bytes = static_cast<long>(animated.Begin().size());
    bytes += static_cast<long>(animated.AskWhetherRepeats().size());
    animated.CursorReported(vexo::kScreenRows, reported);
    for (const Change& change : changes)
      for (const auto& frame : change.frames) {
        bytes += static_cast<long>(animated.Frame(frame.grid, frame.cursor).size());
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
  std::vector<std::string> terms;
  for (int at = 1; at < argc; ++at) terms.push_back(argv[at]);
  if (terms.empty())
    terms = {"xterm-256color", "linux", "tmux-256color", std::string(kAnsiBbs), std::string(kAnsiBbsNoRep)};
  const std::vector<Change> changes = vexo::bench::RecordRun(vexo::bench::StraightThrough());
  std::printf(
      "one run straight through, %zu changes, without the explosions; UTF-8 (ANSI-BBS: code page 437)\n",
      changes.size());
  bool met = true;
  for (const std::string& term : terms) {
    const vexo::TerminalCapabilities capabilities = CapabilitiesOf(term);
    const bool ansiBbs = term == kAnsiBbs || term == kAnsiBbsNoRep;
    const bool repeats = capabilities.repeatCharacter && term != kAnsiBbsNoRep;
    const Result result = Measure(changes, capabilities, ansiBbs, repeats);
    std::printf("\n%s%s (%s)\n", ansiBbs ? "" : "TERM=", term.c_str(),
                repeats                        ? "with REP, the terminal having shown that it repeats"
                : capabilities.repeatCharacter ? "asked, the terminal having shown that it does not repeat"
                                               : "no REP");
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
    const bool backspaceMet = backspace.bytes == 3L * backspace.count;
    const bool movesMet = result.figures.at("a menu move").worst <= 1.1;
    const bool changesMet = result.run.worst <= 1.1;
    std::printf(
        "  goal: Backspace 3 bytes %s; a menu move at most 1.1x its floor %s; "
        "each change at most 1.1x its floor %s\n",
        backspaceMet ? "met" : "NOT met", movesMet ? "met" : "NOT met", changesMet ? "met" : "NOT met");
    met = met && backspaceMet && movesMet && changesMet;
  }
  std::printf("\ngoal %s\n", met ? "met" : "NOT met");
  return met ? 0 : 1;
}
