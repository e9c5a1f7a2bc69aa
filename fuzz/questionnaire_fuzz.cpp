// Random keys through the whole questionnaire on the fake display and keyboard,
// or random lines through its plain face, and the real files, in a directory
// of its own: every run ends through one of the program's ends, and leaves
// either no letter or the whole one, and nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "console/Console.h"
#include "flow/FullScreenFace.h"
#include "flow/PlainFace.h"
#include "flow/Questionnaire.h"
#include "output/ApplicationLetter.h"
#include "platform/files/DiskFileSystem.h"
#include "support/FakePorts.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::size_t LineEnds(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
  return count;
}

// The letter goes to the current directory: each run has one of its own, and
// the fuzzer's files stay where it was started.
class RunDirectory {
 public:
  RunDirectory()
      : previous_(fs::current_path()),
        directory_(fs::temp_directory_path() / ("vexonode-fuzz-" + std::to_string(::getpid()))) {
    fs::create_directories(directory_);
    fs::current_path(directory_);
  }
  ~RunDirectory() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

 private:
  fs::path previous_;
  fs::path directory_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the display, whether the keys come from a person,
  // whether the node is an Internet one and which face it is asked in.
  if (size < 1) return 0;
  const RunDirectory inside;
  vexo::testing::ScriptedKeyboard keyboard;
  vexo::testing::RecordingDisplay display;
  display.color = (data[0] & 1) == 0;
  keyboard.redirected = (data[0] & 2) == 0;
  display.redirected = keyboard.redirected;
  const bool internetNode = (data[0] & 4) != 0;
  const bool plain = (data[0] & 8) != 0;
  const std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);
  vexo::testing::ScriptedLines lines;
  if (plain)
    lines.Type(typed);
  else
    keyboard.Type(typed);
  bool ended = false;
  {
    vexo::DiskFileSystem files;
    vexo::Console console(display, keyboard, files);
    vexo::FullScreenFace fullScreen(console);
    vexo::PlainFace plainFace(console, lines);
    vexo::Face& face = plain ? static_cast<vexo::Face&>(plainFace) : fullScreen;
    try {
      vexo::RunQuestionnaireOn(console, face, {.internetNode = internetNode});
    } catch (const vexo::ProgramEnd& end) {
      ended = end.signal == 0;
    }
    Require(console.Finish());
  }
  Require(ended);
  std::size_t names = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(".")) ++names;
  if (fs::exists(vexo::kLetterFileName)) {
    std::ifstream in(vexo::kLetterFileName, std::ios::binary);
    const std::string letter{std::istreambuf_iterator<char>(in), {}};
    // An Internet node's letter names its host and services in two lines more.
    Require(LineEnds(letter) == (internetNode ? 24u : 22u) && letter.size() >= 2 && letter.ends_with("\r\n"));
    Require(names == 1);
  } else {
    Require(names == 0);
  }
  return 0;
}
