// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation programs, one routine each, run by the dispatcher.
#pragma once

void QuadraticProgram();   // 0: quadratic function
void PolynomialProgram();  // 1: polynomial with derivatives
void SineProgram();        // 2: free sine function
void RegressionProgram();  // 3: least-squares polynomial
void LinearSystemProgram();   // 4: linear system
void InverseMatrixProgram();  // 5: inverse matrix
void MatrixProductProgram();  // 6: matrix product
void UrnProgram();         // 7: urn models
void LinExpProgram();      // 8: growth a*x + b*exp(c*x)
void SaturationProgram();  // 9: bounded growth S - c*exp(-k*t)
void LogisticProgram();    // 10: logistic growth
void PlaneProgram();         // 11: plane through three points
void IntersectionProgram();  // 12: intersection of plane and line
