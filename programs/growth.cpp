// SPDX-License-Identifier: GPL-3.0-or-later
// Programs 8 to 10: three growth models, one run with different texts and a
// different model function.
#include "numerics/evaluators.h"
#include "platform/kit.h"
#include "plot/table_pass.h"
#include "programs/programs.h"
#include "workspace/workspace.h"

namespace {

// One parameter's question: RunGrowth prints text to the panel first, then hands prompt to the
// console read.
struct Question {
  const char* text;    // to term2
  const char* prompt;  // of the read
};

// Everything in which the three programs differ. model and overflows go to the table pass as a
// pair, so both must belong to the formula in title.
struct GrowthModel {
  const char* title;  // to term1
  Question params[3];  // param1 to param3, in the order asked
  double (*model)(double);
  bool (*overflows)(double);  // whether a value came from an overflow
};

// The order of the questions fixes the storage: a goes to param1, b to param2, c to param3.
const GrowthModel kLinExp = {"\n\n\n f(x)=a*x+b*exp(c*x))",
                             {{"\n\n a ? ", "\n a = ?   "},
                              {"\n b ? ", "\n b = ?   "},
                              {"\n\n c ? ", "\n c = ?   "}},
                             LinExpModel,
                             LinExpOverflows};
// Here S goes to param1, c to param2 and k to param3.
const GrowthModel kSaturation = {"\n\n\n f(x)=S-c*exp(-k*t)",
                                 {{"\n\n S ? ", "\n S = ?   "},
                                  {"\n c ? ", "\n c = ?   "},
                                  {"\n\n k ? ", "\n k = ?   "}},
                                 SaturationModel,
                                 SaturationOverflows};
const GrowthModel kLogistic = {"\n\n\n f(x)=a*S/(a+(S-a)*exp(-S*k*t))",
                               {{"\n\n a ? ", "\n a = ?   "},
                                {"\n S ? ", "\n S = ?   "},
                                {"\n\n k ? ", "\n k = ?   "}},
                               LogisticModel,
                               LogisticOverflows};

void RunGrowth(const GrowthModel& m) {
  TerminalPrint(controlPanel, "term1", "%s", m.title);
  TerminalPrint(controlPanel, "term", "\n\n\n");
  // Pairs question i with its workspace field, so the answer to params[1] lands in ws.param2.
  double* const params[3] = {&ws.param1, &ws.param2, &ws.param3};
  for (int i = 0; i < 3; ++i) {
    // Passed through "%s" so that a percent sign in a text would not be read as a format.
    TerminalPrint(controlPanel, "term2", "%s", m.params[i].text);
    FocusConsole();
    *params[i] = ReadReal(m.params[i].prompt, 0);
  }
  // Runs only after all three reads: the model functions receive just one double, so the
  // parameters must already stand in ws.
  RunTablePass(m.model, m.overflows);
}

}  // namespace

// These wrappers take no arguments so that they fit the ProgramRoutine entries 8 to 10 of
// kPrograms.
void LinExpProgram() { RunGrowth(kLinExp); }
void SaturationProgram() { RunGrowth(kSaturation); }
void LogisticProgram() { RunGrowth(kLogistic); }
