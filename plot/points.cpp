// Reporting of points that did not fit into their list.
#include "plot/points.h"

#include "platform/kit.h"

void ReportDropped(const PointList& list) {
  if (list.Dropped() > 0) {
    TerminalPrint(controlPanel, "term", "\n ... und %d weitere (Liste voll) ", list.Dropped());
  }
}
