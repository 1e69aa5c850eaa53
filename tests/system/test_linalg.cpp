// SPDX-License-Identifier: GPL-3.0-or-later
// The linear-algebra routines on the workspace matrices: solving with row
// exchange only for unusable pivots, Gauss-Jordan inversion, the row exchange
// before inverting and the product, with zero and rounding-residue pivots,
// singular matrices, sizes 0 and 1 and the elements they must leave alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numerics/linalg.h"
#include "workspace/workspace.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// Every element holds a value of its own before a call, so that a write or an
// exchange outside the named rows and columns shows.
double OldMatrix(int i, int j) { return 1000.0 * i + j; }
double OldVector(int i) { return -1000.0 - i; }

// In an expected vector: the element keeps its value from before the call.
constexpr double kKept = -1e300;

void FillOld() {
  ws = Workspace{};
  for (int i = 0; i < kMatrixSize; ++i) {
    for (int j = 0; j < kMatrixSize; ++j) {
      ws.matA[i][j] = ws.matB[i][j] = ws.matC[i][j] = OldMatrix(i, j);
    }
    ws.vecC[i] = ws.vecX[i] = OldVector(i);
  }
}

// Puts the rows into the matrix from element [1][1] on.
void Put(double (&m)[kMatrixSize][kMatrixSize], const Rows& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows[i].size(); ++j) m[i + 1][j + 1] = rows[i][j];
  }
}

void Put(double (&v)[kMatrixSize], const std::vector<double>& values) {
  for (size_t i = 0; i < values.size(); ++i) v[i + 1] = values[i];
}

// The matrix equals `rows` from [1][1] on and keeps its old values elsewhere.
void ExpectMatrix(const double (&m)[kMatrixSize][kMatrixSize], const Rows& rows,
                  const char* name) {
  for (int i = 0; i < kMatrixSize; ++i) {
    for (int j = 0; j < kMatrixSize; ++j) {
      const bool inside = i >= 1 && j >= 1 && i <= static_cast<int>(rows.size()) &&
                          j <= static_cast<int>(rows[i - 1].size());
      const double want = inside ? rows[i - 1][j - 1] : OldMatrix(i, j);
      ASSERT_EQ(m[i][j], want) << name << "[" << i << "][" << j << "]";
    }
  }
}

// The vector equals `values` from element 1 on (kKept: its old value) and
// keeps its old values elsewhere.
void ExpectVector(const double (&v)[kMatrixSize], const std::vector<double>& values,
                  const char* name) {
  for (int i = 0; i < kMatrixSize; ++i) {
    const bool inside = i >= 1 && i <= static_cast<int>(values.size());
    const double want =
        inside && values[i - 1] != kKept ? values[i - 1] : OldVector(i);
    ASSERT_EQ(v[i], want) << name << "[" << i << "]";
  }
}

// ---- SolveLinearSystem ----

struct SolveCase {
  const char* name;
  int n;
  Rows a;
  std::vector<double> c;
  int status;
  std::vector<double> x;
};

class LinalgSolve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(LinalgSolve, SolvesOrStopsAtAZeroPivot) {
  const SolveCase& s = GetParam();
  FillOld();
  Put(ws.matA, s.a);
  Put(ws.vecC, s.c);
  EXPECT_EQ(SolveLinearSystem(s.n), s.status);
  ExpectVector(ws.vecX, s.x, "x");
  ExpectMatrix(ws.matB, {}, "b");
  ExpectMatrix(ws.matC, {}, "C");
}

// Elimination in the written order with the small pivot 1e-10 kept: the
// solution as that arithmetic gives it (an exchange would give other bits).
const double kSmallPivotX2 = (2.0 - 1e10) / (1.0 - 1e10);
const double kSmallPivotX1 = (1.0 - (0.0 + 1.0 * kSmallPivotX2)) / 1e-10;

INSTANTIATE_TEST_SUITE_P(
    Cases, LinalgSolve,
    ::testing::Values(
        SolveCase{"one_unknown", 1, {{4}}, {2}, 1, {0.5}},
        SolveCase{"one_unknown_zero_coefficient", 1, {{0}}, {2}, 0, {kKept}},
        SolveCase{"two_unknowns", 2, {{2, 1}, {1, 3}}, {5, 10}, 1, {1, 3}},
        SolveCase{"first_pivot_zero_rows_exchanged", 2, {{0, 1}, {1, 0}}, {1, 1}, 1, {1, 1}},
        SolveCase{"exactly_singular", 2, {{1, 2}, {2, 4}}, {3, 6}, 0, {kKept, kKept}},
        // Column 1 leaves a[2][2] = 0: row 3 takes its place.
        SolveCase{"zero_pivot_after_first_column_rows_exchanged", 3,
                  {{1, 1, 0}, {1, 1, 1}, {0, 1, 1}}, {1, 2, 3}, 1, {-1, 2, 1}},
        // 0.3 / 0.1 rounds below 3: a[2][2] keeps a residue of 2^-52, which
        // is rounding noise and no pivot.
        SolveCase{"rounding_residue_is_no_pivot", 2, {{0.1, 0.3}, {0.3, 0.9}}, {1, 2}, 0,
                  {kKept, kKept}},
        // Singular up to rounding, whatever the right-hand side.
        SolveCase{"singular_decimals", 3, {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}},
                  {1, 2, 3}, 0, {kKept, kKept, kKept}},
        SolveCase{"singular_decimals_consistent", 3,
                  {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}}, {0.6, 1.5, 2.4}, 0,
                  {kKept, kKept, kKept}},
        SolveCase{"usable_small_pivot_not_exchanged", 2, {{1e-10, 1}, {1, 1}}, {1, 2}, 1,
                  {kSmallPivotX1, kSmallPivotX2}},
        // s = (1 + 1e-16) + 1e-16 = 1; summed downward it would exceed 1.
        SolveCase{"sum_runs_upward",
                  4,
                  {{1, 1, 1e-16, 1e-16}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
                  {0, 1, 1, 1},
                  1,
                  {-1, 1, 1, 1}},
        SolveCase{"no_unknowns", 0, {}, {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An unusable pivot is replaced by the largest usable element below it: row 3
// (2 in column 1), not row 2 (1), and c follows its row.
TEST(LinalgExchange, TakesTheLargestUsableRowBelow) {
  FillOld();
  Put(ws.matA, {{0, 1, 1}, {1, 0, 0}, {2, 0, 1}});
  Put(ws.vecC, {2, 1, 3});
  EXPECT_EQ(SolveLinearSystem(3), 1);
  EXPECT_EQ(ws.matA[1][1], 2);
  EXPECT_EQ(ws.matA[1][3], 1);
  EXPECT_EQ(ws.vecC[1], 3);
  ExpectVector(ws.vecX, {1, 1, 1}, "x");
}

// Row 4 is 0.3 * row 1 + 0.4 * row 2 in decimals: elimination leaves it as
// rounding residues, and the last pivot is a residue of a residue, formed
// with tiny multipliers from a column that is 0 in rows 1 and 2. It is no
// pivot: the matrix is singular.
TEST(LinalgExchange, ResidueRowIsSingularInBothSolvers) {
  const Rows a = {{0.5, -0.3, 0.7, 0}, {0.2, 0.9, -0.4, 0}, {0.1, 0.6, 0.8, 0.5},
                  {0.23, 0.27, 0.05, 0}};
  FillOld();
  Put(ws.matA, a);
  Put(ws.vecC, {1, 2, 3, 4});
  EXPECT_EQ(SolveLinearSystem(4), 0);
  FillOld();
  Put(ws.matA, a);
  EXPECT_EQ(InvertMatrix(4), 0);
}

// ---- InvertMatrix ----

struct InvertCase {
  const char* name;
  int n;
  Rows a;
  int status;
  Rows inverse;  // b afterwards when inverted
};

class LinalgInvert : public ::testing::TestWithParam<InvertCase> {};

TEST_P(LinalgInvert, InvertsOrStopsAtAZeroPivot) {
  const InvertCase& s = GetParam();
  FillOld();
  Put(ws.matA, s.a);
  EXPECT_EQ(InvertMatrix(s.n), s.status);
  if (s.status == 1) {
    ExpectMatrix(ws.matB, s.inverse, "b");
    Rows unit(s.n, std::vector<double>(s.n, 0.0));
    for (int i = 0; i < s.n; ++i) unit[i][i] = 1.0;
    ExpectMatrix(ws.matA, unit, "a");
  } else {
    // Nothing was divided by the zero pivot.
    for (int i = 1; i <= s.n; ++i) {
      for (int j = 1; j <= s.n; ++j) {
        EXPECT_TRUE(std::isfinite(ws.matA[i][j])) << "a[" << i << "][" << j << "]";
        EXPECT_TRUE(std::isfinite(ws.matB[i][j])) << "b[" << i << "][" << j << "]";
      }
    }
  }
  ExpectVector(ws.vecC, {}, "c");
  ExpectMatrix(ws.matC, {}, "C");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinalgInvert,
    ::testing::Values(
        InvertCase{"one_by_one", 1, {{4}}, 1, {{0.25}}},
        InvertCase{"one_by_one_zero", 1, {{0}}, 0, {}},
        InvertCase{"two_by_two", 2, {{4, 7}, {2, 6}}, 1, {{0.6, -0.7}, {-0.2, 0.4}}},
        InvertCase{"first_pivot_zero_rows_exchanged", 2, {{0, 1}, {1, 0}}, 1, {{0, 1}, {1, 0}}},
        InvertCase{"exactly_singular", 2, {{1, 2}, {2, 4}}, 0, {}},
        InvertCase{"zero_pivot_after_first_column_rows_exchanged", 3,
                   {{1, 1, 0}, {1, 1, 1}, {0, 1, 1}}, 1, {{0, 1, -1}, {1, -1, 1}, {-1, 1, 0}}},
        InvertCase{"singular_decimals", 3, {{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.7, 0.8, 0.9}},
                   0, {}},
        InvertCase{"order_zero_changes_nothing", 0, {}, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- PivotRows ----

struct PivotCase {
  const char* name;
  Rows a;
  std::vector<double> c;
  Rows aAfter;
  std::vector<double> cAfter;
  int p, r;  // the rows reported as exchanged (0, 0: none)
};

class LinalgPivot : public ::testing::TestWithParam<PivotCase> {};

TEST_P(LinalgPivot, ExchangesOneRowPair) {
  const PivotCase& s = GetParam();
  FillOld();
  Put(ws.matA, s.a);
  Put(ws.vecC, s.c);
  const RowExchange e = PivotRows(static_cast<int>(s.a.size()));
  EXPECT_EQ(e.p, s.p);
  EXPECT_EQ(e.r, s.r);
  ExpectMatrix(ws.matA, s.aAfter, "a");
  ExpectVector(ws.vecC, s.cAfter, "c");
  ExpectVector(ws.vecX, {}, "x");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinalgPivot,
    ::testing::Values(
        PivotCase{"zero_diagonal_row_2_exceeds", {{0, 1}, {1, 0}}, {1, 2}, {{1, 0}, {0, 1}},
                  {2, 1}, 1, 2},
        PivotCase{"unit_diagonal_nothing_exceeds", {{1, 0}, {0, 1}}, {1, 2}, {{1, 0}, {0, 1}},
                  {1, 2}, 0, 0},
        // p = 3; nothing in column 3 exceeds 2, so r stays 1, not p.
        PivotCase{"nothing_exceeds_row_1_is_taken",
                  {{4, 0, 0}, {0, 9, 0}, {1, 0, 2}},
                  {1, 2, 3},
                  {{1, 0, 2}, {0, 9, 0}, {4, 0, 0}},
                  {3, 2, 1},
                  3,
                  1},
        // p = 1; rows 2 (5) and 3 (3) exceed 1: the last one, not the largest.
        PivotCase{"last_exceeding_row_not_largest",
                  {{1, 0, 0}, {5, 2, 0}, {3, 0, 4}},
                  {1, 2, 3},
                  {{3, 0, 4}, {5, 2, 0}, {1, 0, 0}},
                  {3, 2, 1},
                  1,
                  3},
        // |2| and |-2| tie: p = 1, and row 2 exceeds 2 in column 1.
        PivotCase{"tie_lowest_index_is_pivot",
                  {{2, 0, 0}, {3, 5, 0}, {0, 0, -2}},
                  {1, 2, 3},
                  {{3, 5, 0}, {2, 0, 0}, {0, 0, -2}},
                  {2, 1, 3},
                  1,
                  2},
        PivotCase{"equal_magnitude_does_not_exceed", {{2, 0}, {-2, 3}}, {1, 2},
                  {{2, 0}, {-2, 3}}, {1, 2}, 0, 0},
        PivotCase{"order_zero", {}, {}, {}, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- MultiplyMatrices ----

struct ProductCase {
  const char* name;
  int m, n, k;
  Rows a, b;
  Rows product;  // C[1..m][1..k] afterwards
};

class LinalgProduct : public ::testing::TestWithParam<ProductCase> {};

TEST_P(LinalgProduct, WritesOnlyTheProductsPlaces) {
  const ProductCase& s = GetParam();
  FillOld();
  Put(ws.matA, s.a);
  Put(ws.matB, s.b);
  MultiplyMatrices(s.m, s.n, s.k);
  ExpectMatrix(ws.matC, s.product, "C");
  ExpectMatrix(ws.matA, s.a, "a");
  ExpectMatrix(ws.matB, s.b, "b");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinalgProduct,
    ::testing::Values(
        ProductCase{"two_by_three_times_three_by_two", 2, 3, 2, {{1, 2, 3}, {4, 5, 6}},
                    {{7, 8}, {9, 10}, {11, 12}}, {{58, 64}, {139, 154}}},
        // (1 + 1e-16) + 1e-16 = 1; summed downward it would exceed 1.
        ProductCase{"sum_runs_upward", 1, 3, 1, {{1, 1e-16, 1e-16}}, {{1}, {1}, {1}}, {{1}}},
        ProductCase{"no_rows", 0, 2, 2, {}, {{1, 2}, {3, 4}}, {}},
        ProductCase{"no_columns", 2, 2, 0, {{1, 2}, {3, 4}}, {}, {}},
        ProductCase{"inner_size_zero_gives_zeros", 2, 0, 3, {}, {}, {{0, 0, 0}, {0, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sizes above 100 do not fit the workspace: nothing is read or written.
TEST(LinalgSizes, AboveTheWorkspaceTouchNothing) {
  FillOld();
  EXPECT_EQ(SolveLinearSystem(kMaxOrder + 1), 0);
  EXPECT_EQ(InvertMatrix(kMaxOrder + 1), 0);
  PivotRows(kMaxOrder + 1);
  MultiplyMatrices(kMaxOrder + 1, 1, 1);
  MultiplyMatrices(1, kMaxOrder + 1, 1);
  MultiplyMatrices(1, 1, kMaxOrder + 1);
  ExpectMatrix(ws.matA, {}, "a");
  ExpectMatrix(ws.matB, {}, "b");
  ExpectMatrix(ws.matC, {}, "C");
  ExpectVector(ws.vecC, {}, "c");
  ExpectVector(ws.vecX, {}, "x");
}

// The largest size fits: the last row and column are used.
TEST(LinalgSizes, OrderHundredUsesTheLastRowAndColumn) {
  FillOld();
  for (int i = 1; i <= kMaxOrder; ++i) {
    for (int j = 1; j <= kMaxOrder; ++j) ws.matA[i][j] = i == j ? 2.0 : 0.0;
    ws.vecC[i] = i;
  }
  EXPECT_EQ(SolveLinearSystem(kMaxOrder), 1);
  EXPECT_EQ(ws.vecX[kMaxOrder], 50.0);
  EXPECT_EQ(ws.vecX[1], 0.5);
  EXPECT_EQ(ws.vecX[0], OldVector(0));
}

}  // namespace
