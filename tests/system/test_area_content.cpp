// SPDX-License-Identifier: GPL-3.0-or-later
// What the area's picture shows, in numbers: the curves at their value
// tables and the listed points, recorded as the programs draw, and on the
// screen with the picture.
#include <cmath>
#include <string>

#include "expected_values.h"
#include "platform/core/area_content.h"
#include "system_fixture.h"

namespace {

using kit::PointKind;

TEST_F(SystemTest, ProgramZeroRecordsItsParabolaVertexAndZeros) {
  Run("@start 0\n1\n-2\n-3\n1\n@click 1 1\n");
  const kit::AreaContent& c = kit::ScreenContent();
  ASSERT_EQ(c.curves.size(), 1u);
  const kit::PlottedCurve& f = c.curves[0];
  EXPECT_EQ(f.name, "f");
  ASSERT_EQ(f.x.size(), 301u);
  EXPECT_EQ(f.x[0], -15);
  EXPECT_EQ(f.x[300], GridPoint(-15, 0.1, 300));
  EXPECT_EQ(f.y[0], 252);  // (x - 1)^2 - 4 at -15
  EXPECT_EQ(f.map.originX, 475);
  EXPECT_EQ(f.map.scaleY, 20);
  ASSERT_EQ(c.points.size(), 3u);
  EXPECT_EQ(c.points[0].kind, PointKind::kMinimum);
  EXPECT_EQ(c.points[0].x, 1);
  EXPECT_EQ(c.points[0].y, -4);
  EXPECT_EQ(c.points[1].kind, PointKind::kZero);
  EXPECT_EQ(c.points[1].x, 3);
  EXPECT_EQ(c.points[2].x, -1);
  EXPECT_EQ(c.LastRun(), 1u);
}

TEST_F(SystemTest, ProgramOneRecordsThreeCurvesAndTheReportsPoints) {
  // x^3 - 3x: zeros, a maximum at -1, a minimum at 1, an inflection at 0.
  Run("@start 1\n3\n0\n-3\n0\n1\n1\n");
  const kit::AreaContent& c = kit::ScreenContent();
  ASSERT_EQ(c.curves.size(), 3u);
  EXPECT_EQ(c.curves[0].name, "f");
  EXPECT_EQ(c.curves[1].name, "f'");
  EXPECT_EQ(c.curves[2].name, "f''");
  EXPECT_EQ(c.curves[1].y[0], 3 * 225 - 3);  // f'(-15)
  int zeros = 0, maxima = 0, minima = 0, inflections = 0;
  for (const kit::ListedPoint& p : c.points) {
    zeros += p.kind == PointKind::kZero;
    maxima += p.kind == PointKind::kMaximum;
    minima += p.kind == PointKind::kMinimum;
    inflections += p.kind == PointKind::kInflection;
  }
  EXPECT_EQ(zeros, 3);
  EXPECT_EQ(maxima, 1);
  EXPECT_EQ(minima, 1);
  EXPECT_EQ(inflections, 1);
}

TEST_F(SystemTest, ContentFollowsThePictureAndTheRuns) {
  // Two runs pile up on one area; a fresh area has none.
  Run("@start 2\n1\n0\n1\n0\n1\n@start 2\n2\n0\n1\n0\n1\n");
  {
    const kit::AreaContent& c = kit::ScreenContent();
    ASSERT_EQ(c.curves.size(), 2u);
    EXPECT_EQ(c.curves[0].run, 1u);
    EXPECT_EQ(c.curves[1].run, 2u);
    EXPECT_EQ(c.LastRun(), 2u);
  }
  Run("@start 2\n1\n0\n1\n0\n1\n@clear\n");
  EXPECT_TRUE(kit::ScreenContent().curves.empty());
  EXPECT_TRUE(kit::ScreenContent().points.empty());
}

TEST_F(SystemTest, StretchedFitIsRecordedOverTheDataAndOnItsAxis) {
  // Choice 3 maps the data's x from 0 to 4 onto -20 .. 20: 10 pixels a unit
  // become 200.
  Run("@start 3\n3\n2\n1\n0\n1\n2\n3\n4\n2\n3\n");
  const kit::AreaContent& c = kit::ScreenContent();
  ASSERT_EQ(c.curves.size(), 1u);
  const kit::PlottedCurve& f = c.curves[0];
  EXPECT_EQ(f.x.front(), 0);
  EXPECT_NEAR(f.x.back(), 4, 1e-12);
  EXPECT_EQ(f.map.scaleX, 200);
  // x = 2 lands where the crosses' axis puts it: -20 + 2 * 10 = 0 world, column 475.
  EXPECT_DOUBLE_EQ(f.map.originX + f.map.scaleX * 2, 475);
  ASSERT_EQ(c.points.size(), 3u);
  EXPECT_EQ(c.points[2].kind, PointKind::kData);
  EXPECT_EQ(c.points[2].x, 4);
  EXPECT_EQ(c.points[2].y, 2);
}

}  // namespace
