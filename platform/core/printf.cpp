// SPDX-License-Identifier: GPL-3.0-or-later
// printf-style formatting through {fmt}, one conversion at a time.
#include "platform/core/printf.h"

// The formatting code is compiled into this file alone: the program needs
// no {fmt} library at run time.
#define FMT_HEADER_ONLY
#include <fmt/args.h>
#include <fmt/printf.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <locale.h>

#include "platform/core/console.h"

namespace kit {

namespace {

// Scans one printf conversion after its '%': flags, digits of width and
// precision, and the conversion letter, whose position it returns; nullptr
// when it is none this file formats itself. The flag '#' is left to the C
// library: {fmt} ends "%#g" of 999999.5 otherwise.
const char* ScanSpec(const char* p) {
  while (*p != '\0' && std::strchr("-+ 0", *p) != nullptr) ++p;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p;
  }
  return std::strchr("dicsfeg", *p) != nullptr && *p != '\0' ? p : nullptr;
}

// The whole text through vsnprintf in the "C" locale.
void AppendVsnprintf(std::string& out, std::size_t limit, const char* format, va_list args) {
  const locale_t classic = ClassicLocale();
  const locale_t previous = uselocale(classic ? classic : LC_GLOBAL_LOCALE);
  std::string text(limit + 1, '\0');
  int n = std::vsnprintf(text.data(), text.size(), format, args);
  uselocale(previous);
  if (n < 0) n = 0;
  text.resize(std::min(static_cast<std::size_t>(n), limit));
  out += text;
}

}  // namespace

void AppendPrintf(std::string& out, std::size_t limit, const char* format, va_list args) {
  // The arguments, taken by the types their conversions name; any other
  // conversion leaves the whole text to the C library.
  va_list again;
  va_copy(again, args);
  fmt::dynamic_format_arg_store<fmt::printf_context> store;
  bool ours = true;
  for (const char* p = format; ours && *p != '\0'; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    const char* end = ScanSpec(p + 1);
    if (end == nullptr) {
      ours = false;
      break;
    }
    switch (*end) {
      case 'd':
      case 'i':
      case 'c':
        store.push_back(va_arg(args, int));
        break;
      case 's': {
        const char* text = va_arg(args, const char*);
        store.push_back(text != nullptr ? text : "(null)");
        break;
      }
      default:  // f, e, g
        store.push_back(va_arg(args, double));
        break;
    }
    p = end;
  }
  const std::size_t start = out.size();
  if (ours) {
    try {
      out += fmt::vsprintf(fmt::string_view(format), store);
    } catch (const std::exception&) {
      ours = false;  // a combination {fmt} does not take
      out.resize(start);
    }
  }
  if (!ours) AppendVsnprintf(out, limit, format, again);
  va_end(again);
  if (out.size() - start > limit) out.resize(start + limit);
}

std::string Formatted(const char* format, ...) {
  std::string text;
  va_list args;
  va_start(args, format);
  AppendPrintf(text, 2000, format, args);
  va_end(args);
  return text;
}

std::string Filled(std::string text, std::string_view mark, std::string_view by) {
  const std::size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), by);
  return text;
}

}  // namespace kit
