// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on Qt's offscreen platform: buttons pressed, the selector
// typed into, clicks made and an answer typed into the console through the
// widgets themselves.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <clocale>
#include <deque>
#include <functional>

#include "app/shell.h"
#include "app/system.h"
#include "tests/gui/gui_steps.h"
#include "platform/core/core.h"
#include "platform/kit.h"
#include "platform/qt/area_view.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_frontend.h"
#include "workspace/workspace.h"

namespace {

// Runs the real window in one process: a test queues its steps, then makes a blocking call such as
// TambrixMain or ReadReal, whose event loop fires them 20 ms apart. Steps must therefore be queued
// before that call, and a run of TambrixMain needs a last step that presses btEnde. Widgets vanish
// with the window, so steps copy what they read there into locals, while terminals and picture can
// still be read afterwards. The workspace, core and panel are globals, so SetUp resets them and
// TearDown detaches the front end while that member still exists.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::ResetCore();
    ws = Workspace{};
    kit::SetFrontEnd(&frontEnd_);
    kit::SetFixedSeed(1);
  }
  void TearDown() override {
    kit::SetFrontEnd(nullptr);
    kit::ResetCore();
  }

  // Runs the steps one after another while the system waits, one every 20 ms.
  void Schedule(std::deque<std::function<void()>> steps) { steps_.Run(std::move(steps)); }

  QWidget* Child(const char* name) {
    return frontEnd_.Window() ? frontEnd_.Window()->findChild<QWidget*>(name) : nullptr;
  }
  void Press(const char* button) {
    auto* b = qobject_cast<QPushButton*>(Child(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void ClickWindowAt(QPoint p) {
    QWidget* window = frontEnd_.Window();
    QWidget* target = window->childAt(p);
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, p));
  }
  static std::string LastRow(const char* terminal) {
    kit::Terminal* t = controlPanel.FindTerminal(terminal);
    return t ? std::string(t->Row(t->RowCount() - 1)) : "<none>";
  }

  qtfront::QtFrontEnd frontEnd_{kSystem};
  GuiSteps steps_;
};

TEST_F(GuiTest, ButtonsSelectorAndClicksDriveTheShell) {
  QString selectorAfterArrows;
  int areasAfterClear = 0;
  Schedule({
      [&] { ClickWindowAt(QPoint(545, 520)); },
      [&] {
        // The text is selected first so that the typed number replaces the old one instead of
        // joining it.
        auto* field = Child("udwahl")->findChild<QLineEdit*>();
        field->selectAll();
        QTest::keyClicks(field, "13.7");  // no program has this number
        Press("btStart");
      },
      [&] {
        auto* field = Child("udwahl")->findChild<QLineEdit*>();
        field->selectAll();
        QTest::keyClicks(field, "12");
        QTest::mouseClick(Child("udwahl")->findChild<QToolButton*>("up"), Qt::LeftButton);
        selectorAfterArrows = field->text();
        Press("btgrafik");
      },
      [&] {
        // Read one step after the press of btgrafik, so that the event loop has run in between.
        areasAfterClear = kit::AreaCount();
        Press("btEnde");
      },
  });
  TambrixMain();
  // The origin lies at (525, 560) with 20 pixels to the unit, so the click at (545, 520) is 20 /
  // 20 = 1 to the right and 40 / 20 = 2 up.
  EXPECT_EQ(LastRow("term4"), "   P(1.00/2.00)");
  // The typed 13.7 loses its fraction.
  EXPECT_EQ(ws.programNumber, 13);
  EXPECT_EQ(selectorAfterArrows, "12");  // the arrows stay within 0 to 12
  EXPECT_EQ(areasAfterClear, 3);
  EXPECT_EQ(frontEnd_.Window(), nullptr);  // the window is gone
}

// The picture's context menu, the help key and the zoom keys come right
// after the window's first paint.
TEST_F(GuiTest, TheFirstPaintCompletesTheWindow) {
  QStringList actions;
  QStringList shortcuts;
  Schedule({[] {},  // the window is painted meanwhile
            [&] {
              auto* area = frontEnd_.Window()->findChild<qtfront::AreaView*>();
              for (QAction* action : area->actions()) actions << action->objectName();
              for (QShortcut* s : frontEnd_.Window()->findChildren<QShortcut*>()) {
                shortcuts << s->key().toString();
              }
              Press("btEnde");
            }});
  TambrixMain();
  // Compares the whole list, so a new, renamed or reordered action must be entered here; the
  // shortcuts below need only be among those found.
  EXPECT_EQ(actions, QStringList({"savePicture", "copyPicture", "printPicture", "hearCurve",
                                  "saveWorksheet", "printWorksheet"}));
  for (const char* key : {"F1", "Ctrl++", "Ctrl+-", "Ctrl+0"}) {
    EXPECT_TRUE(shortcuts.contains(key)) << key;
  }
}

TEST_F(GuiTest, AnswerTypedIntoTheConsole) {
  OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
  CreateForm(controlPanel, kPanelLayout);
  Schedule({[&] {
    QWidget* console = Child("term3");
    ASSERT_NE(console, nullptr);
    QTest::keyClicks(console, "1.57");
    QTest::keyClick(console, Qt::Key_Backspace);
    QTest::keyClick(console, Qt::Key_Return);
  }});
  FocusConsole();
  // Blocks while the step types. Backspace turns 1.57 into 1.5, which a double holds exactly, and
  // the default 0.0 could not be mistaken for it.
  double answer = ReadReal("\n ?   ", 0.0);
  EXPECT_EQ(answer, 1.5);
  EXPECT_EQ(LastRow("term3"), " ?   1.5");
  CloseWindow(mainWindow);
}

TEST_F(GuiTest, Program0FromStartToPicture) {
  auto type = [&](const char* answer) {
    QWidget* console = Child("term3");
    ASSERT_NE(console, nullptr);
    QTest::keyClicks(console, answer);
    QTest::keyClick(console, Qt::Key_Return);
  };
  std::string term1AtWait;
  Schedule({
      [&] {
        auto* field = Child("udwahl")->findChild<QLineEdit*>();
        field->selectAll();
        QTest::keyClicks(field, "0");
        Press("btStart");
      },
      [&] { type("1"); },
      [&] { type("-2"); },
      [&] { type("-3"); },
      [&] { type("1"); },
      [&] {
        // Taken while program 0 still waits, before the click lets it go on.
        term1AtWait = LastRow("term1");
        ClickWindowAt(QPoint(525, 560));  // ends program 0's final wait
      },
      [&] { Press("btEnde"); },
  });
  TambrixMain();
  // The answers 1, -2, -3 give x² - 2x - 3 = (x - 1)² - 4: vertex (1 / -4), zeros 1 + 2 = 3 and 1
  // - 2 = -1.
  EXPECT_EQ(term1AtWait, " S( 1.00 / -4.00) ; N( 3.00 / 0) ; N(-1.00 / 0) ");
  EXPECT_EQ(LastRow("term4"), "");  // the click was swallowed by the wait
  const kit::Picture* screen = kit::ScreenPicture();
  ASSERT_NE(screen, nullptr);
  int darkRed = 0;
  // Each comparison adds 0 or 1, so this counts the pixels of exactly this colour.
  for (std::uint32_t p : screen->Pixels()) darkRed += p == 0x630000;
  EXPECT_GT(darkRed, 500);
}

TEST_F(GuiTest, ClosingTheWindowDuringAReadGivesDefaults) {
  OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
  CreateForm(controlPanel, kPanelLayout);
  Schedule({[&] { frontEnd_.Window()->close(); }});
  // No answer is typed, so the 7 can only be the default; the 3 below shows that each call returns
  // its own.
  EXPECT_EQ(ReadInt("\n ?   ", 7), 7);
  EXPECT_FALSE(ProgramRunning());
  EXPECT_EQ(ReadInt("\n ?   ", 3), 3);  // at once, without waiting
  // No step is left to wake a wait, so this too must return at once.
  EXPECT_EQ(WaitEvent(), 0);
  CloseWindow(mainWindow);
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede QApplication, which picks its platform when constructed; a platform already set
  // in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Comes after QApplication, whose constructor may adopt the user's locale on Unix; a decimal
  // comma would break numbers such as 1.5.
  std::setlocale(LC_NUMERIC, "C");
  // The window's settings (its zoom) go to a folder of their own.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QCoreApplication::setOrganizationName("tambrix-tests");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
