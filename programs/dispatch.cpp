// SPDX-License-Identifier: GPL-3.0-or-later
// Program numbers to routines.
#include "programs/dispatch.h"

#include "programs/programs.h"

const ProgramRoutine kPrograms[kProgramCount] = {
    QuadraticProgram,      // 0 quadratic function
    PolynomialProgram,     // 1 polynomial with derivatives
    SineProgram,           // 2 free sine function
    RegressionProgram,     // 3 least-squares polynomial
    LinearSystemProgram,   // 4 linear system
    InverseMatrixProgram,  // 5 inverse matrix
    MatrixProductProgram,  // 6 matrix product
    UrnProgram,            // 7 urn models
    LinExpProgram,         // 8 growth a*x+b*exp(c*x)
    SaturationProgram,     // 9 growth S-c*exp(-k*t)
    LogisticProgram,       // 10 logistic growth
    PlaneProgram,          // 11 plane through three points
    IntersectionProgram,   // 12 intersection of plane and line
};
