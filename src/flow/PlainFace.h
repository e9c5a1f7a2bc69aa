// Plain lines of text for a screen reader: only ever appended, no colour, no
// drawing and no place. A window says its label as a heading and then its
// text in reading order; a menu is a numbered list answered by a number; an
// answer is one line typed with the line editing of the terminal; a refusal
// is a line that says what is wanted; a key wait asks for Enter.
#pragma once

#include "console/Console.h"
#include "console/TextPort.h"
#include "flow/Face.h"

namespace vexo {

inline constexpr std::string_view kPressEnter = "Press Enter to go on";

// "Type a number from 1 to 3 and press Enter"
std::string MenuPrompt(std::size_t count);

class PlainFace final : public Face {
 public:
  // The console keeps the files and the program's ends; the port is the screen.
  PlainFace(Console& console, TextPort& port) : console_(console), port_(port) {}

  void ClearScreen() override {}
  void SetColors(ColorPair) override {}
  void OpenWindow(const WindowRequest& window) override;
  void Say(std::string_view text, TextPlace) override { Line(text); }
  void Draw(std::string_view, TextPlace) override {}
  void Table(const std::vector<TableRow>& rows) override;
  void Field(int row, std::string_view label, std::string_view value) override;
  int WrappedField(int row, std::string_view label, std::string_view value) override;
  void ShowPages(const SentencePages& pages) override;

  std::size_t Choose(const MenuCall& menu) override;
  std::string Answer(const AnswerLine& line) override;
  void Refuse(const Message& message) override;
  void ClearMessage(int) override {}
  void Retry(std::string_view wanted) override;
  void Beep() override { port_.Bell(); }

  void WaitForKey(std::string_view prompt, TextPlace place) override;
  void WaitForLastKey(std::string_view prompt, TextPlace place) override { WaitForKey(prompt, place); }
  void BeforeEnd() override {}
  void Ended(const ProgramEnd& end) override;

 private:
  // A line typed after the prompt; the end of the input and an ending signal
  // end the program as the full screen's waits of that kind do.
  std::string Typed(std::string_view prompt, Console::KeyWait wait);
  // The break key in an answer line: "*Break*", then the report's last steps.
  [[noreturn]] void Broken();
  // The text, without the blanks at its ends, as a line of its own; nothing
  // when nothing is left.
  void Line(std::string_view text);

  Console& console_;
  TextPort& port_;
  // A prompt written and no line typed after it.
  bool promptOpen_ = false;
};

}  // namespace vexo
