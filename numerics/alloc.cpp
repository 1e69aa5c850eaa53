// SPDX-License-Identifier: GPL-3.0-or-later
// The block allocator. Every piece goes through allocHook and freeHook, and
// every failure frees what the request made so far, last first.
#include "numerics/alloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A zero-byte request still gets its own block, so that null always means failure.
void* DefaultAlloc(std::size_t bytes) { return std::malloc(bytes != 0 ? bytes : 1); }
void DefaultFree(void* block) { std::free(block); }

constexpr std::size_t kRealBytes = 8;
constexpr std::size_t kIntBytes = 4;
constexpr std::size_t kCellBytes = 128;
constexpr std::size_t kPointReals = 3;
static_assert(sizeof(double) == kRealBytes && sizeof(std::int32_t) == kIntBytes);

void Release(void* block) {
  if (block != nullptr) freeHook(block);
}

// n * size bytes, or null when that product does not fit in std::size_t.
void* Raw(std::size_t n, std::size_t size) {
  if (size != 0 && n > SIZE_MAX / size) return nullptr;
  return allocHook(n * size);
}

// n * size zero bytes, or null.
void* Zeroed(std::size_t n, std::size_t size) {
  void* block = Raw(n, size);
  if (block != nullptr) std::memset(block, 0, n * size);
  return block;
}

// The element size of a row of kind 2 .. 5.
std::size_t ElementBytes(unsigned kind) {
  switch (kind) {
    case 2: return kRealBytes;
    case 3: return kIntBytes;
    default: return kCellBytes;  // kinds 4 and 5
  }
}

// Kinds 2 .. 5: the pointer array, then rows 0, 1, ... in order. When a row
// fails, the rows made so far and the array are freed and no more is tried.
// The array is not zeroed: every entry that is ever read has been written.
void** NewRowMatrix(unsigned kind, unsigned rows, unsigned cols) {
  void** array = static_cast<void**>(Raw(rows, sizeof(void*)));
  if (array == nullptr) return nullptr;
  for (unsigned i = 0; i < rows; ++i) {
    const std::size_t cells = kind == 5 ? std::size_t{i} + 1 : cols;
    array[i] = Zeroed(cells, ElementBytes(kind));
    if (array[i] == nullptr) {
      FreeRows(array, i);
      return nullptr;
    }
  }
  return array;
}

}  // namespace

void* (*allocHook)(std::size_t bytes) = DefaultAlloc;
void (*freeHook)(void* block) = DefaultFree;

AllocRecord* NewAllocList() {
  AllocRecord* head = static_cast<AllocRecord*>(Raw(1, sizeof(AllocRecord)));
  if (head == nullptr) return nullptr;
  *head = AllocRecord{nullptr, ListTag, 0, 0, nullptr};
  return head;
}

void* AllocBlock(AllocRecord* list, unsigned kind, unsigned rows, unsigned cols) {
  if (list == nullptr || list->kind != ListTag) return nullptr;
  AllocRecord* entry = static_cast<AllocRecord*>(Raw(1, sizeof(AllocRecord)));
  if (entry == nullptr) {
    list->count = 1;
    return nullptr;
  }
  *entry = AllocRecord{nullptr, static_cast<std::int32_t>(kind), 0, 0, nullptr};
  switch (kind) {
    case 0: entry->block = Zeroed(rows, kRealBytes); break;
    case 1: entry->block = Zeroed(rows, cols); break;
    case 2:
    case 3:
    case 4:
    case 5:
      entry->block = NewRowMatrix(kind, rows, cols);
      entry->count = rows;
      break;
    case 6:
      entry->block = NewPointMatrix(rows, cols);
      entry->count = rows;
      entry->cols = cols;
      break;
    default: break;  // unknown kind: recorded as a failed entry
  }
  if (entry->block == nullptr) list->count = 1;
  entry->next = list->next;
  list->next = entry;
  return entry->block;
}

bool AllocListComplete(const AllocRecord* list) {
  return list != nullptr && list->kind == ListTag && list->count == 0;
}

void FreeAllocList(AllocRecord* list) {
  if (list == nullptr || list->kind != ListTag) return;
  // The walk starts at the head itself; its kind frees no block.
  AllocRecord* record = list;
  while (record != nullptr) {
    switch (record->kind) {
      case 0:
      case 1: Release(record->block); break;
      case 2:
      case 3:
      case 4:
      case 5: FreeRows(static_cast<void**>(record->block), record->count); break;
      case 6: FreePointRows(static_cast<void***>(record->block), record->count, record->cols); break;
      default: break;
    }
    AllocRecord* next = record->next;
    freeHook(record);
    record = next;
  }
}

void FreeRows(void** rows, unsigned n) {
  if (rows == nullptr) return;
  for (unsigned i = n; i-- > 0;) Release(rows[i]);
  freeHook(rows);
}

void FreePointRows(void*** rows, unsigned n, unsigned cols) {
  if (rows == nullptr) return;
  for (unsigned i = n; i-- > 0;) FreeRows(rows[i], cols);
  freeHook(rows);
}

void*** NewPointMatrix(unsigned rows, unsigned cols) {
  void*** array = static_cast<void***>(Raw(rows, sizeof(void**)));
  if (array == nullptr) return nullptr;
  for (unsigned i = 0; i < rows; ++i) {
    void** row = static_cast<void**>(Raw(cols, sizeof(void*)));
    if (row != nullptr) {
      for (unsigned j = 0; j < cols; ++j) {
        row[j] = Zeroed(kPointReals, kRealBytes);
        if (row[j] == nullptr) {
          FreeRows(row, j);  // points j - 1 down to 0, then the row
          row = nullptr;
          break;
        }
      }
    }
    if (row == nullptr) {
      FreePointRows(array, i, cols);
      return nullptr;
    }
    array[i] = row;
  }
  return array;
}
