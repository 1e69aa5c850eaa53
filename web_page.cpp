// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the web page's index.html and its manifest from their templates,
// with the system's texts and description filled in, and the page's script
// modules named for fetching at once; the web build runs it.
//   web_page PAGE_TEMPLATE PAGE_OUT MANIFEST_TEMPLATE MANIFEST_OUT [MODULE...]
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/system.h"
#include "platform/web/page.h"

namespace {

template <typename Fill>
bool FillFile(const char* from, const char* to, Fill fill) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    std::cerr << "web_page: cannot read " << from << "\n";
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << fill(text);
  out.close();
  if (!out) {
    std::cerr << "web_page: cannot write " << to << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: web_page PAGE_TEMPLATE PAGE_OUT MANIFEST_TEMPLATE MANIFEST_OUT [MODULE...]\n";
    return 2;
  }
  const std::vector<std::string> modules(argv + 5, argv + argc);
  const bool page = FillFile(argv[1], argv[2], [&](std::string_view text) {
    return web::FillPage(text, kSystem, modules);
  });
  const bool manifest = FillFile(argv[3], argv[4], [](std::string_view text) {
    return web::FillJson(text, kSystem);
  });
  return page && manifest ? 0 : 1;
}
