// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the web page's index.html and its manifest from their templates,
// with the system's texts and description filled in; the web build runs it.
//   web_page PAGE_TEMPLATE PAGE_OUT MANIFEST_TEMPLATE MANIFEST_OUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/system.h"
#include "platform/web/page.h"

namespace {

bool Fill(const char* from, const char* to, std::string (*fill)(std::string_view, const kit::SystemDescription&)) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    std::cerr << "web_page: cannot read " << from << "\n";
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out << fill(text, kSystem);
  out.close();
  if (!out) {
    std::cerr << "web_page: cannot write " << to << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: web_page PAGE_TEMPLATE PAGE_OUT MANIFEST_TEMPLATE MANIFEST_OUT\n";
    return 2;
  }
  return Fill(argv[1], argv[2], web::FillPage) && Fill(argv[3], argv[4], web::FillJson) ? 0 : 1;
}
