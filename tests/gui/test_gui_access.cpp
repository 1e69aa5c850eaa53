// SPDX-License-Identifier: GPL-3.0-or-later
// The window for every pupil, on Qt's offscreen platform: what screen readers
// find and are told (through Qt's accessibility, its events recorded), the
// keyboard doing all the mouse does (a keyboard-only run equals the replay of
// the same answers), the zoom, Qt's own dialogues in German and the sharp
// printed picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/system.h"
#include "platform/core/core.h"
#include "platform/core/spoken.h"
#include "platform/core/terminal_text.h"
#include "platform/kit.h"
#include "platform/qt/accessible.h"
#include "platform/qt/area_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_frontend.h"
#include "platform/qt/terminal_view.h"
#include "platform/qt/zoom.h"
#include "tests/gui/gui_steps.h"
#include "tests/gui/window_fixture.h"
#include "workspace/workspace.h"
#include "tests/missing.h"

namespace {

namespace fs = std::filesystem;

// What screen readers were told, in order: the event, the object's name and
// role, and the text it carried (a notification's: its name when shown).
struct Told {
  QAccessible::Event type;
  QString object;
  QAccessible::Role role;
  int position;
  QString removed, inserted;
  bool speaker;  // the announcer's text beside the focus
};
std::vector<Told>* recording = nullptr;

void Record(QAccessibleEvent* event) {
  if (!recording) return;
  QAccessibleInterface* iface = event->accessibleInterface();
  if (!iface) return;
  Told told{event->type(), iface->text(QAccessible::Name), iface->role(), 0, {}, {},
            iface->object() && iface->object()->objectName() == "speaker"};
  switch (event->type()) {
    case QAccessible::TextInserted: {
      auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
      told.position = e->changePosition();
      told.inserted = e->textInserted();
      break;
    }
    case QAccessible::TextRemoved: {
      auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
      told.position = e->changePosition();
      told.removed = e->textRemoved();
      break;
    }
    case QAccessible::TextUpdated: {
      auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
      told.position = e->changePosition();
      told.removed = e->textRemoved();
      told.inserted = e->textInserted();
      break;
    }
    case QAccessible::TextCaretMoved:
      told.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
      break;
    default: break;
  }
  recording->push_back(told);
}

// The window's fixture, with screen readers listening (Qt's platform
// accessibility switched on as a reader would) and every event recorded.
class AccessTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    recording = &told_;
    QAccessible::installUpdateHandler(Record);
  }
  void TearDown() override {
    QAccessible::installUpdateHandler(nullptr);
    recording = nullptr;
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    WindowFixture::TearDown();
  }

  qtfront::AreaView* Area() const { return Window()->findChild<qtfront::AreaView*>(); }
  // The keyboard, as a pupil uses it: keys go where the focus is.
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  static void Type(const std::string& text) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text));
  }
  static QAccessibleTextInterface* TextOf(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->textInterface() : nullptr;
  }
  static QString AccessibleText(QWidget* widget) {
    QAccessibleTextInterface* text = TextOf(widget);
    return text ? text->text(0, text->characterCount()) : QString("<no text>");
  }
  // What the announcer said, in order: the text it inserted beside the
  // focus, the insertion selected (a reader speaks it as it appears).
  std::vector<QString> Announced() const {
    std::vector<QString> said;
    for (const Told& t : told_) {
      if (t.speaker && t.type == QAccessible::TextInserted) said.push_back(t.inserted.trimmed());
    }
    return said;
  }
  std::vector<Told> told_;
};

// ---- What a screen reader finds ----

TEST_F(AccessTest, EveryControlHasANameAndARole) {
  OpenWindow();
  struct Case {
    QWidget* widget;
    QAccessible::Role role;
    const char* name;
  } cases[] = {
      {Window(), QAccessible::Window, "TAMBRIX-M-3"},
      {Child("term2"), QAccessible::EditableText, "Dialog"},
      {Child("term3"), QAccessible::EditableText, "Eingabe"},
      {Child("term1"), QAccessible::EditableText, "Ergebnisse"},
      {Child("term"), QAccessible::EditableText, "Bericht"},
      {Child("term4"), QAccessible::EditableText, "Mauskoordinaten"},
      {Child("udwahl")->findChild<QLineEdit*>(), QAccessible::SpinBox, "Programmnummer"},
      {Child("udwahl")->findChild<QToolButton*>("up"), QAccessible::Button, "eins höher"},
      {Child("udwahl")->findChild<QToolButton*>("down"), QAccessible::Button, "eins niedriger"},
      {Child("btStart"), QAccessible::Button, "START"},
      {Child("btEnde"), QAccessible::Button, "ENDE"},
      {Child("btgrafik"), QAccessible::Button, "Grafik löschen?"},
      {Area(), QAccessible::Canvas, "Zeichenfläche"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.widget, nullptr) << c.name;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
    ASSERT_NE(iface, nullptr) << c.name;
    EXPECT_EQ(iface->role(), c.role) << c.name;
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
    if (qobject_cast<qtfront::TerminalView*>(c.widget)) {
      EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty()) << c.name;
      EXPECT_NE(iface->textInterface(), nullptr) << c.name;
      EXPECT_TRUE(iface->state().focusable) << c.name;
    }
  }
  // The selector's value is heard with the program it selects.
  QAccessibleInterface* selector =
      QAccessible::queryAccessibleInterface(Child("udwahl")->findChild<QLineEdit*>());
  ASSERT_NE(selector->valueInterface(), nullptr);
  EXPECT_EQ(selector->valueInterface()->currentValue().toInt(), 0);
  EXPECT_EQ(selector->text(QAccessible::Value).toStdString(), "0, Quadratische Funktion");
  // No question waits: the console says so, and is read-only.
  QAccessibleInterface* console = QAccessible::queryAccessibleInterface(Child("term3"));
  EXPECT_EQ(AccessibleText(Child("term3")).toStdString(), "keine Frage offen");
  EXPECT_TRUE(console->state().readOnly);
  // The picture says what it shows: here the menu and the start-up figure.
  const QString description =
      QAccessible::queryAccessibleInterface(Area())->text(QAccessible::Description);
  EXPECT_TRUE(description.contains("Programmwahl")) << description.toStdString();
}

// Program 0 as a screen reader meets it: the question, the prompt, each
// answer echoed with the next prompt, the results and the report's last
// rows, and the clicked point are announced in the order written; every
// terminal's text events, applied in order, give its text as shown, which
// the text interface also gives.
TEST_F(AccessTest, Program0IsToldAsItIsWritten) {
  std::map<QString, QString> atStart;  // each terminal's text when the window opened
  Schedule({
      [&] {
        for (const char* t : {"term", "term1", "term2", "term3", "term4"}) {
          atStart[QAccessible::queryAccessibleInterface(Child(t))->text(QAccessible::Name)] =
              AccessibleText(Child(t));
        }
        told_.clear();
        QTest::mouseClick(Child<QPushButton>("btStart"), Qt::LeftButton);
      },
      [&] { Type("1\r"); },
      [&] { Type("-2\r"); },
      [&] { Type("-3\r"); },
      [&] { Type("1\r"); },
      [&] { kit::PostClick(525, 560); },  // ends program 0's last wait
      [&] { kit::PostClick(545, 520); },
      [&] { QTest::mouseClick(Child<QPushButton>("btEnde"), Qt::LeftButton); },
  });
  TambrixMain();
  const std::vector<QString> said = Announced();
  std::string all;
  for (const QString& s : said) all += s.toStdString() + "\n--\n";
  const std::vector<std::vector<const char*>> expected = {
      // The title, printed to the results and the report, is said once.
      {"quadratische Funktion f von x gleich a mal x mal x plus b mal x plus c. Eingabe von, "
       "a b c. a eingeben"},
      {"b eingeben"},
      {"c eingeben"},
      {"Massstab? 1 Standard", "3 eingepasst. S, x 1, y minus 4. N, x 3, y 0"},
      {"Tabelle mit 301 Zeilen", "Nullstellen bitte beachten! Programm beendet."},
      {"P, x 1, y 2"},
  };
  ASSERT_EQ(said.size(), expected.size()) << all;
  EXPECT_EQ(said[0].count("quadratische Funktion"), 1) << all;
  for (std::size_t i = 0; i < said.size(); ++i) {
    for (const char* part : expected[i]) {
      EXPECT_TRUE(said[i].contains(QString::fromUtf8(part)))
          << "announcement " << i << " lacks " << part << " in\n" << all;
    }
  }
  // The text events, played onto the text each terminal had at the start,
  // give its text for readers: its rows in spoken form.
  std::map<QString, QString> replayed = atStart;
  for (const Told& t : told_) {
    if (t.speaker || t.role != QAccessible::EditableText) continue;
    QString& text = replayed[t.object];
    if (t.type == QAccessible::TextInserted) text.insert(t.position, t.inserted);
    if (t.type == QAccessible::TextRemoved || t.type == QAccessible::TextUpdated) {
      ASSERT_EQ(text.mid(t.position, t.removed.size()), t.removed) << t.object.toStdString();
      text.remove(t.position, t.removed.size());
      text.insert(t.position, t.inserted);
    }
  }
  struct Terminal {
    const char* name;
    const char* control;
  } terminals[] = {{"Dialog", "term2"}, {"Eingabe", "term3"}, {"Ergebnisse", "term1"},
                   {"Bericht", "term"}, {"Mauskoordinaten", "term4"}};
  for (const Terminal& t : terminals) {
    const kit::Terminal& terminal = *controlPanel.FindTerminal(t.control);
    EXPECT_EQ(replayed[t.name].toStdString(),
              kit::ReaderText(terminal, kSystem))
        << t.name;
  }
  EXPECT_TRUE(replayed["Ergebnisse"].contains("S, x 1, y minus 4. N, x 3, y 0"));
  EXPECT_TRUE(replayed["Bericht"].contains("\nx gleich 14,7, y gleich 183,69\n"));
  // The question arrived as text inserted into the dialogue terminal.
  bool question = false;
  for (const Told& t : told_) {
    question |= t.object == "Dialog" && t.inserted.contains("Massstab?");
  }
  EXPECT_TRUE(question);
}

// In a terminal the arrows move the reader a row (the caret tells where),
// the page keys a page, Home and End to the first and the last row; the view
// keeps the reader's row in sight. A reader reads the row at the caret.
TEST_F(AccessTest, ArrowsReadATerminalRowByRow) {
  OpenWindow();
  Activate();
  // Two pieces of output: the reader starts at the newer one.
  for (int i = 1; i <= 8; ++i) TerminalPrint(controlPanel, "term", "\nZeile %d", i);
  Window()->Refresh();
  for (int i = 9; i <= 12; ++i) TerminalPrint(controlPanel, "term", "\nZeile %d", i);
  Window()->Refresh();
  auto* term = Child<qtfront::TerminalView>("term");
  term->setFocus(Qt::TabFocusReason);
  QAccessibleTextInterface* text = TextOf(term);
  auto rowAtCaret = [&] {
    int start = 0, end = 0;
    return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
        .trimmed()
        .toStdString();
  };
  // 13 rows, the first empty; in view the last four, from "Zeile 9".
  EXPECT_EQ(rowAtCaret(), "Zeile 9");
  // A row's attributes are one run over the whole text: a reader that
  // joins the runs keeps every character of the row.
  int runStart = -1, runEnd = -1;
  text->attributes(text->cursorPosition(), &runStart, &runEnd);
  EXPECT_LE(runStart, text->cursorPosition());
  EXPECT_GT(runEnd, text->cursorPosition() + 6);
  struct Step {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* row;
  } steps[] = {
      {"down", Qt::Key_Down, Qt::NoModifier, "Zeile 10"},
      {"down to the last", Qt::Key_Down, Qt::NoModifier, "Zeile 11"},
      {"down", Qt::Key_Down, Qt::NoModifier, "Zeile 12"},
      {"no further", Qt::Key_Down, Qt::NoModifier, "Zeile 12"},
      {"page up", Qt::Key_PageUp, Qt::NoModifier, "Zeile 5"},
      {"up", Qt::Key_Up, Qt::NoModifier, "Zeile 4"},
      {"home", Qt::Key_Home, Qt::NoModifier, ""},
      {"end", Qt::Key_End, Qt::NoModifier, "Zeile 12"},
      {"ctrl+home", Qt::Key_Home, Qt::ControlModifier, ""},
  };
  for (const Step& step : steps) {
    told_.clear();
    Key(step.key, step.modifiers);
    EXPECT_EQ(rowAtCaret(), step.row) << step.name;
    bool caretTold = false;
    for (const Told& t : told_) caretTold |= t.type == QAccessible::TextCaretMoved;
    EXPECT_TRUE(caretTold) << step.name;
    // The reader's row is in view.
    const int row = text->text(0, text->cursorPosition()).count('\n');
    EXPECT_GE(row, term->Top()) << step.name;
    EXPECT_LT(row, term->Top() + 4) << step.name;
  }
}

// Where the pupil is: the selector's step is heard with its program (a
// value change, the value in spoken form); the cross-hair, once the keys
// rest, says where it stands, and the announcement goes to the focus.
TEST_F(AccessTest, TheSelectorAndTheCrossHairSayWhereTheyAre) {
  OpenWindow();
  Activate();
  auto* field = Child("udwahl")->findChild<QLineEdit*>();
  ASSERT_EQ(QApplication::focusWidget(), field);
  told_.clear();
  Key(Qt::Key_Up);
  bool valueTold = false;
  for (const Told& t : told_) valueTold |= t.type == QAccessible::ValueChanged && t.role == QAccessible::SpinBox;
  EXPECT_TRUE(valueTold);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Value).toStdString(),
            "1, Polynom f von x, f Strich von x, f zwei Strich von x");

  ws.scaleX = ws.scaleY = 20;  // as the main routine sets them
  Area()->setFocus(Qt::TabFocusReason);
  told_.clear();
  Key(Qt::Key_Right, Qt::ShiftModifier, 2);
  EXPECT_TRUE(Announced().empty());  // not while the keys move it
  QTest::qWait(450);
  const std::vector<QString> said = Announced();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].toStdString(), "x 1, y 0");
  // Said beside the focus: the announcer's text is a child of the picture.
  const QAccessibleInterface* area = QAccessible::queryAccessibleInterface(Area());
  bool beside = false;
  for (int i = 0; i < area->childCount(); ++i) {
    beside |= area->child(i)->object()->objectName() == "speaker";
  }
  EXPECT_TRUE(beside);
}

// The space bar in the picture plays its curve; what it played is told
// once the tone has ended (at once, with that there is no sound, where no
// output exists, as under Xvfb), beside the focus and on the status line.
TEST_F(AccessTest, SpaceInThePicturePlaysTheCurveAndTellsWhatItWas) {
  const QString tone = QString::fromUtf8(
      "Ton der Kurve f, x von minus 3,4 bis 5,4, y von minus 4 bis 15,36");
  auto told = [&] {
    const std::vector<QString> said = Announced();
    return std::any_of(said.begin(), said.end(), [&](const QString& s) { return s.contains(tone); });
  };
  // After the tone: the status line read, the click that ends program 0,
  // then ENDE.
  QString status;
  const std::deque<std::function<void()>> finish = {
      [&] {
        status = Child<QLabel>("status")->toolTip();
        Key(Qt::Key_Return);
      },
      [] { Key(Qt::Key_Backtab, Qt::ShiftModifier, 5); },
      [] { Key(Qt::Key_Return); },
  };
  int waits = 0;
  std::function<void()> waitTold = [&] {
    if (told() || ++waits > 400) return;  // up to 8 s
    std::deque<std::function<void()>> next = finish;
    next.push_front(waitTold);
    Schedule(std::move(next));
  };
  std::deque<std::function<void()>> steps = {
      [&] {
        Activate();
        Key(Qt::Key_Return);
      },
      [] { Type("1\r"); },
      [] { Type("-2\r"); },
      [] { Type("-3\r"); },
      [] { Type("1\r"); },
      [&] {
        Key(Qt::Key_Backtab, Qt::ShiftModifier);  // console to picture
        ASSERT_EQ(QApplication::focusWidget(), Area());
        told_.clear();
        Key(Qt::Key_Space);
      },
      waitTold,
  };
  steps.insert(steps.end(), finish.begin(), finish.end());
  Schedule(std::move(steps));
  TambrixMain();
  EXPECT_TRUE(told()) << waits;
  const std::vector<QString> said = Announced();
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(said[0] == tone || said[0] == QString::fromUtf8("Kein Lautsprecher gefunden. ") + tone)
      << said[0].toStdString();
  EXPECT_EQ(status, said[0]);
  // The space typed no answer: the run went on as without it.
  EXPECT_TRUE(kit::TerminalText(*controlPanel.FindTerminal("term1")).find("S( 1.00 / -4.00)") !=
              std::string::npos)
      << kit::TerminalText(*controlPanel.FindTerminal("term1"));
}

// Tracing program 0's parabola in the window: the trace keys are heard
// once they rest, through the announcer, and the cross-hair shows the
// traced point; Escape frees it where it stands.
TEST_F(AccessTest, TraceKeysAreHeardInTheWindow) {
  kit::ResetCore();
  kit::SetFixedSeed(1);
  ws = Workspace{};
  std::vector<std::string> said;
  std::vector<QPoint> shown;
  std::deque<std::function<void()>> steps;
  steps.push_back([this] {
    Activate();
    Key(Qt::Key_Return);  // START 0
  });
  for (const char* answer : {"1", "-2", "-3", "1"}) {
    steps.push_back([answer] { Type(std::string(answer) + "\r"); });
  }
  steps.push_back([this] {
    Key(Qt::Key_Backtab, Qt::ShiftModifier);  // console to picture
    ASSERT_EQ(QApplication::focusWidget(), Area());
  });
  for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
           {Qt::Key_PageDown, Qt::NoModifier},
           {Qt::Key_Right, Qt::ShiftModifier},
           {Qt::Key_Escape, Qt::NoModifier}}) {
    steps.push_back([this, key = key, modifiers = modifiers] {
      told_.clear();
      Key(key, modifiers);
    });
    // The steps come every 20 ms: the keys rest past kCrossHairRestMs.
    for (int i = 0; i < 2 * kit::kCrossHairRestMs / 20; ++i) steps.push_back([] {});
    steps.push_back([&, this] {
      const std::vector<QString> announced = Announced();
      said.push_back(announced.empty() ? "<nothing>" : announced.back().toStdString());
      shown.push_back(Area()->CrossHairPoint());
    });
  }
  steps.push_back([] { Key(Qt::Key_Return); });  // the click the program waits for
  steps.push_back([] { Key(Qt::Key_Backtab, Qt::ShiftModifier, 5); });  // to ENDE
  steps.push_back([] { Key(Qt::Key_Return); });
  Schedule(std::move(steps));
  TambrixMain();
  EXPECT_EQ(said, (std::vector<std::string>{"Kurve f, x 1, y minus 4, Tiefpunkt",
                                            "x 2, y minus 3",
                                            "freies Fadenkreuz, x 1,95, y minus 3"}));
  // From the vertex (1 / -4) to the table's 2 (1.9999999999999 after twenty
  // additions of 0.1): drawn, as the system draws it, in the column before
  // 20 pixels on, where the free cross-hair reads 1.95; freed, it stays.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1] - shown[0], QPoint(19, -20));
  EXPECT_EQ(shown[2], shown[1]);
}

// ---- The keyboard does all the mouse does ----

// The arrows step the selector within 0 to 12; Enter and Space press a
// focused button.
TEST_F(AccessTest, ArrowsStepTheSelectorAndEnterPressesAButton) {
  OpenWindow();
  Activate();
  auto* field = Child("udwahl")->findChild<QLineEdit*>();
  EXPECT_EQ(QApplication::focusWidget(), field);  // where the keyboard starts
  Key(Qt::Key_Up, Qt::NoModifier, 14);
  EXPECT_EQ(field->text(), "12");
  Key(Qt::Key_Down, Qt::NoModifier, 3);
  EXPECT_EQ(ControlValue(controlPanel, "udwahl"), 9);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    Child("btgrafik")->setFocus(Qt::TabFocusReason);
    Key(key);
    ASSERT_EQ(kit::PendingEvents(), 1);
    EXPECT_TRUE(IsControlEvent(controlPanel, WaitEvent(), "btgrafik"));
  }
}

// Shift+F10 and the Menu key open the focused widget's context menu: the
// picture's at its cross-hair, a terminal's.
TEST_F(AccessTest, ContextMenuKeys) {
  OpenWindow();
  Activate();
  struct Case {
    const char* name;
    QWidget* widget;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* firstEntry;
  } cases[] = {
      {"picture, Shift+F10", Area(), Qt::Key_F10, Qt::ShiftModifier, "Bild speichern unter …"},
      {"picture, Menu", Area(), Qt::Key_Menu, Qt::NoModifier, "Bild speichern unter …"},
      {"report, Shift+F10", Child("term"), Qt::Key_F10, Qt::ShiftModifier, "Kopieren"},
      {"console, Menu", Child("term3"), Qt::Key_Menu, Qt::NoModifier, "Kopieren"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.widget->setFocus(Qt::TabFocusReason);
    QString first;
    int menus = 0;
    QTimer::singleShot(50, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        ++menus;
        first = menu->actions().value(0)->text();
        menu->close();
      }
    });
    Key(c.key, c.modifiers);
    QTest::qWait(100);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(first.toStdString(), c.firstEntry);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
}

// The files a replay writes, and the program's state to compare them with.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A program run by the keyboard alone, its point clicked with the
// cross-hair, gives what the replay of the same answers and clicks gives:
// every terminal and the picture.
TEST_F(AccessTest, KeyboardOnlyRunsEqualTheReplay) {
  struct Case {
    const char* name;
    int program;  // stepped to with the arrows
    std::vector<std::string> answers;
    // Cross-hair keys over the curve, each followed by Enter, and the
    // clicks they make, as the replay writes them: the trace starts at the
    // curve's point below the picture's middle; Escape frees the
    // cross-hair there.
    std::vector<std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>> moves;
    const char* clicks;
  } cases[] = {
      {"program 0", 0, {"1", "-2", "-3", "1"},
       {{},
        {{Qt::Key_PageDown, Qt::NoModifier}},  // the vertex (1 / -4)
        {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Right, Qt::ShiftModifier},
         {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier},
         {Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier},
         {Qt::Key_Up, Qt::ShiftModifier}}},
       "@click 525 620\n@click 545 640\n@click 565 600\n"},
      {"program 3", 3, {"5", "2", "1", "1", "1.5", "2", "2.5", "3", "3.5", "4", "3.5", "5", "6", "1"},
       {{{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Left, Qt::ShiftModifier},
         {Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}}},
       "@click 514 554\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::ResetCore();
    kit::SetFixedSeed(1);
    ws = Workspace{};
    std::deque<std::function<void()>> steps;
    steps.push_back([&] {
      Activate();
      Key(Qt::Key_Up, Qt::NoModifier, c.program);
      Key(Qt::Key_Return);
    });
    for (const std::string& answer : c.answers) {
      steps.push_back([answer] { Type(answer + "\r"); });
    }
    steps.push_back([] { Key(Qt::Key_Backtab, Qt::ShiftModifier); });  // console to picture
    for (const auto& move : c.moves) {
      steps.push_back([move, this] {
        ASSERT_EQ(QApplication::focusWidget(), Area());
        for (const auto& [key, modifiers] : move) Key(key, modifiers);
        Key(Qt::Key_Return);
      });
    }
    steps.push_back([] { Key(Qt::Key_Backtab, Qt::ShiftModifier, 5); });  // to ENDE
    steps.push_back([] { Key(Qt::Key_Return); });
    Schedule(std::move(steps));
    TambrixMain();

    std::string script = "@start " + std::to_string(c.program) + "\n";
    for (const std::string& answer : c.answers) script += answer + "\n";
    script += c.clicks;
    script += "@ende\n";
    const fs::path replay = Dir() / "replay";
    fs::create_directories(replay);
    { std::ofstream(replay / "script.txt") << script; }
    const std::string command = "cd '" + replay.string() + "' && " + TAMBRIX_BINARY +
                                " --replay script.txt --out out --seed 1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << script;
    for (const char* terminal : {"term", "term1", "term2", "term3", "term4"}) {
      EXPECT_EQ(Lines(kit::TerminalText(*controlPanel.FindTerminal(terminal))),
                Lines(ReadFile(replay / "out" / (std::string(terminal) + ".txt"))))
          << terminal;
    }
    const QImage replayed(QString::fromStdString((replay / "out" / "screen.bmp").string()));
    const QImage shown = qtfront::AreaView::ScreenImage();
    ASSERT_EQ(replayed.size(), shown.size());
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        differ += (replayed.pixel(x, y) & 0xFFFFFF) != (shown.pixel(x, y) & 0xFFFFFF);
      }
    }
    EXPECT_EQ(differ, 0);
    fs::remove_all(replay);
  }
}

// ---- Zoom ----

TEST(BaseFactor, NearestWholeFactorThatFits) {
  const QSize content(1050, 900), frame(10, 40);
  struct Case {
    const char* name;
    qreal dpr, dpi;
    QSize available;  // device pixels
    int factor;
  } cases[] = {
      {"plain screen", 1, 96, {1366, 728}, 1},
      {"ratio 2, even where 2x does not fit", 2, 96, {2560, 1400}, 2},
      {"ratio 1.5 where 2x fits", 1.5, 96, {3840, 2100}, 2},
      {"ratio 1.5 where 2x does not fit", 1.5, 96, {2560, 1400}, 1},
      {"large fonts where 2x fits", 1, 144, {3840, 2100}, 2},
      {"ratio 1.25 rounds down", 1.25, 96, {3840, 2100}, 1},
      {"ratio 2.5 where 3x does not fit", 2.5, 96, {3000, 2500}, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qtfront::BaseFactor(c.dpr, c.dpi, c.available, content, frame), c.factor) << c.name;
  }
}

// Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom terminals and picture by whole
// factors up to 3x; the zoom is kept for the next start; clicks read the
// same pixels at every zoom.
TEST_F(AccessTest, CtrlPlusEnlargesTerminalsAndPicture) {
  OpenWindow();
  Activate();
  ASSERT_EQ(Window()->devicePixelRatioF(), 1.0);  // the offscreen screen
  auto* term = Child("term");
  const QSize termSize = term->size(), areaSize = Area()->size();
  struct Step {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int zoom;
  } steps[] = {
      {"ctrl+plus", Qt::Key_Plus, Qt::ControlModifier, 2},
      {"ctrl+plus", Qt::Key_Plus, Qt::ControlModifier, 3},
      {"no more than 3x", Qt::Key_Plus, Qt::ControlModifier, 3},
      {"ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, 2},
      {"ctrl+0", Qt::Key_0, Qt::ControlModifier, 1},
      {"not below 1x", Qt::Key_Minus, Qt::ControlModifier, 1},
      {"ctrl+= as on keyboards without a plus key", Qt::Key_Equal, Qt::ControlModifier, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Key(step.key, step.modifiers);
    EXPECT_EQ(Window()->Zoom(), step.zoom);
    EXPECT_EQ(term->size(), termSize * step.zoom);
    EXPECT_EQ(Area()->size(), areaSize * step.zoom);
    EXPECT_EQ(QSettings().value("window/zoom").toInt(), step.zoom);
  }
  // At 2x each picture pixel is a square of 2 by 2, and a click anywhere on
  // it reads that pixel, as does one on the panel.
  const QImage shot = Area()->grab().toImage();
  const QImage picture = qtfront::AreaView::ScreenImage();
  int differ = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      differ += (shot.pixel(x, y) & 0xFFFFFF) != (picture.pixel(x / 2, y / 2) & 0xFFFFFF);
    }
  }
  EXPECT_EQ(differ, 0);
  for (QPoint device : {QPoint(950, 620), QPoint(951, 621), QPoint(1, 1)}) {
    QTest::mouseClick(Area(), Qt::LeftButton, {}, device);
    ASSERT_EQ(WaitEvent(), kit::kClickEventId);
    EXPECT_EQ(MouseX(mainWindow), 50 + device.x() / 2);
    EXPECT_EQ(MouseY(mainWindow), 250 + device.y() / 2);
  }
  QTest::mouseClick(Window()->Client(), Qt::LeftButton, {}, QPoint(61, 41));  // beside the panel
  ASSERT_EQ(WaitEvent(), kit::kClickEventId);
  EXPECT_EQ(MouseX(mainWindow), 30);
  EXPECT_EQ(MouseY(mainWindow), 20);
  // The next window starts at the zoom the last one had.
  CloseWindow(mainWindow);
  kit::ResetCore();
  OpenWindow();
  EXPECT_EQ(Window()->Zoom(), 2);
  EXPECT_EQ(Child("term")->size(), termSize * 2);
}

// Labels and buttons never clip, at any zoom and any font size: where a
// text would not fit its place, its font is made smaller.
TEST_F(AccessTest, PanelTextsFitAtAnyFontSize) {
  const QFont original = QApplication::font();
  for (qreal points : {9.0, 14.0, 24.0}) {
    QFont font = original;
    font.setPointSizeF(points);
    QApplication::setFont(font);
    for (int zoom = 1; zoom <= qtfront::kMaxZoom; ++zoom) {
      SCOPED_TRACE(QString("%1 pt at %2x").arg(points).arg(zoom).toStdString());
      QSettings().setValue("window/zoom", zoom);
      OpenWindow();
      int texts = 0;
      for (QWidget* w : Window()->Client()->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->objectName() != "status") {
          text = label->text();
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) text = button->text();
        if (text.isEmpty()) continue;
        ++texts;
        const QFontMetrics metrics(w->font());
        EXPECT_LE(metrics.horizontalAdvance(text), w->width()) << text.toStdString();
        EXPECT_LE(metrics.height(), w->height()) << text.toStdString();
      }
      EXPECT_EQ(texts, 7);  // Programm:, Maus Linksklick:, Auswahl:, Eingabe:, three buttons
      CloseWindow(mainWindow);
      kit::ResetCore();
    }
  }
  QApplication::setFont(original);
}

// ---- Qt's own dialogues and the printed picture ----

// The buttons of Qt's save and print dialogues, whatever the locale.
TEST_F(AccessTest, QtsOwnDialoguesSpeakGerman) {
  OpenWindow();
  auto buttons = [](QWidget* dialog) {
    QStringList texts;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) texts << b->text().remove('&');
    return texts;
  };
  QFileDialog save(Window());
  save.setOption(QFileDialog::DontUseNativeDialog);
  save.setAcceptMode(QFileDialog::AcceptSave);
  save.show();
  const QStringList saveButtons = buttons(&save);
  EXPECT_TRUE(saveButtons.contains("Speichern")) << saveButtons.join(",").toStdString();
  EXPECT_TRUE(saveButtons.contains("Abbrechen")) << saveButtons.join(",").toStdString();
  save.close();
  QPrinter printer;
  QPrintDialog print(&printer, Window());
  print.show();
  const QStringList printButtons = buttons(&print);
  EXPECT_TRUE(printButtons.contains("Drucken")) << printButtons.join(",").toStdString();
  EXPECT_TRUE(printButtons.contains("Abbrechen")) << printButtons.join(",").toStdString();
  print.close();
}

// The printed picture is stored losslessly: read back from the PDF, every
// pixel is the screen's.
TEST_F(AccessTest, PrintedPictureIsLossless) {
  OpenWindow();
  DrawLine(0, 0, 949, 619, MakeColor(255, 0, 0));
  DrawLine(0, 619, 949, 0, MakeColor(0, 0, 255));
  kit::UpdateScreen();
  const QImage picture = qtfront::AreaView::ScreenImage();
  const QString pdf = QString::fromStdString((Dir() / "bild.pdf").string());
  {
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    writer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(qtfront::AreaView::PrintPicture(writer, picture));
  }
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("/DCTDecode"));  // no JPEG
  const std::string command = "cd '" + Dir().string() + "' && pdfimages -png bild.pdf bild 2>&1";
  if (std::system("command -v pdfimages >/dev/null 2>&1") != 0) {
    SKIP_FOR_MISSING("pdfimages is missing (poppler-utils; scripts/deps test installs it)");
  }
  ASSERT_EQ(std::system(command.c_str()), 0);
  const QImage back(QString::fromStdString((Dir() / "bild-000.png").string()));
  ASSERT_EQ(back.size(), picture.size());
  int differ = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      differ += (back.pixel(x, y) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF);
    }
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
