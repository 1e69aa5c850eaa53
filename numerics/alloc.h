// SPDX-License-Identifier: GPL-3.0-or-later
// The block allocator: zero-filled vectors and row-pointer matrices, each
// remembered in an allocation list that is checked once and freed in one call.
#pragma once

#include <cstddef>
#include <cstdint>

// A list is its head record; entries are pushed at its front, so the chain
// runs from the newest entry to the oldest.
struct AllocRecord {
  void* block;         // entry: the block handed out, null if it failed; head: null
  std::int32_t kind;   // entry: the kind given to AllocBlock; head: ListTag
  std::uint32_t count; // entry: rows (kinds 2 .. 6); head: 1 after any failure, else 0
  std::uint32_t cols;  // entry: columns (kind 6 only); head: unused
  AllocRecord* next;   // entry: the entry made before it; head: the newest entry
};

// The head's kind; a record with any other kind is not a list.
constexpr std::int32_t ListTag = 410;

// Kinds of AllocBlock (rows and cols are its two sizes):
//   0  rows reals
//   1  rows elements of cols bytes
//   2  rows row pointers, each row cols reals
//   3  rows row pointers, each row cols 32-bit integers
//   4  rows row pointers, each row cols cells of 128 bytes
//   5  rows row pointers, row i holds i + 1 cells of 128 bytes
//   6  rows row pointers, each row cols pointers to a point of 3 reals
// Any other kind allocates nothing and counts as a failure.

// A new, empty list; null if its head cannot be allocated.
AllocRecord* NewAllocList();
// Allocates a zero-filled block of the kind, records it in the list (also when
// it fails) and returns it, or null on failure. A failure sets the list's flag
// and leaves no memory behind. A missing or invalid list gets null and no entry.
void* AllocBlock(AllocRecord* list, unsigned kind, unsigned rows, unsigned cols);
// True when the list is valid and every AllocBlock on it succeeded.
bool AllocListComplete(const AllocRecord* list);
// Frees every block (newest first), every entry and the head, the head first.
// A missing or invalid list is left alone.
void FreeAllocList(AllocRecord* list);

// Frees rows[n - 1] down to rows[0], then the array; nothing for a null array.
void FreeRows(void** rows, unsigned n);
// FreeRows(rows[i], cols) for i = n - 1 down to 0, then the array; nothing
// for a null array.
void FreePointRows(void*** rows, unsigned n, unsigned cols);
// A kind-6 block: rows rows of cols pointers, each to 3 zero reals; null when
// any allocation fails, with everything made so far freed.
void*** NewPointMatrix(unsigned rows, unsigned cols);

// Test seam: every allocation and free of the allocator goes through these
// (defaults: std::malloc, with one byte for a zero-byte request, and std::free);
// tests swap them to count or fail. The allocator zero-fills blocks itself, so
// allocHook need not; freeHook is never given null.
extern void* (*allocHook)(std::size_t bytes);
extern void (*freeHook)(void* block);
