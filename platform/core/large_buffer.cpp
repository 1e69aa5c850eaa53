// SPDX-License-Identifier: GPL-3.0-or-later
// Huge-page backed storage for large buffers; ordinary heap memory for small
// ones, on other systems, and under AddressSanitizer (which checks only the
// heap).
#include "platform/core/large_buffer.h"

#include <cstdint>
#include <mutex>

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#if defined(MADV_HUGEPAGE)
#define KIT_HUGE_PAGES 1
#endif
#endif

namespace kit {

#if defined(KIT_HUGE_PAGES)

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// From half a huge page on, a block takes whole huge pages: at most half of
// the last one is spare, and the faults of 256 or more small pages are saved.
constexpr std::size_t kLargeBlock = kHugePage / 2;

// The mapped length of a large block: whole huge pages, so that its tail
// does not fall back to small pages.
std::size_t MappedLength(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

// Freed blocks kept for the next request of their length, as a heap keeps
// freed memory: a program that opens picture after picture gets memory that
// is mapped in already instead of new pages to fault in and clear.
struct Spare {
  void* block = nullptr;
  std::size_t length = 0;
};
constexpr int kSpareCount = 4;
constexpr std::size_t kSpareLimit = std::size_t{16} << 20;  // larger ones are unmapped
std::mutex spareMutex;
Spare spares[kSpareCount];

void* TakeSpare(std::size_t length) {
  std::lock_guard<std::mutex> lock(spareMutex);
  for (Spare& spare : spares) {
    if (spare.block != nullptr && spare.length == length) {
      void* block = spare.block;
      spare = Spare{};
      return block;
    }
  }
  return nullptr;
}

bool KeepSpare(void* block, std::size_t length) {
  if (length > kSpareLimit) return false;
  std::lock_guard<std::mutex> lock(spareMutex);
  for (Spare& spare : spares) {
    if (spare.block == nullptr) {
      spare = {block, length};
      return true;
    }
  }
  return false;
}

}  // namespace

void* AllocateLarge(std::size_t bytes) {
  if (bytes < kLargeBlock) return ::operator new(bytes == 0 ? 1 : bytes);
  if (bytes > static_cast<std::size_t>(-1) - 2 * kHugePage) throw std::bad_alloc();
  const std::size_t length = MappedLength(bytes);
  if (void* spare = TakeSpare(length)) return spare;
  // Map one huge page more and cut the ends off to reach a 2 MiB boundary.
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t start = (base + kHugePage - 1) & ~static_cast<std::uintptr_t>(kHugePage - 1);
  const std::uintptr_t end = base + length + kHugePage;
  if (start > base) munmap(mapped, start - base);
  if (end > start + length) munmap(reinterpret_cast<void*>(start + length), end - start - length);
  void* block = reinterpret_cast<void*>(start);
  // Only a request: without huge pages the block works with small ones.
  madvise(block, length, MADV_HUGEPAGE);
  return block;
}

bool KeepsFreedBlocks() { return true; }

void FreeLarge(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes < kLargeBlock) {
    ::operator delete(block);
    return;
  }
  const std::size_t length = MappedLength(bytes);
  if (!KeepSpare(block, length)) munmap(block, length);
}

#else

void* AllocateLarge(std::size_t bytes) { return ::operator new(bytes == 0 ? 1 : bytes); }

void FreeLarge(void* block, std::size_t) noexcept { ::operator delete(block); }

bool KeepsFreedBlocks() { return false; }

#endif

}  // namespace kit
