// One whole questionnaire run on the console model, keys typed as a person types
// them, with every frame the program asked to show recorded and grouped by the
// key that brought it: what the benchmarks feed to the renderer and the floor.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/Console.h"
#include "console/Keys.h"
#include "flow/Questionnaire.h"
#include "platform/drawing/BiosDataByte.h"
#include "platform/files/DiskFileSystem.h"

namespace vexo::bench {

struct RecordedFrame {
  ScreenGrid grid;
  CursorState cursor;
  bool animation = false;  // one frame of a window's explosion
};

// What one key brought, up to the program's next wait for a key; the first
// change is the first screen, which no key brought.
struct Change {
  std::string name;
  std::vector<RecordedFrame> frames;
  const RecordedFrame& Finished() const { return frames.back(); }
};

struct Key {
  KeyCode code;
  std::string name;
};

// The keys of one pass straight through, with a menu move, a mistyped letter
// taken back and a choice other than the first.
inline std::vector<Key> StraightThrough() {
  const KeyCode down = KeyCode::Extended(scancode::kDown), up = KeyCode::Extended(scancode::kUp);
  const KeyCode space = KeyCode::Character(' '), enter = KeyCode::Character(character::kEnter);
  std::vector<Key> keys = {{space, "a new window"},
                           {space, "the policy question"},
                           {down, "a menu move"},
                           {up, "a menu move back"},
                           {enter, "the policy menu to the form"}};
  const auto type = [&keys](const std::string& text, const std::string& name) {
    for (const char letter : text)
      keys.push_back({KeyCode::Character(static_cast<std::uint8_t>(letter)), name});
  };
  type("Blue Lagoon BBSx", "a typed letter");
  keys.push_back({KeyCode::Character(character::kBackspace), "Backspace"});
  for (const char* answer : {"", "1-217-555-0142", "Pat Example", "1-217-555-0199", "Springfield", "IL"}) {
    type(answer, "a typed letter");
    keys.push_back({enter, "the next question"});
  }
  keys.push_back({space, "the form to the capability menus"});
  for (const int downs : {2, 1, 0, 0, 0, 0}) {
    for (int move = 0; move < downs; ++move) keys.push_back({down, "a menu move"});
    keys.push_back({enter, "the capability menus"});
  }
  keys.back().name = "the review";
  type("y", "a typed letter");
  keys.push_back({enter, "the closing screen"});
  return keys;
}

class RecordingPorts final : public Display, public Keyboard {
 public:
  explicit RecordingPorts(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {
    changes.push_back({"the first screen", {}});
  }

  void Present(const ScreenGrid& grid, const CursorState& cursor) override {
    changes.back().frames.push_back({grid, cursor, false});
  }
  void PresentAnimationFrame(const ScreenGrid& grid, const CursorState& cursor) override {
    changes.back().frames.push_back({grid, cursor, true});
  }
  void Bell() override {}
  void Sound(const TuneSchedule&) override {}
  std::uint8_t ReadBiosByte(std::uint16_t position) override { return BiosDataByte(position, true); }
  bool IsRedirected() const override { return false; }
  // The last screen is drawn as the terminal is given back.
  void Finish(const ScreenGrid& grid, const CursorState& cursor) override {
    changes.back().frames.push_back({grid, cursor, false});
  }

  KeyPoll Poll() override {
    if (keys_.empty()) return KeyPoll::Ending(KeyPoll::Status::EndOfInput);
    Key key = std::move(keys_.front());
    keys_.pop_front();
    changes.push_back({std::move(key.name), {}});
    return KeyPoll::Of(key.code);
  }
  void AwaitInput() override {}

  std::vector<Change> changes;

 private:
  std::deque<Key> keys_;
};

// Runs the questionnaire in a directory of its own (it writes its letter there)
// and returns each change that showed something.
inline std::vector<Change> RecordRun(std::vector<Key> keys) {
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  const fs::path directory = fs::temp_directory_path() / ("vexonode-bench-" + std::to_string(::getpid()));
  fs::create_directories(directory);
  fs::current_path(directory);
  RecordingPorts ports(std::move(keys));
  {
    DiskFileSystem files;
    Console console(ports, ports, files);
    try {
      RunQuestionnaire(console);
    } catch (const ProgramEnd&) {
    }
  }
  fs::current_path(previous);
  fs::remove_all(directory);
  std::vector<Change> changes;
  for (Change& change : ports.changes)
    if (!change.frames.empty()) changes.push_back(std::move(change));
  return changes;
}

}  // namespace vexo::bench
