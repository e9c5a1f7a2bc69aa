#include "platform/AnswersText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/charsets/CodePage437.h"
#include "platform/charsets/TextLines.h"

namespace vexo {
namespace {

// Far more than any application's answers: a file this long is not one.
constexpr std::size_t kLongestFile = 1 << 20;

}  // namespace

AnswersText ReadAnswersText(const std::string& path) {
  AnswersText text;
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    text.error = path + ": " + std::strerror(errno);
    return text;
  }
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    text.error = path + ": " + std::strerror(EISDIR);
    if (!standardInput) close(fd);
    return text;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      text.error = path + ": " + std::strerror(errno);
      break;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kLongestFile) {
      text.error = path + ": too long for an answers file";
      break;
    }
  }
  if (!standardInput) close(fd);
  if (!text.error.empty()) return text;
  std::size_t number = 0;
  for (TextLine& line : DecodeTextLines(bytes)) {
    ++number;
    if (!line.text) text.problems.push_back({number, std::move(line.problem)});
    text.lines.push_back(std::move(line.text));
  }
  return text;
}

bool WriteAnswersText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += Cp437ToUtf8(line) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

}  // namespace vexo
