#include "screen/Menu.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/Keys.h"
#include "console/ScreenGrid.h"
#include "screen/Centering.h"
#include "screen/MenuLayout.h"

namespace vexo {
namespace {

constexpr std::string_view kWarningTune = "L40 O4 ABAB";

enum class BarMove { Up, Down, First, Last };

// Keys without a character, by scan code.
struct MenuKey {
  std::uint8_t scanCode;
  BarMove move;
};

constexpr std::array<MenuKey, 6> kMenuKeys{{
    {scancode::kUp, BarMove::Up},
    {scancode::kDown, BarMove::Down},
    {scancode::kHome, BarMove::First},
    {scancode::kPgUp, BarMove::First},
    {scancode::kEnd, BarMove::Last},
    {scancode::kPgDn, BarMove::Last},
}};

std::optional<BarMove> MoveOf(KeyCode key) {
  if (!key.IsExtended()) return std::nullopt;
  for (const MenuKey& menuKey : kMenuKeys)
    if (key.scanCode() == menuKey.scanCode) return menuKey.move;
  return std::nullopt;
}

// The menu upper-cases a key's bytes as it would a text's, so the six scan codes
// 32 above its own (Alt+F1 and others) act as they do.
KeyCode UpperCased(KeyCode key) {
  const auto bytes = Console::UpperCase(key.Bytes());
  return key.IsExtended() ? KeyCode::Extended(static_cast<std::uint8_t>(bytes[1]))
                          : KeyCode::Character(static_cast<std::uint8_t>(bytes[0]));
}

int Moved(BarMove move, int current, int count) {
  switch (move) {
    case BarMove::Up: return current == 1 ? count : current - 1;
    case BarMove::Down: return current == count ? 1 : current + 1;
    case BarMove::First: return 1;
    case BarMove::Last: return count;
  }
  return current;
}

struct Menu {
  const std::vector<std::string>& choices;
  char justification;
  int leftColumn;
  int rightColumn;
  int topRow;
  MenuBar bar;

  // The caller owes entries 1 to count; one it does not hold shows as empty.
  std::string_view Entry(int entry) const {
    const auto index = static_cast<std::size_t>(entry - 1);
    return index < choices.size() ? std::string_view(choices[index]) : std::string_view();
  }
  int RowOf(int entry) const { return topRow + entry - 1; }
};

void WriteAt(Console& console, int row, int column, std::string_view text) {
  console.PlaceCursor(row, column);
  console.WriteLine(text);
}

// The column an entry's text starts in; the "C" entry too long to be drawn
// has none of its own, and the bar's is taken.
int EntryColumn(const Menu& menu, std::string_view text) {
  switch (menu.justification) {
    case 'C': {
      const int width = menu.rightColumn - menu.leftColumn;
      const auto length = static_cast<int>(text.size());
      return length > width ? menu.bar.column : menu.leftColumn + (width - length) / 2;
    }
    case 'L': return menu.leftColumn;
    default: return RightEntryColumn(menu.rightColumn, text.size());
  }
}

void DrawEntry(Console& console, const Menu& menu, int entry) {
  const std::string_view text = menu.Entry(entry);
  const int row = menu.RowOf(entry);
  switch (menu.justification) {
    case 'C': CenterBetween(console, text, row, menu.leftColumn, menu.rightColumn); break;
    case 'L': WriteAt(console, row, menu.leftColumn, text); break;
    default: WriteAt(console, row, RightEntryColumn(menu.rightColumn, text.size()), text); break;
  }
}

// The bar's blanks go first, so the entry is written over its bar.
void MarkEntry(Console& console, const Menu& menu, int entry, ColorPair colors) {
  console.SetColors(colors.foreground, colors.background);
  WriteAt(console, menu.RowOf(entry), menu.bar.column,
          std::string(static_cast<std::size_t>(menu.bar.width), ' '));
  DrawEntry(console, menu, entry);
}

// The poll returns at once, so between polls the console is asked to wait for input.
KeyCode NextKey(Console& console) {
  for (;;) {
    if (const std::optional<KeyCode> key = console.PollKey()) return *key;
    console.AwaitInput();
  }
}

// The cursor shown on the entry's first character while a key is waited for.
void PutCursorOn(Console& console, const Menu& menu, int entry) {
  const int column = EntryColumn(menu, menu.Entry(entry));
  console.SetCursorPosition(menu.RowOf(entry), std::clamp(column, 1, kScreenColumns));
  console.SetCursorShape(CursorShape::Underline);
}

}  // namespace

bool MenuAccepts(const MenuRequest& request) {
  const std::string& justification = request.justification;
  const bool known = justification == "C" || justification == "L" || justification == "R";
  return request.count >= 2 && request.count <= 23 && known && request.leftColumn >= 1 &&
         request.rightColumn <= kScreenColumns && request.topRow >= 1 && request.topRow <= kScreenRows;
}

std::optional<int> ChooseFromMenu(Console& console, MenuRequest& request) {
  const Console::ModuleScope scope(console, kScreenKitModule);
  request.justification = Console::UpperCase(request.justification);
  if (!MenuAccepts(request)) return std::nullopt;

  const int left = ScreenPosition(request.leftColumn);
  const int right = ScreenPosition(request.rightColumn);
  const int count = request.count;
  const Menu menu{
      request.choices, request.justification[0], left,
      right,           request.topRow,           PlaceBar(left, right, WidestEntry(request.choices, count))};
  const ColorPair normal = request.colors.normal;
  const ColorPair highlight = request.colors.highlight;
  console.SetColors(normal.foreground, normal.background);
  for (int entry = 1; entry <= count; ++entry) DrawEntry(console, menu, entry);

  int current = 1;
  MarkEntry(console, menu, current, highlight);
  // Where the bar's line end left the cursor, and where it goes back to.
  int row = console.cursorRow();
  int column = console.cursorColumn();
  for (;;) {
    if (request.cursorOnBar) PutCursorOn(console, menu, current);
    const KeyCode key = UpperCased(NextKey(console));
    if (key == KeyCode::Character(character::kEnter)) {
      if (request.cursorOnBar) {
        console.SetCursorShape(CursorShape::Hidden);
        console.SetCursorPosition(row, column);
      }
      return current;
    }
    const std::optional<BarMove> move = MoveOf(key);
    if (!move) {
      console.PlayTune(kWarningTune);
      continue;
    }
    MarkEntry(console, menu, current, normal);
    current = Moved(*move, current, count);
    MarkEntry(console, menu, current, highlight);
    row = console.cursorRow();
    column = console.cursorColumn();
  }
}

}  // namespace vexo
