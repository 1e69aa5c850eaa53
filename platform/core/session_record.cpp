// SPDX-License-Identifier: GPL-3.0-or-later
// The session record, fed by the kit's reads and by the system's runs, read
// from the terminals' text model.
#include "platform/core/session_record.h"

#include <utility>

#include "platform/core/core.h"
#include "platform/core/cp1252.h"
#include "platform/core/terminal_text.h"
#include "platform/kit.h"

namespace kit {

namespace {

// A terminal the record follows, and how far it has read it.
struct Followed {
  std::string name;
  std::uint64_t revision = 0;
};

struct RecordState {
  SessionRecord record;
  bool following = false;
  Followed questions;
  std::vector<Followed> kept;
  bool inRun = false;
  std::shared_ptr<const Picture> before;  // the area when the run began
  // The question of the read under way.
  bool asking = false;
  std::string question, prompt;
};

RecordState& R() {
  static RecordState state;
  return state;
}

// What the terminal showed since `f` last read it; `f` then reads on from
// here. The recorded terminals only grow, so this is new text.
std::string Added(Followed& f) {
  Terminal* t = controlPanel.FindTerminal(f.name);
  if (t == nullptr) return "";
  TextChange change = TextSince(*t, f.revision);
  f.revision = change.revision;
  return std::move(change.text);
}

// The kept terminals' new text goes to the current section (text before the
// first run is passed over).
void TakeKeptText() {
  RecordState& r = R();
  for (std::size_t i = 0; i < r.kept.size(); ++i) {
    std::string text = Added(r.kept[i]);
    if (text.empty() || r.record.sections.empty()) continue;
    std::vector<RecordEntry>& entries = r.record.sections.back().entries;
    if (!entries.empty() && entries.back().kind == RecordEntry::Kind::kText &&
        entries.back().terminal == static_cast<int>(i)) {
      entries.back().text += text;
    } else {
      RecordEntry e;
      e.kind = RecordEntry::Kind::kText;
      e.terminal = static_cast<int>(i);
      e.text = std::move(text);
      entries.push_back(std::move(e));
    }
  }
}

std::shared_ptr<const Picture> CurrentPicture() {
  const Area* area = CurrentArea();
  if (area == nullptr || !area->picture) return nullptr;
  return std::make_shared<const Picture>(*area->picture);
}

bool SamePixels(const Picture& a, const Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    }
  }
  return true;
}

}  // namespace

void RecordTerminals(std::string_view questions, const std::vector<std::string>& kept) {
  RecordState& r = R();
  r = RecordState{};
  r.record.started = std::time(nullptr);
  r.following = true;
  r.questions.name = std::string(questions);
  Added(r.questions);
  for (const std::string& name : kept) {
    r.kept.push_back({name, 0});
    Added(r.kept.back());
  }
}

void BeginRecordedRun(int number, std::string_view title) {
  RecordState& r = R();
  if (!r.following) return;
  TakeKeptText();
  Added(r.questions);
  RecordSection s;
  s.number = number;
  s.title = std::string(title);
  r.record.sections.push_back(std::move(s));
  r.inRun = true;
  r.before = CurrentPicture();
}

void EndRecordedRun() {
  RecordState& r = R();
  if (!r.following || !r.inRun) return;
  TakeKeptText();
  // The picture only when the run drew: an untouched area shows nothing of it.
  std::shared_ptr<const Picture> now = CurrentPicture();
  if (now && !(r.before && SamePixels(*r.before, *now))) {
    r.record.sections.back().picture = std::move(now);
    if (const AreaContent* content = CurrentContent()) r.record.sections.back().content = *content;
  }
  r.before.reset();
  r.inRun = false;
}

bool RunUnderWay() { return R().inRun; }

void RecordQuestion(const char* prompt) {
  RecordState& r = R();
  if (!r.following || !r.inRun) return;
  TakeKeptText();
  r.asking = true;
  r.question = Added(r.questions);
  r.prompt = prompt;
}

void RecordAnswer(std::string_view typed, bool answered) {
  RecordState& r = R();
  if (!r.asking) return;
  r.asking = false;
  if (!answered || r.record.sections.empty()) return;
  RecordEntry e;
  e.kind = RecordEntry::Kind::kQuestion;
  e.text = std::move(r.question);
  e.prompt = std::move(r.prompt);
  e.answer = Cp1252ToUtf8(typed);
  r.record.sections.back().entries.push_back(std::move(e));
}

const SessionRecord& Record() {
  if (R().following) TakeKeptText();
  return R().record;
}

void ResetRecord() { R() = RecordState{}; }

}  // namespace kit
