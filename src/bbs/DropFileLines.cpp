/*
 * Splits a drop file's bytes into lines and reads single fields as numbers, text or a port.
 * DropFileLines copies the lines out; the other functions each take one field and keep no state
 * between calls. Number fields go through WholeNumber, which wants a number and nothing else, so
 * LeadingNumber and ParseComPort first cut off the digits they want.
 */
#include "bbs/DropFileLines.h"

#include <charconv>
#include <climits>

#include "text/AsciiCase.h"

namespace vexo {
namespace {

constexpr char kDosEndOfFile = 0x1A;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<std::string> DropFileLines(std::string_view contents) {
  std::vector<std::string> lines;
  while (!contents.empty()) {
    const std::size_t end = contents.find('\n');
    std::string_view line = contents.substr(0, end);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    contents.remove_prefix(end + 1);
  }
  // Trailing lines that are blank or hold the end-of-file mark alone go; blank lines in between
  // stay, so the lines after them keep their positions.
  while (!lines.empty()) {
    const std::string_view last = Trimmed(lines.back());
    if (!last.empty() && last != std::string_view(&kDosEndOfFile, 1)) break;
    lines.pop_back();
  }
  return lines;
}

std::optional<long> WholeNumber(std::string_view field) {
  field = Trimmed(field);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  long value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  if (field.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

long LeadingNumber(std::string_view field) {
  field = Trimmed(field);
  std::size_t digits = 0;
  while (digits < field.size() && IsDigit(field[digits])) ++digits;
  // No digits at the start, or more than a long holds, both give 0.
  return WholeNumber(field.substr(0, digits)).value_or(0);
}

std::string TextField(std::string_view field) {
  std::string text;
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) text += c;
  }
  // Trimmed last, so blanks that stood inside a dropped control byte go too.
  return std::string(Trimmed(text));
}

std::optional<ComPort> ParseComPort(std::string_view field) {
  field = Trimmed(field);
  if (field.size() >= 3 && EqualsIgnoringCase(field.substr(0, 3), "com")) field.remove_prefix(3);
  std::size_t digits = 0;
  while (digits < field.size() && IsDigit(field[digits])) ++digits;
  const std::optional<long> port = WholeNumber(field.substr(0, digits));
  if (!port || *port > INT_MAX) return std::nullopt;
  ComPort result{static_cast<int>(*port), std::nullopt};
  std::string_view rest = field.substr(digits);
  if (rest.empty()) return result;
  if (rest.front() != ':') return std::nullopt;
  rest.remove_prefix(1);
  constexpr std::string_view kSocket = "socket";
  // "COM0:SOCKET5" leaves port 0 and "SOCKET5" here, so the socket is 5. After another port, or
  // with nothing behind the word, the text past the colon is not read.
  if (result.port == 0 && rest.size() > kSocket.size() &&
      EqualsIgnoringCase(rest.substr(0, kSocket.size()), kSocket)) {
    result.socket = WholeNumber(rest.substr(kSocket.size()));
    if (!result.socket) return std::nullopt;
  }
  return result;
}

}  // namespace vexo
