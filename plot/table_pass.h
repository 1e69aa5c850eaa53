// SPDX-License-Identifier: GPL-3.0-or-later
// The run shared by the model programs 2 and 8 to 10 from the scale question
// on: frame, value table with its one pass for zeros, extrema, inflection
// points and integral, report, red curve and picture.
#pragma once

#include "plot/real_fn.h"

void RunTablePass(RealFn f);
