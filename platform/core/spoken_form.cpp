// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken form of a row: the row is cut into words, numbers, blanks and
// signs, and said token by token. A sign is said by what it means where it
// stands: "-" between two words of plain text is a hyphen (said as a break),
// elsewhere a minus; a bracket after a name holds a point ("S(1.00/-4.00)"),
// an argument ("f(x)") or indices ("A(m,n)"), a bracket after nothing an
// expression (said with its brackets) or plain words (said without them).
#include "platform/core/spoken_form.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

namespace {

enum class Kind { kWord, kNumber, kBlank, kSign };

// A point's coordinates are said by these names, in order (at most three).
constexpr Text kAxes[] = {Text::axisX, Text::axisY, Text::axisZ};

// The operators said as a word, and the word (the minus is said apart: it
// may belong to a number or join a word).
constexpr std::pair<std::string_view, Text> kOperatorWords[] = {
    {"+", Text::plus},       {"*", Text::times},          {"**", Text::power},
    {"^", Text::power},      {"/", Text::dividedBy},      {"=", Text::equals},
    {"<", Text::less},       {">", Text::greater},        {"<=", Text::lessOrEqual},
    {">=", Text::greaterOrEqual},
};

std::optional<Text> OperatorWord(std::string_view s) {
  for (const auto& [op, word] : kOperatorWords) {
    if (s == op) return word;
  }
  return std::nullopt;
}

struct Token {
  Kind kind;
  std::string_view text;
};

// The code point at s[i] and its length in bytes (a stray byte counts as
// one character of its own).
std::uint32_t CodePoint(std::string_view s, std::size_t i, std::size_t* length) {
  const auto b = static_cast<unsigned char>(s[i]);
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (b >= 0x80 && b < 0xC0) more = 0;
  std::uint32_t cp = more == 0 ? b : b & (0x3F >> more);
  std::size_t n = 1;
  for (; more > 0 && i + n < s.size(); --more, ++n) {
    const auto c = static_cast<unsigned char>(s[i + n]);
    if ((c & 0xC0) != 0x80) break;
    cp = (cp << 6) | (c & 0x3F);
  }
  *length = n;
  return cp;
}

// Letters of the Latin alphabets (German's umlauts and sharp s among them).
bool IsLetter(std::uint32_t cp) {
  if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z')) return true;
  return cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the number at s[i] (digits, a fraction, an exponent), or 0.
std::size_t NumberLength(std::string_view s, std::size_t i) {
  std::size_t n = i;
  while (n < s.size() && IsDigit(s[n])) ++n;
  if (n == i) return 0;
  if (n + 1 < s.size() && s[n] == '.' && IsDigit(s[n + 1])) {
    ++n;
    while (n < s.size() && IsDigit(s[n])) ++n;
  }
  if (n < s.size() && (s[n] == 'e' || s[n] == 'E')) {
    std::size_t e = n + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    if (e < s.size() && IsDigit(s[e])) {
      while (e < s.size() && IsDigit(s[e])) ++e;
      n = e;
    }
  }
  return n - i;
}

std::vector<Token> Tokens(std::string_view row) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < row.size()) {
    const char c = row[i];
    std::size_t length = 0;
    if (c == ' ' || c == '\t') {
      std::size_t n = i;
      while (n < row.size() && (row[n] == ' ' || row[n] == '\t')) ++n;
      tokens.push_back({Kind::kBlank, row.substr(i, n - i)});
      i = n;
      continue;
    }
    if (const std::size_t number = NumberLength(row, i); number > 0) {
      tokens.push_back({Kind::kNumber, row.substr(i, number)});
      i += number;
      continue;
    }
    if (IsLetter(CodePoint(row, i, &length))) {
      std::size_t n = i;
      while (n < row.size()) {
        std::size_t l = 0;
        if (!IsLetter(CodePoint(row, n, &l))) break;
        n += l;
      }
      tokens.push_back({Kind::kWord, row.substr(i, n - i)});
      i = n;
      continue;
    }
    // Signs: "**", "<=", ">=", runs of dots and of primes are one sign each.
    std::size_t n = i + length;
    if ((c == '*' || c == '<' || c == '>') && n < row.size() &&
        row[n] == (c == '*' ? '*' : '=')) {
      ++n;
    } else if (c == '.' || c == '\'') {
      while (n < row.size() && row[n] == c) ++n;
    }
    tokens.push_back({Kind::kSign, row.substr(i, n - i)});
    i = n;
  }
  return tokens;
}

bool IsSign(const Token& t, std::string_view sign) { return t.kind == Kind::kSign && t.text == sign; }

// Signs of a formula: where they stand, "-" is a minus and a short word a
// product of letters.
bool IsOperator(const Token& t) {
  if (t.kind != Kind::kSign) return false;
  for (std::string_view op : {"=", "+", "*", "**", "/", "^", "<", ">", "<=", ">="}) {
    if (t.text == op) return true;
  }
  return false;
}

class Speaker {
 public:
  Speaker(std::string_view row, const SystemDescription& system)
      : tokens_(Tokens(row)), system_(system) {
    Match();
  }

  std::string Said() {
    Say(0, tokens_.size());
    std::string line;
    for (const Item& item : items_) {
      if (item.pause != 0) {
        // A pause follows a word, once; a full stop outweighs a comma.
        if (line.empty()) continue;
        const char last = line.back();
        if (last == ',' && item.pause == '.') line.back() = '.';
        if (last == ',' || last == '.' || last == '?' || last == '!') continue;
        line.push_back(item.pause);
        continue;
      }
      if (item.text.empty()) continue;
      if (item.attach) {
        if (line.empty()) continue;
        if (line.back() == ',' || line.back() == '.') line.pop_back();
        line += item.text;
        continue;
      }
      if (!line.empty()) line.push_back(' ');
      line += item.text;
    }
    while (!line.empty() && (line.back() == ',' || line.back() == '.')) line.pop_back();
    return line;
  }

 private:
  struct Item {
    std::string text;
    char pause = 0;       // ',' or '.': a pause after the word before
    bool attach = false;  // "?" and "!" go on the word before
  };

  void Word(std::string text, bool value = false) {
    items_.push_back({std::move(text), 0, false});
    lastValue_ = value;
  }
  void Pause(char pause) { items_.push_back({{}, pause, false}); }
  void Attach(std::string_view text) { items_.push_back({std::string(text), 0, true}); }

  // Each bracket's partner (or npos for a bracket without one).
  void Match() {
    partner_.assign(tokens_.size(), std::string::npos);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (IsSign(tokens_[i], "(") || IsSign(tokens_[i], "[")) {
        open.push_back(i);
      } else if ((IsSign(tokens_[i], ")") || IsSign(tokens_[i], "]")) && !open.empty()) {
        const std::size_t o = open.back();
        if (tokens_[o].text == (tokens_[i].text == ")" ? "(" : "[")) {
          partner_[o] = i;
          partner_[i] = o;
          open.pop_back();
        }
      }
    }
  }

  // The run of tokens without blanks around token i: [first, last).
  void Chunk(std::size_t i, std::size_t* first, std::size_t* last) const {
    std::size_t a = i, b = i + 1;
    while (a > 0 && tokens_[a - 1].kind != Kind::kBlank) --a;
    while (b < tokens_.size() && tokens_[b].kind != Kind::kBlank) ++b;
    *first = a;
    *last = b;
  }

  // Plain text around a "-" (no number, no operator): a hyphen.
  bool Hyphen(std::size_t i) const {
    if (i == 0 || i + 1 >= tokens_.size() || tokens_[i - 1].kind != Kind::kWord ||
        tokens_[i + 1].kind != Kind::kWord) {
      return false;
    }
    std::size_t first = 0, last = 0;
    Chunk(i, &first, &last);
    for (std::size_t k = first; k < last; ++k) {
      if (tokens_[k].kind == Kind::kNumber || IsOperator(tokens_[k])) return false;
    }
    return true;
  }

  const SpokenWord* SystemWord(std::size_t i, bool* withDot) const {
    const std::string_view text = tokens_[i].text;
    const bool dot = i + 1 < tokens_.size() && IsSign(tokens_[i + 1], ".");
    for (const SpokenWord& word : system_.spokenWords) {
      const std::string_view shown = word.shown;
      if (shown == text) {
        *withDot = false;
        return &word;
      }
      if (dot && shown.size() == text.size() + 1 && shown.substr(0, text.size()) == text &&
          shown.back() == '.') {
        *withDot = true;
        return &word;
      }
    }
    return nullptr;
  }

  // The next token after i that is not a blank, or npos.
  std::size_t NextSolid(std::size_t i, std::size_t end) const {
    for (std::size_t k = i + 1; k < end; ++k) {
      if (tokens_[k].kind != Kind::kBlank) return k;
    }
    return std::string::npos;
  }

  // A word that names a value ("x=", "ka:"): after a value, a pause
  // parts it from the field before.
  // An index may stand between the name and its sign ("y1=", "x[2]=").
  bool Label(std::size_t i, std::size_t end) const {
    std::size_t next = i + 1;
    if (next < end && tokens_[next].kind == Kind::kNumber) {
      ++next;
    } else if (next < end && IsSign(tokens_[next], "[") && partner_[next] != std::string::npos) {
      next = partner_[next] + 1;
    }
    next = next < end && tokens_[next].kind == Kind::kBlank ? NextSolid(next, end) : next;
    return next < end && (IsSign(tokens_[next], "=") || IsSign(tokens_[next], ":"));
  }

  void SayWord(std::size_t i, std::size_t end, std::size_t* next) {
    const std::string_view text = tokens_[i].text;
    if (lastValue_ && Label(i, end)) Pause(',');
    bool withDot = false;
    if (const SpokenWord* word = SystemWord(i, &withDot)) {
      Word(word->spoken);
      afterSystemWord_ = true;
      *next = i + (withDot ? 2 : 1);
      return;
    }
    afterSystemWord_ = false;
    *next = i + 1;
    // Two letters beside a sign or a number are two names ("xa=", "Ax+"),
    std::size_t letters = 0;
    for (std::size_t k = 0; k < text.size();) {
      std::size_t l = 0;
      CodePoint(text, k, &l);
      k += l;
      ++letters;
    }
    const auto formulaNeighbour = [&](std::size_t k) {
      if (k >= tokens_.size()) return false;
      const Token& t = tokens_[k];
      if (t.kind == Kind::kNumber) return true;
      if (t.kind != Kind::kSign) return false;
      for (std::string_view s : {"=", ":", "+", "-", "*", "**", "/", "^", "<", ">", "(", ")", "[", "]"}) {
        if (t.text == s) return true;
      }
      return false;
    };
    // ... and so are two letters that name a value ("ka = ").
    const std::size_t after = NextSolid(i, end);
    const bool names = after != std::string::npos &&
                       (IsSign(tokens_[after], "=") || IsSign(tokens_[after], ":"));
    if (letters == 2 && ((i > 0 && formulaNeighbour(i - 1)) || formulaNeighbour(i + 1) || names)) {
      std::size_t l = 0;
      CodePoint(text, 0, &l);
      Word(std::string(text.substr(0, l)));
      Word(std::string(text.substr(l)));
      return;
    }
    Word(std::string(text));
  }

  // Tokens [b, e) without blanks are one of: a point's coordinates
  // ("1.00 / -4.00"), sign and number pairs parted by "/"; the count of them.
  int PointCoordinates(std::size_t b, std::size_t e) const {
    int count = 0;
    bool expectNumber = true;
    for (std::size_t k = b; k < e; ++k) {
      const Token& t = tokens_[k];
      if (t.kind == Kind::kBlank) continue;
      if (expectNumber) {
        if (IsSign(t, "-") || IsSign(t, "+")) {
          if (k + 1 >= e || tokens_[k + 1].kind != Kind::kNumber) return 0;
          continue;
        }
        if (t.kind != Kind::kNumber) return 0;
        ++count;
        expectNumber = false;
      } else {
        if (!IsSign(t, "/")) return 0;
        expectNumber = true;
      }
    }
    return !expectNumber && count >= 2 && count <= 3 ? count : 0;
  }

  void SayPoint(std::size_t b, std::size_t e) {
    int axis = 0;
    Pause(',');
    for (std::size_t k = b; k < e; ++k) {
      const Token& t = tokens_[k];
      if (t.kind == Kind::kNumber) {
        Word(WordFor(kAxes[axis++]));
        const bool negative = k > b && IsSign(tokens_[k - 1], "-");
        SayNumber(k, negative);
        Pause(',');
      }
    }
  }

  // What a bracket holds, said without its brackets: a single name or
  // number, or a list of them parted by commas.
  bool Simple(std::size_t b, std::size_t e, bool* list) const {
    int items = 0;
    bool expectItem = true;
    *list = false;
    for (std::size_t k = b; k < e; ++k) {
      const Token& t = tokens_[k];
      if (t.kind == Kind::kBlank) continue;
      if (expectItem) {
        if (IsSign(t, "-") && k + 1 < e && tokens_[k + 1].kind == Kind::kNumber) continue;
        if (t.kind != Kind::kWord && t.kind != Kind::kNumber) return false;
        ++items;
        expectItem = false;
      } else {
        if (!IsSign(t, ",")) return false;
        *list = true;
        expectItem = true;
      }
    }
    return items > 0 && !expectItem;
  }

  bool HasOperator(std::size_t b, std::size_t e) const {
    for (std::size_t k = b; k < e; ++k) {
      if (IsOperator(tokens_[k]) || IsSign(tokens_[k], "-")) return true;
    }
    return false;
  }

  void SayBracket(std::size_t open, std::size_t close) {
    const std::size_t b = open + 1;
    const std::size_t e = close;
    const bool afterName = open > 0 && (tokens_[open - 1].kind == Kind::kWord ||
                                        tokens_[open - 1].text.front() == '\'');
    if (IsSign(tokens_[open], "[")) {
      // Indices: "a[1,2]" is "a 1 2".
      const std::size_t from = items_.size();
      Say(b, e);
      for (std::size_t k = from; k < items_.size(); ++k) {
        if (items_[k].pause == ',') items_[k].pause = 0;
      }
      return;
    }
    bool list = false;
    if (afterName) {
      if (const int count = PointCoordinates(b, e); count > 0) return SayPoint(b, e);
      const bool simple = Simple(b, e, &list);
      if (!list && !afterSystemWord_) Word(WordFor(Text::of));
      afterSystemWord_ = false;
      if (simple) return Say(b, e);
      Word(WordFor(Text::bracketOpen));
      Say(b, e);
      Word(WordFor(Text::bracketClose));
      return;
    }
    // Coordinates in brackets are a point, named or not.
    if (PointCoordinates(b, e) > 0) return SayPoint(b, e);
    if (!HasOperator(b, e)) return Say(b, e);
    Word(WordFor(Text::bracketOpen));
    Say(b, e);
    Word(WordFor(Text::bracketClose));
  }

  void SayNumber(std::size_t i, bool negative) {
    std::string said = SpokenNumber(tokens_[i].text, system_);
    if (negative && said != "0") Word(WordFor(Text::minus));
    Word(std::move(said), true);
  }

  void Say(std::size_t begin, std::size_t end) {
    std::size_t i = begin;
    while (i < end) {
      const Token& t = tokens_[i];
      switch (t.kind) {
        case Kind::kBlank: ++i; continue;
        case Kind::kWord: SayWord(i, end, &i); continue;
        case Kind::kNumber: SayNumber(i, false); ++i; continue;
        case Kind::kSign: break;
      }
      const std::string_view s = t.text;
      const std::size_t partner = partner_[i];
      if ((s == "(" || s == "[") && partner != std::string::npos && partner < end) {
        SayBracket(i, partner);
        i = partner + 1;
        lastValue_ = false;
        continue;
      }
      if (s == "-") {
        if (Hyphen(i)) {
          ++i;
          continue;
        }
        // A minus before a number belongs to it: "-0.00" is said "0".
        if (i + 1 < end && tokens_[i + 1].kind == Kind::kNumber) {
          SayNumber(i + 1, true);
          i += 2;
          continue;
        }
        Word(WordFor(Text::minus));
      } else if (const std::optional<Text> word = OperatorWord(s)) {
        Word(WordFor(*word));
      } else if (s == ",") {
        Pause(',');
      } else if (s == ";") {
        Pause('.');
      } else if (s == "?" || s == "!") {
        Attach(s);
      } else if (s == ".") {
        // A full stop after a word, before a blank or the row's end.
        const bool end_ = i + 1 >= end || tokens_[i + 1].kind == Kind::kBlank;
        if (end_ && i > begin && tokens_[i - 1].kind == Kind::kWord) Pause('.');
      } else if (s.front() == '.' || s == "\xE2\x80\xA6") {
        Word(WordFor(Text::etc));
      } else if (s.front() == '\'') {
        if (s.size() == 2) {
          Word(WordFor(Text::doublePrime));
        } else {
          for (std::size_t k = 0; k < s.size(); ++k) Word(WordFor(Text::prime));
        }
        ++i;
        continue;  // a bracket may follow, as after a name
      } else if (s != ":" && s != ")" && s != "]" && static_cast<unsigned char>(s.front()) >= 0x80) {
        // A dash or another sign of its own: a break.
        Pause(',');
      }
      // Colons, stray brackets and other marks are not said.
      if (s != ".") afterSystemWord_ = false;
      ++i;
    }
  }

  std::vector<Token> tokens_;
  // The system's word for a sign, a number's part or an axis.
  const char* WordFor(Text key) const { return system_.texts[key]; }

  const SystemDescription& system_;
  std::vector<std::size_t> partner_;
  std::vector<Item> items_;
  bool lastValue_ = false;        // the last word said was a number
  bool afterSystemWord_ = false;  // ... a word of the system's list
};

}  // namespace

std::string SpokenNumber(std::string_view shown, const SystemDescription& system) {
  std::size_t i = 0;
  while (i < shown.size() && IsDigit(shown[i])) ++i;
  std::string_view whole = shown.substr(0, i);
  std::string_view fraction;
  if (i < shown.size() && shown[i] == '.') {
    const std::size_t f = ++i;
    while (i < shown.size() && IsDigit(shown[i])) ++i;
    fraction = shown.substr(f, i - f);
  }
  int exponent = 0;
  bool exponentNegative = false;
  if (i < shown.size() && (shown[i] == 'e' || shown[i] == 'E')) {
    ++i;
    if (i < shown.size() && (shown[i] == '+' || shown[i] == '-')) exponentNegative = shown[i++] == '-';
    for (; i < shown.size() && IsDigit(shown[i]) && exponent < 100000; ++i) {
      exponent = exponent * 10 + (shown[i] - '0');
    }
  }
  while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  if (whole.empty()) whole = "0";
  std::string said(whole);
  if (!fraction.empty()) said.append(system.texts[Text::decimalSeparator]).append(fraction);
  if (said == "0" || exponent == 0) return said;
  said.append(" ").append(system.texts[Text::tenToThe]).append(" ");
  if (exponentNegative) said.append(system.texts[Text::minus]).append(" ");
  return said.append(std::to_string(exponent));
}

std::string SpokenRow(std::string_view row, const SystemDescription& system) {
  return Speaker(row, system).Said();
}

std::string SpokenRows(std::string_view text, const SystemDescription& system) {
  std::string said;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    said += SpokenRow(text.substr(start, end - start), system);
    if (end == std::string_view::npos) break;
    said.push_back('\n');
    start = end + 1;
  }
  return said;
}

std::string RowShape(std::string_view row) {
  std::string shape;
  bool number = false;
  std::size_t i = 0;
  while (i < row.size()) {
    if (const std::size_t n = NumberLength(row, i); n > 0) {
      if (!shape.empty() && shape.back() == '-') shape.pop_back();
      shape.push_back('#');
      number = true;
      i += n;
      continue;
    }
    if (row[i] == ' ') {
      if (!shape.empty() && shape.back() != ' ') shape.push_back(' ');
      ++i;
      continue;
    }
    shape.push_back(row[i++]);
  }
  while (!shape.empty() && shape.back() == ' ') shape.pop_back();
  if (!shape.empty() && shape.front() == ' ') shape.erase(0, 1);
  return number ? shape : std::string();
}

}  // namespace kit
