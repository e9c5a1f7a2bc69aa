// Whole runs of the real program, started as a user starts it from a shell: in a
// directory of its own, with its keys from a file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::testing {

// A fresh, empty directory for the test that is running, named after it and
// the process; removed with everything in it at the end.
class RunDirectory {
 public:
  explicit RunDirectory(std::string_view kind);
  ~RunDirectory();
  RunDirectory(const RunDirectory&) = delete;
  RunDirectory& operator=(const RunDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  void Write(std::string_view name, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

// The whole file; "" when there is none.
std::string Slurp(const std::filesystem::path& path);
// The names in a directory, in no order.
std::vector<std::string> EntryNames(const std::filesystem::path& directory);

// The shell command that starts the program, given up after 20 s:
// `redirections` follow its name (keys in, screen and errors out) and `limits`
// is a command that starts it under limits binding only the program (prlimit,
// strace), or "".
std::string ProgramCommand(std::string_view redirections, std::string_view limits = "");

// Runs ProgramCommand in `directory`; returns the exit status, or 128 plus the
// signal that ended the shell (124 is the timeout's).
int RunProgram(const std::filesystem::path& directory, std::string_view redirections,
               std::string_view limits = "");

}  // namespace vexo::testing
