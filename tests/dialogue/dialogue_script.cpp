// SPDX-License-Identifier: GPL-3.0-or-later
// Random replay scripts that follow the programs' dialogues. Each generator
// below asks what its program asks, in the same order, and takes the same
// early exits: it works out what the program reads from every answer (the
// console's line editing, then the program's own conversion) and decides the
// next questions from that. When a program changes its questions, its
// generator has to follow, or the fuzzer's figure of runs that reach the end
// drops.
#include "tests/dialogue/dialogue_script.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/console.h"
#include "platform/core/convert.h"
#include "platform/core/cp1252.h"

namespace {

using Rng = std::mt19937;

int Below(Rng& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
int Between(Rng& rng, int low, int high) { return low + Below(rng, high - low + 1); }
bool OneIn(Rng& rng, int n) { return Below(rng, n) == 0; }

template <std::size_t N>
const char* Pick(Rng& rng, const char* const (&table)[N]) {
  return table[Below(rng, static_cast<int>(N))];
}

// ---- Awkward answers ----

// The edges of counts, choices and the integer range.
const char* const kBoundaries[] = {
    "26",         "27",         "28",          "99",          "100",        "101",
    "1000",       "10000",      "10001",       "50000",       "50001",      "5000000",
    "5000001",    "2147483647", "2147483648",  "-2147483648", "-2147483649", "9999999999",
    "1e16",       "-1e16",
};
const char* const kNonFinite[] = {"nan",      "-nan",  "NAN",    "inf",   "-inf",
                                  "infinity", "1e309", "-1e309", "NaN(1)"};
const char* const kZeros[] = {"0", "-0", "0.0", "+0", "0e5", "", "00"};
const char* const kDecimalComma[] = {"1,5", "-0,25", ",5",  "2,5e3",
                                     "1.000,5", "3,", "0,1", "-1,5e-3"};
const char* const kTexts[] = {
    "abc", "x",        "e",      "-",        "+",         ".",    "1e",         "e5",
    "--1", "0x10",     "0x1p3",  "12abc",    " 12",       "12 ",  "\t7",        "\xC3\xA4",
    "\xE2\x82\xAC" "5", "\xE2\x88\x9E", "@ende", "#",   "\\",   "\\@start 3", "1 2",  "2.9",
    "-2.9", "1e5",     "0.0001", "3.14159",
};
const char* const kDenormals[] = {"4.9e-324", "-4.9e-324", "1e-320", "2.2250738585072014e-308"};

std::string RandomChars(Rng& rng, int length) {
  static const char kChars[] = "0123456789+-.eE ,xnaif@#\\%s";
  std::string s;
  for (int i = 0; i < length; ++i) s += kChars[Below(rng, sizeof kChars - 1)];
  return s;
}

std::string Text(Rng& rng) {
  if (OneIn(rng, 20)) return RandomChars(rng, Between(rng, 250, 300));  // past the line limit
  if (OneIn(rng, 3)) return RandomChars(rng, Between(rng, 1, 12));
  return Pick(rng, kTexts);
}

// -10 .. 10, half of them 0 .. 5.
int SmallInt(Rng& rng) { return OneIn(rng, 2) ? Between(rng, 0, 5) : Between(rng, -10, 10); }

std::string Decimal(Rng& rng, double low, double high) {
  std::uniform_real_distribution<double> real(low, high);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3g", real(rng));
  return buffer;
}

// A magnitude from 1e6 to 1e308 (or 1e-6 to 1e-308), written as "2.5e42",
// "-1e-9" or, up to 1e18, in plain digits. Half of the exponents lie below 21,
// where the guards on plot sizes and step lengths draw their lines; the rest
// reach the ends of the double range.
std::string Power(Rng& rng, bool tiny) {
  const int r = Below(rng, 10);
  const int e = r < 5   ? Between(rng, 6, 20)
                : r < 8 ? Between(rng, 21, 100)
                        : Between(rng, 101, 308);
  const std::string sign = OneIn(rng, 3) ? "-" : "";
  if (!tiny && e <= 18 && OneIn(rng, 5)) {
    return sign + "1" + std::string(static_cast<size_t>(e), '0');
  }
  std::string mantissa;
  switch (Below(rng, 4)) {
    case 0:
    case 1:
      mantissa = "1";
      break;
    case 2:
      mantissa = std::to_string(Between(rng, 2, 9));
      break;
    default: {
      const int units = Between(rng, 1, 9);
      mantissa = std::to_string(units) + "." + std::to_string(Between(rng, 0, 99));
    }
  }
  return sign + mantissa + "e" + (tiny ? "-" : "") + std::to_string(e);
}

// An answer to a question for a real number.
std::string RealAnswer(Rng& rng) {
  const int r = Below(rng, 100);
  if (r < 30) return std::to_string(SmallInt(rng));
  if (r < 42) return Decimal(rng, -50, 50);
  if (r < 54) return Power(rng, false);
  if (r < 61) return Power(rng, true);
  if (r < 62) return Pick(rng, kDenormals);
  if (r < 68) return Pick(rng, kNonFinite);
  if (r < 74) return Pick(rng, kZeros);
  if (r < 79) return Pick(rng, kDecimalComma);
  if (r < 88) return Text(rng);
  return Pick(rng, kBoundaries);
}

// An answer to a question for a whole number (a count of balls, a bound).
std::string IntAnswer(Rng& rng) {
  return OneIn(rng, 2) ? std::to_string(Between(rng, 0, 12)) : RealAnswer(rng);
}

// A size or count: mostly 0 .. typical, now and then up to `more`, rarely up
// to `most`, else any awkward answer.
std::string CountAnswer(Rng& rng, int typical, int more, int most) {
  const int r = Below(rng, 100);
  if (r < 78) return std::to_string(Between(rng, 0, typical));
  if (r < 86) return std::to_string(Between(rng, typical + 1, more));
  if (r < 88) return std::to_string(Between(rng, more + 1, most));
  return RealAnswer(rng);
}

// The answer to a menu of choices first .. last (the scale question, the urn
// model).
std::string ChoiceAnswer(Rng& rng, int first, int last) {
  if (OneIn(rng, 6)) return IntAnswer(rng);
  return std::to_string(Between(rng, first, last));
}

// ---- What the program reads ----

// The line as the console hands it to the program: Windows-1252, characters
// outside the console's set dropped, at most kConsoleLineMax of them.
std::string Edited(const std::string& utf8) {
  kit::ConsoleLine line;
  for (char ch : kit::Utf8ToCp1252(utf8, 0)) line.Insert(static_cast<std::uint8_t>(ch));
  return line.Text();
}

// ReadReal and ReadInt with the default 0.
double RealRead(const std::string& typed) {
  const std::string line = Edited(typed);
  return line.empty() ? 0.0 : kit::ParseRealC(line);
}
int IntRead(const std::string& typed) {
  const std::string line = Edited(typed);
  return line.empty() ? 0 : kit::ParseIntC(line);
}

// The program that START runs with `text` in the selector; -1 for none.
int SelectedProgram(const std::string& text) {
  const int p = kit::TruncToInt(kit::ParseRealC(text));
  return p >= 0 && p <= 12 ? p : -1;
}

// The selector text for program p: mostly the plain number.
std::string SelectorText(Rng& rng, int p) {
  const std::string n = std::to_string(p);
  switch (Below(rng, 16)) {
    case 0:
      return n + ".7";
    case 1:
      return " " + n;
    case 2:
      return "+" + n;
    case 3:
      return "0" + n + "abc";
    default:
      return n;
  }
}

// Selector texts that run no program, or program 0 by accident.
const char* const kOtherSelections[] = {"13", "15", "-1", "x", "", "99", "1e9", "nan"};

// A click anywhere in or near the window, or on the world origin.
std::string Click(Rng& rng) {
  if (OneIn(rng, 4)) return "@click 525 560";
  const int x = Between(rng, -100, 1100);
  const int y = Between(rng, -100, 900);
  return "@click " + std::to_string(x) + " " + std::to_string(y);
}

// ---- The script ----

// The script being written, with what the dialogue needs to know about the
// events pressed during a program run.
class Dialogue {
 public:
  explicit Dialogue(Rng& rng) : rng_(rng) {}
  Rng& rng() { return rng_; }
  std::string Take() { return std::move(script_); }

  // Types an answer and returns what a ReadReal / ReadInt with default 0
  // reads from it.
  double Real(const std::string& typed) {
    Type(typed);
    return RealRead(typed);
  }
  int Int(const std::string& typed) {
    Type(typed);
    return IntRead(typed);
  }
  double Real() { return Real(RealAnswer(rng_)); }
  int Int() { return Int(IntAnswer(rng_)); }

  // An action that the event loop takes (nothing is running).
  void Action(const std::string& line) { script_ += line + "\n"; }

  // Presses START with `text` in the selector: a new program run begins.
  // Returns the program it selects, -1 for none.
  int Start(const std::string& text) {
    Action("@start " + text);
    queued_ = 0;
    startQueued_ = false;
    const int p = SelectedProgram(text);
    // Program 0 waits for one event at its end; a START queued before it
    // would be that event.
    mayQueueStart_ = p > 0;
    return p;
  }

  // After a run: the program of a START pressed during it, which the event
  // loop runs next, with the events pressed after that START still queued.
  // -1 when there is none (or it selects no program).
  int QueuedProgram() {
    if (!startQueued_) return -1;
    startQueued_ = false;
    mayQueueStart_ = false;
    queued_ = queuedAfterStart_;
    return queuedProgram_;
  }

  // Program 0's wait for one event: the oldest queued event ends it, else a
  // click or "Grafik löschen?" from the script.
  void AwaitEvent() {
    if (queued_ > 0) {
      --queued_;
      return;
    }
    Action(OneIn(rng_, 4) ? "@clear" : Click(rng_));
  }

 private:
  // At most this many events are queued in one run: the queue holds 64, and
  // one that is dropped would leave the script out of step.
  static constexpr int kMaxQueued = 20;

  // Now and then a button press or click before the answer; the system
  // queues it and waits on for the answer.
  void Type(const std::string& typed) {
    if (queued_ < kMaxQueued && OneIn(rng_, 15)) {
      if (mayQueueStart_ && !startQueued_ && OneIn(rng_, 5)) {
        const std::string text = SelectorText(rng_, Below(rng_, 13));
        Action("@start " + text);
        startQueued_ = true;
        queuedProgram_ = SelectedProgram(text);
        queuedAfterStart_ = 0;
      } else {
        Action(OneIn(rng_, 5) ? "@clear" : Click(rng_));
        ++queuedAfterStart_;
      }
      ++queued_;
    }
    // A typed line that looks like an action or a comment is escaped.
    const bool escape = !typed.empty() && (typed[0] == '@' || typed[0] == '#' || typed[0] == '\\');
    script_ += (escape ? "\\" : "") + typed + "\n";
  }

  Rng& rng_;
  std::string script_;
  int queued_ = 0;               // events pressed during this run, not yet taken
  bool mayQueueStart_ = false;   // a START may be pressed during this run
  bool startQueued_ = false;     // one was
  int queuedProgram_ = -1;       // the program it selects
  int queuedAfterStart_ = 0;     // events pressed after it
};

// ---- The dialogues ----

// The scale question "Massstab?" of the function programs (plot/scale.cpp):
// 2 asks five values, 3 the range of the fit, anything else nothing.
void ScaleDialogue(Dialogue& d) {
  switch (d.Int(ChoiceAnswer(d.rng(), 1, 3))) {
    case 2:
      for (int i = 0; i < 5; ++i) d.Real();  // xa, dx, xe, pixels x, pixels y
      break;
    case 3:
      d.Real();  // +-x
      break;
    default:
      break;
  }
}

void Quadratic(Dialogue& d) {
  for (int i = 0; i < 3; ++i) d.Real();  // a, b, c
  ScaleDialogue(d);
  d.AwaitEvent();
}

void Polynomial(Dialogue& d) {
  // The answer is the degree; n = degree + 1 coefficients, 2 .. 100.
  const int n = kit::TruncToInt(d.Real(CountAnswer(d.rng(), 6, 20, 99)) + 1.0);
  if (n > 100 || n < 2) return;
  for (int i = 0; i < n; ++i) d.Real();
  ScaleDialogue(d);
}

// Programs 2 and 8 to 10: the model's parameters, then the scale question.
void Model(Dialogue& d, int parameters) {
  for (int i = 0; i < parameters; ++i) d.Real();
  ScaleDialogue(d);
}

void Regression(Dialogue& d) {
  Rng& rng = d.rng();
  const int n = kit::TruncToInt(d.Real(CountAnswer(rng, 8, 27, 40)));
  if (n > 27) return;
  const int degree = kit::TruncToInt(d.Real(CountAnswer(rng, 4, 8, 27)));
  if (degree > n || degree <= 0) return;
  const std::string enter = OneIn(rng, 5) ? RealAnswer(rng) : OneIn(rng, 3) ? "0" : "1";
  if (kit::TruncToInt(d.Real(enter)) == 1) {
    for (int i = 0; i < n; ++i) {
      d.Real();                  // x
      d.Real();                  // y
      if (degree > 2) d.Real();  // weight
    }
  }
  // The program's own scale question: only 2 asks more.
  if (d.Int(ChoiceAnswer(rng, 1, 3)) == 2) {
    for (int i = 0; i < 5; ++i) d.Real();
  }
}

// Sizes above 100 are refused at once; below 0 they count as 0.
constexpr int kMaxOrder = 100;

// A matrix size; false when the program refuses it and ends.
bool Size(Dialogue& d, int& size) {
  const int typed = d.Int(CountAnswer(d.rng(), 4, 10, 100));
  if (typed > kMaxOrder) return false;
  size = typed < 0 ? 0 : typed;
  return true;
}

void LinearSystem(Dialogue& d) {
  int n = 0;
  if (!Size(d, n)) return;
  for (int i = 0; i < n * (n + 1); ++i) d.Real();  // each row's n elements and its c
}

void InverseMatrix(Dialogue& d) {
  int n = 0;
  if (!Size(d, n)) return;
  for (int i = 0; i < n * n; ++i) d.Real();
}

void MatrixProduct(Dialogue& d) {
  int m = 0, n = 0, k = 0;
  if (!Size(d, m) || !Size(d, n) || !Size(d, k)) return;
  for (int i = 0; i < m * n + n * k; ++i) d.Real();
}

// Program 7 refuses ball counts beyond this.
constexpr long long kMaxBalls = 5000000;
bool TooManyBalls(long long count) { return std::llabs(count) > kMaxBalls; }

// Six counts and their sum, typed sum first (most often right, so that the
// program's check of the sum lets the dialogue go on); false when the
// program refuses a count and ends.
bool CountsWithSum(Dialogue& d, int typical) {
  Rng& rng = d.rng();
  std::string counts[6];
  long long sum = 0;
  for (std::string& c : counts) {
    c = CountAnswer(rng, typical, 3 * typical, 100);
    sum += IntRead(c);
  }
  const std::string total = OneIn(rng, 6) ? IntAnswer(rng) : std::to_string(sum);
  const int typedTotal = d.Int(total);
  bool tooMany = TooManyBalls(typedTotal);
  for (const std::string& c : counts) tooMany = TooManyBalls(d.Int(c)) || tooMany;
  return !tooMany && sum == typedTotal;
}

void Urn(Dialogue& d) {
  Rng& rng = d.rng();
  switch (d.Int(ChoiceAnswer(rng, 0, 2))) {
    case 0:  // hypergeometric: N, then r, n, k
      if (TooManyBalls(d.Int(CountAnswer(rng, 12, 60, 1000)))) return;
      for (int i = 0; i < 3; ++i) d.Int(CountAnswer(rng, 8, 30, 1000));
      break;
    case 1:  // binomial: p, n, ka, ke
      d.Real(OneIn(rng, 3) ? RealAnswer(rng) : Decimal(rng, 0, 1));
      d.Int(CountAnswer(rng, 20, 100, 2000));
      d.Int(CountAnswer(rng, 10, 30, 100));
      d.Int(CountAnswer(rng, 10, 30, 100));
      break;
    case 2:  // colour combinations: N and six colours, then n and six drawn
      if (CountsWithSum(d, 4)) CountsWithSum(d, 2);
      break;
    default:
      break;
  }
}

void Answer(Dialogue& d, int program) {
  switch (program) {
    case 0:
      return Quadratic(d);
    case 1:
      return Polynomial(d);
    case 2:
      return Model(d, 4);  // a, b, c, d
    case 3:
      return Regression(d);
    case 4:
      return LinearSystem(d);
    case 5:
      return InverseMatrix(d);
    case 6:
      return MatrixProduct(d);
    case 7:
      return Urn(d);
    case 8:
    case 9:
    case 10:
      return Model(d, 3);
    case 11:
      for (int i = 0; i < 9; ++i) d.Real();  // P1 .. P3
      return;
    case 12:
      for (int i = 0; i < 15; ++i) d.Real();  // P1 .. P5
      return;
    default:
      return;
  }
}

}  // namespace

std::string DialogueScript(std::mt19937& rng, int program) {
  Dialogue d(rng);
  const int runs = 1 + Below(rng, 3);
  for (int s = 0; s < runs; ++s) {
    std::string text;
    if (s == 0) {
      text = SelectorText(rng, program);
    } else {
      text = OneIn(rng, 15) ? Pick(rng, kOtherSelections) : SelectorText(rng, Below(rng, 13));
    }
    const int p = d.Start(text);
    if (p >= 0) Answer(d, p);
    const int next = d.QueuedProgram();
    if (next >= 0) Answer(d, next);
    // The event loop takes a click or "Grafik löschen?" now and then.
    while (OneIn(rng, 3)) d.Action(OneIn(rng, 3) ? "@clear" : Click(rng));
  }
  d.Action("@ende");
  return d.Take();
}
