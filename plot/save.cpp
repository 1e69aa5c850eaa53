// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the drawing of a function program.
#include "plot/save.h"

#include "platform/kit.h"

void SavePlot(const char* name) {
  if (!SavePicture("%s", name)) {
    TerminalPrint(controlPanel, "term1", "\nFEHLER: Bild %s nicht gespeichert ! ", name);
  }
}
