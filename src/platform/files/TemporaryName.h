// The names of the letter's temporary files. Each name says which process wrote
// it, so that a later run can tell a file left behind by a run that has gone from
// one that a run still going on is using.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// A writing process as its files' names record it; 0 stands for "not known".
struct Writer {
  std::uint64_t machine = 0;   // this machine, the same across its boots
  std::uint64_t boot = 0;      // this boot of it
  std::uint64_t pidSpace = 0;  // the process ids' namespace the pid belongs to
  long pid = 0;
  std::uint64_t started = 0;  // when the process started, in clock ticks since the boot
  friend bool operator==(const Writer&, const Writer&) = default;
};

// What a file is kept for: the new letter until it takes the name, or the older
// letter it replaced, until the answers are confirmed or refused; or a door's
// letter directory until it is whole.
enum class TemporaryRole : char { NewLetter = 'n', OlderLetter = 'o', LetterDirectory = 'd' };

// ".VEXONODE.TXT." for "VEXONODE.TXT": what every temporary name begins with.
std::string TemporaryPrefix(std::string_view base);

// The prefix, the writer's five fields, then the role and `unique`, which tells
// one writer's files apart (letters, digits and underscores).
std::string TemporaryName(std::string_view base, const Writer& writer, TemporaryRole role,
                          std::string_view unique);

struct TemporaryNameParts {
  Writer writer;
  TemporaryRole role = TemporaryRole::NewLetter;
  std::string unique;
};

// What a temporary name says; nothing for any name this program does not make.
std::optional<TemporaryNameParts> ReadTemporaryName(std::string_view base, std::string_view name);
// Its writer alone.
std::optional<Writer> WriterOf(std::string_view base, std::string_view name);

// What the system says of the process that holds a pid now.
struct ProcessSighting {
  bool running = false;
  std::uint64_t started = 0;  // 0 when the system does not say
};

// True only when the writer can be shown to have ended: a process that is gone
// from this boot or whose pid another process now holds. A writer on another
// machine, or in another pid namespace, may still be running and is never a stray.
bool IsStray(const Writer& writer, const Writer& self, const ProcessSighting& holderOfPid);

// A 64-bit FNV-1a hash: how the machine's and the boot's identities are named.
std::uint64_t HashIdentity(std::string_view text);

}  // namespace vexo
