// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a whole on Qt's offscreen platform: its place on the
// screen, scrolling and scaling with the click read-out, the keys that
// belong to the console while a read waits, Tab and Enter, the status line,
// the picture's context menu, help, and the command line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/shell.h"
#include "app/system.h"
#include "app/worksheet.h"
#include "tests/gui/gui_steps.h"
#include "tests/gui/window_fixture.h"
#include "platform/core/core.h"
#include "platform/core/document.h"
#include "platform/core/session_record.h"
#include "platform/kit.h"
#include "platform/qt/area_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_frontend.h"
#include "platform/qt/zoom.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

class WindowTest : public WindowFixture {
 protected:
  QLineEdit* SelectorField() const { return Child<QWidget>("udwahl")->findChild<QLineEdit*>(); }

  // A left click where the window shows client pixel `p`, delivered to the
  // widget found there, as the pointer would.
  void ClickClientPoint(QPoint p) {
    QWidget* window = Window();
    const QPoint inWindow = Window()->Client()->mapTo(window, p);
    ASSERT_TRUE(Window()->viewport()->geometry().contains(inWindow)) << "not in view";
    QWidget* target = window->childAt(inWindow);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, inWindow));
  }
  static std::string LastRow(const char* terminal) {
    kit::Terminal* t = controlPanel.FindTerminal(terminal);
    return t ? std::string(t->Row(t->RowCount() - 1)) : "<none>";
  }
  // The world point the click read-out prints for client pixel (x, y) at
  // the start-up scale.
  static std::string Reading(int x, int y) {
    char text[64];
    std::snprintf(text, sizeof text, "   P(%4.2f/%4.2f)", (x - 525) / 20.0, (560 - y) / 20.0);
    return text;
  }
  static QImage ScreenImage() { return qtfront::AreaView::ScreenImage(); }
  static bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return false;
      }
    }
    return true;
  }
  static std::string Text(const QLabel* label) { return label->text().toStdString(); }
};

// ---- The screen ----

class ScreenFit : public WindowTest {};

// On a screen that holds the configured size the window has exactly that
// size, no scroll bars, and is centred; on a smaller one it shrinks to the
// screen and scrolls. Either way its frame lies on the screen.
TEST_F(ScreenFit, WindowFitsItsScreen) {
  qtfront::MainWindow* window = OpenWindow();
  QTest::qWait(50);  // the frame becomes known after the window is shown
  const QRect avail = window->screen()->availableGeometry();
  const QRect frame = window->frameGeometry();
  SCOPED_TRACE(QString("screen %1x%2, frame %3,%4 %5x%6")
                   .arg(avail.width()).arg(avail.height()).arg(frame.x()).arg(frame.y())
                   .arg(frame.width()).arg(frame.height()).toStdString());
  EXPECT_TRUE(avail.contains(frame));
  // A whole number of device pixels for each pixel of the layout.
  const QSize client = qtfront::ScaledSize(QSize(1050, 900), window->Scale());
  EXPECT_EQ(window->Client()->size(), client);
  EXPECT_NEAR(window->Scale() * window->devicePixelRatioF(), window->Factor(), 1e-9);
  const QMargins margins(window->geometry().left() - frame.left(),
                         window->geometry().top() - frame.top(),
                         frame.right() - window->geometry().right(),
                         frame.bottom() - window->geometry().bottom());
  const bool fits = client.width() + margins.left() + margins.right() <= avail.width() &&
                    client.height() + margins.top() + margins.bottom() <= avail.height();
  if (fits) {
    EXPECT_EQ(window->size(), client);
    EXPECT_FALSE(window->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(window->verticalScrollBar()->isVisible());
    EXPECT_LE(std::abs(frame.center().x() - avail.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - avail.center().y()), 1);
  } else {
    EXPECT_TRUE(window->horizontalScrollBar()->isVisible() ||
                window->verticalScrollBar()->isVisible());
    // Scrolled to its end, the view shows the client's far corner.
    window->horizontalScrollBar()->setValue(window->horizontalScrollBar()->maximum());
    window->verticalScrollBar()->setValue(window->verticalScrollBar()->maximum());
    const QPoint corner =
        window->Client()->mapTo(window, QPoint(client.width() - 1, client.height() - 1));
    EXPECT_TRUE(window->viewport()->geometry().contains(corner));
  }
}

class ScreenScroll : public WindowTest {};

// Clicks read the same world point whether or not the window is scrolled.
TEST_F(ScreenScroll, ClicksReadTheSameWorldPointWhenScrolled) {
  struct Case {
    const char* scroll;
    bool toEnd;
    QPoint client;
  } cases[] = {
      {"top left", false, {525, 560}},
      {"top left", false, {30, 120}},  // on the panel, beside the controls
      {"bottom right", true, {545, 520}},
      {"bottom right", true, {990, 860}},
      {"bottom right", true, {1020, 600}},  // beside the area
  };
  std::vector<std::string> readings;
  std::deque<std::function<void()>> steps;
  for (const Case& c : cases) {
    steps.push_back([&, c] {
      QScrollBar* h = Window()->horizontalScrollBar();
      QScrollBar* v = Window()->verticalScrollBar();
      h->setValue(c.toEnd ? h->maximum() : 0);
      v->setValue(c.toEnd ? v->maximum() : 0);
      ClickClientPoint(c.client);
    });
    steps.push_back([&] { readings.push_back(LastRow("term4")); });
  }
  steps.push_back([&] {
    // Where the screen is too small the clicks above were made scrolled.
    if (Window()->verticalScrollBar()->maximum() > 0) {
      EXPECT_GT(Window()->verticalScrollBar()->value(), 0);
    }
    QTest::mouseClick(Child<QPushButton>("btEnde"), Qt::LeftButton);
  });
  Schedule(std::move(steps));
  TambrixMain();
  ASSERT_EQ(readings.size(), std::size(cases));
  for (size_t i = 0; i < readings.size(); ++i) {
    EXPECT_EQ(readings[i], Reading(cases[i].client.x(), cases[i].client.y()))
        << cases[i].scroll << " " << cases[i].client.x() << "," << cases[i].client.y();
  }
}

// ---- High-DPI: the picture in whole device pixels ----

class Scale : public WindowTest {};

// At any device pixel ratio the area shows the picture enlarged by the
// largest whole factor that fits, each picture pixel a square of identical
// device pixels, centred; a press on any device pixel of a square reads
// that picture pixel.
TEST_F(Scale, PictureInWholeDevicePixelsAndClicksOnIt) {
  qtfront::MainWindow* window = OpenWindow();
  auto* area = window->findChild<qtfront::AreaView*>();
  ASSERT_NE(area, nullptr);
  const qreal dpr = area->devicePixelRatioF();
  const QImage picture = ScreenImage();
  const QImage shot = area->grab().toImage();
  // The picture is what differs from the window's grey around it.
  const QRgb grey = window->Client()->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
  QRect bounds;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if ((shot.pixel(x, y) & 0xFFFFFF) != grey) bounds |= QRect(x, y, 1, 1);
    }
  }
  SCOPED_TRACE(QString("dpr %1, picture at %2,%3 %4x%5")
                   .arg(dpr).arg(bounds.x()).arg(bounds.y()).arg(bounds.width())
                   .arg(bounds.height()).toStdString());
  const int factor = static_cast<int>(std::floor(dpr + 1e-6));
  ASSERT_EQ(bounds.size(), picture.size() * factor);
  EXPECT_LE(std::abs(bounds.left() - (shot.width() - 1 - bounds.right())), 1);
  EXPECT_LE(std::abs(bounds.top() - (shot.height() - 1 - bounds.bottom())), 1);
  bool crisp = true;
  for (int y = 0; y < bounds.height() && crisp; ++y) {
    for (int x = 0; x < bounds.width(); ++x) {
      if ((shot.pixel(bounds.x() + x, bounds.y() + y) & 0xFFFFFF) !=
          (picture.pixel(x / factor, y / factor) & 0xFFFFFF)) {
        ADD_FAILURE() << "device pixel " << x << "," << y << " differs";
        crisp = false;
        break;
      }
    }
  }
  // Presses on the first and the last device pixel of a picture pixel's
  // square, given as the logical positions the window system reports.
  const QPoint pixels[] = {{475, 310}, {0, 0}, {949, 619}, {495, 270}};
  for (QPoint p : pixels) {
    for (int corner : {0, factor - 1}) {
      const QPointF device(bounds.x() + p.x() * factor + corner, bounds.y() + p.y() * factor + corner);
      const QPointF local = device / dpr;
      QMouseEvent press(QEvent::MouseButtonPress, local, area->mapToGlobal(local), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(area, &press);
      ASSERT_EQ(kit::PendingEvents(), 1);
      EXPECT_EQ(WaitEvent(), kit::kClickEventId);
      EXPECT_EQ(MouseX(mainWindow), 50 + p.x()) << p.x() << "," << p.y() << " corner " << corner;
      EXPECT_EQ(MouseY(mainWindow), 250 + p.y()) << p.x() << "," << p.y() << " corner " << corner;
    }
  }
}

// ---- Keyboard ----

class WindowKeys : public WindowTest {};

// While a read waits, keys typed with the focus on another control reach
// the console: the selector keeps its number and no button is pressed.
TEST_F(WindowKeys, KeysReachTheConsoleFromAnyControlWhileAReadWaits) {
  struct Case {
    const char* focus;  // a control's name; "" for the selector's field
    const char* typed;
    double answer;
  } cases[] = {
      {"", "2.5", 2.5},
      {"btStart", " 4", 4.0},  // a blank would press a focused button
      {"btgrafik", "17", 17.0},
      {"btEnde", "0.25", 0.25},
  };
  OpenWindow();
  Activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.focus ? c.focus : "selector");
    QWidget* focus = *c.focus ? Child(c.focus) : SelectorField();
    ASSERT_NE(focus, nullptr);
    Schedule({[&] {
      focus->setFocus();
      QTest::keyClicks(focus, c.typed);
      QTest::keyClick(focus, Qt::Key_X);
      QTest::keyClick(focus, Qt::Key_Backspace);
      QTest::keyClick(focus, Qt::Key_Return);
    },
              // Keys that went astray leave the read waiting: end the run.
              [] {
                if (kit::ReadPending()) kit::EndRun();
              }});
    EXPECT_EQ(ReadReal("\n ?   ", -1.0), c.answer);
    EXPECT_EQ(SelectorField()->text().toStdString(), "0");
    EXPECT_EQ(ControlValue(controlPanel, "udwahl"), 0);
    EXPECT_EQ(kit::PendingEvents(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Child("term3"));
  }
}

// Tab visits the selector, START, "Grafik löschen?", ENDE, the terminals in
// the order a reader meets them, the picture and the console, and then the
// selector again; Shift+Tab goes back.
TEST_F(WindowKeys, TabOrder) {
  OpenWindow();
  Activate();
  SelectorField()->setFocus();
  const std::vector<QWidget*> expected = {
      Child("btStart"), Child("btgrafik"), Child("btEnde"), Child("term2"),
      Child("term1"),   Child("term"),     Child("term4"),  Window()->findChild<qtfront::AreaView*>(),
      Child("term3"),   SelectorField()};
  std::vector<QWidget*> visited;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(visited, expected);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Child("term3"));
}

// Enter in the selector presses START: the typed number runs.
TEST_F(WindowKeys, EnterInTheSelectorStartsTheProgram) {
  int pendingAfterEnter = -1;
  Schedule({
      [&] {
        QLineEdit* field = SelectorField();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "13");  // no program has this number
        QTest::keyClick(field, Qt::Key_Return);
        pendingAfterEnter = kit::PendingEvents();
      },
      [&] { QTest::mouseClick(Child<QPushButton>("btEnde"), Qt::LeftButton); },
  });
  TambrixMain();
  EXPECT_EQ(pendingAfterEnter, 1);
  EXPECT_EQ(ws.programNumber, 13);
}

// ---- The status line ----

// It names the log at start-up and each picture saved, as a full path; a
// failed save leaves it as it was.
TEST_F(WindowTest, StatusLineNamesTheLogAndEverySavedPicture) {
  OpenWindow();
  auto* status = Child<QLabel>("status");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(Text(status), "Protokoll: " + DirPath("terminal.txt"));
  // Below the graphic area, inside the client.
  EXPECT_GE(status->geometry().top(), 870);
  EXPECT_LE(status->geometry().bottom(), 899);

  ASSERT_TRUE(SavePicture("grafik.bmp"));
  Window()->Refresh();
  EXPECT_EQ(Text(status), "Bild gespeichert: " + DirPath("grafik.bmp"));
  EXPECT_FALSE(SavePicture("missing/grafik.bmp"));
  Window()->Refresh();
  EXPECT_EQ(Text(status), "Bild gespeichert: " + DirPath("grafik.bmp"));
}

// ---- The picture's context menu ----

class PictureMenu : public WindowTest {
 protected:
  QAction* Action(const char* name) {
    auto* area = Window()->findChild<qtfront::AreaView*>();
    return area ? area->findChild<QAction*>(name) : nullptr;
  }
  // Runs each answer in turn on the next modal dialog that shows after
  // `action` is triggered, until all have answered.
  void WithDialogs(QAction* action, std::deque<std::function<void(QWidget*)>>& answers) {
    // Dialogues on the stack may follow each other at one address: a
    // guarded pointer tells a new one from the one answered.
    QPointer<QWidget> last;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible() || modal == last || answers.empty()) return;
      last = modal;
      auto answer = std::move(answers.front());
      answers.pop_front();
      answer(modal);
      if (QApplication::activeModalWidget() == modal) modal->close();
    });
    poll.start();
    action->trigger();
    EXPECT_TRUE(answers.empty()) << answers.size() << " dialogs did not show";
  }
  // Runs `answer` on the modal dialog that `action` opens, once it shows.
  void WithDialog(QAction* action, std::function<void(QWidget*)> answer) {
    bool answered = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      poll.stop();
      answered = true;
      answer(modal);
      // An answer that failed part-way leaves the dialog open: close it.
      if (QApplication::activeModalWidget() == modal) modal->close();
    });
    poll.start();
    action->trigger();
    EXPECT_TRUE(answered);
  }
};

TEST_F(PictureMenu, ActionsAreOnTheArea) {
  OpenWindow();
  auto* area = Window()->findChild<qtfront::AreaView*>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList texts;
  for (QAction* action : area->actions()) texts << action->text();
  // The tone's entry names its key (Space, in the area) after a tab, where
  // menus show shortcuts.
  EXPECT_EQ(texts, QStringList({"Bild speichern unter …", "Bild kopieren", "Drucken …",
                                "Kurve anhören\tLeertaste", "Protokoll speichern unter …",
                                "Protokoll drucken …"}));
}

// "Bild speichern unter …" offers grafik.png in the working directory and
// writes the screen picture in the format chosen, at its own size.
TEST_F(PictureMenu, SaveWritesTheScreenPicture) {
  struct Case {
    const char* name;     // typed into the dialog; nullptr keeps the offered one
    const char* filter;   // chosen in the dialog; nullptr keeps PNG
    const char* written;  // the file that results
    const char* format;
  } cases[] = {
      {nullptr, nullptr, "grafik.png", "png"},
      {"bild", "BMP-Bild (*.bmp)", "bild.bmp", "bmp"},
      {"bild.jpg", nullptr, "bild.jpg.png", "png"},
  };
  OpenWindow();
  DrawLine(0, 0, 949, 619, MakeColor(255, 0, 0));  // not symmetric
  kit::UpdateScreen();
  Window()->Refresh();
  const QImage picture = ScreenImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    WithDialog(Action("savePicture"), [&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->selectedFiles().size(), 1);
      EXPECT_EQ(dialog->selectedFiles().constFirst().toStdString(), DirPath("grafik.png"));
      if (c.filter) dialog->selectNameFilter(c.filter);
      if (c.filter) emit dialog->filterSelected(c.filter);
      if (c.name) dialog->findChild<QLineEdit*>("fileNameEdit")->setText(c.name);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    QImage saved(QString::fromStdString(DirPath(c.written)), c.format);
    EXPECT_TRUE(SamePixels(saved, picture));
    EXPECT_EQ(Text(Child<QLabel>("status")), "Bild gespeichert: " + DirPath(c.written));
    // The next dialog then finds no file to select in place of the typed
    // name.
    fs::remove(c.written);
  }
}

TEST_F(PictureMenu, CopyPutsTheScreenPictureOnTheClipboard) {
  OpenWindow();
  QGuiApplication::clipboard()->clear();
  Action("copyPicture")->trigger();
  EXPECT_TRUE(SamePixels(QGuiApplication::clipboard()->image(), ScreenImage()));
}

// "Drucken …" opens Qt's print dialogue; the picture fills the page's
// width or height, aspect kept, centred.
TEST_F(PictureMenu, PrintOpensTheDialogueAndFitsThePage) {
  OpenWindow();
  WithDialog(Action("printPicture"), [](QWidget* modal) {
    ASSERT_NE(qobject_cast<QPrintDialog*>(modal), nullptr);
    modal->close();
  });
  const QImage picture = ScreenImage();
  QImage page(1900, 2000, QImage::Format_RGB32);
  page.fill(0x123456);
  {
    QPainter painter(&page);
    qtfront::AreaView::PaintOnPage(painter, picture, page.rect());
  }
  // Twice the picture's size, 380 rows of page above and below.
  EXPECT_EQ(page.pixel(0, 379) & 0xFFFFFF, 0x123456u);
  EXPECT_EQ(page.pixel(0, 1620) & 0xFFFFFF, 0x123456u);
  for (QPoint p : {QPoint(0, 0), QPoint(12, 5), QPoint(949, 619), QPoint(475, 310)}) {
    EXPECT_EQ(page.pixel(2 * p.x(), 380 + 2 * p.y()) & 0xFFFFFF, picture.pixel(p) & 0xFFFFFF)
        << p.x() << "," << p.y();
  }
}

// "Protokoll speichern unter …" asks which sheet, then where: the file holds
// the session's worksheet of that kind, as PDF or HTML by the chosen name or
// format (PDF, HTML or Braille); "Protokoll drucken …" asks the same, then opens the print dialogue.
TEST_F(PictureMenu, WorksheetIsSavedAsTheChosenSheet) {
  struct Case {
    const char* name;     // typed into the file dialog; nullptr keeps the offered one
    const char* filter;   // chosen there; nullptr keeps PDF
    bool exercise;
    const char* written;
  } cases[] = {
      {nullptr, nullptr, false, "protokoll.pdf"},
      {"blatt", "HTML-Dokument (*.html)", false, "blatt.html"},
      {"aufgabe.html", nullptr, true, "aufgabe.html"},
      {"blatt", "Braille-Datei (*.brf)", false, "blatt.brf"},
  };
  OpenWindow();
  RecordWorksheetTerminals();
  kit::BeginRecordedRun(0, "Quadratische Funktion");
  TerminalPrint(controlPanel, "term1", "\n S( 1.00 / -4.00)");
  kit::EndRecordedRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    std::deque<std::function<void(QWidget*)>> answers = {
        [&](QWidget* modal) {
          ASSERT_EQ(modal->objectName(), "sheetDialog");
          modal->findChild<QRadioButton*>(c.exercise ? "exerciseSheet" : "solutionSheet")
              ->setChecked(true);
          QMetaObject::invokeMethod(modal, "accept");
        },
        [&](QWidget* modal) {
          auto* dialog = qobject_cast<QFileDialog*>(modal);
          ASSERT_NE(dialog, nullptr);
          EXPECT_EQ(dialog->selectedFiles().constFirst().toStdString(), DirPath("protokoll.pdf"));
          if (c.filter) dialog->selectNameFilter(c.filter);
          if (c.filter) emit dialog->filterSelected(c.filter);
          if (c.name) dialog->findChild<QLineEdit*>("fileNameEdit")->setText(c.name);
          QMetaObject::invokeMethod(dialog, "accept");
        }};
    WithDialogs(Action("saveWorksheet"), answers);
    std::ifstream in(c.written, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file.empty());
    if (std::string_view(c.written).ends_with(".pdf")) {
      EXPECT_EQ(file.substr(0, 5), "%PDF-");
    } else if (std::string_view(c.written).ends_with(".brf")) {
      // The same cells as the replay's and the page's renderer gives.
      std::string brf;
      ASSERT_TRUE(kit::RenderBrf(kSystem.worksheet(c.exercise, false), brf));
      EXPECT_EQ(file, brf);
    } else {
      EXPECT_NE(file.find(c.exercise ? "Aufgabenblatt" : "Lösungsblatt"), std::string::npos);
      EXPECT_NE(file.find("Programm 0: Quadratische Funktion"), std::string::npos);
      // The exercise sheet leaves the results to the pupil.
      EXPECT_EQ(file.find("S( 1.00 / -4.00)") != std::string::npos, !c.exercise);
    }
    fs::remove(c.written);
  }
  std::deque<std::function<void(QWidget*)>> print = {
      [](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), "sheetDialog");
        QMetaObject::invokeMethod(modal, "accept");
      },
      [](QWidget* modal) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(modal), nullptr);
        modal->close();
      }};
  WithDialogs(Action("printWorksheet"), print);
}

// ---- Help ----

TEST_F(WindowTest, HelpOpensFromF1AndTheQuestionMark) {
  struct Case {
    const char* how;
    std::function<void()> open;
  } cases[] = {
      {"F1", [&] { QTest::keyClick(SelectorField(), Qt::Key_F1); }},
      {"?", [&] { QTest::mouseClick(Child<QToolButton>("help"), Qt::LeftButton); }},
  };
  OpenWindow();
  Activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    if (QWidget* help = Child("helpWindow")) help->close();
    c.open();
    QWidget* help = Child("helpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QSize screen = help->screen()->availableGeometry().size();
    EXPECT_LE(help->width(), screen.width());
    EXPECT_LE(help->height(), screen.height());
    const QString text = help->findChild<QTextBrowser*>()->toPlainText();
    for (const char* needed : {"Dezimalpunkt", "terminal.txt", "grafik.bmp", "START", "ENDE",
                               "Grafik löschen?", "Schnittpunkt", "Fadenkreuz", "Umschalt+F10",
                               "Strg+Plus"}) {
      EXPECT_TRUE(text.contains(needed)) << needed;
    }
    EXPECT_TRUE(text.contains(QString::fromStdString(Dir().string())))
        << "the working directory";
  }
}

// ---- The command line ----

struct Outcome {
  int status;
  std::string out, err;
};

// Runs the program without a display and without a chosen platform.
Outcome RunProgram(const std::string& args, const std::string& env = "") {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " " +
                              TAMBRIX_BINARY + " " + args + " > out.txt 2> err.txt";
  const int raw = std::system(command.c_str());
  auto read = [](const char* name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("out.txt"), read("err.txt")};
}

TEST_F(WindowTest, CommandLine) {
  struct Case {
    const char* name;
    const char* env;
    const char* args;
    int status;
    const char* out;      // standard output begins with this
    const char* err;      // and standard error
    int errLines;
  } cases[] = {
      {"help", "", "--help", 0, "usage: tambrix ", "", 0},
      {"version", "", "--version", 0, "tambrix " TAMBRIX_VERSION "\n", "", 0},
      {"unknown option", "", "--fenster", 2, "", "tambrix: unknown option --fenster\nusage:", 9},
      {"no display", "", "", 2, "", "tambrix: no display", 1},
      {"X11 without DISPLAY", "QT_QPA_PLATFORM=xcb", "", 2, "", "tambrix: no display", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome run = RunProgram(c.args, c.env);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
    if (*c.out == '\0') {
      EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.errLines) << run.err;
  }
  // The line without a display says how to get one and how to do without,
  // naming the program as it was started (scripts/run relies on it).
  Outcome run = RunProgram("");
  EXPECT_NE(run.err.find("DISPLAY"), std::string::npos);
  EXPECT_NE(run.err.find(TAMBRIX_BINARY " --replay SCRIPT --out DIR"), std::string::npos)
      << run.err;
  // A DISPLAY whose server is not there: after the window system's own
  // warnings the same line and status, not an abort.
  run = RunProgram("", "QT_QPA_PLATFORM=xcb DISPLAY=:4711");
  EXPECT_EQ(run.status, 2) << run.err;
  const std::size_t line = run.err.rfind("tambrix: no display");
  ASSERT_NE(line, std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n', line), run.err.size() - 1) << run.err;
}

}  // namespace
