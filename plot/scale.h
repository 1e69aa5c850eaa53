// SPDX-License-Identifier: GPL-3.0-or-later
// The scale dialogue "Massstab?": the plot range of a run and the pixels per
// unit, with the guard that refuses answers that cannot be plotted.
#pragma once

#include "plot/real_fn.h"

// The plot range of one program run; the pixels per unit live in the
// workspace (ws.scaleX, ws.scaleY) because they outlast the run.
struct PlotScale {
  double xa = -15.0;  // first x of the table and of every curve
  double dx = 0.1;    // step of the table; curves step dx / scaleX
  double xe = 15.0;   // last x
};

// How a program asks the question: the prompt of the choice and whether the
// console gets the focus just before it.
struct ScaleQuestion {
  const char* prompt = "\n ?   ";
  bool focusConsole = false;
};

// The Standard pixels per unit: 20 in both directions (ws.scaleX, ws.scaleY).
// The Standard range is a default PlotScale.
void SetStandardScale();

// Prints the question to term2 and reads the choice (0 for an empty or
// non-numeric answer).
int AskScaleChoice(const ScaleQuestion& question);

// Choice 2: the five questions, the answers taken as typed (sets ws.scaleX and
// ws.scaleY). The caller guards them with ScaleRefusal.
PlotScale ReadIndividualScale();

// Choice 2 for the function programs: the five questions; a set that cannot
// be drawn, or would not end in reasonable time, is refused with one line in
// term1 and the Standard values are used instead.
PlotScale AskIndividualScale();

// The whole dialogue for the function programs: Standard values, the choice,
// then 1 Standard, 2 individual, 3 scaleY fitted to f over +-fitRange; any
// other answer keeps the Standard values.
PlotScale AskPlotScale(RealFn f, const ScaleQuestion& question = {});

// Why a scale cannot be used, as the line printed to term1; nullptr when it
// can. Checks that steps are positive and finite, that the table and the
// curve have bounded length, and that every step moves x.
const char* ScaleRefusal(const PlotScale& scale, double scaleX, double scaleY);
