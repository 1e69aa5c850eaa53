// SPDX-License-Identifier: GPL-3.0-or-later
// Program 2: the free sine function f(x) = a*sin(c*x + b) + d.
#include "platform/kit.h"
#include "numerics/evaluators.h"
#include "plot/table_pass.h"
#include "programs/programs.h"
#include "workspace/workspace.h"

// Asks for a, b, c and d in turn, stores them in ws.param1 to ws.param4 and hands the function to
// RunTablePass. The values must be in ws before that call, since the function reads them there.
void SineProgram() {
  TerminalPrint(controlPanel, "term1", "\n\n\n f(x)=a*sin(c*x+b)+d FREIE FUNKTION");
  TerminalPrint(controlPanel, "term", "\n\n\n");
  TerminalPrint(controlPanel, "term2", "\n\n a ? \n (1) Standard");
  FocusConsole();
  ws.param1 = ReadReal("\n a = ?   ", 0);
  TerminalPrint(controlPanel, "term2", "\n\n b ? \n (0) Standard ");
  FocusConsole();
  ws.param2 = ReadReal("\n b = ?   ", 0);
  TerminalPrint(controlPanel, "term2", "\n\n  c ? \n (1) Standard ");
  FocusConsole();
  ws.param3 = ReadReal("\n c = ?   ", 0);
  FocusConsole();
  ws.param4 = ReadReal("\n d = ?   ", 0);
  // The lambda captures nothing: it looks up the four parameters in ws at each x.
  RunTablePass(
      [](double x) { return SineModel(x, ws.param1, ws.param2, ws.param3, ws.param4); });
}
