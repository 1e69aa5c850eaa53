// SPDX-License-Identifier: GPL-3.0-or-later
// Ring buffer of pending events.
#include "platform/core/events.h"

namespace kit {

bool EventQueue::Push(const Event& event) {
  if (count_ >= kEventQueueSize) return false;
  // With first_ at 62 and count_ at 3, the new event goes to slot 65 % 64 = 1.
  ring_[(first_ + count_) % kEventQueueSize] = event;
  ++count_;
  return true;
}

Event EventQueue::Pop() {
  if (count_ == 0) return Event{};
  Event e = ring_[first_];
  first_ = (first_ + 1) % kEventQueueSize;
  // The freed slot keeps its old contents until Push overwrites it.
  --count_;
  return e;
}

}  // namespace kit
