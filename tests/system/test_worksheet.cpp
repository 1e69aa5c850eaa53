// SPDX-License-Identifier: GPL-3.0-or-later
// The session record and the worksheets made from it: one section per program
// run, its questions with the answers as typed, its results, clicks and
// picture; the exercise sheet without a single result.
#include <string>

#include "app/worksheet.h"
#include "platform/core/document.h"
#include "platform/core/session_record.h"
#include "system_fixture.h"

namespace {

const char* const kProgram0 = "@start 0\n1\n-2\n-3\n1\n@click 525 560\n";
const char* const kProgram12 =
    "@start 12\n2\n0\n0\n0\n3\n0\n0\n0\n6\n0\n0\n0\n1\n2\n3\n";

std::string Text(const kit::RecordSection& s, int terminal) {
  std::string all;
  for (const kit::RecordEntry& e : s.entries) {
    if (e.kind == kit::RecordEntry::Kind::kText && e.terminal == terminal) all += e.text;
  }
  return all;
}

std::vector<std::string> Answers(const kit::RecordSection& s) {
  std::vector<std::string> answers;
  for (const kit::RecordEntry& e : s.entries) {
    if (e.kind == kit::RecordEntry::Kind::kQuestion) answers.push_back(e.answer);
  }
  return answers;
}

// Two runs with "Grafik löschen?" between them, a number that runs nothing,
// and a click after the last run: two sections, the click in the last.
TEST_F(SystemTest, EachProgramRunIsOneSection) {
  Run(std::string(kProgram0) + "@clear\n@start 15\n" + kProgram12 + "@click 600 400\n@ende\n");
  const kit::SessionRecord& record = kit::Record();
  ASSERT_EQ(record.sections.size(), 2u);
  const kit::RecordSection& first = record.sections[0];
  const kit::RecordSection& second = record.sections[1];
  EXPECT_EQ(first.number, 0);
  EXPECT_EQ(first.title, "Quadratische Funktion");
  EXPECT_EQ(second.number, 12);
  EXPECT_EQ(second.title, "Schnittpunkt Ebene mit Gerade");
  EXPECT_EQ(Answers(first), (std::vector<std::string>{"1", "-2", "-3", "1"}));
  EXPECT_EQ(Answers(second).size(), 15u);
  // The first question carries what term2 asked before it, and the prompt.
  ASSERT_FALSE(first.entries.empty());
  const kit::RecordEntry* question = nullptr;
  for (const kit::RecordEntry& e : first.entries) {
    if (e.kind == kit::RecordEntry::Kind::kQuestion) {
      question = &e;
      break;
    }
  }
  ASSERT_NE(question, nullptr);
  EXPECT_NE(question->text.find("Eingabe von"), std::string::npos) << question->text;
  EXPECT_EQ(question->prompt, "\na eingeben: ");
  // Results, report and clicks, each from its own terminal.
  EXPECT_NE(Text(first, 0).find("S( 1.00 / -4.00) ; N( 3.00 / 0) ; N(-1.00 / 0)"),
            std::string::npos);
  EXPECT_NE(Text(first, 1).find("Integralwert"), std::string::npos);
  EXPECT_NE(Text(second, 0).find("Schnittpunkt x= 0.60 y= 1.20 z= 1.80"), std::string::npos);
  EXPECT_NE(Text(second, 2).find("P("), std::string::npos) << Text(second, 2);
  EXPECT_EQ(Text(first, 2), "");  // program 0's own wait took its click
  // Each section has the picture its run left: program 12's is on the screen.
  ASSERT_TRUE(second.picture);
  EXPECT_EQ(second.picture->Pixels().size(), kit::ScreenPicture()->Pixels().size());
  EXPECT_TRUE(std::equal(second.picture->Pixels().begin(), second.picture->Pixels().end(),
                         kit::ScreenPicture()->Pixels().begin()));
  ASSERT_TRUE(first.picture);
}

// A run that draws nothing leaves no picture; an answer the run ended before
// is no answer.
TEST_F(SystemTest, UndrawnRunsAndUnansweredQuestionsAreLeftOut) {
  Run("@start 7\n5\n@start 1\n2\n");
  const kit::SessionRecord& record = kit::Record();
  ASSERT_EQ(record.sections.size(), 2u);
  EXPECT_FALSE(record.sections[0].picture);
  EXPECT_EQ(Answers(record.sections[1]), std::vector<std::string>{"2"});
}

// The solution sheet shows every result; the exercise sheet none of them,
// and its pictures only when asked for.
TEST_F(SystemTest, ExerciseSheetHoldsNoResult) {
  Run(std::string(kProgram0) + kProgram12 + "@ende\n");
  const std::string solution =
      kit::RenderHtml(WorksheetDocument(kit::Record(), SheetKind::kSolution));
  const std::string exercise =
      kit::RenderHtml(WorksheetDocument(kit::Record(), SheetKind::kExercise));
  const std::string withPictures =
      kit::RenderHtml(WorksheetDocument(kit::Record(), SheetKind::kExercise, true));
  for (const char* result : {"S( 1.00 / -4.00)", "Integralwert", "A= 18.00",
                             "Schnittpunkt x= 0.60", "Wertetabelle", "x1=  2.00"}) {
    EXPECT_NE(solution.find(result), std::string::npos) << result;
    EXPECT_EQ(exercise.find(result), std::string::npos) << result;
    EXPECT_EQ(withPictures.find(result), std::string::npos) << result;
  }
  for (const std::string* sheet : {&solution, &exercise}) {
    EXPECT_NE(sheet->find("Programm 0: Quadratische Funktion"), std::string::npos);
    EXPECT_NE(sheet->find("a eingeben: <span class=\"answer\">1</span>"), std::string::npos);
    EXPECT_NE(sheet->find("z5 eingeben: <span class=\"answer\">3</span>"), std::string::npos);
  }
  EXPECT_EQ(CountOf(solution, "<img "), 2);
  EXPECT_EQ(CountOf(exercise, "<img "), 0);
  EXPECT_EQ(CountOf(withPictures, "<img "), 2);
  EXPECT_EQ(CountOf(solution, "<section>"), 2);
}

}  // namespace
