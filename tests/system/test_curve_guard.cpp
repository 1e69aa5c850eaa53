// SPDX-License-Identifier: GPL-3.0-or-later
// The scale guard counts every sample a curve will take: program 1 traces its
// derivatives half a step past xe, so a range that is empty for the table can
// still ask for billions of samples.
#include <string>

#include "system_fixture.h"

namespace {

struct GuardCase {
  const char* name;
  const char* scale;  // the answers of choice 2: xa, dx, xe, pixels x, pixels y
};

class CurveGuard : public SystemTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(CurveGuard, RefusesBeforeTracing) {
  // f(x) = 1 + x, then choice 2 with the case's answers.
  Run(std::string("@start 1\n1\n1\n1\n2\n") + GetParam().scale + "@ende\n");
  EXPECT_EQ(CountOf(AllText("term1"), "FEHLER: mehr als 10000000 Kurvenpunkte ! Standardwerte "),
            1)
      << AllText("term1");
  // The Standard scale took over: the report runs from -15 to 15.
  EXPECT_NE(AllText("term").find("von x = -15.000 bis 15.000"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveGuard,
    ::testing::Values(GuardCase{"one_point_range", "0\n1\n0\n1e10\n20\n"},
                      GuardCase{"end_below_start_within_half_a_step", "3.77\n4\n2\n1e12\n20\n"},
                      GuardCase{"huge_step", "-10\n1e33\n12\n1e11\n20\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
