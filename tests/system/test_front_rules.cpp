// SPDX-License-Identifier: GPL-3.0-or-later
// The rules the window and the page both follow, decided once in the core:
// the Tab order, where a key goes, the cross-hair, the status line and what
// screen readers are told of a terminal's text.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/cross_hair.h"
#include "platform/core/frontend.h"
#include "platform/core/keyboard.h"
#include "platform/core/spoken_form.h"
#include "platform/core/status_line.h"
#include "platform/core/terminal.h"
#include "platform/core/text_follower.h"
#include "system_fixture.h"

namespace {

using kit::Focus;
using kit::Key;
using kit::KeyAction;
using kit::KeyPress;

// A front end that runs one step at the first wait, then ends the run.
class OnceFrontEnd : public kit::FrontEnd {
 public:
  std::function<void()> step;
  void Wait(int) override {
    if (step) std::exchange(step, nullptr)();
    kit::EndRun();
  }
};

class FrontRules : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    kit::SetFrontEnd(&frontEnd_);
    OpenPanel();
  }
  // The name of a stop of the Tab order.
  static std::string StopName(int stop) {
    return stop == kit::kFocusArea ? "area" : controlPanel.controls[stop].place.name;
  }
  OnceFrontEnd frontEnd_;
};

TEST_F(FrontRules, TabVisitsControlsTerminalsAsReadTheAreaAndTheConsoleLast) {
  std::vector<std::string> names;
  for (int stop : kit::FocusOrder(controlPanel, kSystem)) names.push_back(StopName(stop));
  EXPECT_EQ(names, (std::vector<std::string>{"udwahl", "btStart", "btgrafik", "btEnde", "term2",
                                             "term1", "term", "term4", "area", "term3"}));
  const auto focusOf = [](const char* name) {
    for (int stop : kit::FocusOrder(controlPanel, kSystem)) {
      if (StopName(stop) == name) return kit::FocusOf(controlPanel, kSystem, stop);
    }
    return Focus::kOther;
  };
  EXPECT_EQ(focusOf("udwahl"), Focus::kSelector);
  EXPECT_EQ(focusOf("btEnde"), Focus::kButton);
  EXPECT_EQ(focusOf("term"), Focus::kTerminal);
  EXPECT_EQ(focusOf("term3"), Focus::kConsole);  // the last terminal the form made
  EXPECT_EQ(focusOf("area"), Focus::kArea);
  EXPECT_EQ(kit::FocusOf(controlPanel, kSystem, 999), Focus::kOther);
}

struct KeyCase {
  const char* name;
  Focus focus;
  KeyPress press;
  bool reading;  // a read waits for its line
  KeyAction action;
};

KeyPress Named(Key key, int modifiers = 0) { return KeyPress{key, false, false, modifiers}; }
KeyPress Text(int modifiers = 0) { return KeyPress{std::nullopt, true, false, modifiers}; }
KeyPress Paste() { return KeyPress{std::nullopt, false, true, kit::kControl}; }
KeyPress Typed(char32_t character, int modifiers = 0) {
  return KeyPress{std::nullopt, true, false, modifiers, character};
}

class KeyRule : public FrontRules, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRule, KeyGoesWhereTheRuleSays) {
  const KeyCase& c = GetParam();
  KeyAction action = KeyAction::kNone;
  if (c.reading) {
    frontEnd_.step = [&] { action = kit::KeyTarget(c.focus, c.press); };
    ReadInt("?", 0);
  } else {
    action = kit::KeyTarget(c.focus, c.press);
  }
  EXPECT_EQ(static_cast<int>(action), static_cast<int>(c.action));
}

using kit::kAlt;
using kit::kControl;
using kit::kShift;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRule,
    ::testing::Values(
        // While a read waits, the answer's keys reach the console from anywhere.
        KeyCase{"text_from_a_button_to_the_console", Focus::kButton, Text(), true, KeyAction::kConsole},
        KeyCase{"text_from_the_selector_to_the_console", Focus::kSelector, Text(), true,
                KeyAction::kConsole},
        KeyCase{"enter_from_the_selector_answers", Focus::kSelector, Named(Key::Enter), true,
                KeyAction::kConsole},
        KeyCase{"backspace_from_a_terminal", Focus::kTerminal, Named(Key::Backspace), true,
                KeyAction::kConsole},
        KeyCase{"paste_from_the_area", Focus::kArea, Paste(), true, KeyAction::kConsole},
        KeyCase{"shifted_text_is_text", Focus::kButton, Text(kShift), true, KeyAction::kConsole},
        KeyCase{"ctrl_text_is_a_shortcut", Focus::kButton, Text(kControl), true, KeyAction::kNone},
        KeyCase{"alt_enter_is_a_shortcut", Focus::kButton, Named(Key::Enter, kAlt), true,
                KeyAction::kNone},
        // Without a read, they go nowhere but where the focus is.
        KeyCase{"text_in_a_button_without_a_read", Focus::kButton, Text(), false, KeyAction::kNone},
        KeyCase{"text_in_the_console_without_a_read", Focus::kConsole, Text(), false,
                KeyAction::kConsole},
        // Enter in the selector presses START, on a button the button.
        KeyCase{"enter_in_the_selector_starts", Focus::kSelector, Named(Key::Enter), false,
                KeyAction::kPressStart},
        KeyCase{"enter_on_a_button_presses_it", Focus::kButton, Named(Key::Enter), false,
                KeyAction::kPress},
        KeyCase{"shift_enter_on_a_button_does_not", Focus::kButton, Named(Key::Enter, kShift),
                false, KeyAction::kNone},
        // The selector steps with the arrows, also while a read waits.
        KeyCase{"up_steps_the_selector", Focus::kSelector, Named(Key::Up), true,
                KeyAction::kStepUp},
        KeyCase{"down_steps_an_up_down", Focus::kUpDown, Named(Key::Down), false,
                KeyAction::kStepDown},
        KeyCase{"ctrl_up_is_a_shortcut", Focus::kSelector, Named(Key::Up, kControl), false,
                KeyAction::kNone},
        // A terminal's reading keys stay in it.
        KeyCase{"up_reads_the_row_above", Focus::kTerminal, Named(Key::Up), true,
                KeyAction::kRowUp},
        KeyCase{"page_down_in_a_terminal", Focus::kTerminal, Named(Key::PageDown), true,
                KeyAction::kPageDown},
        KeyCase{"home_is_the_first_row", Focus::kTerminal, Named(Key::Home), true,
                KeyAction::kFirstRow},
        KeyCase{"left_is_the_readers_caret", Focus::kTerminal, Named(Key::Left), true,
                KeyAction::kNone},
        KeyCase{"home_edits_the_answer", Focus::kConsole, Named(Key::Home), true,
                KeyAction::kConsole},
        KeyCase{"ctrl_end_is_the_consoles_last_row", Focus::kConsole, Named(Key::End, kControl),
                true, KeyAction::kLastRow},
        KeyCase{"up_in_the_console_reads", Focus::kConsole, Named(Key::Up), true,
                KeyAction::kRowUp},
        // The cross-hair's keys stay in the area.
        KeyCase{"arrows_move_the_cross_hair", Focus::kArea, Named(Key::Left), true,
                KeyAction::kCrossHair},
        KeyCase{"shift_arrows_too", Focus::kArea, Named(Key::Down, kShift), false,
                KeyAction::kCrossHair},
        KeyCase{"enter_clicks_at_the_cross_hair", Focus::kArea, Named(Key::Enter), true,
                KeyAction::kClick},
        // The trace's keys too, also while a read waits: the answer's Home
        // and End stay in the console.
        KeyCase{"home_traces_to_the_curves_start", Focus::kArea, Named(Key::Home), true,
                KeyAction::kCrossHair},
        KeyCase{"page_down_jumps_to_a_listed_point", Focus::kArea, Named(Key::PageDown), true,
                KeyAction::kCrossHair},
        KeyCase{"escape_frees_the_cross_hair", Focus::kArea, Named(Key::Escape), true,
                KeyAction::kCrossHair},
        KeyCase{"escape_elsewhere_is_the_toolkits", Focus::kConsole, Named(Key::Escape), true,
                KeyAction::kNone},
        KeyCase{"ctrl_arrow_in_the_area", Focus::kArea, Named(Key::Right, kControl), false,
                KeyAction::kNone},
        // The space bar in the area plays the curve, also while a read waits;
        // elsewhere it is the answer's text.
        KeyCase{"space_in_the_area_plays", Focus::kArea, Typed(U' '), true, KeyAction::kTone},
        KeyCase{"shift_space_too", Focus::kArea, Typed(U' ', kShift), false, KeyAction::kTone},
        KeyCase{"ctrl_space_in_the_area", Focus::kArea, Typed(U' ', kControl), false,
                KeyAction::kNone},
        KeyCase{"a_letter_in_the_area_answers", Focus::kArea, Typed(U't'), true,
                KeyAction::kConsole},
        KeyCase{"space_from_a_button_answers", Focus::kButton, Typed(U' '), true,
                KeyAction::kConsole}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontRules, CrossHairStartsInTheMiddleStepsAndClicks) {
  OpenGraphicArea("%s", kGraphicAreaConfig);
  kit::CrossHair cross;
  ASSERT_TRUE(cross.At());
  EXPECT_EQ(cross.At()->x, 475);
  EXPECT_EQ(cross.At()->y, 310);
  const struct {
    Key key;
    int modifiers;
    int x, y;
  } moves[] = {
      {Key::Left, 0, 474, 310},     {Key::Up, kShift, 474, 300},  {Key::Right, kShift, 484, 300},
      {Key::Down, 0, 484, 301},     {Key::Enter, 0, 484, 301},
  };
  for (const auto& m : moves) {
    cross.Move(m.key, m.modifiers);
    EXPECT_EQ(cross.At()->x, m.x);
    EXPECT_EQ(cross.At()->y, m.y);
  }
  // Within the picture: it stops at the edges.
  for (int i = 0; i < 60; ++i) cross.Move(Key::Right, kShift);
  for (int i = 0; i < 40; ++i) cross.Move(Key::Down, kShift);
  EXPECT_EQ(cross.At()->x, 949);
  EXPECT_EQ(cross.At()->y, 619);
  // The click is the window's, at the pixel's place in the window; readers
  // hear the point it would show.
  ASSERT_TRUE(cross.Click());
  EXPECT_EQ(WaitEvent(), kit::kClickEventId);
  EXPECT_EQ(MouseX(mainWindow), kit::ScreenX() + 949);
  EXPECT_EQ(MouseY(mainWindow), kit::ScreenY() + 619);
  EXPECT_EQ(cross.Said(kSystem),
            kit::SpokenRow(kSystem.pointAt(kit::ScreenX() + 949, kit::ScreenY() + 619),
                           kSystem));
  // A picture that no longer holds it: back to its middle.
  OpenGraphicArea("x=50,y=250,xs=100,ys=40");
  EXPECT_EQ(cross.At()->x, 50);
  EXPECT_EQ(cross.At()->y, 20);
}

TEST_F(FrontRules, CrossHairWithoutAPictureIsNowhere) {
  kit::CrossHair cross;
  EXPECT_FALSE(cross.At());
  EXPECT_FALSE(cross.Click());
  EXPECT_EQ(cross.Said(kSystem), "");
}

// The status line names the log (by its absolute path in a window), then
// every saved picture, then the end of the run; each a new revision.
TEST_F(FrontRules, StatusLineNamesTheLogThenEachPictureThenTheEnd) {
  const kit::Texts& texts = kSystem.texts;
  const std::string here = std::filesystem::current_path().string();
  kit::StatusLine s = kit::Status(controlPanel, texts, true);
  EXPECT_EQ(s.text, "Protokoll: " + here + "/terminal.txt");
  EXPECT_EQ(kit::Status(controlPanel, texts, false).text, "Protokoll: terminal.txt");
  const std::uint64_t first = s.revision;

  OpenGraphicArea("%s", kGraphicAreaConfig);
  ASSERT_TRUE(SavePicture("grafik.bmp"));
  s = kit::Status(controlPanel, texts, false);
  EXPECT_EQ(s.text, "Bild gespeichert: grafik.bmp");
  EXPECT_GT(s.revision, first);
  const std::uint64_t second = s.revision;
  ASSERT_TRUE(SavePicture("grafik.bmp"));  // the same text, a new revision
  EXPECT_GT(kit::Status(controlPanel, texts, false).revision, second);

  kit::EndRun();
  s = kit::Status(controlPanel, texts, false);
  EXPECT_EQ(s.text, texts[kit::Text::endedStatus]);
}

TEST_F(FrontRules, StatusLineSaysWhenTheLogCouldNotBeCreated) {
  kit::Form form;
  CreateForm(form, "<terminal=t,xs=120,logfile=no/such/folder/log.txt>");
  EXPECT_EQ(kit::Status(form, kSystem.texts, false).text,
            "Protokoll: no/such/folder/log.txt konnte nicht angelegt werden");
  kit::Form none;
  CreateForm(none, "<button=b,B,xs=50>");
  EXPECT_EQ(kit::Status(none, kSystem.texts, false).text, "");
  CreateForm(controlPanel, kPanelLayout);  // the console again, for the fixture
}

// What readers are told of a terminal: text added is an insertion where the
// text ended, a rewritten part an update, text gone a removal; offsets in
// UTF-16 units.
TEST(TextFollowerTest, EditsTurnTheToldTextIntoTheNewOne) {
  kit::Terminal t(20, 2, 3);
  using Kind = kit::TextEdit::Kind;
  struct Step {
    const char* name;
    const char* now;
    Kind kind;
    int at;
    const char* removed;
    const char* added;
  } steps[] = {
      {"the first text whole", "a = 1", Kind::kInsert, 0, "", "a = 1"},
      {"a row added", "a = 1\nb = 2", Kind::kInsert, 5, "", "\nb = 2"},
      {"the last row rewritten", "a = 1\nb = 3", Kind::kUpdate, 10, "2", "3"},
      {"a row taken away", "a = 1", Kind::kRemove, 5, "\nb = 3", ""},
      {"all of it rewritten", "\xC3\xA4 = 1\n\xC3\xB6", Kind::kUpdate, 0, "a = 1",
       "\xC3\xA4 = 1\n\xC3\xB6"},
      {"a two-byte character changed", "\xC3\xA4 = 1\n\xC3\xBC", Kind::kUpdate, 6, "\xC3\xB6",
       "\xC3\xBC"},
  };
  kit::TextFollower follower;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    const std::vector<kit::TextEdit> edits = follower.Follow(t, s.now);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].kind, s.kind);
    EXPECT_EQ(edits[0].at, s.at);
    EXPECT_EQ(edits[0].removed, s.removed);
    EXPECT_EQ(edits[0].added, s.added);
    EXPECT_EQ(edits[0].removedUnits, kit::Utf16Units(s.removed));
  }
  // Behind the umlauts, an edit is at their UTF-16 offset; a character
  // beyond the BMP is two units.
  const char* const emoji = "\xC3\xA4 = 1\n\xC3\xBC\xF0\x9F\x98\x80!";
  const std::vector<kit::TextEdit> edits = follower.Follow(t, emoji);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].at, 7);
  EXPECT_EQ(kit::Utf16Units(edits[0].added), 3);
  EXPECT_TRUE(follower.Follow(t, emoji).empty());
}

// Rows that leave the scroll-back leave the front of the told text first, as
// a removal of their own; a reader that just came is told nothing.
TEST(TextFollowerTest, RowsLeavingTheScrollBackAreRemovedFromTheFront) {
  kit::Terminal t(10, 2, 1);  // three rows kept
  t.Write("r1\nr2\nr3");
  kit::TextFollower follower;
  follower.Forget();
  EXPECT_TRUE(follower.Follow(t, "r1\nr2\nr3").empty());
  t.Write("\nr4");
  ASSERT_EQ(t.DroppedRows(), 1);
  const std::vector<kit::TextEdit> edits = follower.Follow(t, "r2\nr3\nr4");
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0].kind, kit::TextEdit::Kind::kRemove);
  EXPECT_EQ(edits[0].at, 0);
  EXPECT_EQ(edits[0].removed, "r1\n");
  EXPECT_EQ(edits[1].kind, kit::TextEdit::Kind::kInsert);
  EXPECT_EQ(edits[1].at, 5);
  EXPECT_EQ(edits[1].added, "\nr4");
  EXPECT_EQ(follower.Told(), "r2\nr3\nr4");
}

}  // namespace
