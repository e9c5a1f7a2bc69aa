#include "flow/FullScreenFace.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "console/LineInput.h"
#include "console/ScreenGrid.h"
#include "screen/Centering.h"
#include "screen/PagedText.h"

namespace vexo {
namespace {

// The last column inside the full-width windows.
constexpr int kInnerRight = kScreenColumns - 1;
constexpr int kFieldColumn = 8;

}  // namespace

void FullScreenFace::Write(std::string_view text, TextPlace place) {
  switch (place.kind) {
    case TextPlace::Kind::CenteredOnRow: CenterOnRow(console_, text, place.row); return;
    case TextPlace::Kind::CenteredBetween:
      CenterBetween(console_, text, place.row, place.left, place.right);
      return;
    case TextPlace::Kind::FromColumn: break;
  }
  console_.PlaceCursor(place.row, place.left);
  console_.WriteLine(text);
}

void FullScreenFace::Table(const std::vector<TableRow>& rows) {
  for (const TableRow& row : rows) Write(row.text, row.place);
}

// From column 8, cut where the window ends so that a long answer cannot wrap
// over the rows below.
void FullScreenFace::Field(int row, std::string_view label, std::string_view value) {
  console_.PlaceCursor(row, kFieldColumn);
  console_.WriteText(label);
  const auto room = static_cast<std::size_t>(kInnerRight + 1 - console_.cursorColumn());
  console_.WriteLine(value.substr(0, std::min(value.size(), room)));
}

// The rows after the first stand under the first's value.
int FullScreenFace::WrappedField(int row, std::string_view label, std::string_view value) {
  const std::size_t room = static_cast<std::size_t>(kInnerRight + 1 - kFieldColumn) - label.size();
  const std::string indent(label.size(), ' ');
  std::string_view rest = value;
  for (bool first = true; !rest.empty(); first = false) {
    std::size_t cut = rest.size();
    if (cut > room) {
      const std::size_t comma = rest.rfind(", ", room - 1);
      cut = comma == std::string_view::npos ? room : comma + 1;
    }
    Field(row++, first ? label : std::string_view(indent), rest.substr(0, cut));
    rest.remove_prefix(cut);
    if (rest.starts_with(' ')) rest.remove_prefix(1);
  }
  return row;
}

void FullScreenFace::ShowPages(const SentencePages& pages) {
  for (const auto& [text, place] : pages.footer) Write(text, place);
  const auto width = static_cast<std::size_t>(pages.lastColumn - pages.column + 1);
  const auto rows = static_cast<std::size_t>(pages.lastRow - pages.firstRow + 1);
  const std::vector<std::vector<std::string>> laidOut =
      PageSentences(pages.sentences, width, rows, pages.bullet);
  for (std::size_t page = 0; page < laidOut.size(); ++page) {
    int row = pages.firstRow;
    for (const std::string& line : laidOut[page]) Write(line, TextPlace::At(row++, pages.column));
    const bool last = page + 1 == laidOut.size();
    ClearMessage(kClearEnd);
    WaitForKey(last ? pages.lastPrompt : pages.morePrompt, TextPlace::Centered(kMessageRow));
    if (last) break;
    for (row = pages.firstRow; row <= pages.lastRow; ++row)
      Write(std::string(width, ' '), TextPlace::At(row, pages.column));
  }
}

std::size_t FullScreenFace::Choose(const MenuCall& menu) {
  const MenuPlace& place = menu.place;
  MenuRequest request{.choices = menu.items,
                      .count = static_cast<int>(menu.items.size()),
                      .justification = "C",
                      .leftColumn = static_cast<float>(place.left),
                      .rightColumn = static_cast<float>(place.right),
                      .topRow = place.top,
                      .colors = menu.colors,
                      .cursorOnBar = accessibleCursor_};
  const std::optional<int> chosen = ChooseFromMenu(console_, request);
  // The program's menus are all accepted: a refused one is the program's
  // fault, reported as the refused placement of its first item.
  if (!chosen) {
    const auto detail = static_cast<std::uint16_t>((place.top & 0xFF) << 8 | (place.left & 0xFF));
    console_.Fail(Failure::IllegalFunctionCall, {Operation::PlaceCursor, detail});
  }
  return static_cast<std::size_t>(*chosen - 1);
}

std::string FullScreenFace::Answer(const AnswerLine& line) {
  if (!line.question.empty()) {
    console_.PlaceCursor(line.row, kQuestionColumn);
    console_.WriteText(line.question);
    console_.WriteLine(line.questionEnd);
  }
  console_.PlaceCursor(line.row, line.column);
  return ReadLine(console_, line.prompt);
}

void FullScreenFace::Refuse(const Message& message) {
  console_.Beep();
  Write(message.text, TextPlace::At(kMessageRow, message.column));
}

void FullScreenFace::ClearMessage(int lastColumn) {
  Write(std::string(static_cast<std::size_t>(lastColumn - kMessageColumn + 1), ' '),
        TextPlace::At(kMessageRow, kMessageColumn));
}

void FullScreenFace::WaitForKey(std::string_view prompt, TextPlace place) {
  Write(prompt, place);
  console_.WaitForKey();
}

void FullScreenFace::WaitForLastKey(std::string_view prompt, TextPlace place) {
  Write(prompt, place);
  console_.PlaceCursor(kScreenRows, 1);
  console_.WaitForKey();
}

void FullScreenFace::BeforeEnd() { console_.PlaceCursor(kScreenRows, 1); }

}  // namespace vexo
