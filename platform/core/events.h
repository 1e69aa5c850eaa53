// SPDX-License-Identifier: GPL-3.0-or-later
// The first-in first-out queue of pending GUI events.
#pragma once

namespace kit {

constexpr int kEventQueueSize = 64;

struct Event {
  int id = 0;  // 0: no event
  int mouseX = 0;
  int mouseY = 0;
};

class EventQueue {
 public:
  // False (and the event is dropped) when 64 events are pending.
  bool Push(const Event& event);
  // The oldest event; an event with id 0 when none is pending.
  Event Pop();
  bool Empty() const { return count_ == 0; }
  int Size() const { return count_; }
  void Clear() { first_ = count_ = 0; }

 private:
  Event ring_[kEventQueueSize];
  int first_ = 0;
  int count_ = 0;
};

}  // namespace kit
