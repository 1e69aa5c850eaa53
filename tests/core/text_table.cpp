// SPDX-License-Identifier: GPL-3.0-or-later
// A system's table of texts as the compiler must take it (every key once)
// or refuse it: a key left out, or given twice. Compiled, not run, by the
// text_table tests (tests/CMakeLists.txt).
#include "platform/core/texts.h"

#define KIT_TEXT(key) {kit::Text::key, #key},
#if defined(LEFT_OUT)
constexpr kit::Texts kTexts = kit::TextTable({{kit::Text::language, "de"}});
#elif defined(TWICE)
constexpr kit::Texts kTexts = kit::TextTable({
#include "platform/core/text_keys.def"
    {kit::Text::help, "again"},
});
#else
constexpr kit::Texts kTexts = kit::TextTable({
#include "platform/core/text_keys.def"
});
#endif
#undef KIT_TEXT
