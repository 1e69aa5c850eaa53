// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the drawing of a function program.
#pragma once

// Saves the current area as the picture file `name`; a picture that cannot
// be written is reported with one line in term1 and the run goes on.
void SavePlot(const char* name);
