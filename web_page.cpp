// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the web page's index.html from its template, with the system's
// texts and description filled in; the web build runs it.
//   web_page TEMPLATE OUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/system.h"
#include "platform/web/page.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: web_page TEMPLATE OUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "web_page: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << web::FillPage(page, kSystem);
  out.close();
  if (!out) {
    std::cerr << "web_page: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
