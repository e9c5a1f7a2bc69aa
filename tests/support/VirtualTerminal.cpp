#include "support/VirtualTerminal.h"

#include <algorithm>
#include <iterator>

#include "platform/charsets/CodePage437.h"

namespace vexo::testing {
namespace {

std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers{0};
  bool any = false;
  for (const char byte : text) {
    if (byte == ';') {
      numbers.push_back(0);
    } else if (byte >= '0' && byte <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (byte - '0'), 100000);
      any = true;
    }
  }
  if (!any && numbers.size() == 1) numbers.clear();
  return numbers;
}

int Count(const std::vector<int>& numbers, std::size_t index) {
  return index < numbers.size() && numbers[index] != 0 ? numbers[index] : 1;
}

// What SGR 0 leaves on an ANSI-BBS client: light grey on black.
TerminalCell AnsiSysDefault() {
  TerminalCell cell;
  cell.foreground = {TerminalColour::Kind::Ansi, 7};
  cell.background = {TerminalColour::Kind::Ansi, 0};
  return cell;
}

}  // namespace

std::string TerminalColour::Name() const {
  switch (kind) {
    case Kind::Default: return "default";
    case Kind::Ansi: return "ansi:" + std::to_string(value);
    case Kind::Palette: return "256:" + std::to_string(value);
    case Kind::Rgb:
      return "rgb:" + std::to_string(value >> 16) + ',' + std::to_string(value >> 8 & 255) + ',' +
             std::to_string(value & 255);
  }
  return "?";
}

VirtualTerminal::VirtualTerminal(int rows, int columns, TerminalCharset charset, Emulation emulation)
    : rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows),
             std::vector<TerminalCell>(static_cast<std::size_t>(columns),
                                       emulation == Emulation::AnsiBbs ? AnsiSysDefault() : TerminalCell{})),
      pen_(emulation == Emulation::AnsiBbs ? AnsiSysDefault() : TerminalCell{}),
      written_(static_cast<std::size_t>(rows * columns)),
      charset_(charset),
      emulation_(emulation) {}

bool VirtualTerminal::CursorAgreed(std::string_view what) {
  if (disagreement_ == Disagreement::None) return true;
  Error(std::string(what) +
        (disagreement_ == Disagreement::AfterLastColumn
             ? " after the last column, where ANSI-BBS clients disagree on the cursor"
             : " after ED 2 away from home, where ANSI-BBS clients disagree on the cursor"));
  return false;
}

const TerminalCell& VirtualTerminal::At(int row, int column) const {
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

std::set<std::pair<int, int>> VirtualTerminal::TakeWrittenCells() {
  std::set<std::pair<int, int>> cells;
  for (std::size_t at = 0; at < written_.size(); ++at) {
    if (!written_[at]) continue;
    cells.insert({static_cast<int>(at) / columns_ + 1, static_cast<int>(at) % columns_ + 1});
    written_[at] = false;
  }
  return cells;
}

void VirtualTerminal::Error(std::string message) { errors_.push_back(std::move(message)); }

void VirtualTerminal::Feed(std::string_view bytes) {
  for (const char signedByte : bytes) {
    const auto byte = static_cast<unsigned char>(signedByte);
    const unsigned char previous = std::exchange(previousByte_, byte);
    const char repeatable = repeatable_;
    repeatable_ = 0;
    if (!sequence_.empty() && (sequence_[1] == 'P' || sequence_[1] == ']')) {
      // A question to the terminal (DECRQSS, an OSC 4 query): it shows nothing.
      sequence_ += static_cast<char>(byte);
      const bool ended = byte == '\a' || (byte == '\\' && sequence_[sequence_.size() - 2] == '\x1b');
      if (ended) {
        queries_.push_back(sequence_);
        sequence_.clear();
      }
      continue;
    }
    if (!sequence_.empty()) {
      sequence_ += static_cast<char>(byte);
      if (sequence_.size() == 3 && sequence_[1] == '(') {
        if (byte == '0' || byte == 'B')
          lineDrawing_ = byte == '0';
        else
          Error("character set " + std::to_string(byte));
        sequence_.clear();
        continue;
      }
      if (sequence_.size() == 2) {
        if (emulation_ == Emulation::AnsiBbs && byte != '[') {
          Error("ESC followed by " + std::to_string(byte) + ", which some ANSI-BBS clients show as text");
          sequence_.clear();
          continue;
        }
        if (byte == '(' || byte == 'P' || byte == ']') continue;
        if (byte == 'M') {
          sequence_.clear();
          ReverseIndex();
          continue;
        }
        if (byte != '[') {
          Error("ESC followed by " + std::to_string(byte));
          sequence_.clear();
        }
        continue;
      }
      if (byte >= 0x40 && byte <= 0x7E) {
        const std::string body = sequence_.substr(2, sequence_.size() - 3);
        sequence_.clear();
        Control(body, static_cast<char>(byte));
      } else if (byte < 0x20 || byte > 0x3F) {
        Error("bad byte in a control sequence: " + std::to_string(byte));
        sequence_.clear();
      }
      continue;
    }
    if (charset_ != TerminalCharset::Utf8 && byte >= 0x80) {
      PrintByte(byte);
      continue;
    }
    if (!utf8_.empty() || byte >= 0x80) {
      utf8_ += static_cast<char>(byte);
      const auto lead = static_cast<unsigned char>(utf8_[0]);
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      if (length == 1 || (utf8_.size() > 1 && (byte & 0xC0) != 0x80)) {
        Error("malformed UTF-8");
        utf8_.clear();
        continue;
      }
      if (utf8_.size() < length) continue;
      char32_t codePoint = lead & (0x7F >> length);
      for (std::size_t at = 1; at < length; ++at)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8_[at]) & 0x3F);
      utf8_.clear();
      if (codePoint < 0xA0) Error("control character as text: " + std::to_string(codePoint));
      Print(codePoint);
      continue;
    }
    switch (byte) {
      case 0x1B:
        sequence_.assign(1, '\x1b');  // from a literal, g++ 12 warns of a false overlap
        repeatableBeforeSequence_ = repeatable;
        break;
      case '\r':
        if (emulation_ == Emulation::AnsiBbs && !CursorAgreed("CR")) break;
        column_ = 1;
        pendingWrap_ = false;
        break;
      case '\n':
        if (emulation_ == Emulation::AnsiBbs && previous != '\r') Error("LF without CR");
        if (emulation_ == Emulation::AnsiBbs && !CursorAgreed("LF")) break;
        if (row_ < rows_) ++row_;
        pendingWrap_ = false;
        break;
      case '\a': ++bells_; break;
      case '\b':
        if (emulation_ == Emulation::AnsiBbs && !CursorAgreed("BS")) break;
        if (column_ > 1) --column_;
        pendingWrap_ = false;
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          Error("control byte: " + std::to_string(byte));
        } else {
          Print(byte);
          repeatable_ = static_cast<char>(byte);
        }
    }
  }
}

void VirtualTerminal::PrintByte(unsigned char byte) {
  if (charset_ == TerminalCharset::Cp437) {
    Print(Cp437ToUnicode(byte));
    return;
  }
  if (byte < 0xA0) Error("C1 byte: " + std::to_string(byte));
  Print(byte);
}

void VirtualTerminal::Print(char32_t glyph) {
  // The VT100 line-drawing set, single lines only, with xterm's additions.
  static constexpr std::string_view kLetters = "jklmnqtuvwxa`~fghyz{|}0+,-.";
  static constexpr char32_t kLines[] = {U'┘', U'┐', U'┌', U'└', U'┼', U'─', U'├', U'┤', U'┴',
                                        U'┬', U'│', U'▒', U'◆', U'·', U'°', U'±', U'░', U'≤',
                                        U'≥', U'π', U'≠', U'£', U'█', U'→', U'←', U'↑', U'↓'};
  static_assert(std::size(kLines) == kLetters.size());
  if (lineDrawing_) {
    const std::size_t letter =
        glyph < 0x80 ? kLetters.find(static_cast<char>(glyph)) : std::string_view::npos;
    if (letter == std::string_view::npos)
      Error("no line-drawing glyph for " + std::to_string(glyph));
    else
      glyph = kLines[letter];
  }
  if (pendingWrap_) {
    column_ = 1;
    if (row_ < rows_) ++row_;
    pendingWrap_ = false;
  }
  if (emulation_ == Emulation::AnsiBbs) {
    // Wherever the cursor waits after the last column, a glyph goes on the next row.
    if (disagreement_ == Disagreement::AfterErase) CursorAgreed("a glyph");
    disagreement_ = Disagreement::None;
  }
  TerminalCell& cell = cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)];
  cell = pen_;
  cell.glyph = glyph;
  written_[static_cast<std::size_t>((row_ - 1) * columns_ + column_ - 1)] = true;
  if (column_ < columns_) {
    ++column_;
  } else if (emulation_ == Emulation::Xterm) {
    pendingWrap_ = true;
  } else if (row_ == rows_) {
    Error("a glyph in the last row's last cell, which scrolls an ANSI-BBS client");
  } else {
    ++row_;
    column_ = 1;
    disagreement_ = Disagreement::AfterLastColumn;
  }
}

void VirtualTerminal::Control(std::string_view parameters, char finalByte) {
  const bool privateMode = !parameters.empty() && parameters[0] == '?';
  const std::vector<int> numbers = Numbers(parameters);
  if (emulation_ == Emulation::AnsiBbs) {
    const bool known = privateMode
                           ? parameters == "?25" && (finalByte == 'h' || finalByte == 'l')
                           : std::string_view("HABCDJKmnb").find(finalByte) != std::string_view::npos &&
                                 parameters.find_first_not_of("0123456789;") == std::string_view::npos;
    if (!known) {
      Error("CSI " + std::string(parameters) + finalByte + " is not a sequence every ANSI-BBS client has");
      return;
    }
    if (finalByte == 'H') disagreement_ = Disagreement::None;
    if (std::string_view("ABCDKb").find(finalByte) != std::string_view::npos &&
        !CursorAgreed(std::string("CSI ") + finalByte))
      return;
    if (finalByte == 'n' && numbers.size() == 1 && numbers[0] == 6 &&
        !CursorAgreed("a cursor position report"))
      return;
  }
  const auto clampRow = [this](int row) { return std::clamp(row, 1, rows_); };
  const auto clampColumn = [this](int column) { return std::clamp(column, 1, columns_); };
  if (finalByte != 'm' && finalByte != 'b' && finalByte != 'n') pendingWrap_ = false;
  if (privateMode) {
    const int mode = numbers.empty() ? 0 : numbers[0];
    if (finalByte == 'h' || finalByte == 'l') {
      const bool on = finalByte == 'h';
      if (mode == 25)
        cursorVisible_ = on;
      else if (mode == 1036)
        altSendsEscape_ = on;
      else
        Error("private mode " + std::to_string(mode));
    } else if (mode == 1036 && (finalByte == 's' || finalByte == 'r')) {
      if (finalByte == 's')
        savedAltSendsEscape_ = altSendsEscape_;
      else if (savedAltSendsEscape_)
        altSendsEscape_ = *savedAltSendsEscape_;
      else
        altModeRestoredUnsaved_ = true;
    } else if (finalByte == 'c') {
      linuxCursorSize_ = mode;
    } else {
      Error(std::string("private sequence ending in ") + finalByte);
    }
    return;
  }
  if (parameters.ends_with(' ')) {
    if (finalByte == 'q')
      cursorShape_ = numbers.empty() ? 0 : numbers[0];
    else
      Error(std::string("intermediate sequence ending in ") + finalByte);
    return;
  }
  switch (finalByte) {
    case 'H':
      row_ = clampRow(Count(numbers, 0));
      column_ = clampColumn(Count(numbers, 1));
      break;
    case 'A': row_ = clampRow(row_ - Count(numbers, 0)); break;
    case 'B': row_ = clampRow(row_ + Count(numbers, 0)); break;
    case 'C': column_ = clampColumn(column_ + Count(numbers, 0)); break;
    case 'D': column_ = clampColumn(column_ - Count(numbers, 0)); break;
    case 'G': column_ = clampColumn(Count(numbers, 0)); break;
    case 'd': row_ = clampRow(Count(numbers, 0)); break;
    case 'J':
      if (numbers.empty() || numbers[0] != 2) Error("erase other than the whole screen");
      // As with bce: the erased cells take the current background.
      for (auto& line : cells_) std::fill(line.begin(), line.end(), Erased());
      if (emulation_ == Emulation::AnsiBbs && (row_ != 1 || column_ != 1)) {
        row_ = column_ = 1;
        disagreement_ = Disagreement::AfterErase;
      }
      break;
    case 'K': {
      if (!numbers.empty() && numbers[0] != 0) Error("erase other than to the end of the line");
      auto& line = cells_[static_cast<std::size_t>(row_ - 1)];
      for (int column = column_; column <= columns_; ++column) {
        line[static_cast<std::size_t>(column - 1)] = Erased();
        written_[static_cast<std::size_t>((row_ - 1) * columns_ + column - 1)] = true;
      }
      break;
    }
    case 'X': {
      // Erases in place, with the current background as with bce.
      auto& line = cells_[static_cast<std::size_t>(row_ - 1)];
      const int end = std::min(columns_, column_ + Count(numbers, 0) - 1);
      for (int column = column_; column <= end; ++column) {
        line[static_cast<std::size_t>(column - 1)] = Erased();
        written_[static_cast<std::size_t>((row_ - 1) * columns_ + column - 1)] = true;
      }
      break;
    }
    case 'm':
      if (emulation_ == Emulation::AnsiBbs)
        AnsiSysRendition(numbers);
      else
        SelectGraphicRendition(numbers);
      break;
    case 'b': Repeat(Count(numbers, 0)); break;
    // The questions of primary device attributes and device status: nothing shows,
    // and only the cursor's position is answered.
    case 'c':
      if (numbers.size() <= 1 && Count(numbers, 0) <= 1)
        queries_.push_back("\x1b[" + std::string(parameters) + finalByte);
      else
        Error(std::string("sequence ending in ") + finalByte);
      break;
    case 'n':
      if (numbers.size() == 1 && numbers[0] == 6)
        answers_ += "\x1b[" + std::to_string(row_) + ';' + std::to_string(column_) + 'R';
      else if (numbers.size() == 1 && numbers[0] == 5)
        queries_.push_back("\x1b[" + std::string(parameters) + finalByte);
      else
        Error("device status report other than the cursor's or the terminal's");
      break;
    default: Error(std::string("sequence ending in ") + finalByte);
  }
}

// Terminals differ wherever REP is not plain: tmux before 3.5 repeats nothing
// but a one-byte character, some forget the character at any other byte, and at
// the right margin xterm wraps where tmux and VTE stop.
void VirtualTerminal::Repeat(int count) {
  if (repeatableBeforeSequence_ == 0) {
    Error("REP not right after an ASCII character");
    return;
  }
  if (pendingWrap_ || column_ + count - 1 > columns_) {
    Error("REP past the right margin");
    return;
  }
  for (int at = 0; at < count; ++at) Print(static_cast<unsigned char>(repeatableBeforeSequence_));
}

// At the top row it would scroll the screen down.
void VirtualTerminal::ReverseIndex() {
  if (row_ == 1) {
    Error("reverse index at the top row");
    return;
  }
  --row_;
  pendingWrap_ = false;
}

bool VirtualTerminal::ExtendedColour(const std::vector<int>& parameters, std::size_t& at,
                                     TerminalColour& colour) {
  const auto inRange = [](int value, int highest) { return value >= 0 && value <= highest; };
  if (at + 2 < parameters.size() && parameters[at + 1] == 5 && inRange(parameters[at + 2], 255)) {
    colour = {TerminalColour::Kind::Palette, static_cast<std::uint32_t>(parameters[at + 2])};
    at += 2;
    return true;
  }
  if (at + 4 < parameters.size() && parameters[at + 1] == 2 && inRange(parameters[at + 2], 255) &&
      inRange(parameters[at + 3], 255) && inRange(parameters[at + 4], 255)) {
    colour = {
        TerminalColour::Kind::Rgb,
        static_cast<std::uint32_t>(parameters[at + 2] << 16 | parameters[at + 3] << 8 | parameters[at + 4])};
    at += 4;
    return true;
  }
  Error("bad extended colour");
  at = parameters.size();
  return false;
}

TerminalCell VirtualTerminal::Erased() const {
  // An ANSI-BBS client fills with the whole attribute, xterm's kind with the background.
  TerminalCell erased = emulation_ == Emulation::AnsiBbs ? pen_ : TerminalCell{};
  erased.glyph = U' ';
  erased.background = pen_.background;
  return erased;
}

// As ANSI.SYS reads SGR: the colours as a PC attribute, bold its bright bit.
void VirtualTerminal::AnsiSysRendition(const std::vector<int>& parameters) {
  if (parameters.empty()) {
    Error("CSI m without a parameter, which some ANSI-BBS clients take for nothing");
    return;
  }
  for (const int code : parameters) {
    if (code == 0) {
      pen_ = AnsiSysDefault();
    } else if (code == 1) {
      pen_.foreground.value |= 8;
    } else if (code == 5) {
      pen_.blink = true;
    } else if (code >= 30 && code <= 37) {
      pen_.foreground.value = (pen_.foreground.value & 8) | static_cast<std::uint32_t>(code - 30);
    } else if (code >= 40 && code <= 47) {
      pen_.background.value = static_cast<std::uint32_t>(code - 40);
    } else {
      Error("SGR " + std::to_string(code) + ", which ANSI.SYS does not have");
    }
  }
}

void VirtualTerminal::SelectGraphicRendition(const std::vector<int>& parameters) {
  if (parameters.empty()) {
    pen_ = TerminalCell{};
    return;
  }
  const auto ansi = [](int number) {
    return TerminalColour{TerminalColour::Kind::Ansi, static_cast<std::uint32_t>(number)};
  };
  for (std::size_t at = 0; at < parameters.size(); ++at) {
    const int code = parameters[at];
    if (code == 0)
      pen_ = TerminalCell{};
    else if (code == 1)
      pen_.bold = true;
    else if (code == 22)
      pen_.bold = false;
    else if (code == 5)
      pen_.blink = true;
    else if (code == 25)
      pen_.blink = false;
    else if (code == 7)
      pen_.reverse = true;
    else if (code == 27)
      pen_.reverse = false;
    else if (code >= 30 && code <= 37)
      pen_.foreground = ansi(code - 30);
    else if (code >= 90 && code <= 97)
      pen_.foreground = ansi(code - 90 + 8);
    else if (code >= 40 && code <= 47)
      pen_.background = ansi(code - 40);
    else if (code >= 100 && code <= 107)
      pen_.background = ansi(code - 100 + 8);
    else if (code == 39)
      pen_.foreground = TerminalColour{};
    else if (code == 49)
      pen_.background = TerminalColour{};
    else if (code == 38)
      ExtendedColour(parameters, at, pen_.foreground);
    else if (code == 48)
      ExtendedColour(parameters, at, pen_.background);
    else
      Error("SGR " + std::to_string(code));
  }
}

}  // namespace vexo::testing
