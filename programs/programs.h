// The calculation programs, one routine each, run by the dispatcher.
#pragma once

void QuadraticProgram();   // 0: quadratic function
void PolynomialProgram();  // 1: polynomial with derivatives
void SineProgram();        // 2: free sine function
void LinExpProgram();      // 8: growth a*x + b*exp(c*x)
void SaturationProgram();  // 9: bounded growth S - c*exp(-k*t)
void LogisticProgram();    // 10: logistic growth
