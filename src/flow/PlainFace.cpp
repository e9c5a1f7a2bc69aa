#include "flow/PlainFace.h"

#include <csignal>
#include <string>

#include "console/LineItem.h"
#include "flow/ItemNamed.h"
#include "flow/TypedLine.h"

namespace vexo {
namespace {

// A prompt ends in one blank, behind which the answer is typed.
std::string PromptOf(std::string_view text) { return std::string(WithoutEndBlanks(text)) + " "; }

}  // namespace

std::string MenuPrompt(std::size_t count) {
  return "Type a number from 1 to " + std::to_string(count) + " and press Enter";
}

void PlainFace::Line(std::string_view text) {
  text = WithoutEndBlanks(text);
  if (!text.empty()) port_.WriteLine(text);
}

void PlainFace::OpenWindow(const WindowRequest& window) {
  port_.WriteLine("");
  Line(window.label);
}

void PlainFace::Table(const std::vector<TableRow>& rows) {
  if (rows.empty()) return;
  for (std::size_t column = 0; column < rows.front().cells.size(); ++column) {
    std::string said;
    for (const TableRow& row : rows) {
      if (column >= row.cells.size()) continue;
      const std::string_view cell = WithoutEndBlanks(row.cells[column]);
      if (cell.empty()) continue;
      if (!said.empty()) said += ", ";
      said += cell;
    }
    Line(said);
  }
}

void PlainFace::Field(int, std::string_view label, std::string_view value) {
  Line(std::string(WithoutEndBlanks(label)) + " " + std::string(value));
}

int PlainFace::WrappedField(int row, std::string_view label, std::string_view value) {
  Field(row, label, value);
  return row + 1;
}

void PlainFace::ShowPages(const SentencePages& pages) {
  for (const std::string& sentence : pages.sentences) Line(sentence);
  for (const auto& [text, place] : pages.footer) Line(text);
  Typed(kPressEnter, Console::KeyWait::Key);
}

std::size_t PlainFace::Choose(const MenuCall& menu) {
  for (std::size_t at = 0; at < menu.items.size(); ++at) Line(std::to_string(at + 1) + ". " + menu.items[at]);
  const std::string prompt = MenuPrompt(menu.items.size());
  for (;;) {
    const TypedLine answer = EditTypedLine(Typed(prompt, Console::KeyWait::Key));
    const std::optional<std::size_t> chosen =
        answer.broken ? std::nullopt : ItemNamed(menu.items, answer.text);
    if (chosen) {
      Line("You chose: " + menu.items[*chosen]);
      return *chosen;
    }
    port_.Bell();
  }
}

std::string PlainFace::Answer(const AnswerLine& line) {
  const std::string prompt =
      line.spoken.empty()
          ? std::string(line.question) + std::string(line.questionEnd) + std::string(line.prompt)
          : line.spoken;
  for (;;) {
    const TypedLine typed = EditTypedLine(Typed(prompt, Console::KeyWait::AnswerLine));
    if (typed.broken) Broken();
    if (typed.refused) port_.Bell();
    const LineItem item = TakeItem(typed.text);
    if (!item.redo) return item.item;
    port_.WriteLine("Redo from start");
  }
}

void PlainFace::Refuse(const Message& message) {
  port_.Bell();
  Line(message.text);
}

void PlainFace::Retry(std::string_view wanted) {
  port_.Bell();
  Line(wanted);
}

void PlainFace::WaitForKey(std::string_view, TextPlace) { Typed(kPressEnter, Console::KeyWait::Key); }

void PlainFace::Ended(const ProgramEnd& end) {
  if (end.report.empty()) return;
  // Below a prompt that no answer ended.
  if (promptOpen_) port_.WriteLine("");
  port_.WriteLine(end.report);
}

void PlainFace::Broken() {
  port_.WriteLine("*Break*");
  console_.Break();
}

std::string PlainFace::Typed(std::string_view prompt, Console::KeyWait wait) {
  port_.Write(PromptOf(prompt));
  promptOpen_ = true;
  TextPort::Read read = port_.ReadLine();
  switch (read.status) {
    case TextPort::Read::Status::Line: promptOpen_ = false; return std::move(read.line);
    case TextPort::Read::Status::EndOfInput: console_.EndAtEndOfInput(wait);
    case TextPort::Read::Status::HangUp: console_.EndBySignal(SIGHUP);
    case TextPort::Read::Status::TimeOver: console_.EndBySignal(0);
    case TextPort::Read::Status::Signal: break;
  }
  // The terminal's own line editing makes its interrupt key a signal: in an
  // answer line the break key, as the full screen reads it there.
  if (wait == Console::KeyWait::AnswerLine && read.signal == SIGINT) Broken();
  console_.EndBySignal(read.signal);
}

}  // namespace vexo
