#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vexo {
namespace {

enum class Option { Help, Version, Charset, Monochrome, NoAnimation, Sound, ScreenDump };

struct OptionRow {
  std::string_view name;
  char shortName;  // 0: long form only
  bool takesValue;
  Option option;
};

constexpr std::array kOptions{
    OptionRow{"help", 'h', false, Option::Help},
    OptionRow{"version", 'V', false, Option::Version},
    OptionRow{"charset", 0, true, Option::Charset},
    OptionRow{"monochrome", 0, false, Option::Monochrome},
    OptionRow{"no-animation", 0, false, Option::NoAnimation},
    OptionRow{"sound", 0, true, Option::Sound},
    OptionRow{"screen-dump", 0, true, Option::ScreenDump},
};

template <typename Value>
struct Choice {
  std::string_view word;
  Value value;
};

constexpr std::array kCharsets{
    Choice<Charset>{"auto", Charset::Auto},
    Choice<Charset>{"utf-8", Charset::Utf8},
    Choice<Charset>{"cp437", Charset::Cp437},
    Choice<Charset>{"ascii", Charset::Ascii},
};

constexpr std::array kSounds{
    Choice<SoundChoice>{"auto", SoundChoice::Auto},
    Choice<SoundChoice>{"speaker", SoundChoice::Speaker},
    Choice<SoundChoice>{"bell", SoundChoice::Bell},
    Choice<SoundChoice>{"off", SoundChoice::Off},
};

constexpr std::array kScreenDumps{
    Choice<ScreenDump>{"text", ScreenDump::Text},
    Choice<ScreenDump>{"ansi", ScreenDump::Ansi},
};

template <typename Value, std::size_t Count>
std::optional<Value> Lookup(const std::array<Choice<Value>, Count>& choices, std::string_view word) {
  for (const auto& choice : choices)
    if (choice.word == word) return choice.value;
  return std::nullopt;
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

// A long option may be shortened to any prefix that names one option alone.
std::optional<OptionRow> FindLong(std::string_view name, std::string& error) {
  std::optional<OptionRow> found;
  int matches = 0;
  for (const auto& row : kOptions) {
    if (row.name == name) return row;
    if (row.name.starts_with(name)) {
      found = row;
      ++matches;
    }
  }
  if (matches == 1) return found;
  error = matches == 0 ? "unrecognized option " + Quoted("--" + std::string(name))
                       : "option " + Quoted("--" + std::string(name)) + " is ambiguous";
  return std::nullopt;
}

std::optional<OptionRow> FindShort(char letter) {
  for (const auto& row : kOptions)
    if (row.shortName != 0 && row.shortName == letter) return row;
  return std::nullopt;
}

// Applies one option; false with the error set when its value is not one it takes.
bool Apply(CommandLine& line, const OptionRow& row, std::string_view value) {
  const auto invalid = [&] {
    line.error = "invalid argument " + Quoted(value) + " for " + Quoted("--" + std::string(row.name));
    return false;
  };
  switch (row.option) {
    case Option::Help: line.action = CommandLine::Action::Help; return true;
    case Option::Version:
      if (line.action != CommandLine::Action::Help) line.action = CommandLine::Action::Version;
      return true;
    case Option::Monochrome: line.options.monochrome = true; return true;
    case Option::NoAnimation: line.options.animation = false; return true;
    case Option::Charset: {
      const auto charset = Lookup(kCharsets, value);
      if (!charset) return invalid();
      line.options.charset = *charset;
      return true;
    }
    case Option::Sound: {
      const auto sound = Lookup(kSounds, value);
      if (!sound) return invalid();
      line.options.sound = *sound;
      return true;
    }
    case Option::ScreenDump: {
      const auto dump = Lookup(kScreenDumps, value);
      if (!dump) return invalid();
      line.options.screenDump = *dump;
      return true;
    }
  }
  return true;
}

CommandLine Refuse(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::UsageError;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  CommandLine line;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string_view argument = arguments[at];
    if (argument == "--") {
      if (at + 1 < arguments.size()) return Refuse("extra operand " + Quoted(arguments[at + 1]));
      break;
    }
    if (argument.starts_with("--")) {
      const std::string_view body = argument.substr(2);
      const std::size_t equals = body.find('=');
      std::string error;
      const auto row = FindLong(body.substr(0, equals), error);
      if (!row) return Refuse(error);
      const std::string shown = Quoted("--" + std::string(row->name));
      std::string_view value;
      if (row->takesValue) {
        if (equals != std::string_view::npos) {
          value = body.substr(equals + 1);
        } else if (at + 1 < arguments.size()) {
          value = arguments[++at];
        } else {
          return Refuse("option " + shown + " requires an argument");
        }
      } else if (equals != std::string_view::npos) {
        return Refuse("option " + shown + " doesn't allow an argument");
      }
      if (!Apply(line, *row, value)) return Refuse(line.error);
      continue;
    }
    if (argument.size() > 1 && argument[0] == '-') {
      // Short options may be bundled: -hV.
      for (const char letter : argument.substr(1)) {
        const auto row = FindShort(letter);
        if (!row) return Refuse("invalid option -- " + Quoted(std::string_view(&letter, 1)));
        Apply(line, *row, {});
      }
      continue;
    }
    return Refuse("extra operand " + Quoted(argument));
  }
  return line;
}

std::string_view UsageText() {
  return R"(Usage: vexonode [OPTION]...
Ask the sysop of a new bulletin board system about it, on an 80x25 text screen,
and write VEXONODE.TXT in the current directory: a letter to the VEXO-Net
coordinator that ends in the system's nodelist line.

Options:
  --charset=SET      the bytes the screen is written in: auto (from the
                     locale, the default), utf-8, cp437 (for a PC font) or
                     ascii (line drawing where the terminal has it)
  --monochrome       show the monochrome screens, as NO_COLOR does
  --no-animation     open windows at once, without their explosion
  --sound=HOW        the menu's warning tune: auto (tones at the machine's own
                     terminal, the bell elsewhere; the default), speaker, bell
                     or off
  --screen-dump=FORM with output redirected, write the last screen as text
                     (the default) or as ansi (code page 437 art with colours)
  -h, --help         show this help and exit
  -V, --version      show the version and exit

An older VEXONODE.TXT is replaced only once the new letter is whole.

Batch use: with input and output redirected, `vexonode < keys > screen.txt`
takes its keys from the file and writes the last screen to the output.

Exit status:
  0  the program reached one of its own ends
  1  it ended with its fatal error report (or could not use the terminal)
  2  the command line was wrong
A signal that ends the program ends it as that signal.
)";
}

std::string VersionText() {
  return std::string("VEXO-NODE ") + VEXONODE_VERSION + R"(
Copyright (C) 2026 the VEXO-NODE developers.
License MIT: use, copy, change and pass it on, keeping this notice.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";
}

}  // namespace vexo
