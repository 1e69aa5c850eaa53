// SPDX-License-Identifier: GPL-3.0-or-later
// The least-squares fit and the Cholesky routines: known fits, the result
// codes 0 to 3, the pivot threshold, refusal of non-finite pivots, and c
// left alone whenever the fit fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "numerics/alloc.h"
#include "numerics/lsq_fit.h"

namespace {

// Runs FitPolynomial, CholeskyDecompose, CholeskySolve and choly, mostly from tables of named
// cases that one parameterized body per table turns into calls and comparisons. Matrix supplies
// the row pointers the Cholesky routines take; they factor in place, so a test needing the
// original numbers again keeps its own copy. Sentinel values placed in the outputs beforehand
// reveal unwanted writes. The allocation test is the one that changes global state: it swaps the
// two memory hooks, drives them through file-level counters and puts them back at its end.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUntouched = 42;   // c before a fit that must not write it
constexpr double kUpper = 99;       // the strict upper triangle, never touched

// An n-by-n matrix as row pointers; `lower` lists the lower triangle with
// the diagonal row by row, the strict upper triangle holds kUpper.
struct Matrix {
  std::vector<std::vector<double>> cells;
  std::vector<double*> rows;
  // Values are consumed in the order [0][0], [1][0], [1][1], [2][0] and so on, so {4, 2, 5} stands
  // for the symmetric matrix with 4 and 5 on the diagonal and 2 beside it. A list that is too
  // short is padded with 0.
  Matrix(int n, const std::vector<double>& lower) : cells(n, std::vector<double>(n, kUpper)) {
    std::size_t at = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) cells[i][j] = at < lower.size() ? lower[at++] : 0;
    // The pointers aim into the buffers of cells, so cells must not be resized afterwards, and a
    // copied Matrix would still point at the rows of its source.
    for (auto& row : cells) rows.push_back(row.data());
  }
  double** A() { return rows.data(); }
};

struct Points {
  std::vector<double> x, y, w;
};

// The five points (-2,-1), (-1,0), (0,0), (1,1), (2,2) with unit weights.
const Points kFive = {{-2, -1, 0, 1, 2}, {-1, 0, 0, 1, 2}, {1, 1, 1, 1, 1}};

struct FitCase {
  const char* name;
  int m;
  Points p;
  std::vector<double> c;
  double tolerance;  // 0: the bits must match
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }


class PolyFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PolyFit, GivesTheKnownCoefficients) {
  const FitCase& f = GetParam();
  // FitPolynomial takes the index of the last point, not the count: five points give n = 4.
  // Likewise degree m means m + 1 coefficients.
  const int n = static_cast<int>(f.p.x.size()) - 1;
  std::vector<double> c(f.m + 1, kUntouched);
  ASSERT_EQ(FitPolynomial(f.m, n, f.p.x.data(), f.p.y.data(), f.p.w.data(), c.data()), 0);
  for (int j = 0; j <= f.m; ++j) {
    // Exact comparison is kept for cases whose arithmetic has no rounding; the others state how
    // far each coefficient may be off.
    if (f.tolerance == 0) {
      EXPECT_EQ(c[j], f.c[j]) << "c[" << j << "]";
    } else {
      EXPECT_NEAR(c[j], f.c[j], f.tolerance) << "c[" << j << "]";
    }
  }
}

// The expected values follow from the normal equations. For the line through kFive the sums are 5
// for the weights, 0 for x, 10 for x*x, 2 for y and 7 for x*y, hence 2 / 5 = 0.4 and 7 / 10 = 0.7.
// In the zero-weight case only (0,1) and (2,3) count, giving 1 + x despite the 100 between them.
INSTANTIATE_TEST_SUITE_P(
    Fits, PolyFit,
    ::testing::Values(
        // 19 / 4: the root of the weight sum is exact, so are both divisions.
        FitCase{"DegreeZeroIsTheWeightedMean", 0, {{1, 2, 3}, {2, 4, 9}, {1, 2, 1}}, {4.75}, 0},
        FitCase{"FivePointsLine", 1, kFive, {0.4, 0.7}, 1e-15},
        FitCase{"FivePointsParabola", 2, kFive, {9.0 / 35, 7.0 / 10, 1.0 / 14}, 1e-15},
        FitCase{"FivePointsQuarticInterpolates", 4, kFive,
                {0, 5.0 / 12, 5.0 / 8, 1.0 / 12, -1.0 / 8}, 1e-12},
        FitCase{"AsManyPointsAsCoefficientsInterpolates", 2, {{0, 1, 2}, {1, 3, 7}, {1, 1, 1}},
                {1, 1, 1}, 1e-12},
        FitCase{"ZeroWeightIgnoresThePoint", 1, {{0, 1, 2}, {1, 100, 3}, {1, 0, 1}}, {1, 1},
                1e-14}),
    [](const auto& info) { return info.param.name; });

struct RefusedCase {
  const char* name;
  // Given apart from the points, because a case may claim fewer points than it holds: m = 3 with n
  // = 2 asks for four coefficients from three of the five points.
  int m, n;
  Points p;
  int code;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }


class PolyFitRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PolyFitRefused, GivesItsCodeAndLeavesCAlone) {
  const RefusedCase& f = GetParam();
  // Eight elements exceed the four that the largest degree here, 3, would need, so a write past
  // the coefficients is noticed too.
  std::vector<double> c(8, kUntouched);
  EXPECT_EQ(FitPolynomial(f.m, f.n, f.p.x.data(), f.p.y.data(), f.p.w.data(), c.data()), f.code);
  for (double v : c) EXPECT_EQ(v, kUntouched);
}

// Code 1 answers impossible sizes, code 2 an unusable pivot. The weights -1, -1, 1 sum to -1, a
// negative first pivot; two points at x = 0 make the sums of x and x*x zero, so nothing is left
// for the second pivot; 1e308 + 1e308 passes the largest double.
INSTANTIATE_TEST_SUITE_P(
    Refused, PolyFitRefused,
    ::testing::Values(
        RefusedCase{"NegativeDegree", -1, 4, kFive, 1},
        RefusedCase{"OnePointFewerThanCoefficients", 3, 2, kFive, 1},
        RefusedCase{"AllWeightsZero", 1, 4, {kFive.x, kFive.y, {0, 0, 0, 0, 0}}, 2},
        RefusedCase{"NegativeWeightSum", 0, 2, {{1, 2, 3}, {1, 1, 1}, {-1, -1, 1}}, 2},
        RefusedCase{"RepeatedAbscissaIsSingular", 1, 1, {{0, 0}, {1, 2}, {1, 1}}, 2},
        // s(2) and s(4) overflow: the second pivot is inf - inf.
        RefusedCase{"OverflowingMoments", 2, 2, {{1e200, 1, 2}, {1, 2, 3}, {1, 1, 1}}, 2},
        // s(0) is +inf: the first pivot itself is not finite.
        RefusedCase{"OverflowingWeightSum", 0, 1, {{1, 2}, {1, 2}, {1e308, 1e308}}, 2},
        RefusedCase{"NaNAbscissa", 1, 2, {{0, kNaN, 2}, {1, 2, 3}, {1, 1, 1}}, 2}),
    [](const auto& info) { return info.param.name; });

// Fails the allocation with the given 1-based number and counts live blocks.
int allocCalls = 0;
// Calls are numbered from 1, so 0 would let every allocation through.
int allocFailAt = 0;
int liveBlocks = 0;
// The hooks are plain function pointers without a context argument, which is why the counters are
// globals. A refused call is not counted as live.
void* FailingAlloc(std::size_t bytes) {
  if (++allocCalls == allocFailAt) return nullptr;
  ++liveBlocks;
  // malloc(0) may return null, which the caller would take for a failure that was not ordered;
  // asking for one byte avoids that.
  return std::malloc(bytes != 0 ? bytes : 1);
}
// Null is counted as well, so releasing a block that was never obtained would drive the balance
// below zero.
void CountingFree(void* block) {
  --liveBlocks;
  std::free(block);
}

TEST(PolyFitMemory, EveryFailedAllocationGivesThreeAndFreesTheRest) {
  // The hooks are global and must be restored below. The loop therefore uses EXPECT only: a
  // failing ASSERT would return early and leave the counting hooks installed for later tests.
  void* (*defaultAlloc)(std::size_t) = allocHook;
  void (*defaultFree)(void*) = freeHook;
  allocHook = FailingAlloc;
  freeHook = CountingFree;
  // m = 2 with five points makes 27 allocations: the head; the normal
  // matrix (entry, row array, 3 rows) and vector (entry, vector); the moments
  // with their noise (entry, row array, 2 rows); the factor's noise (5); four
  // vectors of the centred fit (points, coefficients in u and in x, their
  // rounding) and the direct solution (2 each).
  constexpr int kAllocations = 27;
  // The extra round, number 28, orders a failure that is never reached and so checks the
  // successful fit. Together the rounds pin the count: with one allocation fewer, round 27 would
  // return 0 instead of 3; with one more, round 28 would return 3.
  for (int fail = 1; fail <= kAllocations + 1; ++fail) {
    SCOPED_TRACE(testing::Message() << "allocation " << fail << " fails");
    allocCalls = 0;
    allocFailAt = fail;
    liveBlocks = 0;
    std::vector<double> c(3, kUntouched);
    const int code = FitPolynomial(2, 4, kFive.x.data(), kFive.y.data(), kFive.w.data(), c.data());
    // Checked in the successful round too: a fit must give back all its working memory, whatever
    // its code.
    EXPECT_EQ(liveBlocks, 0);
    if (fail <= kAllocations) {
      EXPECT_EQ(code, 3);
      EXPECT_EQ(c, std::vector<double>(3, kUntouched));
    } else {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(allocCalls, kAllocations);
    }
  }
  allocHook = defaultAlloc;
  freeHook = defaultFree;
}

// By hand: sqrt(4) = 2, 2 / 2 = 1, sqrt(5 - 1 * 1) = 2. Forward substitution gives 8 / 2 = 4 and
// (13 - 4) / 2 = 4.5, back substitution 4.5 / 2 = 2.25 and (4 - 2.25) / 2 = 0.875. Each step is
// exact in binary, so the comparisons need no tolerance.
TEST(Cholesky, DecomposesAndSolvesTheTwoByTwo) {
  Matrix a(2, {4, 2, 5});
  ASSERT_EQ(CholeskyDecompose(2, a.A()), 0);
  EXPECT_EQ(a.cells[0][0], 2);
  EXPECT_EQ(a.cells[1][0], 1);
  EXPECT_EQ(a.cells[1][1], 2);
  EXPECT_EQ(a.cells[0][1], kUpper);
  const double b[] = {8, 13};
  double x[] = {kUntouched, kUntouched};
  ASSERT_EQ(CholeskySolve(2, a.A(), b, x), 0);
  EXPECT_EQ(x[0], 0.875);
  EXPECT_EQ(x[1], 2.25);
}

TEST(Cholesky, ModeOneThenTwoIsModeZero) {
  const std::vector<double> lower = {5, 1, 6, 2, -1, 7};
  const double b[] = {1, 2, 3};
  // Two separate copies, since each is overwritten by its factor; mode 2 then relies on the factor
  // mode 1 left in split.
  Matrix whole(3, lower), split(3, lower);
  double x0[3], x12[3];
  ASSERT_EQ(choly(0, 3, whole.A(), b, x0), 0);
  // Factoring alone uses neither the right-hand side nor the solution, so both may be null in mode
  // 1.
  ASSERT_EQ(choly(1, 3, split.A(), nullptr, nullptr), 0);
  ASSERT_EQ(choly(2, 3, split.A(), b, x12), 0);
  EXPECT_EQ(whole.cells, split.cells);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(x0[i], x12[i]);
  // A x = b with the original matrix, to the rounding of three terms.
  const double a[3][3] = {{5, 1, 2}, {1, 6, -1}, {2, -1, 7}};
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(a[i][0] * x0[0] + a[i][1] * x0[1] + a[i][2] * x0[2], b[i], 1e-14);
}

struct PivotCase {
  const char* name;
  int n;
  std::vector<double> lower;
  int code;
};
void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }


class CholeskyPivot : public ::testing::TestWithParam<PivotCase> {};

// The threshold applies to what remains of a diagonal element after the earlier columns are
// subtracted. With {1, 0, kEps} nothing is subtracted and the second pivot is kEps itself; with
// {1, 1, 1} it is 1 - 1 * 1 = 0.
TEST_P(CholeskyPivot, IsAcceptedOnlyWhenFiniteAndAtLeastTheThreshold) {
  Matrix a(GetParam().n, GetParam().lower);
  EXPECT_EQ(CholeskyDecompose(GetParam().n, a.A()), GetParam().code);
}

const double kEps = std::ldexp(1.0, -104);
// The nearest double below the threshold, so the cases show that the limit itself is still
// accepted.
const double kBelowEps = std::nextafter(kEps, 0.0);

// Infinity lies above the threshold and NaN fails every ordered comparison, so both need cases of
// their own. They also arise from elements below the diagonal: 1 - inf * inf is -inf, and inf -
// inf * inf is NaN.
INSTANTIATE_TEST_SUITE_P(
    Pivots, CholeskyPivot,
    ::testing::Values(PivotCase{"FirstAtThreshold", 1, {kEps}, 0},
                      PivotCase{"FirstJustBelow", 1, {kBelowEps}, 2},
                      PivotCase{"LaterAtThreshold", 2, {1, 0, kEps}, 0},
                      PivotCase{"LaterJustBelow", 2, {1, 0, kBelowEps}, 2},
                      PivotCase{"Zero", 2, {1, 1, 1}, 2},
                      PivotCase{"Negative", 1, {-4}, 2},
                      PivotCase{"FirstNaN", 1, {kNaN}, 2},
                      PivotCase{"FirstInfinite", 1, {kInf}, 2},
                      PivotCase{"LaterNaN", 2, {1, 0, kNaN}, 2},
                      PivotCase{"LaterInfinite", 2, {1, 0, kInf}, 2},
                      PivotCase{"InfiniteBelowDiagonalGivesMinusInf", 2, {1, kInf, 1}, 2},
                      PivotCase{"InfiniteBelowAndOnDiagonalGivesNaN", 2, {1, kInf, kInf}, 2},
                      PivotCase{"NaNBelowDiagonal", 3, {1, 0, 1, kNaN, 0, 1}, 2}),
    [](const auto& info) { return info.param.name; });

TEST(CholeskyThreshold, IsTwoToTheMinus104AndItsRootIsExact) {
  EXPECT_EQ(MachineEpsilon(), 4.930380657631324e-32);
  EXPECT_EQ(MachineEpsilon(), kEps);
  Matrix a(1, {kEps});
  ASSERT_EQ(CholeskyDecompose(1, a.A()), 0);
  // The exponent -104 is even, so the root is the power of two with half of it, -52, with no
  // rounding.
  EXPECT_EQ(a.cells[0][0], std::ldexp(1.0, -52));
}

struct CodeCase {
  const char* name;
  // A callable rather than arguments, because the three routines under test have different
  // signatures.
  std::function<int()> call;
  int code;
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }


class CholeskyCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CholeskyCodes, ReturnsItsCode) { EXPECT_EQ(GetParam().call(), GetParam().code); }

const double kB[] = {1, 2};

// Decompose or solve a fresh 2-by-2, with one row pointer optionally missing.
int Decompose(int n, std::vector<double> lower, bool dropRow = false) {
  Matrix a(2, lower);
  if (dropRow) a.rows[1] = nullptr;
  return CholeskyDecompose(n, a.A());
}
// The lower triangle is taken as a finished factor, without decomposing first: {2, 1, 2} is the
// factor of {4, 2, 5}. A zero on its diagonal would be a divisor.
int Solve(std::vector<double> lower, const double* b, bool withX = true, bool dropRow = false) {
  Matrix a(2, lower);
  if (dropRow) a.rows[1] = nullptr;
  double x[2] = {0, 0};
  return CholeskySolve(2, a.A(), b, withX ? x : nullptr);
}
// In mode 2 the default lower triangle would be read as a factor, so that case passes its own.
int Choly(int mode, int n, std::vector<double> lower = {4, 2, 5}) {
  Matrix a(2, lower);
  double x[2];
  return choly(mode, n, a.A(), kB, x);
}

// Mode 4 with no rows gives 1, not 3, so the size is judged before the mode. {1, 2, 1} leaves 1 -
// 2 * 2 = -3 as second pivot, hence 2 from modes 0 and 1, while the zero diagonal in mode 2 gives
// the solver's 1.
INSTANTIATE_TEST_SUITE_P(
    Codes, CholeskyCodes,
    ::testing::Values(
        CodeCase{"DecomposeNoRows", [] { return Decompose(0, {4, 2, 5}); }, 1},
        CodeCase{"DecomposeNoMatrix", [] { return CholeskyDecompose(2, nullptr); }, 1},
        CodeCase{"DecomposeRowMissing", [] { return Decompose(2, {4, 2, 5}, true); }, 1},
        CodeCase{"SolveNoMatrix", [] { return CholeskySolve(1, nullptr, kB, nullptr); }, 1},
        CodeCase{"SolveNoRightHandSide", [] { return Solve({2, 1, 2}, nullptr); }, 1},
        CodeCase{"SolveNoSolution", [] { return Solve({2, 1, 2}, kB, false); }, 1},
        CodeCase{"SolveRowMissing", [] { return Solve({2, 1, 2}, kB, true, true); }, 1},
        CodeCase{"SolveFirstDiagonalZero", [] { return Solve({0, 1, 2}, kB); }, 1},
        CodeCase{"SolveLaterDiagonalZero", [] { return Solve({2, 1, 0}, kB); }, 1},
        CodeCase{"CholyModeFourRefused", [] { return Choly(4, 2); }, 3},
        CodeCase{"CholyNegativeModeRefused", [] { return Choly(-1, 2); }, 3},
        CodeCase{"CholyNoRowsBeforeMode", [] { return Choly(4, 0); }, 1},
        CodeCase{"CholyNoRowsModeZero", [] { return Choly(0, 0); }, 1},
        CodeCase{"CholyNoMatrix", [] { return choly(0, 2, nullptr, kB, nullptr); }, 1},
        CodeCase{"CholyModeZeroPassesDecomposeCode", [] { return Choly(0, 2, {1, 2, 1}); }, 2},
        CodeCase{"CholyModeOnePassesDecomposeCode", [] { return Choly(1, 2, {1, 2, 1}); }, 2},
        CodeCase{"CholyModeTwoPassesSolveCode", [] { return Choly(2, 2, {2, 1, 0}); }, 1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
