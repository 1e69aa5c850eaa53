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
    OpenMainWindow(mainWindow, "%s", kMainWindowConfig);
    CreateForm(controlPanel, kPanelLayout);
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
        kit::ConsoleBackspace();
      } else {
        kit::ConsoleKey(static_cast<std::uint8_t>(*k));
      }
    }
    kit::ConsoleEnter();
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

TEST_F(KitTest, LineKeepsAtMost255Characters) {
  std::string typed(300, '7');
  frontEnd_.steps = {[&] { kit::ConsoleTypeLine(typed); }};
  EXPECT_EQ(ReadReal("\n", 0.0), std::stod(std::string(255, '7')));
}

TEST_F(KitTest, KeysOutsideAReadAreIgnored) {
  kit::ConsoleKey('5');
  kit::ConsoleEnter();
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
    GTEST_SKIP() << "the German locale de_DE.UTF-8 is not installed; scripts/deps test "
                    "creates it, or root: uncomment 'de_DE.UTF-8 UTF-8' in /etc/locale.gen "
                    "and run locale-gen";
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

}  // namespace
