#include "screen/WindowRows.h"

#include <array>
#include <cstdint>

namespace vexo {
namespace {

// A row of a layout counted from the top (row 1 is the top border), from the
// bottom (Last(0) is the bottom border) or from m = floor(h / 2).
struct RowRef {
  enum class From { Top, Bottom, Middle };
  From from;
  int offset;
};

constexpr RowRef Row(int row) { return {RowRef::From::Top, row}; }
constexpr RowRef Last(int back) { return {RowRef::From::Bottom, -back}; }
constexpr RowRef Middle(int offset) { return {RowRef::From::Middle, offset}; }

struct LayoutRule {
  RowRef first;
  RowRef last;
  RowKind kind;
};

constexpr LayoutRule At(RowRef row, RowKind kind) { return {row, row, kind}; }
constexpr LayoutRule Span(RowRef first, RowRef last, RowKind kind) { return {first, last, kind}; }

struct Layout {
  WindowLayout layout;
  int ruleCount;
  std::array<LayoutRule, 7> rules;
};

using enum RowKind;

constexpr std::array<Layout, kLayoutCount> kLayouts{{
    {kPlainBoxLayout, 3, {At(Row(1), Top), Span(Row(2), Last(1), Empty), At(Last(0), Bottom)}},
    {kHeaderAndFooterLayout,
     7,
     {At(Row(1), Top), At(Row(2), Empty), At(Row(3), Separator), Span(Row(4), Last(3), Empty),
      At(Last(2), Separator), At(Last(1), Empty), At(Last(0), Bottom)}},
    {kHeaderLayout,
     5,
     {At(Row(1), Top), At(Row(2), Empty), At(Row(3), Separator), Span(Row(4), Last(1), Empty),
      At(Last(0), Bottom)}},
    {kFooterLayout,
     5,
     {At(Row(1), Top), Span(Row(2), Last(3), Empty), At(Last(2), Separator), At(Last(1), Empty),
      At(Last(0), Bottom)}},
    {kTwoColumnsLayout,
     3,
     {At(Row(1), TopDivided), Span(Row(2), Last(1), EmptyDivided), At(Last(0), BottomDivided)}},
    {kTwoRowsLayout,
     5,
     {At(Row(1), Top), Span(Row(2), Middle(0), Empty), At(Middle(1), Separator),
      Span(Middle(2), Last(1), Empty), At(Last(0), Bottom)}},
    {kFourPanesLayout,
     5,
     {At(Row(1), TopDivided), Span(Row(2), Middle(0), EmptyDivided), At(Middle(1), SeparatorCrossed),
      Span(Middle(2), Last(1), EmptyDivided), At(Last(0), BottomDivided)}},
    {kHeaderOverTwoColumnsLayout,
     5,
     {At(Row(1), Top), At(Row(2), Empty), At(Row(3), SeparatorDividerBelow),
      Span(Row(4), Last(1), EmptyDivided), At(Last(0), BottomDivided)}},
    {kTwoColumnsOverFooterLayout,
     5,
     {At(Row(1), TopDivided), Span(Row(2), Last(3), EmptyDivided), At(Last(2), SeparatorDividerAbove),
      At(Last(1), Empty), At(Last(0), Bottom)}},
    {kHeaderColumnsAndFooterLayout,
     7,
     {At(Row(1), Top), At(Row(2), Empty), At(Row(3), SeparatorDividerBelow),
      Span(Row(4), Last(3), EmptyDivided), At(Last(2), SeparatorDividerAbove), At(Last(1), Empty),
      At(Last(0), Bottom)}},
}};

// The characters of each row kind: blank where the fill has no member, and no
// divider where the kind is not divided.
struct RowPattern {
  RowKind kind;
  std::uint8_t FrameSet::*start;
  std::uint8_t FrameSet::*fill;
  std::uint8_t FrameSet::*divider;
  std::uint8_t FrameSet::*end;
};

constexpr std::array<RowPattern, kRowKindCount> kRowPatterns{{
    {Top, &FrameSet::topLeft, &FrameSet::horizontal, nullptr, &FrameSet::topRight},
    {TopDivided, &FrameSet::topLeft, &FrameSet::horizontal, &FrameSet::topTee, &FrameSet::topRight},
    {Bottom, &FrameSet::bottomLeft, &FrameSet::horizontal, nullptr, &FrameSet::bottomRight},
    {BottomDivided, &FrameSet::bottomLeft, &FrameSet::horizontal, &FrameSet::bottomTee,
     &FrameSet::bottomRight},
    {Empty, &FrameSet::vertical, nullptr, nullptr, &FrameSet::vertical},
    {EmptyDivided, &FrameSet::vertical, nullptr, &FrameSet::innerVertical, &FrameSet::vertical},
    {Separator, &FrameSet::leftTee, &FrameSet::innerHorizontal, nullptr, &FrameSet::rightTee},
    {SeparatorCrossed, &FrameSet::leftTee, &FrameSet::innerHorizontal, &FrameSet::cross, &FrameSet::rightTee},
    {SeparatorDividerBelow, &FrameSet::leftTee, &FrameSet::innerHorizontal, &FrameSet::innerTopTee,
     &FrameSet::rightTee},
    {SeparatorDividerAbove, &FrameSet::leftTee, &FrameSet::innerHorizontal, &FrameSet::innerBottomTee,
     &FrameSet::rightTee},
}};

// Each table has a row for each layout and each row kind, in their order.
constexpr bool InOrder(const auto& rows, auto key) {
  for (std::size_t at = 0; at < rows.size(); ++at)
    if (key(rows[at]) != static_cast<decltype(key(rows[at]))>(at)) return false;
  return true;
}
static_assert(InOrder(kLayouts, [](const Layout& row) { return row.layout; }));
static_assert(InOrder(kRowPatterns, [](const RowPattern& row) { return row.kind; }));

int Resolve(RowRef row, int height) {
  switch (row.from) {
    case RowRef::From::Top: return row.offset;
    case RowRef::From::Bottom: return height + row.offset;
    case RowRef::From::Middle: return height / 2 + row.offset;
  }
  return 0;
}

char Character(std::uint8_t code) { return static_cast<char>(code); }

}  // namespace

std::vector<RowKind> LayoutRowKinds(int layout, int height) {
  if (height < 1) return {};
  std::vector<RowKind> kinds(static_cast<std::size_t>(height), Empty);
  const Layout& rules = kLayouts.at(static_cast<std::size_t>(layout));
  for (int rule = 0; rule < rules.ruleCount; ++rule) {
    const LayoutRule& layoutRule = rules.rules[static_cast<std::size_t>(rule)];
    for (int row = Resolve(layoutRule.first, height); row <= Resolve(layoutRule.last, height); ++row)
      if (row >= 1 && row <= height) kinds[static_cast<std::size_t>(row - 1)] = layoutRule.kind;
  }
  return kinds;
}

std::string ComposeRow(const FrameSet& frame, RowKind kind, int interiorWidth) {
  const RowPattern& pattern = kRowPatterns.at(static_cast<std::size_t>(kind));
  const char fill = pattern.fill != nullptr ? Character(frame.*pattern.fill) : ' ';
  const int width = interiorWidth > 0 ? interiorWidth : 0;
  std::string row(1, Character(frame.*pattern.start));
  if (pattern.divider == nullptr || width == 0) {
    row.append(static_cast<std::size_t>(width), fill);
  } else {
    // With an even interior the left half is the wider one.
    const int left = width % 2 == 0 ? width / 2 : (width - 1) / 2;
    const int right = width - 1 - left;
    row.append(static_cast<std::size_t>(left), fill);
    row.push_back(Character(frame.*pattern.divider));
    row.append(static_cast<std::size_t>(right), fill);
  }
  row.push_back(Character(frame.*pattern.end));
  return row;
}

std::vector<std::string> ComposeWindowRows(const FrameSet& frame, int layout, int height, int interiorWidth) {
  std::vector<std::string> rows;
  for (const RowKind kind : LayoutRowKinds(layout, height))
    rows.push_back(ComposeRow(frame, kind, interiorWidth));
  return rows;
}

}  // namespace vexo
