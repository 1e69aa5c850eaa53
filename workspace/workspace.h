// SPDX-License-Identifier: GPL-3.0-or-later
// The Workspace: the one program-wide record that the shell, the plotting
// routines, the numerical routines and the programs share. It lives in static
// storage and starts as zero; nothing resets it between program runs, so every
// field keeps its value until a program overwrites it.
#pragma once

constexpr int kListSize = 101;       // result lists, indices 0 to 100
constexpr int kPolySize = 100;       // polynomial coefficients, 0-based
constexpr int kFitValueSize = 27;    // fitted values, one per value pair
constexpr int kMatrixSize = 101;     // matrices and vectors, 1-based up to 100

struct Workspace {
  // ---- Shell and plotting ----
  int programNumber;      // program chosen with START (0 to 12 run something)
  int originX, originY;   // pixel of the world origin in the graphic area (475, 310)
  double scaleX, scaleY;  // pixels per world unit; set by the scale dialogue, kept between runs
  double curX;            // running x of a table, scan or trace (and the start-up figure)
  double curT;            // second running value of programs 11 and 12
  double fitRange;        // half-width of the x interval scanned for the y extent
  int penX, penY;         // pixel of the last traced point
  int penState;           // 0 pen lifted, 1 a stroke starts here, 2 drawing

  // ---- Inputs and results of the programs ----
  double coef[4];                  // program 0: a, b, c in elements 1 to 3
  double param1, param2, param3, param4;  // model parameters (2, 8-10), results (12)
  double polyCoef[kPolySize];      // programs 1 and 3: coefficient of x^j in element j
  double fitValues[kFitValueSize]; // program 3: fitted value at each pair's x
  double zeroX[kListSize];         // x of the zeros found
  double maxX[kListSize], maxY[kListSize];    // maxima found
  double minX[kListSize], minY[kListSize];    // minima found
  double inflX[kListSize], inflY[kListSize];  // inflection points found
  double matA[kMatrixSize][kMatrixSize];  // system / matrix to invert / left factor, 1-based
  double matB[kMatrixSize][kMatrixSize];  // inverse / right factor, 1-based
  double matC[kMatrixSize][kMatrixSize];  // product, 1-based
  double vecC[kMatrixSize];        // right-hand side of the linear system, 1-based
  double vecX[kMatrixSize];        // solution of the linear system, 1-based
  int resultCode;                  // program 3's fit code; status of programs 4 to 6
  int pairCount;                   // program 3: number of value pairs
  int coefCount;                   // program 3: number of coefficients
  int enterPairs;                  // program 3: whether pairs are typed in
};

extern Workspace ws;
