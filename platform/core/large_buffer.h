// SPDX-License-Identifier: GPL-3.0-or-later
// Storage for large buffers that are written through soon after they are
// made (pictures). On Linux a buffer of 1 MiB or more is mapped in whole
// 2 MiB pages with a request for huge pages, so its first touch costs one
// page fault per 2 MiB instead of one per 4 KiB; where page faults are dear
// (virtual machines) that is most of the cost of a fresh picture. A few
// freed blocks are kept for reuse, as a heap keeps freed memory; elements
// are initialised as in any vector (zero unless a value is given), so a
// reused block shows none of its earlier bytes.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace kit {

// Raw storage of `bytes` bytes, aligned for any fundamental type; throws
// std::bad_alloc when there is none. Freed with the same byte count.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* block, std::size_t bytes) noexcept;
// Whether freed large blocks are kept for the next request of their length
// (not on other systems, nor under AddressSanitizer, which checks the heap).
bool KeepsFreedBlocks();

template <typename T>
struct LargeBufferAllocator {
  using value_type = T;

  LargeBufferAllocator() = default;
  template <typename U>
  constexpr LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLarge(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreeLarge(p, n * sizeof(T)); }

  friend bool operator==(const LargeBufferAllocator&, const LargeBufferAllocator&) { return true; }
};

template <typename T>
using LargeBuffer = std::vector<T, LargeBufferAllocator<T>>;

}  // namespace kit
