// The Workspace in static storage: zero-initialised at program start.
#include "workspace/workspace.h"

Workspace ws;
