// SPDX-License-Identifier: GPL-3.0-or-later
// The system as every front end runs it: the window, the replay and the page
// take its main routine, its controls, its drawing area and their texts from
// here.
#pragma once

#include "platform/core/system.h"

extern const kit::SystemDescription kSystem;
