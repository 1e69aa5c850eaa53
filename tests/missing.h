// SPDX-License-Identifier: GPL-3.0-or-later
// A test that cannot run for want of a tool or a setup step (a locale, a
// font package) skips and names what is missing; under scripts/test --strict
// (TAMBRIX_STRICT=1) it fails instead. Skips by design (what root cannot
// test, say) use GTEST_SKIP directly.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool StrictTests() {
  const char* strict = std::getenv("TAMBRIX_STRICT");
  return strict != nullptr && std::strcmp(strict, "1") == 0;
}

#define SKIP_FOR_MISSING(what)                                    \
  if (StrictTests()) {                                            \
    FAIL() << "missing here (scripts/test --strict): " << what;   \
  } else                                                          \
    GTEST_SKIP() << what
