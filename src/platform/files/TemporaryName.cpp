#include "platform/files/TemporaryName.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <vector>

namespace vexo {
namespace {

constexpr std::size_t kHashDigits = 16;

std::string Hex(std::uint64_t value) {
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

std::optional<std::uint64_t> ParseNumber(std::string_view text, int base) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (const char digit : text) {
    const bool decimal = digit >= '0' && digit <= '9';
    const bool hex = decimal || (digit >= 'a' && digit <= 'f');
    if (!(base == 16 ? hex : decimal)) return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.')) {
    fields.push_back(text.substr(0, dot));
    text.remove_prefix(dot + 1);
  }
  fields.push_back(text);
  return fields;
}

std::optional<TemporaryRole> RoleOf(char letter) {
  for (const TemporaryRole role :
       {TemporaryRole::NewLetter, TemporaryRole::OlderLetter, TemporaryRole::LetterDirectory})
    if (letter == static_cast<char>(role)) return role;
  return std::nullopt;
}

bool IsUnique(std::string_view field) {
  if (field.size() < 2 || !RoleOf(field[0])) return false;
  for (const char letter : field.substr(1))
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
          (letter >= '0' && letter <= '9') || letter == '_'))
      return false;
  return true;
}

}  // namespace

std::string TemporaryPrefix(std::string_view base) {
  std::string prefix(1, '.');
  prefix.append(base);
  prefix += '.';
  return prefix;
}

std::string TemporaryName(std::string_view base, const Writer& writer, TemporaryRole role,
                          std::string_view unique) {
  return TemporaryPrefix(base) + Hex(writer.machine) + "." + Hex(writer.boot) + "." +
         std::to_string(writer.pidSpace) + "." + std::to_string(writer.pid) + "." +
         std::to_string(writer.started) + "." + static_cast<char>(role) + std::string(unique);
}

std::optional<TemporaryNameParts> ReadTemporaryName(std::string_view base, std::string_view name) {
  const std::string prefix = TemporaryPrefix(base);
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::vector<std::string_view> fields = Fields(name.substr(prefix.size()));
  if (fields.size() != 6 || fields[0].size() != kHashDigits || fields[1].size() != kHashDigits ||
      !IsUnique(fields[5]))
    return std::nullopt;
  const auto machine = ParseNumber(fields[0], 16);
  const auto boot = ParseNumber(fields[1], 16);
  const auto pidSpace = ParseNumber(fields[2], 10);
  const auto pid = ParseNumber(fields[3], 10);
  const auto started = ParseNumber(fields[4], 10);
  if (!machine || !boot || !pidSpace || !pid || !started) return std::nullopt;
  // Never a pid that names a process group or every process.
  if (*pid == 0 || *pid > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
  return TemporaryNameParts{Writer{*machine, *boot, *pidSpace, static_cast<long>(*pid), *started},
                            *RoleOf(fields[5][0]), std::string(fields[5].substr(1))};
}

std::optional<Writer> WriterOf(std::string_view base, std::string_view name) {
  const auto parts = ReadTemporaryName(base, name);
  if (!parts) return std::nullopt;
  return parts->writer;
}

bool IsStray(const Writer& writer, const Writer& self, const ProcessSighting& holderOfPid) {
  // Another machine sharing the directory keeps its own processes.
  if (writer.machine != self.machine) return false;
  // No process lives on from an earlier boot.
  if (writer.boot != 0 && self.boot != 0) {
    if (writer.boot != self.boot) return true;
  } else if (writer.boot != self.boot) {
    return false;
  }
  // A pid from another namespace names some other process here.
  if (writer.pidSpace != self.pidSpace) return false;
  if (!holderOfPid.running) return true;
  return writer.started != 0 && holderOfPid.started != 0 && holderOfPid.started != writer.started;
}

std::uint64_t HashIdentity(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : text) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace vexo
