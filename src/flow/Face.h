// What the questionnaire is shown on, through one interface with two faces:
// the PC's full screen (FullScreenFace) and plain lines of text that a screen
// reader follows (PlainFace). Each call says what is shown and where the full
// screen shows it; the plain face takes the words in the order they come and
// leaves the places, the colours and the drawing. A screen written against it
// works on both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/FatalError.h"
#include "flow/FormPieces.h"
#include "screen/ColorPair.h"
#include "screen/Menu.h"
#include "screen/Window.h"

namespace vexo {

// Where the full screen writes a text; the line is ended after it.
struct TextPlace {
  enum class Kind { CenteredOnRow, CenteredBetween, FromColumn };
  Kind kind = Kind::FromColumn;
  int row = 1;
  // FromColumn: the column; CenteredBetween: the left one.
  int left = 1;
  int right = 0;

  static constexpr TextPlace Centered(int row) { return {Kind::CenteredOnRow, row, 1, 0}; }
  static constexpr TextPlace Between(int row, int left, int right) {
    return {Kind::CenteredBetween, row, left, right};
  }
  static constexpr TextPlace At(int row, int column) { return {Kind::FromColumn, row, column, 0}; }
};

// Where a menu's items stand: centred between two columns from a row on.
struct MenuPlace {
  int left;
  int right;
  int top;
};

struct MenuCall {
  const std::vector<std::string>& items;
  MenuPlace place;
  MenuColors colors;
};

// A typed answer: the prompt, and where the full screen writes it.
struct AnswerLine {
  int row;
  int column;
  std::string_view prompt;
  // Written first, from the question column of the prompt's row: the question
  // and the name it ends in, as the row has room for it.
  std::string_view question = {};
  std::string_view questionEnd = {};
  // What the plain face asks instead of the question and the prompt, where
  // the full screen shows the question elsewhere or shortened.
  std::string spoken = {};
};

// One row of a table of columns side by side: the row as the full screen
// writes it, and its cells, column by column, which the plain face says a
// column at a time.
struct TableRow {
  std::string text;
  TextPlace place;
  std::vector<std::string> cells;
};

// Sentences, each with a bullet and broken at blanks to fit between the
// columns, shown a page at a time in the rows given, with the key prompts of
// the message row; the footer stays below them on every page.
struct SentencePages {
  const std::vector<std::string>& sentences;
  std::string_view bullet;
  int firstRow;
  int lastRow;
  int column;
  int lastColumn;
  std::vector<std::pair<std::string_view, TextPlace>> footer;
  std::string_view morePrompt;
  std::string_view lastPrompt;
};

class Face {
 public:
  virtual ~Face() = default;

  virtual void ClearScreen() = 0;
  virtual void SetColors(ColorPair colors) = 0;
  // A window with its label, which the plain face says as a heading.
  virtual void OpenWindow(const WindowRequest& window) = 0;
  // Text to read.
  virtual void Say(std::string_view text, TextPlace place) = 0;
  // What only a screen shows: guide bars, blanks over an earlier answer, the key hint.
  virtual void Draw(std::string_view text, TextPlace place) = 0;
  virtual void Table(const std::vector<TableRow>& rows) = 0;
  // A label and its value on one row, the value cut where the window ends.
  virtual void Field(int row, std::string_view label, std::string_view value) = 0;
  // The same, the value broken after a comma onto the rows below; returns the
  // row after the last.
  virtual int WrappedField(int row, std::string_view label, std::string_view value) = 0;
  virtual void ShowPages(const SentencePages& pages) = 0;

  // The index of the item chosen, from 0.
  virtual std::size_t Choose(const MenuCall& menu) = 0;
  // The one item of the line typed, asked again until the line gives one.
  virtual std::string Answer(const AnswerLine& line) = 0;
  // One beep and the message on the message row.
  virtual void Refuse(const Message& message) = 0;
  // Blanks the message row from its first column to lastColumn.
  virtual void ClearMessage(int lastColumn) = 0;
  // A refused answer that the screen only beeps at; the plain face says what is wanted.
  virtual void Retry(std::string_view wanted) = 0;
  virtual void Beep() = 0;

  // The full screen's words for the key wait at their place, then the wait.
  virtual void WaitForKey(std::string_view prompt, TextPlace place) = 0;
  // The same before the program ends, the cursor on the last row.
  virtual void WaitForLastKey(std::string_view prompt, TextPlace place) = 0;
  // Just before the program's own end: the cursor on the last row, below the last window.
  virtual void BeforeEnd() = 0;
  // Told of every end on the way out, for a face to say what the screen showed.
  virtual void Ended(const ProgramEnd&) {}
};

}  // namespace vexo
