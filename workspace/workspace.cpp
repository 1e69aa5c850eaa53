// SPDX-License-Identifier: GPL-3.0-or-later
// The Workspace in static storage: zero-initialised at program start.
#include "workspace/workspace.h"

Workspace ws;
