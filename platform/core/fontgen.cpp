// SPDX-License-Identifier: GPL-3.0-or-later
// The font table generator, run at build time: renders the PCF bitmap fonts
// with FreeType and writes their tables as a C++ source, so that the program
// starts without loading or rendering a font.
//
//   fontgen OUT.cpp NAME=FILE.pcf.gz ...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/font_render.h"

namespace {

// Bytes as C initialiser text, 32 to a line.
void PutBytes(std::ostream& out, const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out << (i % 32 == 0 ? "\n   " : "") << ' ' << static_cast<int>(bytes[i]) << ',';
  }
  out << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: fontgen OUT.cpp NAME=FILE ...\n");
    return 2;
  }
  std::ostringstream out;
  out << "// Generated at build time by fontgen from the PCF fonts; do not edit.\n"
         "#include \"platform/core/font.h\"\n\nnamespace kit {\nnamespace {\n";
  std::vector<std::string> names;
  std::vector<kit::RenderedFont> fonts;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "fontgen: %s: expected NAME=FILE\n", argv[i]);
      return 2;
    }
    const std::string name = arg.substr(0, eq);
    const std::string path = arg.substr(eq + 1);
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    kit::RenderedFont font;
    if (data.empty() || !kit::RenderPcf(data.data(), data.size(), font)) {
      std::fprintf(stderr, "fontgen: cannot render %s\n", path.c_str());
      return 1;
    }
    const std::string id = "font" + std::to_string(names.size());
    out << "\n// " << name << ": " << font.cellWidth << " by " << font.cellHeight << " pixels\n";
    out << "const std::uint8_t " << id << "Cells[] = {";
    PutBytes(out, font.cells.data(), font.cells.size());
    out << "};\nconst std::uint8_t " << id << "Present[] = {";
    std::vector<std::uint8_t> present(font.present.begin(), font.present.end());
    PutBytes(out, present.data(), present.size());
    out << "};\nconst std::uint8_t " << id << "SymbolCells[] = {";
    PutBytes(out, font.symbolCells.data(), font.symbolCells.size());
    out << "};\nconst std::uint8_t " << id << "SymbolPresent[] = {";
    std::vector<std::uint8_t> symbols(font.symbolPresent.begin(), font.symbolPresent.end());
    PutBytes(out, symbols.data(), symbols.size());
    out << "};\n";
    names.push_back(name);
    fonts.push_back(std::move(font));
  }
  out << "\n}  // namespace\n\nconst FontTable kFontTables[] = {\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string id = "font" + std::to_string(i);
    out << "    {\"" << names[i] << "\", " << fonts[i].cellWidth << ", " << fonts[i].cellHeight
        << ", " << id << "Cells, " << id << "Present, " << id << "SymbolCells, " << id
        << "SymbolPresent},\n";
  }
  out << "};\nconst int kFontTableCount = " << names.size() << ";\n\n}  // namespace kit\n";

  // Written only when it changed, so that an unchanged table is not rebuilt.
  std::ifstream old(argv[1], std::ios::binary);
  const std::string previous{std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()};
  if (previous == out.str()) return 0;
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << out.str();
  return file.flush() ? 0 : 1;
}
