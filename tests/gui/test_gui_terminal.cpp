// SPDX-License-Identifier: GPL-3.0-or-later
// The terminals of the real window on Qt's offscreen platform: answers edited
// and pasted in the console, following output, the wheel and the scroll
// keys, copying the text as shown, crisp glyphs at high pixel ratios, and
// Enter in the selector.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QContextMenuEvent>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <deque>
#include <functional>
#include <string>

#include "app/shell.h"
#include "app/system.h"
#include "tests/gui/gui_steps.h"
#include "platform/core/core.h"
#include "platform/core/layout.h"
#include "platform/kit.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_frontend.h"
#include "platform/qt/terminal_view.h"
#include "platform/qt/updown.h"
#include "workspace/workspace.h"

namespace {

using qtfront::TerminalView;

constexpr int kFrame = kit::kTerminalFrame;
constexpr int kCell = 12, kLine = 24;  // the terminals' font, 12x24

// The window with its panel, without the event loop.
class TerminalViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::ResetCore();
    ws = Workspace{};
    kit::SetFrontEnd(&frontEnd_);
    OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
    CreateForm(controlPanel, kPanelLayout);
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    if (mainWindow.open) CloseWindow(mainWindow);
    kit::SetFrontEnd(nullptr);
    kit::ResetCore();
  }

  // Runs the steps one after another while the system waits.
  void Schedule(std::deque<std::function<void()>> steps) { steps_.Run(std::move(steps)); }

  TerminalView* View(const char* name) {
    auto* view = frontEnd_.Window()->findChild<TerminalView*>(name);
    EXPECT_NE(view, nullptr) << name;
    return view;
  }
  // The colour in the middle of the scroll bar's column.
  static QRgb BarColour(TerminalView* view) {
    const QImage image = view->grab().toImage();
    return image.pixel(image.width() - 2, image.height() / 2) & 0xFFFFFF;
  }
  // The middle of cell (column, line) of a view.
  static QPoint Cell(int column, int line) {
    return QPoint(kFrame + column * kCell + kCell / 2, kFrame + line * kLine + kLine / 2);
  }
  // The boundary before `column` on `line`.
  static QPoint Before(int column, int line) {
    return QPoint(kFrame + column * kCell, kFrame + line * kLine + kLine / 2);
  }
  static void Wheel(QWidget* view, int angle) {
    const QPointF at(20, 20);
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
  }
  // Pixels in the colour of the new-output marker.
  static int MarkerPixels(QWidget* view) {
    const QImage image = view->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == 0xC05000;
    }
    return n;
  }
  void Print(const char* terminal, const std::string& text) {
    TerminalPrint(controlPanel, terminal, "%s", text.c_str());
    frontEnd_.Window()->Refresh();
  }

  qtfront::QtFrontEnd frontEnd_{kSystem};
  GuiSteps steps_;
};

TEST_F(TerminalViewTest, CursorKeysEditTheAnswerToARead) {
  std::string shown;
  Schedule({[&] {
    TerminalView* console = View("term3");
    QTest::keyClicks(console, "x1.57");
    QTest::keyClick(console, Qt::Key_Home);
    QTest::keyClick(console, Qt::Key_Delete);     // 1.57
    QTest::keyClick(console, Qt::Key_End);
    QTest::keyClick(console, Qt::Key_Left);
    QTest::keyClick(console, Qt::Key_Backspace);  // 1.7
    QTest::keyClick(console, Qt::Key_Home);
    QTest::keyClicks(console, "-");               // -1.7
    QTest::keyClick(console, Qt::Key_Right);
    QTest::keyClick(console, Qt::Key_Right);
    QTest::keyClicks(console, "2500000000000000");  // past the field's end
    shown = console->AllText().toStdString();
    QTest::keyClick(console, Qt::Key_Return);
  }});
  // The 7 lies below the precision of a double.
  EXPECT_EQ(ReadReal("\n ?   ", 0.0), -1.25);
  // While typed, the row showed the prompt and the answer's part around the
  // cursor; entered, the answer is there whole.
  EXPECT_EQ(shown, "\n ?   000000000000007");
  EXPECT_EQ(View("term3")->AllText().toStdString(), "\n ?   -1.250000000000\n00007");
}

TEST_F(TerminalViewTest, PasteTypesTheFirstLineOfTheClipboard) {
  struct Case {
    const char* name;
    std::function<void(TerminalView*)> paste;
  };
  const Case cases[] = {
      {"Ctrl+V", [](TerminalView* v) { QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier); }},
      {"Shift+Insert",
       [](TerminalView* v) { QTest::keyClick(v, Qt::Key_Insert, Qt::ShiftModifier); }},
      {"middle click", [](TerminalView* v) { QTest::mouseClick(v, Qt::MiddleButton); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Characters outside the console's set are dropped; the line break
    // enters the answer and the rest is not typed into the next read.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("2\u2603.5\t\n99\n"));
    Schedule({[&] {
                TerminalView* console = View("term3");
                QTest::keyClicks(console, "-");
                c.paste(console);
              },
              [&] {
                QTest::keyClicks(View("term3"), "7");
                QTest::keyClick(View("term3"), Qt::Key_Return);
              }});
    EXPECT_EQ(ReadReal("\n ?   ", 0.0), -2.5);
    EXPECT_EQ(ReadInt("\n ?   ", 0), 7);
  }
}

TEST_F(TerminalViewTest, OutputIsFollowedUnlessTheUserScrolledBack) {
  TerminalView* term = View("term");  // 4 lines
  // Nothing to scroll back to yet: the bar's column shows the panel's
  // background.
  const QRgb window = term->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
  EXPECT_EQ(BarColour(term), window);
  for (int i = 1; i <= 20; ++i) Print("term", "\nZeile " + std::to_string(i));
  EXPECT_NE(BarColour(term), window);
  EXPECT_EQ(term->Top(), 17);  // 21 rows, the first one empty
  EXPECT_FALSE(term->NewOutputMarked());

  // One wheel step back: three lines; more output leaves the rows in place.
  Wheel(term, 120);
  EXPECT_EQ(term->Top(), 14);
  Print("term", "\nneu");
  EXPECT_EQ(term->Top(), 14);
  EXPECT_TRUE(term->NewOutputMarked());
  EXPECT_GT(MarkerPixels(term), 0);

  // Back at the end, the marker goes and output is followed again.
  QTest::keyClick(term, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(term->Top(), 18);
  EXPECT_FALSE(term->NewOutputMarked());
  EXPECT_EQ(MarkerPixels(term), 0);
  Print("term", "\nnoch");
  EXPECT_EQ(term->Top(), 19);

  // A press on the marker, and on the scroll bar above its thumb and below.
  Wheel(term, 120);
  Print("term", "\nneu");
  ASSERT_TRUE(term->NewOutputMarked());
  const QPoint marker(kFrame + 55 * kCell - 10, kFrame + 4 * kLine - 6);  // the rows' lower right
  QTest::mouseClick(term, Qt::LeftButton, {}, marker);
  EXPECT_FALSE(term->NewOutputMarked());
  EXPECT_EQ(term->Top(), 20);
  const QPoint barTop(term->width() - 7, 2);
  QTest::mouseClick(term, Qt::LeftButton, {}, barTop);
  EXPECT_EQ(term->Top(), 16);  // a page of 4 rows
  QTest::mouseClick(term, Qt::LeftButton, {}, QPoint(term->width() - 7, term->height() - 2));
  EXPECT_EQ(term->Top(), 20);
}

TEST_F(TerminalViewTest, WheelAndScrollKeys) {
  TerminalView* term = View("term");
  for (int i = 1; i <= 40; ++i) Print("term", "\n" + std::to_string(i));
  const int end = term->Top();
  struct Step {
    const char* name;
    std::function<void()> act;
    int top;
  };
  const Step steps[] = {
      {"wheel step back", [&] { Wheel(term, 120); }, end - 3},
      {"two half steps", [&] { Wheel(term, 60); Wheel(term, 60); }, end - 6},
      {"wheel step forward", [&] { Wheel(term, -120); }, end - 3},
      {"page up: a page of 4 lines", [&] { QTest::keyClick(term, Qt::Key_PageUp); }, end - 7},
      {"page down", [&] { QTest::keyClick(term, Qt::Key_PageDown); }, end - 3},
      {"ctrl+home", [&] { QTest::keyClick(term, Qt::Key_Home, Qt::ControlModifier); }, 0},
      {"wheel stops at the top", [&] { Wheel(term, 120); }, 0},
      {"ctrl+end", [&] { QTest::keyClick(term, Qt::Key_End, Qt::ControlModifier); }, end},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(term->Top(), step.top) << step.name;
  }
}

// A terminal clicked takes the focus for its own keys.
TEST_F(TerminalViewTest, ClickedTerminalTakesTheFocus) {
  frontEnd_.Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frontEnd_.Window()));
  TerminalView* term = View("term");
  QTest::mouseClick(term, Qt::LeftButton, {}, Cell(0, 0));
  EXPECT_TRUE(term->hasFocus());
  QTest::mouseClick(View("term3"), Qt::LeftButton, {}, Cell(0, 0));
  EXPECT_TRUE(View("term3")->hasFocus());
}

TEST_F(TerminalViewTest, CopyGivesTheTextAsShownInUtf8) {
  // 55 columns: a long row wraps; trailing blanks are dropped.
  Print("term", "\nMaßstab für €:   \n" + std::string(60, 'a') + "\nEnde");
  TerminalView* term = View("term");
  const QString expectedAll = QString::fromUtf8("\nMaßstab für €:\n") +
                              QString(55, 'a') + "\n" + QString(5, 'a') + "\nEnde";
  // From the 'f' of "für" on row 1 to before the third 'a' of row 3.
  QTest::mousePress(term, Qt::LeftButton, {}, Before(8, 0));
  QTest::mouseMove(term, Before(2, 2));
  QTest::mouseRelease(term, Qt::LeftButton, {}, Before(2, 2));
  const QString expected = QString::fromUtf8("für €:\n") + QString(55, 'a') + "\naa";
  EXPECT_EQ(term->SelectedText(), expected);
  QTest::keyClick(term, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

  // A selection dragged backwards is the same text.
  QTest::mousePress(term, Qt::LeftButton, {}, Before(2, 2));
  QTest::mouseMove(term, Before(8, 0));
  QTest::mouseRelease(term, Qt::LeftButton, {}, Before(8, 0));
  EXPECT_EQ(term->SelectedText(), expected);

  // The context menu copies the selection or everything kept.
  auto fromMenu = [&](const char* action) {
    QGuiApplication::clipboard()->clear();
    QTimer::singleShot(0, [action] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      for (QAction* a : menu->actions()) {
        if (a->text() == action) a->trigger();
      }
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, Cell(1, 1), term->mapToGlobal(Cell(1, 1)));
    QApplication::sendEvent(term, &event);
    return QGuiApplication::clipboard()->text();
  };
  EXPECT_EQ(fromMenu("Kopieren"), expected);
  EXPECT_EQ(fromMenu("Alles kopieren"), expectedAll);

  // A click without a drag selects nothing.
  QTest::mouseClick(term, Qt::LeftButton, {}, Before(3, 1));
  EXPECT_EQ(term->SelectedText(), "");
}

// The font's pixels are squares of whole device pixels: at the ratio 2 each
// is a block of two by two, at 1.5 (no whole ratio) one pixel; never a
// shade between the ink and the paper.
TEST_F(TerminalViewTest, GlyphsStayCrispAtHighPixelRatios) {
  Print("term1", "\nx=1.25 Maßstab");
  TerminalView* view = View("term1");
  const int fieldWidth = 55 * kCell, fieldHeight = kLine;
  for (qreal dpr : {2.0, 1.5}) {
    SCOPED_TRACE(dpr);
    QImage image(view->size() * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::red);
    view->render(&image);
    // The picture at the largest whole factor, in the middle of the height.
    const int factor = static_cast<int>(dpr);
    const int room = static_cast<int>(std::lround(view->height() * dpr)) - view->height() * factor;
    const int x0 = kFrame * factor;
    const int y0 = room / 2 + kFrame * factor;
    const int w = fieldWidth * factor, h = fieldHeight * factor;
    int ink = 0, other = 0;
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const QRgb p = image.pixel(x, y) & 0xFFFFFF;
        ink += p == 0;
        other += p != 0 && p != 0xFFFFFF;
        if (dpr == 2.0 && p == 0) {
          // The whole block of the font pixel is ink.
          const int bx = x - (x - x0) % 2, by = y - (y - y0) % 2;
          EXPECT_EQ(image.pixel(bx + 1, by + 1) & 0xFFFFFF, 0u) << x << "," << y;
          EXPECT_EQ(image.pixel(bx, by) & 0xFFFFFF, 0u) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(other, 0);
    // The glyphs are there, each font pixel drawn as factor² device pixels.
    QImage plain(view->size(), QImage::Format_RGB32);
    view->render(&plain);
    int plainInk = 0;
    for (int y = kFrame; y < kFrame + fieldHeight; ++y) {
      for (int x = kFrame; x < kFrame + fieldWidth; ++x) plainInk += (plain.pixel(x, y) & 0xFFFFFF) == 0;
    }
    EXPECT_GT(plainInk, 0);
    EXPECT_EQ(ink, plainInk * factor * factor);
  }
}

TEST_F(TerminalViewTest, EnterInTheSelectorPressesStart) {
  auto* selector = frontEnd_.Window()->findChild<qtfront::UpDownField*>("udwahl");
  ASSERT_NE(selector, nullptr);
  QTest::keyClick(selector->Field(), Qt::Key_Return);
  QTest::keyClick(selector->Field(), Qt::Key_Enter);
  QTest::keyClick(selector->Field(), Qt::Key_5);
  ASSERT_EQ(kit::PendingEvents(), 2);
  EXPECT_TRUE(IsControlEvent(controlPanel, WaitEvent(), "btStart"));
  EXPECT_TRUE(IsControlEvent(controlPanel, WaitEvent(), "btStart"));
  EXPECT_EQ(selector->Field()->text(), "05");
}

}  // namespace
