// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal display: following the output, scrolling, selecting, and the
// rows rendered cell by cell in the terminal's bitmap font.
#include "platform/core/terminal_display.h"

#include <algorithm>
#include <cmath>

#include "platform/core/convert.h"
#include "platform/core/cp1252.h"
#include "platform/core/font.h"
#include "platform/core/layout.h"
#include "platform/core/terminal_text.h"

namespace kit {

namespace {

// Turns a terminal's kept rows into a picture and turns presses, drags and wheel turns into
// scrolling or a selection. Follow takes in new output and sets the first row in view; rendering
// reads that row, the selection and the terminal itself, then records what was drawn so that Stale
// can tell whether the picture is out of date. Scrolling and selecting set a flag that Stale also
// reads. Drawing and hit testing share the same thumb and marker geometry, so a press lands on
// what was painted. Without a scroll bar the view stays pinned to the newest rows.
constexpr int kFrame = kTerminalFrame;
constexpr int kThumbMin = 6;     // the scroll bar's thumb is never shorter
constexpr int kThumbInset = 3;   // the thumb's distance from the bar's sides
constexpr int kMarkerPadding = 4;  // left and right of the marker's text
constexpr int kMarkerInset = 1;    // between the marker and the rows' lower right corner

// The marker is smaller than the rows it stands over; this font has its
// triangle whole.
const BitmapFont* MarkerFont() { return FindFont("9x15"); }

// Covers x to x + width - 1 and y to y + height - 1; a width or height of zero or less paints
// nothing.
void FillRect(Picture& picture, int x, int y, int width, int height, std::uint32_t colour) {
  for (int py = y; py < y + height; ++py) {
    for (int px = x; px < x + width; ++px) picture.SetPixel(px, py, colour);
  }
}

}  // namespace

// The terminal is held by pointer, so it must outlive the display. Both pictures are sized here
// from the terminal, the font and the scroll bar flag, which works because those members are
// declared, and so initialised, before the pictures.
TerminalDisplay::TerminalDisplay(const Terminal& terminal, const BitmapFont* font, bool scrollBar,
                                 std::string marker)
    : terminal_(&terminal),
      font_(font),
      scrollBar_(scrollBar),
      marker_(Utf8ToUnicode(marker)),
      rows_(RowsWidth(), RowsHeight(), 0xFFFFFF),
      whole_(Width(), Height(), 0xFFFFFF) {}

// Without a font a cell counts as one pixel, which keeps the sizes positive and the divisions in
// PlaceAt defined.
int TerminalDisplay::CellWidth() const { return font_ ? font_->CellWidth() : 1; }
int TerminalDisplay::CellHeight() const { return font_ ? font_->CellHeight() : 1; }
int TerminalDisplay::Width() const {
  return RowsWidth() + 2 * kFrame + (scrollBar_ ? kScrollBarWidth : 0);
}
int TerminalDisplay::Height() const { return RowsHeight() + 2 * kFrame; }

// Zero while the kept rows fit in view; with 100 kept rows and 25 visible ones it is 75.
int TerminalDisplay::MaxTop() const {
  return std::max(0, terminal_->RowCount() - terminal_->VisibleLines());
}

// Without a scroll bar the value is worked out afresh, so it is right even before Follow runs;
// with one, it is the row last set by Follow or ScrollTo.
int TerminalDisplay::Top() const { return scrollBar_ ? top_ : MaxTop(); }

bool TerminalDisplay::Follow() {
  // The stored revision starts at the largest 64-bit value, so the first call normally reports a
  // change.
  if (terminal_->Revision() == revision_) return false;
  revision_ = terminal_->Revision();
  if (following_) {
    top_ = MaxTop();
  } else {
    newOutput_ = true;
    // The kept rows can become fewer than the old position needs, so it is pulled back into range.
    top_ = std::min(top_, MaxTop());
  }
  moved_ = true;
  return true;
}

// With 25 visible rows and row 10 on top, index 40 scrolls to 16 and makes it the last row in
// view, while index 5 becomes the top row. At most one of the two scrolls takes effect.
void TerminalDisplay::ShowRow(int index) {
  const int lines = terminal_->VisibleLines();
  if (index < Top()) ScrollTo(index);
  if (index >= Top() + lines) ScrollTo(index - lines + 1);
}

void TerminalDisplay::ScrollTo(int top) {
  // Leaving here keeps a display without a scroll bar in its initial following state, so Follow
  // never marks new output on it.
  if (!scrollBar_) return;
  top = std::clamp(top, 0, MaxTop());
  // Reaching the last position, by whatever route, resumes following; moving anywhere above it
  // stops that.
  following_ = top == MaxTop();
  if (following_ && newOutput_) {
    newOutput_ = false;
    moved_ = true;  // the marker goes
  }
  if (top != top_) moved_ = true;
  top_ = top;
}

void TerminalDisplay::ScrollBy(int rows) {
  // The sum is made in 64 bits and clamped before narrowing, so a large row count cannot overflow.
  ScrollTo(static_cast<int>(std::clamp<long long>(static_cast<long long>(top_) + rows, 0,
                                                  MaxTop())));
}

void TerminalDisplay::Wheel(int angle) {
  wheelRest_ += angle;
  // An angle of 50 gives 50 * 3 / 120 = 1 row, worth 40, and leaves 10 for the next turn. Division
  // truncates toward zero, so -50 gives -1 row and leaves -10.
  const long long rows = wheelRest_ * kWheelLines / kWheelStep;
  wheelRest_ -= rows * kWheelStep / kWheelLines;
  // The sign flips because a positive angle goes back to lower rows. One more than MaxTop() is
  // enough to reach either end, and the clamp makes the cast to int fit.
  ScrollBy(static_cast<int>(std::clamp<long long>(-rows, -MaxTop() - 1, MaxTop() + 1)));
}

TextPlace TerminalDisplay::PlaceAt(double x, double y) const {
  const long long line = TruncToInt(std::floor(y / CellHeight()));
  // Between the cells nearest to the point.
  const long long column = TruncToInt(std::round(x / CellWidth()));
  // Clamped to the kept rows, which needs at least one of them. The dropped rows are added below,
  // so a selection stays on its text when older rows leave the scroll-back.
  const long long row = std::clamp<long long>(Top() + line, 0, terminal_->RowCount() - 1);
  return TextPlace{terminal_->DroppedRows() + row,
                   static_cast<int>(std::clamp<long long>(column, 0, terminal_->Columns()))};
}

void TerminalDisplay::SelectFrom(TextPlace place) {
  anchor_ = head_ = place;
  moved_ = true;
}

void TerminalDisplay::SelectTo(TextPlace place) {
  head_ = place;
  moved_ = true;
}

// A drag may run backwards, so the two ends are put in order, by row and then by column, before
// the text is taken.
std::string TerminalDisplay::SelectedText() const {
  if (!HasSelection()) return {};
  return TextBetween(*terminal_, std::min(anchor_, head_), std::max(anchor_, head_));
}

bool TerminalDisplay::Blank(bool caret) const {
  return terminal_->RowCount() == 1 && terminal_->Row(0).empty() && !HasSelection() && !caret;
}

// Both RenderRows and Render update the record compared here, so it describes whichever of them
// ran last.
bool TerminalDisplay::Stale(bool caret) const {
  return moved_ || caret != renderedCaret_ || terminal_->Revision() != renderedRevision_;
}

void TerminalDisplay::Rendered(bool caret) {
  moved_ = false;
  renderedCaret_ = caret;
  renderedRevision_ = terminal_->Revision();
}

void TerminalDisplay::DrawRows(Picture& picture, int x0, int y0, const TerminalColours& colours,
                               bool caret) {
  const int columns = terminal_->Columns();
  const int lines = terminal_->VisibleLines();
  const int cw = CellWidth();
  const int ch = CellHeight();
  const int rows = terminal_->RowCount();
  const int top = Top();
  const TextPlace from = std::min(anchor_, head_);
  const TextPlace to = std::max(anchor_, head_);
  for (int line = 0; line < lines && top + line < rows; ++line) {
    const std::string_view text = terminal_->Row(top + line);
    const long long row = terminal_->DroppedRows() + top + line;
    for (int c = 0; c < columns; ++c) {
      const TextPlace cell{row, c};
      // The end is exclusive: a selection from column 2 to column 5 of a row highlights cells 2, 3
      // and 4.
      const bool selected = HasSelection() && from <= cell && cell < to;
      const int x = x0 + c * cw;
      const int y = y0 + line * ch;
      // Painted before the check for text, so selected cells past the end of a row's text are
      // highlighted too.
      if (selected) FillRect(picture, x, y, cw, ch, colours.selectedPaper);
      if (c >= static_cast<int>(text.size()) || !font_) continue;
      // The cast keeps bytes from 0x80 up from becoming negative where char is signed.
      const std::uint8_t* glyph = font_->Glyph(static_cast<std::uint8_t>(text[static_cast<std::size_t>(c)]));
      if (!glyph) continue;
      const std::uint32_t ink = selected ? colours.selectedInk : colours.ink;
      for (int gy = 0; gy < ch; ++gy) {
        for (int gx = 0; gx < cw; ++gx) {
          if (glyph[gy * cw + gx]) picture.SetPixel(x + gx, y + gy, ink);
        }
      }
    }
  }
  // The caret: a bar under the cell of the cursor, on the cursor row.
  if (caret && top + lines >= rows && ch >= 3) {
    const int line = rows - 1 - top;
    // After a full row the cursor column equals the column count, so the caret stays under the
    // last cell.
    const int column = std::min(terminal_->CursorColumn(), columns - 1);
    FillRect(picture, x0 + column * cw, y0 + line * ch + ch - 3, cw, 2, colours.caret);
  }
}

TerminalDisplay::Span TerminalDisplay::Thumb() const {
  // The visible rows' share of the kept rows, at the share of the rows above
  // them.
  const int height = Height();
  const int lines = terminal_->VisibleLines();
  const int kept = std::max(terminal_->RowCount(), lines);
  // A picture 300 high with 25 of 100 rows in view gets a thumb of 75. With row 25 on top, it sits
  // at (300 - 75) * 25 / 75 = 75.
  const int thumb = std::max(height * lines / kept, kThumbMin);
  const int maxTop = MaxTop();
  const int y =
      maxTop > 0 ? static_cast<int>(static_cast<long long>(height - thumb) * Top() / maxTop) : 0;
  return Span{y, std::min(thumb, height - y)};
}

// Inverse of Thumb, rounded by adding half the travel: with a travel of 225 and a MaxTop() of 75,
// y = 76 gives row 25 and y = 77 gives row 26.
int TerminalDisplay::TopAtThumb(int y) const {
  const int travel = Height() - Thumb().height;
  if (travel <= 0) return MaxTop();
  const long long clamped = std::clamp(y, 0, travel);
  // The nearest row to the thumb's share of its travel.
  return static_cast<int>((clamped * MaxTop() + travel / 2) / travel);
}

TerminalDisplay::Box TerminalDisplay::Marker() const {
  const BitmapFont* font = MarkerFont();
  // An empty box has no width, so HitAt cannot hit it and Render skips the marker.
  if (!newOutput_ || marker_.empty() || !font) return Box{0, 0, 0, 0};
  const int width = std::min(static_cast<int>(marker_.size()) * font->CellWidth() +
                                 2 * kMarkerPadding,
                             RowsWidth());
  const int height = std::min(font->CellHeight() + 2, RowsHeight());
  return Box{std::max(kFrame, kFrame + RowsWidth() - width - kMarkerInset),
             std::max(kFrame, kFrame + RowsHeight() - height - kMarkerInset), width, height};
}

TerminalHit TerminalDisplay::HitAt(int x, int y) const {
  const Box marker = Marker();
  // Tested first because the marker is drawn over the rows.
  if (x >= marker.x && x < marker.x + marker.width && y >= marker.y &&
      y < marker.y + marker.height) {
    return TerminalHit::kMarker;
  }
  if (!scrollBar_ || x < RowsWidth() + 2 * kFrame) return TerminalHit::kRows;
  if (MaxTop() == 0) return TerminalHit::kNone;
  const Span thumb = Thumb();
  if (y < thumb.y) return TerminalHit::kPageUp;
  return y >= thumb.y + thumb.height ? TerminalHit::kPageDown : TerminalHit::kThumb;
}

TerminalHit TerminalDisplay::Press(int x, int y, bool select) {
  drag_ = Drag::kNone;
  const TerminalHit hit = HitAt(x, y);
  const int page = terminal_->VisibleLines();
  switch (hit) {
    case TerminalHit::kMarker: ScrollToEnd(); break;
    case TerminalHit::kPageUp: ScrollBy(-page); break;
    case TerminalHit::kPageDown: ScrollBy(page); break;
    case TerminalHit::kThumb:
      drag_ = Drag::kThumb;
      // Keeping both the press and the thumb's top preserves the grip: pressed at 80 with the top
      // at 75, then moved to 90, the thumb's top is asked to go to 85.
      dragFrom_ = y;
      thumbFrom_ = Thumb().y;
      break;
    case TerminalHit::kRows:
      if (!select) break;
      drag_ = Drag::kSelection;
      SelectFrom(PlaceAt(x - kFrame, y - kFrame));
      break;
    case TerminalHit::kNone: break;
  }
  return hit;
}

bool TerminalDisplay::DragTo(int x, int y) {
  switch (drag_) {
    case Drag::kThumb: ScrollTo(TopAtThumb(thumbFrom_ + y - dragFrom_)); return true;
    case Drag::kSelection:
      // Scrolls one row per call while the pointer is past an edge. This comes before PlaceAt,
      // which reads the new top row.
      if (y < 0) ScrollBy(-1);
      if (y >= Height()) ScrollBy(1);
      SelectTo(PlaceAt(x - kFrame, y - kFrame));
      return true;
    case Drag::kNone: return false;
  }
  return false;
}

void TerminalDisplay::Release() { drag_ = Drag::kNone; }

const Picture& TerminalDisplay::RenderRows(const TerminalColours& colours, bool caret) {
  rows_.Fill(colours.paper);
  DrawRows(rows_, 0, 0, colours, caret);
  Rendered(caret);
  return rows_;
}

const Picture& TerminalDisplay::Render(const TerminalColours& colours, bool caret) {
  const int framed = RowsWidth() + 2 * kFrame;
  const int height = Height();
  whole_.Fill(colours.paper);
  FillRect(whole_, 0, 0, framed, 1, colours.frame);
  FillRect(whole_, 0, height - 1, framed, 1, colours.frame);
  FillRect(whole_, 0, 0, 1, height, colours.frame);
  FillRect(whole_, framed - 1, 0, 1, height, colours.frame);
  DrawRows(whole_, kFrame, kFrame, colours, caret);
  // The bar shows once there is something to scroll back to; its column is
  // kept.
  if (scrollBar_ && MaxTop() == 0) {
    FillRect(whole_, framed, 0, kScrollBarWidth, height, colours.window);
  } else if (scrollBar_) {
    FillRect(whole_, framed, 0, kScrollBarWidth, height, colours.trough);
    const Span thumb = Thumb();
    FillRect(whole_, framed + kThumbInset, thumb.y, kScrollBarWidth - 2 * kThumbInset,
             thumb.height, colours.thumb);
  }
  // Drawn last, so the marker covers the rows beneath it.
  const Box marker = Marker();
  if (marker.width > 0) {
    // A box with its corner pixels cut, the text in the middle.
    FillRect(whole_, marker.x, marker.y, marker.width, marker.height, colours.marker);
    for (int cx : {marker.x, marker.x + marker.width - 1}) {
      for (int cy : {marker.y, marker.y + marker.height - 1}) whole_.SetPixel(cx, cy, colours.paper);
    }
    // A box with a width implies that the marker's font was found, so the pointer is not null
    // here.
    const BitmapFont& font = *MarkerFont();
    const int cw = font.CellWidth();
    const int ch = font.CellHeight();
    const int textWidth = static_cast<int>(marker_.size()) * cw;
    // Text wider than the box makes this offset negative, so it is cut at both ends.
    int x = marker.x + (marker.width - textWidth) / 2;
    const int y = marker.y + (marker.height - ch) / 2;
    for (char32_t code : marker_) {
      if (const std::uint8_t* glyph = font.GlyphOf(code)) {
        for (int gy = 0; gy < ch; ++gy) {
          for (int gx = 0; gx < cw; ++gx) {
            // Within the box only: a text too long for the terminal is cut.
            if (glyph[gy * cw + gx] && x + gx >= marker.x && x + gx < marker.x + marker.width) {
              whole_.SetPixel(x + gx, y + gy, colours.markerInk);
            }
          }
        }
      }
      // Advances even when the font has no glyph for the character, leaving a blank cell that
      // keeps the text centred.
      x += cw;
    }
  }
  Rendered(caret);
  return whole_;
}

}  // namespace kit
