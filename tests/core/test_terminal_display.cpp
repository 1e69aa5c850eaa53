// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal display: the rows in view, following the output, scrolling,
// selecting, and the pictures the window and the page put on screen.
#include "platform/core/terminal_display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/font.h"
#include "platform/core/layout.h"

namespace kit {
namespace {

const BitmapFont& Font() { return *FindFont("12x24"); }
constexpr int kCell = 12, kLine = 24;

// The rows `first`... drawn on paper with the picture's own text drawing:
// an independent account of what the display must show.
Picture Reference(const Terminal& t, int first, std::uint32_t ink = 0) {
  Picture p(t.Columns() * kCell, t.VisibleLines() * kLine, 0xFFFFFF);
  for (int line = 0; line < t.VisibleLines() && first + line < t.RowCount(); ++line) {
    p.DrawText(0, line * kLine, ink, Font(), t.Row(first + line));
  }
  return p;
}

// The pixels where two pictures differ.
int Differences(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int n = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return n;
}

TEST(TerminalDisplayTest, RowsInViewCaretAndSelection) {
  Terminal t(6, 2, 10);
  t.Write("Zeile1\nx=1.5\n? 7");
  TerminalDisplay d(t, &Font(), true);
  d.Follow();
  ASSERT_EQ(d.Top(), 1);  // the newest two rows
  const TerminalColours colours;
  EXPECT_EQ(Differences(d.RenderRows(colours, false), Reference(t, 1)), 0);

  // The caret: two rows of pixels at the foot of the cursor's cell.
  Picture caret = Reference(t, 1);
  for (int y = 2 * kLine - 3; y < 2 * kLine - 1; ++y) {
    for (int x = 3 * kCell; x < 4 * kCell; ++x) caret.SetPixel(x, y, colours.caret);
  }
  EXPECT_EQ(Differences(d.RenderRows(colours, true), caret), 0);
  // Scrolled back, the cursor row is out of view, and so is the caret.
  d.ScrollTo(0);
  EXPECT_EQ(Differences(d.RenderRows(colours, true), Reference(t, 0)), 0);

  // "1.5\n?" selected: its cells on the selection's paper, its glyphs in
  // the selection's ink; the rest as before.
  d.ScrollToEnd();
  d.SelectFrom(TextPlace{1, 2});
  d.SelectTo(TextPlace{2, 1});
  Picture selected = Reference(t, 1);
  const auto select = [&](int line, int column, char ch) {
    for (int y = line * kLine; y < (line + 1) * kLine; ++y) {
      for (int x = column * kCell; x < (column + 1) * kCell; ++x) {
        selected.SetPixel(x, y, colours.selectedPaper);
      }
    }
    selected.DrawText(column * kCell, line * kLine, colours.selectedInk, Font(),
                      std::string(1, ch));
  };
  select(0, 2, '1');
  select(0, 3, '.');
  select(0, 4, '5');
  select(0, 5, ' ');
  select(1, 0, '?');
  EXPECT_EQ(Differences(d.RenderRows(colours, false), selected), 0);
  EXPECT_EQ(d.SelectedText(), "1.5\n?");
}

// The whole terminal as the page shows it: a frame, the rows inside it, and
// beside it the scroll bar, whose thumb is the share of the rows in view.
TEST(TerminalDisplayTest, FrameAndScrollBar) {
  Terminal t(5, 4, 100);
  for (int i = 1; i < 20; ++i) t.Write("\n" + std::to_string(i));
  TerminalDisplay d(t, &Font(), true);
  d.Follow();
  const TerminalColours colours;
  const int framed = 5 * kCell + 2 * kTerminalFrame;  // 64
  ASSERT_EQ(d.Width(), framed + kScrollBarWidth);
  ASSERT_EQ(d.Height(), 4 * kLine + 2 * kTerminalFrame);  // 100
  const Picture& at = d.Render(colours, false);
  // The frame around the rows; the rows one pixel inside it.
  for (int x : {0, framed - 1}) EXPECT_EQ(at.Pixel(x, 50), colours.frame) << x;
  for (int y : {0, 99}) EXPECT_EQ(at.Pixel(30, y), colours.frame) << y;
  EXPECT_EQ(at.Pixel(1, 1), colours.paper);
  Picture inner(5 * kCell, 4 * kLine, 0xFFFFFF);
  for (int x = 0; x < inner.Width(); ++x) {
    for (int y = 0; y < inner.Height(); ++y) {
      inner.SetPixel(x, y, at.Pixel(x + kTerminalFrame, y + kTerminalFrame));
    }
  }
  EXPECT_EQ(Differences(inner, Reference(t, 16)), 0);

  // 4 of 20 rows in view: a thumb of 100 * 4 / 20 = 20 pixels, at the foot
  // at the end and at the top at the start, inset 3 pixels from the sides.
  const auto thumbRows = [&](const Picture& p) {
    std::string rows;
    for (int y = 0; y < 100; ++y) rows += p.Pixel(framed + 7, y) == colours.thumb ? '#' : '.';
    return rows;
  };
  EXPECT_EQ(thumbRows(at), std::string(80, '.') + std::string(20, '#'));
  EXPECT_EQ(at.Pixel(framed + 2, 90), colours.trough);
  EXPECT_EQ(at.Pixel(framed + 3, 90), colours.thumb);
  EXPECT_EQ(at.Pixel(framed + 10, 90), colours.thumb);
  EXPECT_EQ(at.Pixel(framed + 11, 90), colours.trough);
  d.ScrollTo(0);
  EXPECT_EQ(thumbRows(d.Render(colours, false)), std::string(20, '#') + std::string(80, '.'));

  // Without scroll-back: no bar.
  TerminalDisplay plain(t, &Font(), false);
  EXPECT_EQ(plain.Width(), framed);

  // With nothing to scroll back to, the bar's column is the window's, and a
  // press there hits nothing.
  Terminal few(5, 4, 100);
  few.Write("1\n2");
  TerminalDisplay short_(few, &Font(), true);
  short_.Follow();
  const Picture& bare = short_.Render(colours, false);
  for (int x : {framed, framed + 7, framed + kScrollBarWidth - 1}) {
    EXPECT_EQ(bare.Pixel(x, 50), colours.window) << x;
  }
  EXPECT_EQ(short_.HitAt(framed + 7, 50), TerminalHit::kNone);
}

// Output below the rows in view is marked at their lower right corner by the
// marker's text in the small font, on the marker's colour; a press on it
// brings the newest rows back, and the marker goes.
TEST(TerminalDisplayTest, TheMarkerOfNewOutput) {
  Terminal t(20, 4, 100);
  for (int i = 1; i < 20; ++i) t.Write("\n" + std::to_string(i));
  TerminalDisplay d(t, &Font(), true, "\xE2\x96\xBC neu");  // "▼ neu"
  d.Follow();
  d.ScrollTo(0);
  EXPECT_EQ(d.Marker().width, 0);
  t.Write("\nnew");
  d.Follow();
  ASSERT_TRUE(d.NewOutputBelow());
  const TerminalDisplay::Box box = d.Marker();
  // Five cells of 9 pixels, 4 pixels of room each side, 15 + 2 high, a
  // pixel from the rows' corner (the rows end at 2 + 240 and 2 + 96).
  EXPECT_EQ(box.width, 5 * 9 + 8);
  EXPECT_EQ(box.height, 17);
  EXPECT_EQ(box.x + box.width, kTerminalFrame + 240 - 1);
  EXPECT_EQ(box.y + box.height, kTerminalFrame + 96 - 1);

  const TerminalColours colours;
  const Picture& p = d.Render(colours, false);
  // The text drawn independently: the 9x15 font's glyphs, the triangle
  // among kFontSymbols.
  const BitmapFont& small = *FindFont("9x15");
  Picture expected(box.width, box.height, colours.marker);
  for (int cx : {0, box.width - 1}) {
    for (int cy : {0, box.height - 1}) expected.SetPixel(cx, cy, colours.paper);
  }
  const char32_t text[] = {U'\u25BC', U' ', U'n', U'e', U'u'};
  for (int i = 0; i < 5; ++i) {
    const std::uint8_t* glyph = small.GlyphOf(text[i]);
    ASSERT_TRUE(glyph != nullptr || text[i] == U' ') << i;
    for (int gy = 0; glyph && gy < 15; ++gy) {
      for (int gx = 0; gx < 9; ++gx) {
        if (glyph[gy * 9 + gx]) expected.SetPixel(4 + i * 9 + gx, 1 + gy, colours.markerInk);
      }
    }
  }
  int differing = 0;
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      differing += p.Pixel(box.x + x, box.y + y) != expected.Pixel(x, y);
    }
  }
  EXPECT_EQ(differing, 0);

  EXPECT_EQ(d.HitAt(box.x, box.y + 1), TerminalHit::kMarker);
  EXPECT_EQ(d.HitAt(box.x - 1, box.y + 1), TerminalHit::kRows);
  EXPECT_TRUE(d.Stale(false) == false);
  EXPECT_EQ(d.Press(box.x + 5, box.y + 5, true), TerminalHit::kMarker);
  EXPECT_EQ(d.Top(), d.MaxTop());
  EXPECT_FALSE(d.NewOutputBelow());
  EXPECT_TRUE(d.Stale(false));  // the marker is to go from the picture
  EXPECT_EQ(d.Marker().width, 0);
}

// A press on the rows begins a selection, which a drag extends; dragged past
// the bottom edge, the rows scroll along.
TEST(TerminalDisplayTest, PressAndDragSelect) {
  Terminal t(10, 2, 10);
  t.Write("ab\ncd\nef\ngh");
  TerminalDisplay d(t, &Font(), true);
  d.Follow();
  d.ScrollTo(1);  // "cd", "ef" in view
  const int f = kTerminalFrame;
  EXPECT_EQ(d.Press(f + kCell, f + 5, true), TerminalHit::kRows);
  EXPECT_TRUE(d.DragTo(f + 2 * kCell, f + kLine + 5));
  EXPECT_EQ(d.SelectedText(), "d\nef");
  EXPECT_TRUE(d.DragTo(f + kCell, d.Height() + 3));
  EXPECT_EQ(d.Top(), 2);
  EXPECT_EQ(d.SelectedText(), "d\nef\ng");
  d.Release();
  // A finger's press on the rows selects nothing.
  d.SelectFrom(TextPlace{0, 0});
  EXPECT_EQ(d.Press(f + kCell, f + 5, false), TerminalHit::kRows);
  EXPECT_FALSE(d.DragTo(f + 3 * kCell, f + 5));
  EXPECT_FALSE(d.HasSelection());

  // A row comes into view with as little scrolling as it takes.
  for (const auto& [row, top] : {std::pair{0, 0}, {1, 0}, {3, 2}, {2, 2}}) {
    d.ShowRow(row);
    EXPECT_EQ(d.Top(), top) << row;
  }
}

// A press on the bar pages toward its side of the thumb, which is where the
// picture draws it; a dragged thumb brings the rows at its share of the
// travel into view.
TEST(TerminalDisplayTest, ScrollBarPressesAndTheDraggedThumb) {
  Terminal t(5, 4, 100);
  for (int i = 1; i < 20; ++i) t.Write("\n" + std::to_string(i));
  TerminalDisplay d(t, &Font(), true);
  d.Follow();
  const int framed = 5 * kCell + 2 * kTerminalFrame;
  const auto drawnThumb = [&] {
    const Picture& p = d.Render(TerminalColours{}, false);
    int first = -1, rows = 0;
    for (int y = 0; y < d.Height(); ++y) {
      if (p.Pixel(framed + 7, y) != TerminalColours{}.thumb) continue;
      if (first < 0) first = y;
      ++rows;
    }
    return TerminalDisplay::Span{first, rows};
  };
  struct Case {
    const char* name;
    int top;
    int y;
    TerminalHit hit;
    int topAfterPress;
  } cases[] = {
      {"at the end, above the thumb", 16, 79, TerminalHit::kPageUp, 12},
      {"at the end, on its top", 16, 80, TerminalHit::kThumb, 16},
      {"at the end, on its foot", 16, 99, TerminalHit::kThumb, 16},
      {"at the start, below the thumb", 0, 20, TerminalHit::kPageDown, 4},
      {"in the middle, above", 8, 39, TerminalHit::kPageUp, 4},
      {"in the middle, on it", 8, 40, TerminalHit::kThumb, 8},
      {"in the middle, below", 8, 60, TerminalHit::kPageDown, 12},
  };
  for (const Case& c : cases) {
    d.ScrollTo(c.top);
    const TerminalDisplay::Span drawn = drawnThumb();
    EXPECT_EQ(d.Thumb().y, drawn.y) << c.name;
    EXPECT_EQ(d.Thumb().height, drawn.height) << c.name;
    EXPECT_EQ(d.HitAt(framed + 7, c.y), c.hit) << c.name;
    EXPECT_EQ(d.Press(framed + 7, c.y, true), c.hit) << c.name;
    EXPECT_EQ(d.Top(), c.topAfterPress) << c.name;
    d.Release();
  }
  EXPECT_EQ(d.HitAt(framed - 1, 50), TerminalHit::kRows);  // the frame is the rows'
  // The thumb dragged from its middle: it moves by the pointer's way.
  d.ScrollTo(8);
  ASSERT_EQ(d.Press(framed + 7, 50, true), TerminalHit::kThumb);
  EXPECT_TRUE(d.DragTo(framed + 7, 50 + 25));
  EXPECT_EQ(d.Top(), 13);  // the thumb's top from 40 to 65
  EXPECT_TRUE(d.DragTo(0, -400));
  EXPECT_EQ(d.Top(), 0);
  d.Release();
  EXPECT_FALSE(d.DragTo(0, 50));
  EXPECT_EQ(d.Top(), 0);
  // 80 pixels of travel for 16 rows: 5 pixels a row, rounded; beyond the
  // ends, the ends.
  for (const auto& [y, top] : {std::pair{0, 0}, {-30, 0}, {12, 2}, {13, 3}, {40, 8}, {80, 16},
                               {500, 16}}) {
    EXPECT_EQ(d.TopAtThumb(y), top) << y;
  }
}

// The display follows the output unless the user scrolled back, which marks
// the output that arrives below; the wheel and the scroll calls stay within
// the kept rows.
TEST(TerminalDisplayTest, FollowingAndScrolling) {
  Terminal t(10, 4, 100);
  TerminalDisplay d(t, &Font(), true);
  const auto print = [&](int rows) {
    for (int i = 0; i < rows; ++i) t.Write("\nrow");
    d.Follow();
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    int top;
    bool marked;
  };
  const Step steps[] = {
      {"output is followed", [&] { print(20); }, 17, false},
      {"a wheel step back: three rows", [&] { d.Wheel(120); }, 14, false},
      {"output below is marked", [&] { print(1); }, 14, true},
      {"two half steps make one", [&] { d.Wheel(60); d.Wheel(60); }, 11, true},
      {"a step forward", [&] { d.Wheel(-120); }, 14, true},
      {"the start is the limit", [&] { d.ScrollBy(-1000); }, 0, true},
      {"back at the end, the mark goes", [&] { d.ScrollBy(1000); }, 18, false},
      {"and output is followed again", [&] { print(2); }, 20, false},
      {"scrolled back by a page", [&] { d.ScrollBy(-4); }, 16, false},
      {"the end itself", [&] { d.ScrollToEnd(); }, 20, false},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(d.Top(), step.top) << step.name;
    EXPECT_EQ(d.NewOutputBelow(), step.marked) << step.name;
  }

  // Without a scroll bar the newest rows are always in view.
  TerminalDisplay plain(t, &Font(), false);
  plain.ScrollTo(0);
  plain.Wheel(1200);
  EXPECT_EQ(plain.Top(), plain.MaxTop());
  EXPECT_FALSE(plain.NewOutputBelow());
}

TEST(TerminalDisplayTest, PlaceAtTheNearestBoundaryInView) {
  Terminal t(10, 2, 10);
  t.Write("a\nb\nc\nd");
  TerminalDisplay d(t, &Font(), true);
  d.Follow();
  d.ScrollTo(1);  // rows 1 and 2 in view
  struct Case {
    const char* name;
    double x, y;
    TextPlace place;
  } cases[] = {
      {"left half of a cell: before it", 17, 5, {1, 1}},
      {"right half: after it", 18, 5, {1, 2}},
      {"second row in view", 0, 30, {2, 0}},
      {"above the rows: the first in view", 5, -100, {0, 0}},
      {"below the rows: the last kept", 5, 1000, {3, 0}},
      {"far right: the last column", 1e9, 5, {1, 10}},
      {"far left", -1e9, 5, {1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.PlaceAt(c.x, c.y), c.place) << c.name;
  }
}

// A picture is rendered again only when it no longer shows the terminal.
TEST(TerminalDisplayTest, StaleAfterOutputScrollCaretAndSelection) {
  Terminal t(10, 2, 10);
  TerminalDisplay d(t, &Font(), true);
  const TerminalColours colours;
  d.Render(colours, false);
  EXPECT_FALSE(d.Stale(false));
  EXPECT_TRUE(d.Stale(true));  // the caret comes
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"output", [&] { t.Write("x\ny\nz"); }},
      {"followed output", [&] { t.Write("\nw"); d.Follow(); }},
      {"scrolled", [&] { d.ScrollTo(0); }},
      {"selected", [&] { d.SelectFrom(TextPlace{0, 1}); }},
  };
  for (const auto& c : changes) {
    c.change();
    EXPECT_TRUE(d.Stale(false)) << c.name;
    d.Render(colours, false);
    EXPECT_FALSE(d.Stale(false)) << c.name;
  }
  EXPECT_FALSE(d.Blank(false));
  Terminal fresh(10, 2, 10);
  EXPECT_TRUE(TerminalDisplay(fresh, &Font(), true).Blank(false));
  EXPECT_FALSE(TerminalDisplay(fresh, &Font(), true).Blank(true));
}

}  // namespace
}  // namespace kit
