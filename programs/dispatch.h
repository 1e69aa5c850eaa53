// SPDX-License-Identifier: GPL-3.0-or-later
// The table of calculation programs, indexed by program number.
#pragma once

constexpr int kProgramCount = 13;

using ProgramRoutine = void (*)();

// The routine of program n.
extern const ProgramRoutine kPrograms[kProgramCount];

// Gives program 3 fresh copies of its built-in sample tables.
void ProvideSampleTables();
