// The calculation programs, one routine each, run by the dispatcher.
#pragma once

void QuadraticProgram();  // 0: quadratic function
