// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the points found, shared by the function programs.
#include "plot/points.h"

#include "platform/kit.h"

namespace {

// The line after a full list: how many more points it could not keep.
void ReportDropped(const PointList& list) {
  if (list.Dropped() > 0) {
    TerminalPrint(controlPanel, "term", "\n ... und %d weitere (Liste voll) ", list.Dropped());
  }
}

}  // namespace

void PrintPointLists(const FoundPoints& p, const char* inflectionHeading) {
  TerminalPrint(controlPanel, "term", "\n Nullstellen:  ");
  for (int k = 0; k < p.zeros.Count(); ++k) {
    TerminalPrint(controlPanel, "term", "\n i= %i x=%g ;  ", k, p.zeros.X(k));
  }
  ReportDropped(p.zeros);
  TerminalPrint(controlPanel, "term", "\n Hochpunkte: ");
  for (int k = 0; k < p.maxima.Count(); ++k) {
    TerminalPrint(controlPanel, "term", "\n i= %i x=%g y=%g;  ", k, p.maxima.X(k), p.maxima.Y(k));
  }
  ReportDropped(p.maxima);
  TerminalPrint(controlPanel, "term", "\n Tiefpunkte:  ");
  for (int k = 0; k < p.minima.Count(); ++k) {
    TerminalPrint(controlPanel, "term", "\n i= %i x=%g  y=%g;  ", k, p.minima.X(k), p.minima.Y(k));
  }
  ReportDropped(p.minima);
  TerminalPrint(controlPanel, "term", "%s", inflectionHeading);
  for (int k = 0; k < p.inflections.Count(); ++k) {
    TerminalPrint(controlPanel, "term", "\n i= %i x=%g y=%g ;  ", k, p.inflections.X(k),
                  p.inflections.Y(k));
  }
  ReportDropped(p.inflections);
}
