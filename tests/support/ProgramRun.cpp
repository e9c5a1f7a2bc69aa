#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vexo::testing {

namespace fs = std::filesystem;

RunDirectory::RunDirectory(std::string_view kind) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "vexonode-" + std::string(kind) + "-" + test->name() + "-" + std::to_string(::getpid());
  // Parameterised tests are named "Case/0".
  for (char& character : name)
    if (character == '/') character = '-';
  path_ = fs::temp_directory_path() / name;
  fs::remove_all(path_);
  fs::create_directories(path_);
}

RunDirectory::~RunDirectory() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void RunDirectory::Write(std::string_view name, std::string_view text) const {
  std::ofstream(path_ / name, std::ios::binary) << text;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> EntryNames(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename());
  return names;
}

std::string ProgramCommand(std::string_view redirections, std::string_view limits) {
  std::string command(limits);
  if (!command.empty()) command += ' ';
  return command + "timeout 20 '" VEXONODE_BINARY "' " + std::string(redirections);
}

int RunProgram(const fs::path& directory, std::string_view redirections, std::string_view limits) {
  const std::string command = "cd '" + directory.string() + "' && " + ProgramCommand(redirections, limits);
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace vexo::testing
