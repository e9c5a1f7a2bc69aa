// The PC's full screen: every call drawn through the console and the screen
// kit at its place, in the colours set, as the questionnaire always looked.
#pragma once

#include "console/Console.h"
#include "flow/Face.h"

namespace vexo {

class FullScreenFace final : public Face {
 public:
  // accessibleCursor: a menu shows the cursor on its highlighted item, for
  // screen readers that follow the cursor, where it is otherwise hidden.
  explicit FullScreenFace(Console& console, bool accessibleCursor = false)
      : console_(console), accessibleCursor_(accessibleCursor) {}

  void ClearScreen() override { console_.ClearScreen(); }
  void SetColors(ColorPair colors) override { console_.SetColors(colors.foreground, colors.background); }
  void OpenWindow(const WindowRequest& window) override { DrawWindow(console_, window); }
  void Say(std::string_view text, TextPlace place) override { Write(text, place); }
  void Draw(std::string_view text, TextPlace place) override { Write(text, place); }
  void Table(const std::vector<TableRow>& rows) override;
  void Field(int row, std::string_view label, std::string_view value) override;
  int WrappedField(int row, std::string_view label, std::string_view value) override;
  void ShowPages(const SentencePages& pages) override;

  std::size_t Choose(const MenuCall& menu) override;
  std::string Answer(const AnswerLine& line) override;
  void Refuse(const Message& message) override;
  void ClearMessage(int lastColumn) override;
  void Retry(std::string_view) override { console_.Beep(); }
  void Beep() override { console_.Beep(); }

  void WaitForKey(std::string_view prompt, TextPlace place) override;
  void WaitForLastKey(std::string_view prompt, TextPlace place) override;
  void BeforeEnd() override;

 private:
  void Write(std::string_view text, TextPlace place);

  Console& console_;
  bool accessibleCursor_;
};

}  // namespace vexo
