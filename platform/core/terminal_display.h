// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal as the window and the page show it: the kept rows in view,
// whether output arrived below them, the user's selection, and the picture
// of it all in the terminal's bitmap font, with its chrome: the frame, the
// scroll bar and the marker of new output, and what a press on them does.
// Front ends put the picture on screen and hand input here.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/picture.h"
#include "platform/core/terminal.h"

namespace kit {

class BitmapFont;

constexpr int kScrollBarWidth = 14;  // the column beside a terminal with scroll-back
constexpr int kWheelLines = 3;       // rows scrolled by one wheel step
constexpr int kWheelStep = 120;      // one wheel step, in eighths of a degree

struct TerminalColours {
  std::uint32_t paper = 0xFFFFFF;
  std::uint32_t ink = 0x000000;
  std::uint32_t selectedPaper = 0x3070D0;  // the window passes its palette's
  std::uint32_t selectedInk = 0xFFFFFF;
  std::uint32_t caret = 0x000000;
  std::uint32_t frame = 0x808080;
  std::uint32_t trough = 0xE8E8E8;  // the scroll bar's ...
  std::uint32_t thumb = 0x909090;   // ... and its thumb
  std::uint32_t window = 0xE0E0E0;  // the bar's column while there is nothing to scroll
  std::uint32_t marker = 0xC05000;  // the marker of new output ...
  std::uint32_t markerInk = 0xFFFFFF;  // ... and its text
};

// What a press on the terminal's picture landed on.
enum class TerminalHit {
  kRows,      // the rows (or the frame around them)
  kMarker,    // the marker of new output
  kThumb,     // the scroll bar's thumb
  kPageUp,    // the bar above the thumb
  kPageDown,  // the bar below it
  kNone,      // the bar's column while there is nothing to scroll
};
inline constexpr std::pair<const char*, TerminalHit> kTerminalHitNames[] = {
    {"rows", TerminalHit::kRows},         {"marker", TerminalHit::kMarker},
    {"thumb", TerminalHit::kThumb},       {"pageUp", TerminalHit::kPageUp},
    {"pageDown", TerminalHit::kPageDown}, {"none", TerminalHit::kNone},
};

class TerminalDisplay {
 public:
  // `scrollBar`: the terminal keeps scroll-back, which the user may scroll
  // through; without it the newest rows are always in view. `marker`: the
  // marker's text (UTF-8: Windows-1252 and kFontSymbols), drawn in the 9x15
  // font.
  TerminalDisplay(const Terminal& terminal, const BitmapFont* font, bool scrollBar,
                  std::string marker = {});

  const Terminal& Model() const { return *terminal_; }
  bool HasScrollBar() const { return scrollBar_; }
  int CellWidth() const;
  int CellHeight() const;
  // The rows' picture, and the whole terminal's: the rows in a frame of
  // kTerminalFrame pixels, and the scroll bar's column beside it.
  int RowsWidth() const { return terminal_->Columns() * CellWidth(); }
  int RowsHeight() const { return terminal_->VisibleLines() * CellHeight(); }
  int Width() const;
  int Height() const;

  // Takes what changed in the terminal since the last call: the newest rows
  // come into view, unless the user scrolled back to read, which marks the
  // output below. False when nothing changed.
  bool Follow();
  // The first kept row in view, and the largest it can be.
  int Top() const;
  int MaxTop() const;
  // Output arrived below the rows in view since the user scrolled back.
  bool NewOutputBelow() const { return newOutput_; }
  // Scrolling, within 0 to MaxTop(); at MaxTop() the rows follow the output
  // again. Only a terminal with a scroll bar scrolls.
  void ScrollTo(int top);
  void ScrollBy(int rows);
  void ScrollToEnd() { ScrollTo(MaxTop()); }
  // Scrolls as little as it takes to bring kept row `index` into view.
  void ShowRow(int index);
  // A wheel turned by `angle` (positive: away from the user, back in the
  // text): kWheelLines rows a step, parts of steps summed up.
  void Wheel(int angle);

  // The scroll bar's thumb, in pixels of the whole terminal's picture
  // (Render): its top and its height.
  struct Span {
    int y, height;
  };
  Span Thumb() const;
  // The first row in view when the thumb's top is dragged to `y`.
  int TopAtThumb(int y) const;
  // The marker's box while output below is marked, in pixels of Render's
  // picture (empty otherwise).
  struct Box {
    int x, y, width, height;
  };
  Box Marker() const;

  // What a press at (x, y), in pixels of Render's picture, lands on.
  TerminalHit HitAt(int x, int y) const;
  // A press there with the pointer's main button: the marker brings the
  // newest rows into view, the bar pages toward the press, the thumb is
  // dragged from there on, and on the rows a selection begins (`select`;
  // a finger's press leaves that to its own gesture). Returns what it hit.
  TerminalHit Press(int x, int y, bool select);
  // The pointer, still pressed, moved to (x, y): the thumb follows, or the
  // selection, the rows scrolling along past the top or bottom edge. False
  // when no such drag is under way.
  bool DragTo(int x, int y);
  void Release();
  bool Dragging() const { return drag_ != Drag::kNone; }

  // The place between cells nearest to (x, y), in pixels of the rows'
  // picture (outside it: the nearest row in view, the nearest column).
  TextPlace PlaceAt(double x, double y) const;
  // The selection runs from where it began to where it was dragged.
  void SelectFrom(TextPlace place);
  void SelectTo(TextPlace place);
  bool HasSelection() const { return anchor_ != head_; }
  std::string SelectedText() const;  // UTF-8, as shown

  // Below, `caret` tells that the console waits for a line (AwaitsLine):
  // the caret is drawn under the cursor's cell while the cursor row is in
  // view.
  // True when nothing would be drawn but paper.
  bool Blank(bool caret) const;
  // True when the last picture no longer shows the terminal.
  bool Stale(bool caret) const;
  // The rows in view with the selection and the caret.
  const Picture& RenderRows(const TerminalColours& colours, bool caret);
  // The rows in their frame, the scroll bar where there is one, and the
  // marker of new output.
  const Picture& Render(const TerminalColours& colours, bool caret);

 private:
  enum class Drag { kNone, kThumb, kSelection };
  void DrawRows(Picture& picture, int x0, int y0, const TerminalColours& colours, bool caret);
  void Rendered(bool caret);

  const Terminal* terminal_;
  const BitmapFont* font_;
  bool scrollBar_;
  std::u32string marker_;
  int top_ = 0;
  bool following_ = true;
  bool newOutput_ = false;
  long long wheelRest_ = 0;  // wheel angle not yet turned into rows
  TextPlace anchor_, head_;
  Drag drag_ = Drag::kNone;
  int dragFrom_ = 0;   // where the thumb's drag began (y) ...
  int thumbFrom_ = 0;  // ... and the thumb's top then
  std::uint64_t revision_ = ~std::uint64_t{0};  // the terminal's, as last followed
  bool moved_ = true;          // scrolled or selected since the last picture
  bool renderedCaret_ = false;
  std::uint64_t renderedRevision_ = ~std::uint64_t{0};
  Picture rows_;
  Picture whole_;
};

}  // namespace kit
