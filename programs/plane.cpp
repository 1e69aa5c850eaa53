// SPDX-License-Identifier: GPL-3.0-or-later
// Programs 11 and 12: the plane Ax+By+Cz+D=0 through three points, drawn in
// the oblique frame with its trace lines, and its intersection with the line
// through two more points.
#include <cmath>
#include <initializer_list>
#include <string>

#include "numerics/rounding.h"
#include "platform/core/area_content.h"
#include "platform/core/convert.h"
#include "platform/core/printf.h"
#include "platform/kit.h"
#include "plot/content.h"
#include "plot/frame.h"
#include "plot/marks.h"
#include "programs/programs.h"
#include "workspace/workspace.h"

namespace {

struct Point {
  double x, y, z;
};

struct Pixel {
  int x, y;
};

// The oblique projection: one unit of z moves 0.7071 units left and down, so
// a coordinate c of the point (x, y, z) is seen at c + 0.7071 * -z.
double Oblique(double c, double z) { return c + 0.7071 * -z; }

Pixel ObliqueImage(const Point& p) {
  const double u = Oblique(p.x, p.z);
  const double v = Oblique(p.y, p.z);
  return {kit::TruncToInt(ws.originX + ws.scaleX * u), kit::TruncToInt(ws.originY - ws.scaleY * v)};
}

void Line(const Point& from, const Point& to, Color colour) {
  const Pixel a = ObliqueImage(from);
  const Pixel b = ObliqueImage(to);
  DrawLine(a.x, a.y, b.x, b.y, colour);
}

struct Question {
  const char* prompt;
  const char* echo;
};

// Reads the three coordinates of a point, echoing each into term at once.
Point ReadPoint(const Question (&q)[3]) {
  double c[3];
  for (int i = 0; i < 3; ++i) {
    c[i] = ReadReal(q[i].prompt, 0.0);
    TerminalPrint(controlPanel, "term", q[i].echo, c[i]);
  }
  return {c[0], c[1], c[2]};
}

constexpr Question kP1[3] = {{"\nx1 eingeben: ", "\n\n x1= %5.2f "},
                             {"\ny1 eingeben: ", " y1= %5.2f "},
                             {"\nz1 eingeben: ", " z1= %5.2f "}};
constexpr Question kP2[3] = {{"\nx2 eingeben: ", "\n x2= %5.2f "},
                             {"\ny2 eingeben: ", " y2= %5.2f "},
                             {"\nz2 eingeben: ", " z2= %5.2f "}};
constexpr Question kP3[3] = {{"\nx3 eingeben: ", "\n x3= %5.2f "},
                             {"\ny3 eingeben: ", " y3= %5.2f "},
                             {"\nz3 eingeben: ", " z3= %5.2f "}};
constexpr Question kP4[3] = {{"\nx4 eingeben: ", "\n\n x4= %5.2f "},
                             {"\ny4 eingeben: ", " y4= %5.2f "},
                             {"\nz4 eingeben: ", " z4= %5.2f "}};
constexpr Question kP5[3] = {{"\nx5 eingeben: ", "\n x5= %5.2f "},
                             {"\ny5 eingeben: ", " y5= %5.2f "},
                             {"\nz5 eingeben: ", " z5= %5.2f "}};

// The plane's coefficients, each with the size of the terms that formed it
// (ZeroWithinRounding): the zero tests of the plane and of the intersection
// need them.
struct Plane {
  double a, b, c, d;
  double sizeA, sizeB, sizeC, sizeD;
  // A = B = C = 0: the points lie on one line (or coincide).
  bool Determined() const { return a != 0.0 || b != 0.0 || c != 0.0; }
};

// A coordinate that is not a finite number (nan, inf) gives no plane and no
// line; the first one, in the order asked, is named on term1. The points are
// checked only after all of them are read, so that the dialogue keeps its
// shape. True when the run must end.
bool RejectNonFinite(std::initializer_list<Point> points) {
  int number = 0;
  for (const Point& p : points) {
    ++number;
    const double c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
      if (!std::isfinite(c[k])) {
        TerminalPrint(controlPanel, "term1", "\n\n Fehler: %c%d ist keine endliche Zahl",
                      "xyz"[k], number);
        return true;
      }
    }
  }
  return false;
}

void DrawObliqueFrameAtScale() {
  DrawObliqueFrame(kit::TruncToInt(ws.scaleX), kit::TruncToInt(ws.scaleY), ws.originX,
                   ws.originY);
  kit::RecordItem("Schrägbild mit den Achsen x, y und z");
}

// A point as the drawing's description names it: "(2/0/0)".
std::string Named(const Point& p) {
  return kit::Formatted("(%g/%g/%g)", p.x + 0.0, p.y + 0.0, p.z + 0.0);
}

// A trace line as drawn, for the area's content.
void RecordTrace(const char* plane, const char* colour, const Point& from, const Point& to) {
  kit::RecordItem(kit::Formatted("Spurgerade in der %s-Ebene (%s) von ", plane, colour) +
                  Named(from) + " bis " + Named(to));
}

// A coefficient that is zero within the rounding of its terms is exactly
// zero for the decimals typed (0.1 0.2 0.3 / 0.2 0.4 0.6 ... leave residues
// like 1e-17): it is taken as 0.0 for the printed row, the messages and the
// trace lines. An exact zero is left as it is (a -0.0 of integer answers
// keeps its printed sign).
double Snapped(double value, double size) {
  return value != 0.0 && ZeroWithinRounding(value, size) ? 0.0 : value;
}

// |u| + |v|: the size of the difference u - v of two typed values.
double SizeOfDifference(double u, double v) { return std::fabs(u) + std::fabs(v); }

// The plane through P1, P2, P3: its coefficients and their messages, the
// marked points, the triangle and the trace lines (shared by both programs).
Plane ReadAndDrawPlane(const Point& p1, const Point& p2, const Point& p3) {
  // (A, B, C) is (P2 - P1) x (P3 - P1); D is minus the determinant of the
  // rows P1, P2, P3.
  Plane e;
  e.a = (p2.z - p3.z) * p1.y + (p3.z - p1.z) * p2.y + (p1.z - p2.z) * p3.y;
  e.b = (p2.x - p3.x) * p1.z + (p3.x - p1.x) * p2.z + (p1.x - p2.x) * p3.z;
  e.c = (p2.y - p3.y) * p1.x + (p3.y - p1.y) * p2.x + (p1.y - p2.y) * p3.x;
  e.d = (p2.y * p3.z - p3.y * p2.z) * (-p1.x) - (p3.y * p1.z - p1.y * p3.z) * p2.x -
        (p1.y * p2.z - p2.y * p1.z) * p3.x;
  e.sizeA = SizeOfDifference(p2.z, p3.z) * std::fabs(p1.y) +
            SizeOfDifference(p3.z, p1.z) * std::fabs(p2.y) +
            SizeOfDifference(p1.z, p2.z) * std::fabs(p3.y);
  e.sizeB = SizeOfDifference(p2.x, p3.x) * std::fabs(p1.z) +
            SizeOfDifference(p3.x, p1.x) * std::fabs(p2.z) +
            SizeOfDifference(p1.x, p2.x) * std::fabs(p3.z);
  e.sizeC = SizeOfDifference(p2.y, p3.y) * std::fabs(p1.x) +
            SizeOfDifference(p3.y, p1.y) * std::fabs(p2.x) +
            SizeOfDifference(p1.y, p2.y) * std::fabs(p3.x);
  e.sizeD = SizeOfDifference(p2.y * p3.z, p3.y * p2.z) * std::fabs(p1.x) +
            SizeOfDifference(p3.y * p1.z, p1.y * p3.z) * std::fabs(p2.x) +
            SizeOfDifference(p1.y * p2.z, p2.y * p1.z) * std::fabs(p3.x);
  e.a = Snapped(e.a, e.sizeA);
  e.b = Snapped(e.b, e.sizeB);
  e.c = Snapped(e.c, e.sizeC);
  e.d = Snapped(e.d, e.sizeD);
  TerminalPrint(controlPanel, "term1", "\n\n A= %5.2f B= %5.2f C= %5.2f D= %5.2f) ;", e.a, e.b,
                e.c, e.d);
  // A = B = C = 0: no plane. Otherwise a zero coefficient only says that the
  // plane's normal is at right angles to that axis.
  if (!e.Determined()) {
    TerminalPrint(controlPanel, "term1", "\n\n Fehler: kollineare Punkte; A=0");
    TerminalPrint(controlPanel, "term1", "\n\n Fehler: kollineare Punkte; B=0");
    TerminalPrint(controlPanel, "term1", "\n\n Fehler: kollineare Punkte; C=0");
  } else {
    if (e.a == 0.0) TerminalPrint(controlPanel, "term1", "\n\n A=0: Ebene parallel zur x-Achse");
    if (e.b == 0.0) TerminalPrint(controlPanel, "term1", "\n\n B=0: Ebene parallel zur y-Achse");
    if (e.c == 0.0) TerminalPrint(controlPanel, "term1", "\n\n C=0: Ebene parallel zur z-Achse");
  }

  for (const Point& p : {p1, p2, p3}) {
    const Pixel px = ObliqueImage(p);
    DrawMark(px.x, px.y, 2, MakeColor(255, 0, 0));
  }
  const Color brown = MakeColor(100, 50, 50);
  Line(p1, p2, brown);
  Line(p1, p3, brown);
  Line(p3, p2, brown);
  const std::string corners = "P1 " + Named(p1) + ", P2 " + Named(p2) + ", P3 " + Named(p3);
  if (e.Determined()) {
    // The equation with signed terms, as the pupil writes it.
    kit::RecordItem("Ebene " + SignedTerms({{e.a, "*x"}, {e.b, "*y"}, {e.c, "*z"}, {e.d, ""}}) +
                    " = 0, Dreieck " + corners);
  } else {
    kit::RecordItem("keine Ebene: " + corners + " liegen auf einer Geraden");
  }

  // The trace lines, each only when both of its divisors are non-zero.
  if (e.b != 0 && e.a != 0) {
    const Point from{0, -e.d / e.b, 0}, to{-e.d / e.a, 0, 0};
    Line(from, to, MakeColor(255, 0, 0));
    RecordTrace("x-y", "rot", from, to);
  }
  if (e.c != 0 && e.a != 0) {
    const double xa = -e.d / e.a;
    const double zPrime = (-e.a * xa - e.d) / e.c;  // 0 up to rounding
    const Point from{0, 0, -e.d / e.c}, to{xa, 0, zPrime};
    Line(from, to, MakeColor(0, 255, 0));
    RecordTrace("x-z", "grün", from, to);
  }
  if (e.b != 0 && e.c != 0) {
    const Point from{0, -e.d / e.b, 0}, to{0, 0, -e.d / e.c};
    Line(from, to, MakeColor(0, 0, 255));
    RecordTrace("y-z", "blau", from, to);
  }
  return e;
}

// The plane's three points, each coordinate echoed into term at once.
struct PlanePoints {
  Point p1, p2, p3;
};

PlanePoints ReadPlanePoints() {
  const Point p1 = ReadPoint(kP1);
  const Point p2 = ReadPoint(kP2);
  const Point p3 = ReadPoint(kP3);
  return {p1, p2, p3};
}

}  // namespace

void PlaneProgram() {
  DrawObliqueFrameAtScale();
  TerminalPrint(controlPanel, "term1", "\n\n\nEbenengleichung Ax+By+Cz+D=0");
  TerminalPrint(controlPanel, "term", "\n\nEbenengleichung Ax+By+Cz+D=0 aus P1,P2,P3");
  TerminalPrint(controlPanel, "term2", "\n Eingabe von \n P1, P2, P3");
  FocusConsole();
  const PlanePoints p = ReadPlanePoints();
  if (RejectNonFinite({p.p1, p.p2, p.p3})) return;
  ReadAndDrawPlane(p.p1, p.p2, p.p3);
}

void IntersectionProgram() {
  DrawObliqueFrameAtScale();
  TerminalPrint(controlPanel, "term1", "\n\n\nEbenengleichung Ax+By+Cz+D=0");
  TerminalPrint(controlPanel, "term", "\n\nEbenengleichung Ax+By+Cz+D=0 aus P1,P2,P3");
  TerminalPrint(controlPanel, "term2", "\n Eingabe Ebene \n P1, P2, P3");
  FocusConsole();
  const PlanePoints p = ReadPlanePoints();
  TerminalPrint(controlPanel, "term2", "\n Eingabe Gerade \n P4, P5,");
  const Point p4 = ReadPoint(kP4);
  const Point p5 = ReadPoint(kP5);
  if (RejectNonFinite({p.p1, p.p2, p.p3, p4, p5})) return;
  const Plane e = ReadAndDrawPlane(p.p1, p.p2, p.p3);

  const double dx = p5.x - p4.x, dy = p5.y - p4.y, dz = p5.z - p4.z;
  ws.param1 = -e.d - e.a * p4.x - e.b * p4.y - e.c * p4.z;
  ws.param2 = e.a * dx + e.b * dy + e.c * dz;
  // The sizes of the numerator's and the denominator's terms, a coefficient
  // counting with the size of its own terms.
  const double sizeNumerator = e.sizeD + e.sizeA * std::fabs(p4.x) + e.sizeB * std::fabs(p4.y) +
                               e.sizeC * std::fabs(p4.z);
  const double sizeDenominator = e.sizeA * SizeOfDifference(p5.x, p4.x) +
                                 e.sizeB * SizeOfDifference(p5.y, p4.y) +
                                 e.sizeC * SizeOfDifference(p5.z, p4.z);
  // Without a plane, a line or a single common point nothing is divided and
  // no point is marked; the line itself is still drawn.
  const char* noPoint = nullptr;
  if (!e.Determined()) {
    noPoint = "\n\nKein Schnittpunkt: P1, P2, P3 bestimmen keine Ebene ";
  } else if (dx == 0.0 && dy == 0.0 && dz == 0.0) {
    noPoint = "\n\nKein Schnittpunkt: P4 = P5 bestimmt keine Gerade ";
  } else if (ZeroWithinRounding(ws.param2, sizeDenominator)) {
    ws.param2 = 0.0;
    noPoint = ZeroWithinRounding(ws.param1, sizeNumerator)
                  ? "\n\nKein einzelner Schnittpunkt: Gerade liegt in der Ebene "
                  : "\n\nKein Schnittpunkt: Gerade parallel zur Ebene ";
  }
  if (noPoint != nullptr) {
    TerminalPrint(controlPanel, "term1", "%s", noPoint);
    Line(p5, p4, MakeColor(0, 100, 0));
    kit::RecordItem("Gerade durch P4 " + Named(p4) + " und P5 " + Named(p5) + ", kein Schnittpunkt");
    return;
  }
  ws.param3 = ws.param1 / ws.param2;
  const Point s = {ws.param3 * dx + p4.x, ws.param3 * dy + p4.y, ws.param3 * dz + p4.z};
  TerminalPrint(controlPanel, "term1", "\n\nSchnittpunkt x=%5.2f y=%5.2f z=%5.2f ) ;", s.x, s.y,
                s.z);
  const Pixel px = ObliqueImage(s);
  DrawMark(px.x, px.y, 4, MakeColor(0, 0, 255));
  Line(s, p4, MakeColor(100, 0, 0));
  Line(p5, p4, MakeColor(0, 100, 0));
  kit::RecordItem("Gerade durch P4 " + Named(p4) + " und P5 " + Named(p5) + ", Schnittpunkt " +
                  Named(s) + ", blau markiert");
}
