#include <gtest/gtest.h>

#include "platform/charsets/CodePage437.h"
#include "screen/WindowRows.h"

namespace vexo {
namespace {

std::string Glyphs(const std::string& bytes) { return Cp437ToUtf8(bytes); }

// One letter per row kind, so that a layout reads as a column of its rows.
char Letter(RowKind kind) {
  switch (kind) {
    case RowKind::Top: return 'T';
    case RowKind::TopDivided: return 't';
    case RowKind::Bottom: return 'B';
    case RowKind::BottomDivided: return 'b';
    case RowKind::Empty: return '.';
    case RowKind::EmptyDivided: return '|';
    case RowKind::Separator: return '-';
    case RowKind::SeparatorCrossed: return '+';
    case RowKind::SeparatorDividerBelow: return 'v';
    case RowKind::SeparatorDividerAbove: return '^';
  }
  return '?';
}

std::string Kinds(int layout, int height) {
  std::string letters;
  for (const RowKind kind : LayoutRowKinds(layout, height)) letters.push_back(Letter(kind));
  return letters;
}

TEST(FrameSets, EachStyleHasTheGlyphsOfItsLineStyle) {
  // Member order: corners TL TR BL BR, vertical, horizontal, tees L R T B, cross,
  // label open and close, inner vertical, inner horizontal, inner tees T B.
  const char* const expected[] = {
      "┌┐└┘│─├┤┬┴┼┤├│─┬┴", "╔╗╚╝║═╠╣╦╩╬╡╞║═╦╩", "╓╖╙╜║─╟╢╥╨╫┤├║─╥╨",
      "╒╕╘╛│═╞╡╤╧╪╡╞│═╤╧", "╔╗╚╝║═╟╢╤╧┼╡╞│─┬┴", "┌┐└┘│─╞╡╥╨╬┤├║═╦╩",
  };
  for (std::size_t style = 0; style < kFrameSets.size(); ++style) {
    const FrameSet& frames = kFrameSets[style];
    const std::string members{
        static_cast<char>(frames.topLeft),         static_cast<char>(frames.topRight),
        static_cast<char>(frames.bottomLeft),      static_cast<char>(frames.bottomRight),
        static_cast<char>(frames.vertical),        static_cast<char>(frames.horizontal),
        static_cast<char>(frames.leftTee),         static_cast<char>(frames.rightTee),
        static_cast<char>(frames.topTee),          static_cast<char>(frames.bottomTee),
        static_cast<char>(frames.cross),           static_cast<char>(frames.labelOpen),
        static_cast<char>(frames.labelClose),      static_cast<char>(frames.innerVertical),
        static_cast<char>(frames.innerHorizontal), static_cast<char>(frames.innerTopTee),
        static_cast<char>(frames.innerBottomTee)};
    EXPECT_EQ(Glyphs(members), expected[style]) << "style " << style;
  }
}

TEST(WindowRows, EveryLayoutPutsItsRowKindsOnItsRows) {
  struct Case {
    int layout;
    int height;
    const char* kinds;
  };
  for (const Case& c :
       {Case{0, 5, "T...B"}, Case{1, 8, "T.-..-.B"}, Case{2, 6, "T.-..B"}, Case{3, 9, "T.....-.B"},
        Case{4, 4, "t||b"}, Case{5, 7, "T..-..B"}, Case{6, 6, "t||+|b"}, Case{7, 6, "T.v||b"},
        Case{8, 6, "t||^.B"}, Case{9, 8, "T.v||^.B"}})
    EXPECT_EQ(Kinds(c.layout, c.height), c.kinds) << "layout " << c.layout;
}

TEST(WindowRows, MiddleSeparatorIsOnRowHalfTheHeightPlusOne) {
  // With an even height the lower pane is one row shorter.
  EXPECT_EQ(Kinds(5, 17), "T.......-.......B");
  EXPECT_EQ(Kinds(5, 16), "T.......-......B");
  EXPECT_EQ(Kinds(6, 17), "t|||||||+|||||||b");
  EXPECT_EQ(Kinds(6, 16), "t|||||||+||||||b");
}

TEST(WindowRows, ShortWindowsTakeTheLaterRuleAndIgnoreRowsOutsideThem) {
  struct Case {
    int layout;
    int height;
    const char* kinds;
  };
  for (const Case& c : {Case{2, 3, "T.B"}, Case{1, 4, "T-.B"}, Case{1, 2, ".B"}, Case{9, 5, "T.^.B"},
                        Case{5, 3, "T-B"}, Case{5, 2, "TB"}, Case{0, 2, "TB"}, Case{8, 3, "^.B"}})
    EXPECT_EQ(Kinds(c.layout, c.height), c.kinds) << "layout " << c.layout << " height " << c.height;
}

TEST(WindowRows, EachRowKindHasItsCharacters) {
  struct Case {
    RowKind kind;
    const char* text;
  };
  // Style 4 has inner lines that differ from the outer ones.
  for (const Case& c :
       {Case{RowKind::Top, "╔═════╗"}, Case{RowKind::TopDivided, "╔══╤══╗"}, Case{RowKind::Bottom, "╚═════╝"},
        Case{RowKind::BottomDivided, "╚══╧══╝"}, Case{RowKind::Empty, "║     ║"},
        Case{RowKind::EmptyDivided, "║  │  ║"}, Case{RowKind::Separator, "╟─────╢"},
        Case{RowKind::SeparatorCrossed, "╟──┼──╢"}, Case{RowKind::SeparatorDividerBelow, "╟──┬──╢"},
        Case{RowKind::SeparatorDividerAbove, "╟──┴──╢"}})
    EXPECT_EQ(Glyphs(ComposeRow(kFrameSets[4], c.kind, 5)), c.text) << Letter(c.kind);
}

TEST(WindowRows, EvenInteriorGivesTheLeftHalfTheExtraColumn) {
  struct Case {
    int interior;
    const char* text;
  };
  for (const Case& c :
       {Case{10, "┌─────┬────┐"}, Case{11, "┌─────┬─────┐"}, Case{2, "┌─┬┐"}, Case{1, "┌┬┐"}, Case{0, "┌┐"}})
    EXPECT_EQ(Glyphs(ComposeRow(kFrameSets[0], RowKind::TopDivided, c.interior)), c.text) << c.interior;
}

TEST(WindowRows, WindowHasOneRowPerLineEachAsWideAsTheWindow) {
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    const std::vector<std::string> rows = ComposeWindowRows(kFrameSets[1], layout, 7, 12);
    ASSERT_EQ(rows.size(), 7u) << layout;
    for (const std::string& row : rows) EXPECT_EQ(row.size(), 14u) << layout;
  }
  const std::vector<std::string> plain = ComposeWindowRows(kFrameSets[1], 0, 3, 2);
  EXPECT_EQ(Glyphs(plain[0] + plain[1] + plain[2]), "╔══╗║  ║╚══╝");
}

}  // namespace
}  // namespace vexo
