#include "console/LineInput.h"

#include <algorithm>

#include "console/LineEditor.h"
#include "console/LineItem.h"

namespace vexo {
namespace {

// Shows the buffer on the screen from where the prompt left the cursor; the text
// wraps and scrolls by the console's own writing rules.
class LineView {
 public:
  explicit LineView(Console& console)
      : console_(console), row_(console.cursorRow()), column_(console.cursorColumn()) {}

  // Rewrites the text from `from` on, blanking what a shorter text left behind.
  void Redraw(const std::string& text, std::size_t from, std::size_t shownLength) {
    if (from < text.size() || from < shownLength) {
      const std::uint64_t scrolls = console_.scrollCount();
      Place(from);
      console_.WriteCharacters(std::string_view(text).substr(std::min(from, text.size())));
      if (shownLength > text.size())
        console_.WriteCharacters(std::string(shownLength - std::max(from, text.size()), ' '));
      row_ -= static_cast<int>(console_.scrollCount() - scrolls);
    }
  }

  // Puts the console's cursor where the character at `index` goes. A place that
  // would be past the scrolling area is the pending wrap behind the character
  // before it, so that the next character written scrolls as typed text does.
  void Place(std::size_t index) {
    if (index == 0) {
      console_.SetCursorPosition(std::max(row_, 1), column_);
      return;
    }
    const int offset = column_ - 1 + static_cast<int>(index);
    const int row = row_ + offset / kScreenColumns;
    const int column = offset % kScreenColumns + 1;
    const int lastRow = row_ <= kScrollingRows ? kScrollingRows : kScreenRows;
    if (column == 1 && row > lastRow)
      console_.SetCursorPosition(std::clamp(row - 1, 1, kScreenRows), kScreenColumns + 1);
    else
      console_.SetCursorPosition(std::clamp(row, 1, kScreenRows), column);
  }

  // The place behind the last character, as writing the text would leave it.
  void PlaceBehind(const std::string& text) {
    Place(text.size());
    if (!text.empty() && console_.cursorColumn() == 1)
      console_.SetCursorPosition(std::max(console_.cursorRow() - 1, 1), kScreenColumns + 1);
  }

 private:
  Console& console_;
  int row_;
  int column_;
};

// Reads keys until Enter; returns the typed line.
std::string EditLine(Console& console) {
  LineEditor editor;
  LineView view(console);
  for (;;) {
    console.SetCursorShape(editor.insertMode() ? CursorShape::HalfBlock : CursorShape::Underline);
    const KeyCode key = console.WaitForKeyCode(Console::KeyWait::AnswerLine);
    const std::size_t shown = editor.text().size();
    const LineEditor::Effect effect = editor.Apply(key);
    switch (effect.outcome) {
      case LineEditor::Outcome::Accept:
        view.PlaceBehind(editor.text());
        console.SetCursorShape(CursorShape::Hidden);
        console.EndLine();
        return editor.text();
      case LineEditor::Outcome::Break:
        view.PlaceBehind(editor.text());
        console.SetCursorShape(CursorShape::Hidden);
        console.WriteCharacters("*Break*");
        console.Break();
      case LineEditor::Outcome::Bell: console.Beep(); break;
      case LineEditor::Outcome::Edited:
      case LineEditor::Outcome::Ignored: break;
    }
    view.Redraw(editor.text(), effect.changedFrom, shown);
    view.Place(editor.cursor());
  }
}

}  // namespace

std::string ReadLine(Console& console, std::string_view prompt) {
  for (;;) {
    console.WriteCharacters(prompt);
    const LineItem item = TakeItem(EditLine(console));
    if (!item.redo) return item.item;
    console.WriteLine("Redo from start");
  }
}

}  // namespace vexo
