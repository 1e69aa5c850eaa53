// SPDX-License-Identifier: GPL-3.0-or-later
// The kit operations' contracts: console reads, the event queue, colours and
// the picture file.
#include <climits>
#include <clocale>
#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/core/frontend.h"
#include "system_fixture.h"
#include "tests/missing.h"

namespace {

// A front end that, at each wait, runs the next scripted step.
class StepFrontEnd : public kit::FrontEnd {
 public:
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  void Wait(int) override {
    if (next < steps.size()) {
      steps[next++]();
    } else {
      kit::EndRun();
    }
  }
};

class KitTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    kit::SetFrontEnd(&frontEnd_);
    OpenPanel();
  }
  StepFrontEnd frontEnd_;
};

struct ConversionCase {
  const char* name;
  const char* typed;
  int asInt;
  double asReal;
};

class ConsoleConversion : public KitTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConsoleConversion, TypedLineBecomesNumber) {
  const ConversionCase& c = GetParam();
  frontEnd_.steps = {[&] { kit::ConsoleTypeLine(c.typed); },
                     [&] { kit::ConsoleTypeLine(c.typed); }};
  EXPECT_EQ(ReadInt("\n ?   ", 0), c.asInt);
  EXPECT_EQ(ReadReal("\n ?   ", 0.0), c.asReal);
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, ConsoleConversion,
    ::testing::Values(ConversionCase{"empty_gives_default", "", 0, 0.0},
                      ConversionCase{"negative", "-3", -3, -3.0},
                      ConversionCase{"leading_blanks_trailing_text", "  7x", 7, 7.0},
                      ConversionCase{"comma_stops_the_number", "1,5", 1, 1.0},
                      ConversionCase{"word_gives_zero", "abc", 0, 0.0},
                      ConversionCase{"exponent", "1e3", 1, 1000.0},
                      ConversionCase{"int_overflow_saturates", "99999999999", INT_MAX, 99999999999.0},
                      ConversionCase{"umlaut_is_no_digit", "\xC3\xBC", 0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, EmptyLineGivesTheCallersDefault) {
  frontEnd_.steps = {[] { kit::ConsoleTypeLine(""); }, [] { kit::ConsoleTypeLine(""); }};
  EXPECT_EQ(ReadInt("?", 17), 17);
  EXPECT_EQ(ReadReal("?", 2.5), 2.5);
}

struct KeysCase {
  const char* name;
  const char* keys;  // typed one by one, '\b' standing for the Backspace key; then Enter
  int value;
  const char* echo;  // the console's last row: prompt and echo
};

class ConsoleKeys : public KitTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(ConsoleKeys, EditTheLineAndItsEcho) {
  const KeysCase& c = GetParam();
  frontEnd_.steps = {[&] {
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '\b') {
        kit::ConsoleKey(kit::Key::Backspace);
      } else {
        kit::ConsoleType(std::string(1, *k));
      }
    }
    kit::ConsoleKey(kit::Key::Enter);
  }};
  EXPECT_EQ(ReadInt("\n ?   ", 0), c.value);
  EXPECT_EQ(LastRow("term3"), c.echo);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ConsoleKeys,
    ::testing::Values(KeysCase{"backspace_erases", "12x\b", 12, " ?   12"},
                      KeysCase{"control_character_ignored", "1\x07" "2", 12, " ?   12"},
                      // The Delete key sends DEL (127).
                      KeysCase{"delete_ignored", "\x7f" "5", 5, " ?   5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys in a readable notation: '<' Left, '>' Right, '[' Home, ']' End,
// '#' Backspace, '~' Delete; every other byte is typed.
void PressKeys(std::string_view keys) {
  for (char k : keys) {
    switch (k) {
      case '<': kit::ConsoleKey(kit::Key::Left); break;
      case '>': kit::ConsoleKey(kit::Key::Right); break;
      case '[': kit::ConsoleKey(kit::Key::Home); break;
      case ']': kit::ConsoleKey(kit::Key::End); break;
      case '#': kit::ConsoleKey(kit::Key::Backspace); break;
      case '~': kit::ConsoleKey(kit::Key::Delete); break;
      default: kit::ConsoleType(std::string(1, k));
    }
  }
}

struct EditCase {
  const char* name;
  const char* keys;  // then Enter
  double value;
  const char* echo;  // the console's last row once entered
};

class ConsoleEditing : public KitTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(ConsoleEditing, CursorKeysEditTheAnswer) {
  const EditCase& c = GetParam();
  frontEnd_.steps = {[&] {
    PressKeys(c.keys);
    kit::ConsoleKey(kit::Key::Enter);
  }};
  EXPECT_EQ(ReadReal("\n ?   ", 0.0), c.value);
  EXPECT_EQ(LastRow("term3"), c.echo);
}

INSTANTIATE_TEST_SUITE_P(
    Editing, ConsoleEditing,
    ::testing::Values(EditCase{"insert_in_the_middle", "1.5<<2", 12.5, " ?   12.5"},
                      EditCase{"sign_added_at_home", "7[-", -7, " ?   -7"},
                      EditCase{"delete_at_the_cursor", "1x5<<~", 15, " ?   15"},
                      EditCase{"backspace_at_the_cursor", "12x3<#", 123, " ?   123"},
                      EditCase{"keys_at_the_ends_change_nothing", "4[#<]~>", 4, " ?   4"},
                      // Entered, the answer shows whole: the last of its rows.
                      EditCase{"long_answer_edited_at_home", "000000000000000000000001[9~.",
                               9.0, "0000000001"}),
    [](const auto& info) { return std::string(info.param.name); });

// While the answer is typed, the console's row shows the prompt and the part
// of the answer around the cursor.
TEST_F(KitTest, ConsoleShowsTheAnswerAroundTheCursor) {
  std::vector<std::string> shown;
  frontEnd_.steps = {[&] {
    PressKeys("1234567890123456789");
    shown.push_back(LastRow("term3"));
    PressKeys("[");
    shown.push_back(LastRow("term3"));
    kit::ConsoleKey(kit::Key::Enter);
  }};
  EXPECT_EQ(ReadInt("\n ?   ", 0), INT_MAX);
  EXPECT_EQ(shown, (std::vector<std::string>{" ?   67890123456789", " ?   123456789012345"}));
  // Entered, the rows hold the answer as typed.
  EXPECT_EQ(AllText("term3"), " ?   1234567890123456789");
}

struct PasteCase {
  const char* name;
  const char* keys;    // typed before the paste
  const char* pasted;  // UTF-8
  bool enter;          // Enter pressed after the paste
  int value;
};

class ConsolePasting : public KitTest, public ::testing::WithParamInterface<PasteCase> {};

// A paste types its first line; a line break enters it and the rest is
// dropped, so the next read waits for its own answer.
TEST_P(ConsolePasting, PasteTypesTheFirstLine) {
  const PasteCase& c = GetParam();
  frontEnd_.steps = {[&] {
                       PressKeys(c.keys);
                       kit::ConsolePaste(c.pasted);
                       if (c.enter) kit::ConsoleKey(kit::Key::Enter);
                     },
                     [] { kit::ConsoleTypeLine("8"); }};
  EXPECT_EQ(ReadInt("\n ?   ", 0), c.value);
  EXPECT_EQ(ReadInt("\n ?   ", 0), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, ConsolePasting,
    ::testing::Values(PasteCase{"without_break_waits_for_enter", "", "12", true, 12},
                      PasteCase{"break_enters_and_drops_the_rest", "", "12\n34\n", false, 12},
                      PasteCase{"crlf_enters", "", "5\r\n6", false, 5},
                      PasteCase{"inserted_at_the_cursor", "13<", "2", true, 123},
                      PasteCase{"outside_the_set_dropped", "", "1\t2\xE2\x98\x83" "3\x7f", true, 123},
                      PasteCase{"break_first_enters_the_typed", "4", "\n9", false, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, PasteOutsideAReadIsIgnored) {
  kit::ConsolePaste("5\n");
  frontEnd_.steps = {[] { kit::ConsoleTypeLine("8"); }};
  EXPECT_EQ(ReadInt("\n", 0), 8);
}

// Keys typed faster than the program reads: what follows the Enter that
// answers a read goes into the next reads, in order, with its edits; a wait
// for an event drops what no read took.
struct TypeAheadCase {
  const char* name;
  const char* typed;  // in the first wait, through ConsoleType; '\b': the Backspace key
  std::vector<int> read;  // the answers of the reads, all without waiting again
};

class ConsoleTypeAhead : public KitTest, public ::testing::WithParamInterface<TypeAheadCase> {};

TEST_P(ConsoleTypeAhead, KeysAfterEnterAnswerTheNextReads) {
  const TypeAheadCase& c = GetParam();
  bool takenAfterEnter = false;
  frontEnd_.steps = {[&] {
    std::string_view typed = c.typed;
    for (std::size_t b; (b = typed.find('\b')) != std::string_view::npos; typed.remove_prefix(b + 1)) {
      kit::ConsoleType(typed.substr(0, b));
      kit::ConsoleKey(kit::Key::Backspace);
    }
    kit::ConsoleType(typed);
    takenAfterEnter = kit::ConsoleTakesKeys();
  }};
  for (std::size_t i = 0; i < c.read.size(); ++i) EXPECT_EQ(ReadInt("\n ?", 0), c.read[i]) << i;
  EXPECT_EQ(frontEnd_.next, 1u) << "waited again";
  EXPECT_TRUE(takenAfterEnter);
  EXPECT_FALSE(kit::ConsoleTakesKeys());
}

INSTANTIATE_TEST_SUITE_P(
    TypeAhead, ConsoleTypeAhead,
    ::testing::Values(TypeAheadCase{"three_answers_at_once", "1\n-2\n-3\n", {1, -2, -3}},
                      TypeAheadCase{"edits_typed_ahead_edit_their_line", "12\n34\b5\n", {12, 35}},
                      TypeAheadCase{"lf_cr_and_crlf_each_enter", "5\r\n6\r7\n", {5, 6, 7}},
                      TypeAheadCase{"empty_answers_typed_ahead", "\n\n4\n", {0, 0, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, AWaitForAnEventDropsTheKeysTypedAhead) {
  frontEnd_.steps = {[] { kit::ConsoleType("1\n2\n"); },
                     [] {
                       EXPECT_FALSE(kit::ConsoleTakesKeys());
                       kit::ConsoleType("3\n");  // no read waits: ignored
                       kit::PostClick(1, 1);
                     },
                     [] { kit::ConsoleType("8\n"); }};
  EXPECT_EQ(ReadInt("\n", 0), 1);
  EXPECT_EQ(WaitEvent(), kit::kClickEventId);
  EXPECT_EQ(ReadInt("\n", 0), 8);
}

TEST_F(KitTest, LineKeepsAtMost255Characters) {
  std::string typed(300, '7');
  frontEnd_.steps = {[&] { kit::ConsoleTypeLine(typed); }};
  EXPECT_EQ(ReadReal("\n", 0.0), std::stod(std::string(255, '7')));
}

TEST_F(KitTest, KeysOutsideAReadAreIgnored) {
  kit::ConsoleType("5");
  kit::ConsoleKey(kit::Key::Enter);
  frontEnd_.steps = {[] { kit::ConsoleTypeLine("8"); }};
  EXPECT_EQ(ReadInt("\n", 0), 8);
}

TEST_F(KitTest, EndOfRunDuringReadGivesDefaultsAtOnce) {
  frontEnd_.steps = {[] { kit::EndRun(); }, [] { FAIL() << "waited after the run ended"; }};
  EXPECT_EQ(ReadInt("?", 4), 4);
  EXPECT_EQ(ReadReal("?", 1.5), 1.5);
  EXPECT_EQ(WaitEvent(), 0);
  EXPECT_FALSE(ProgramRunning());
}

// A halt ends the run as closing the window does, and from then on the
// terminals and the log take nothing more.
TEST_F(KitTest, AHaltEndsTheRunAndWritesNothingMore) {
  EXPECT_EQ(TerminalPrint(controlPanel, "term", "before"), 1);
  frontEnd_.steps = {[] { kit::Halt(); }, [] { FAIL() << "waited after the halt"; }};
  EXPECT_EQ(WaitEvent(), 0);
  EXPECT_TRUE(kit::Halted());
  EXPECT_FALSE(ProgramRunning());
  EXPECT_EQ(ReadInt("?", 4), 4);
  EXPECT_EQ(TerminalPrint(controlPanel, "term", "after"), 0);
  ConsolePrint("after");
  CloseWindow(mainWindow);
  EXPECT_EQ(AllText("term"), "before");
  EXPECT_EQ(AllText("term3"), "");
  EXPECT_EQ(ReadFile("terminal.txt").find("after"), std::string::npos);
}

TEST_F(KitTest, EventsDuringAReadAreQueuedUpTo64) {
  frontEnd_.steps = {[] {
    for (int i = 0; i < 70; ++i) kit::PostClick(i, i);
    kit::PressButton(controlPanel, "btEnde");  // dropped: the queue is full
    kit::ConsoleTypeLine("1");
  }};
  ReadInt("?", 0);
  EXPECT_EQ(kit::PendingEvents(), 64);
  for (int i = 0; i < 64; ++i) {
    int e = WaitEvent();
    ASSERT_TRUE(IsClickEvent(mainWindow, e));
    EXPECT_EQ(MouseX(mainWindow), i);
  }
  EXPECT_EQ(kit::PendingEvents(), 0);
}

TEST_F(KitTest, ControlEventsAreToldApart) {
  frontEnd_.steps = {[] {
    kit::PressButton(controlPanel, "btStart");
    kit::PressButton(controlPanel, "btgrafik");
  }};
  int start = WaitEvent();
  int grafik = WaitEvent();
  EXPECT_TRUE(IsControlEvent(controlPanel, start, "btStart"));
  EXPECT_FALSE(IsControlEvent(controlPanel, start, "btgrafik"));
  EXPECT_TRUE(IsControlEvent(controlPanel, grafik, "btgrafik"));
  EXPECT_FALSE(IsControlEvent(controlPanel, grafik, "nosuch"));
  EXPECT_FALSE(IsClickEvent(mainWindow, start));
  EXPECT_EQ(ControlValue(controlPanel, "nosuch"), 0);
  EXPECT_EQ(ControlValue(controlPanel, "udwahl"), 0);  // the control starts at 0
}

TEST_F(KitTest, TerminalPrintToUnknownNameShowsNothing) {
  EXPECT_EQ(TerminalPrint(controlPanel, "term9", "x"), 0);
  EXPECT_EQ(TerminalPrint(controlPanel, "udwahl", "x"), 0);
  EXPECT_EQ(TerminalPrint(controlPanel, "term1", "%s %d", "ok", 5), 1);
  EXPECT_EQ(LastRow("term1"), "ok 5");
}

TEST_F(KitTest, NumbersPrintWithDecimalPointInAGermanLocale) {
  const char* german = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
    if (std::setlocale(LC_ALL, name)) {
      german = name;
      break;
    }
  }
  if (!german) {
    SKIP_FOR_MISSING("the German locale de_DE.UTF-8 is not installed; scripts/deps test "
                     "creates it, or root: uncomment 'de_DE.UTF-8 UTF-8' in /etc/locale.gen "
                     "and run locale-gen");
  }
  TerminalPrint(controlPanel, "term1", "%4.2f", 1.5);
  frontEnd_.steps = {[] { kit::ConsoleTypeLine("2.25"); }};
  double read = ReadReal("\n", 0.0);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(LastRow("term1"), "1.50");
  EXPECT_EQ(read, 2.25);
}

TEST_F(KitTest, MakeColorCutsComponentsToEightBits) {
  EXPECT_EQ(MakeColor(355, 0, 0), 0x630000u);
  EXPECT_EQ(MakeColor(0, 256, 511), 0x0000FFu);
  EXPECT_EQ(MakeColor(1, 2, 3), 0x010203u);
}

TEST_F(KitTest, SavePictureWritesTheCurrentArea) {
  OpenGraphicArea("%s", kGraphicAreaConfig);
  DrawLine(0, 0, 949, 619, MakeColor(255, 0, 0));
  EXPECT_TRUE(SavePicture("grafik.bmp"));
  std::ifstream in("grafik.bmp", std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 54u + 2852u * 620u);
  // Bottom-up rows: the top-left pixel (0, 0) is the first of the last row.
  size_t topLeft = 54 + 2852u * 619;
  EXPECT_EQ(bytes[topLeft + 2], 255);  // red
  EXPECT_EQ(bytes[topLeft + 1], 0);
  EXPECT_EQ(bytes[54], 255);  // (0, 619), bottom-left, stays white
  size_t bottomRight = 54 + 949 * 3;
  EXPECT_EQ(bytes[bottomRight + 2], 255);  // the line's other end point
  EXPECT_EQ(bytes[bottomRight + 0], 0);
}

// A picture that cannot be written is a result, not a message: the core
// prints nothing, the caller decides.
TEST_F(KitTest, SavePictureReportsFailureAsItsResult) {
  OpenGraphicArea("%s", kGraphicAreaConfig);
  std::filesystem::create_directory("taken.bmp");
  EXPECT_FALSE(SavePicture("taken.bmp"));
  EXPECT_FALSE(SavePicture("picture.png"));  // no writer for this format
  EXPECT_FALSE(std::filesystem::exists("picture.png"));
  EXPECT_EQ(AllText("term1"), "");
}

// Once the run has ended (the window was closed), programs run on with
// default answers: their picture must not replace the last complete one.
TEST_F(KitTest, SavePictureAfterTheRunEndedKeepsTheFile) {
  OpenGraphicArea("%s", kGraphicAreaConfig);
  DrawLine(0, 0, 949, 619, MakeColor(255, 0, 0));
  SavePicture("grafik.bmp");
  const std::string saved = ReadFile("grafik.bmp");
  ASSERT_EQ(saved.size(), 54u + 2852u * 620u);
  kit::EndRun();
  DrawLine(0, 619, 949, 0, MakeColor(0, 0, 255));
  EXPECT_TRUE(SavePicture("grafik.bmp"));
  EXPECT_EQ(ReadFile("grafik.bmp"), saved);
}

TEST_F(KitTest, ScreenShowsAreaDrawnIntoOnlyAfterAWait) {
  OpenGraphicArea("%s", kGraphicAreaConfig);
  std::uint64_t before = kit::ScreenRevision();
  DrawLine(10, 10, 20, 10, 0x0000FF);
  EXPECT_EQ(kit::ScreenRevision(), before);
  EXPECT_EQ(kit::ScreenPicture()->Pixel(15, 10), 0xFFFFFFu);
  frontEnd_.steps = {[] { kit::PostClick(0, 0); }};
  WaitEvent();
  EXPECT_EQ(kit::ScreenPicture()->Pixel(15, 10), 0x0000FFu);
}

// The core waits through the front end only while it lacks what it waits
// for; once a front end has fed it, the wait is satisfied (the window and
// the page stop processing input there).
TEST_F(KitTest, AWaitIsSatisfiedOnceTheCoreHasWhatItWaitsFor) {
  const auto feed = [](std::function<void()> input) {
    return [input] {
      ASSERT_FALSE(kit::WaitSatisfied(kit::kWaitLine | kit::kWaitEvent));
      input();
    };
  };
  frontEnd_.steps = {feed([] {
                       kit::PostClick(1, 1);  // queued: the read goes on
                       EXPECT_FALSE(kit::WaitSatisfied(kit::kWaitLine));
                       EXPECT_TRUE(kit::WaitSatisfied(kit::kWaitEvent));
                       kit::ConsoleTypeLine("2");
                       EXPECT_TRUE(kit::WaitSatisfied(kit::kWaitLine));
                     }),
                     [] {
                       EXPECT_FALSE(kit::WaitSatisfied(kit::kWaitEvent));
                       kit::EndRun();
                       EXPECT_TRUE(kit::WaitSatisfied(kit::kWaitEvent | kit::kWaitLine));
                     }};
  EXPECT_EQ(ReadInt("?", 0), 2);
  EXPECT_TRUE(IsClickEvent(mainWindow, WaitEvent()));
  EXPECT_EQ(WaitEvent(), 0);
}

// Whenever the system waits for the user, "terminal.txt" already holds
// everything printed to the report terminal: a pupil or a teacher may open
// it at any question. Read from inside each wait, its text after the date
// line is the report terminal's, the row being written included.
TEST_F(SystemTest, TheLogHoldsTheReportWheneverTheSystemWaits) {
  class LogReader : public replay::ReplayFrontEnd {
   public:
    using ReplayFrontEnd::ReplayFrontEnd;
    void Wait(int what) override {
      std::string log = ReadFile("terminal.txt");
      log.erase(0, log.find('\n') + 1);  // the date line
      std::erase(log, '\n');
      reports.push_back(AllText("term"));
      logs.push_back(log);
      ReplayFrontEnd::Wait(what);
    }
    std::vector<std::string> reports, logs;
  };
  LogReader frontEnd(replay::ParseScript("@start 0\n1\n-2\n-3\n1\n@click 525 560\n@ende\n"),
                     kSystem.controls);
  kit::SetFrontEnd(&frontEnd);
  kit::SetFixedSeed(1);
  TambrixMain();
  kit::SetFrontEnd(nullptr);
  // The event loop, a, b, c, the scale, program 0's last wait, the loop.
  ASSERT_EQ(frontEnd.logs.size(), 7u);
  for (std::size_t i = 0; i < frontEnd.logs.size(); ++i) {
    EXPECT_EQ(frontEnd.logs[i], frontEnd.reports[i]) << "wait " << i;
  }
  EXPECT_NE(frontEnd.logs[1].find(" quad. Funkt. f(x) = a*x*x + b*x + c"), std::string::npos);
  EXPECT_NE(frontEnd.logs[5].find("Integralwert"), std::string::npos);
}

}  // namespace
