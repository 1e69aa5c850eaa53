// SPDX-License-Identifier: GPL-3.0-or-later
// The block allocator's contract: block sizes and zero fill per kind, the
// order in which lists and failed requests free, refusal of invalid lists.
// A spy replaces the allocation hooks to poison, fail and count.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <set>
#include <vector>

#include "numerics/alloc.h"

namespace {

// Every allocation and free the allocator makes while a BlockAlloc test runs.
struct Spy {
  int calls = 0;                    // allocation requests so far
  int failAt = 0;                   // the request (1-based) that fails; 0: none
  std::vector<void*> allocated;     // blocks handed out, in order
  std::vector<std::size_t> bytes;   // their sizes
  std::vector<void*> freed;         // blocks freed, in order
  std::set<void*> live;             // handed out and not yet freed
};
Spy spy;

// Uninitialised memory is simulated by a fill pattern, so zero fill shows.
void* SpyAlloc(std::size_t n) {
  if (++spy.calls == spy.failAt) return nullptr;
  void* block = std::malloc(n != 0 ? n : 1);
  if (block == nullptr) return nullptr;
  std::memset(block, 0xA5, n);
  spy.allocated.push_back(block);
  spy.bytes.push_back(n);
  spy.live.insert(block);
  return block;
}

void SpyFree(void* block) {
  spy.freed.push_back(block);
  if (spy.live.erase(block) == 1) {
    std::free(block);
  } else {
    ADD_FAILURE() << "freed a block that is not live: " << block;
  }
}

class BlockAlloc : public ::testing::Test {
 protected:
  void SetUp() override {
    spy = Spy{};
    allocHook = SpyAlloc;
    freeHook = SpyFree;
  }
  void TearDown() override {
    EXPECT_TRUE(spy.live.empty()) << spy.live.size() << " blocks never freed";
    for (void* block : spy.live) std::free(block);
    spy = Spy{};
    allocHook = defaultAlloc;
    freeHook = defaultFree;
  }
  // The i-th block handed out (0-based).
  void* Allocated(std::size_t i) const {
    return i < spy.allocated.size() ? spy.allocated[i] : nullptr;
  }

 private:
  void* (*defaultAlloc)(std::size_t) = allocHook;
  void (*defaultFree)(void*) = freeHook;
};

bool AllZero(const void* block, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(block);
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

TEST_F(BlockAlloc, VectorAndMatrixListFreesNewestFirstHeadFirst) {
  AllocRecord* list = NewAllocList();
  ASSERT_NE(list, nullptr);
  auto* v = static_cast<double*>(AllocBlock(list, 0, 3, 0));
  auto** m = static_cast<double**>(AllocBlock(list, 2, 3, 3));
  ASSERT_NE(v, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(AllocListComplete(list));
  v[2] = 1;
  m[2][2] = 1;

  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->next->block, m);
  EXPECT_EQ(list->next->kind, 2);
  EXPECT_EQ(list->next->count, 3u);
  ASSERT_NE(list->next->next, nullptr);
  EXPECT_EQ(list->next->next->block, v);
  EXPECT_EQ(list->next->next->kind, 0);
  EXPECT_EQ(list->next->next->next, nullptr);

  // Made: head, vector entry, vector, matrix entry, pointer array, rows 0..2.
  ASSERT_EQ(spy.allocated.size(), 8u);
  FreeAllocList(list);
  const std::vector<void*> expected = {Allocated(0), Allocated(7), Allocated(6), Allocated(5),
                                       Allocated(4), Allocated(3), Allocated(2), Allocated(1)};
  EXPECT_EQ(spy.freed, expected);
}

TEST_F(BlockAlloc, UnknownKindIsAFailedEntryAndTheFlagStaysSet) {
  AllocRecord* list = NewAllocList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(AllocBlock(list, 7, 2, 2), nullptr);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->next->kind, 7);
  EXPECT_EQ(list->next->block, nullptr);
  EXPECT_FALSE(AllocListComplete(list));
  ASSERT_EQ(spy.allocated.size(), 2u);  // head and entry, no block

  // A later success does not clear the flag.
  EXPECT_NE(AllocBlock(list, 0, 1, 0), nullptr);
  EXPECT_FALSE(AllocListComplete(list));
  EXPECT_EQ(list->count, 1u);
  FreeAllocList(list);
  EXPECT_EQ(spy.freed.size(), spy.allocated.size());
}

TEST_F(BlockAlloc, InvalidOrMissingListIsRefusedAndIgnored) {
  AllocRecord fake{nullptr, ListTag - 1, 0, 0, nullptr};
  EXPECT_EQ(AllocBlock(&fake, 0, 3, 0), nullptr);
  EXPECT_EQ(AllocBlock(nullptr, 0, 3, 0), nullptr);
  EXPECT_EQ(fake.next, nullptr);
  EXPECT_EQ(fake.count, 0u);
  EXPECT_FALSE(AllocListComplete(&fake));
  EXPECT_FALSE(AllocListComplete(nullptr));
  FreeAllocList(&fake);  // a stack record: freeing it would be caught
  FreeAllocList(nullptr);
  EXPECT_EQ(spy.calls, 0);
  EXPECT_TRUE(spy.freed.empty());
}

TEST_F(BlockAlloc, ListWithoutHeadIsNull) {
  spy.failAt = 1;
  EXPECT_EQ(NewAllocList(), nullptr);
}

TEST_F(BlockAlloc, ThirdRowFailingFreesRowsOneZeroThenArray) {
  AllocRecord* list = NewAllocList();
  ASSERT_NE(list, nullptr);
  spy.failAt = 6;  // head, entry, array, row 0, row 1, row 2
  EXPECT_EQ(AllocBlock(list, 2, 3, 2), nullptr);
  ASSERT_EQ(spy.allocated.size(), 5u);
  const std::vector<void*> expected = {Allocated(4), Allocated(3), Allocated(2)};
  EXPECT_EQ(spy.freed, expected);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->next->block, nullptr);
  EXPECT_EQ(list->next->count, 3u);
  EXPECT_EQ(list->next->kind, 2);
  EXPECT_FALSE(AllocListComplete(list));
  FreeAllocList(list);
}

TEST_F(BlockAlloc, FailingPointFreesItsRowThenTheEarlierRows) {
  AllocRecord* list = NewAllocList();
  ASSERT_NE(list, nullptr);
  // head, entry, array, row 0, its points 0 and 1, row 1, its point 0, then
  // its point 1 fails.
  spy.failAt = 9;
  EXPECT_EQ(AllocBlock(list, 6, 2, 2), nullptr);
  ASSERT_EQ(spy.allocated.size(), 8u);
  const std::vector<void*> expected = {Allocated(7), Allocated(6), Allocated(5),
                                       Allocated(4), Allocated(3), Allocated(2)};
  EXPECT_EQ(spy.freed, expected);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->next->block, nullptr);
  EXPECT_EQ(list->next->count, 2u);
  EXPECT_EQ(list->next->cols, 2u);
  EXPECT_FALSE(AllocListComplete(list));
  FreeAllocList(list);
}

// Whatever allocation of a request fails, the request leaves only its entry
// record (or nothing, when the entry itself fails) and sets the flag.
TEST_F(BlockAlloc, EveryFailurePointLeavesNothingOfTheRequest) {
  struct Request {
    unsigned kind, rows, cols;
    int allocations;  // entry and blocks when nothing fails
  };
  const Request requests[] = {{0, 3, 0, 2}, {1, 3, 5, 2}, {2, 3, 2, 5}, {3, 2, 4, 4},
                              {4, 2, 1, 4}, {5, 3, 0, 5}, {6, 2, 3, 10}};
  for (const Request& r : requests) {
    for (int fail = 1; fail <= r.allocations; ++fail) {
      SCOPED_TRACE(testing::Message() << "kind " << r.kind << ", allocation " << fail << " fails");
      AllocRecord* list = NewAllocList();
      ASSERT_NE(list, nullptr);
      spy.calls = 0;
      spy.failAt = fail;
      EXPECT_EQ(AllocBlock(list, r.kind, r.rows, r.cols), nullptr);
      EXPECT_EQ(spy.calls, fail) << "no allocation after the failing one";
      EXPECT_EQ(spy.live.size(), fail == 1 ? 1u : 2u);
      EXPECT_EQ(list->count, 1u);
      EXPECT_EQ(list->next == nullptr, fail == 1) << "failed entries are linked";
      spy.failAt = 0;
      FreeAllocList(list);
      EXPECT_TRUE(spy.live.empty());
    }
    // One more allocation than counted: the request succeeds.
    AllocRecord* list = NewAllocList();
    spy.calls = 0;
    EXPECT_NE(AllocBlock(list, r.kind, r.rows, r.cols), nullptr) << "kind " << r.kind;
    EXPECT_EQ(spy.calls, r.allocations) << "kind " << r.kind;
    FreeAllocList(list);
  }
}

struct KindCase {
  const char* name;
  unsigned kind, rows, cols;
  std::vector<std::size_t> bytes;  // every block after the entry record, in order
  bool pointerArray;               // the first block is an array of rows pointers
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }


class BlockAllocKinds : public BlockAlloc, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BlockAllocKinds, BlockSizesAndZeroFill) {
  const KindCase& c = GetParam();
  AllocRecord* list = NewAllocList();
  ASSERT_NE(list, nullptr);
  void* block = AllocBlock(list, c.kind, c.rows, c.cols);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(AllocListComplete(list));
  ASSERT_GE(spy.bytes.size(), 2u);
  const std::vector<std::size_t> made(spy.bytes.begin() + 2, spy.bytes.end());
  EXPECT_EQ(made, c.bytes);
  EXPECT_EQ(block, Allocated(2));
  for (std::size_t i = c.pointerArray ? 3 : 2; i < spy.allocated.size(); ++i) {
    if (c.kind == 6 && spy.bytes[i] != 3 * sizeof(double)) continue;  // a row of point pointers
    EXPECT_TRUE(AllZero(spy.allocated[i], spy.bytes[i])) << "block " << i;
  }
  if (c.pointerArray && c.kind != 6) {
    auto** rows = static_cast<void**>(block);
    for (unsigned i = 0; i < c.rows; ++i) EXPECT_EQ(rows[i], Allocated(3 + i));
  }
  FreeAllocList(list);
}

constexpr std::size_t P = sizeof(void*);

INSTANTIATE_TEST_SUITE_P(
    Kinds, BlockAllocKinds,
    ::testing::Values(
        KindCase{"RealVector", 0, 3, 99, {24}, false},
        KindCase{"ElementVector", 1, 3, 5, {15}, false},
        KindCase{"RealMatrix", 2, 2, 3, {2 * P, 24, 24}, true},
        KindCase{"IntegerMatrix", 3, 2, 3, {2 * P, 12, 12}, true},
        KindCase{"CellMatrix", 4, 2, 3, {2 * P, 384, 384}, true},
        KindCase{"TriangleRowsOfOneToFourCells", 5, 4, 99, {4 * P, 128, 256, 384, 512}, true},
        KindCase{"PointMatrix", 6, 2, 2, {2 * P, 2 * P, 24, 24, 2 * P, 24, 24}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(BlockAlloc, PointMatrixRowsHoldTheirPoints) {
  AllocRecord* list = NewAllocList();
  ASSERT_NE(list, nullptr);
  auto*** m = static_cast<void***>(AllocBlock(list, 6, 2, 2));
  ASSERT_NE(m, nullptr);
  // Made: head, entry, array, row 0, two points, row 1, two points.
  EXPECT_EQ(m[0], Allocated(3));
  EXPECT_EQ(m[0][0], Allocated(4));
  EXPECT_EQ(m[0][1], Allocated(5));
  EXPECT_EQ(m[1], Allocated(6));
  EXPECT_EQ(m[1][1], Allocated(8));
  FreeAllocList(list);
}

}  // namespace
