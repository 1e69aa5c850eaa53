// Picks the front end: the window, or the headless replay of a script.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/shell.h"
#include "platform/core/core.h"
#include "platform/replay/replay.h"

#ifdef TAMBRIX_WITH_QT
#include <QApplication>
#include <QGuiApplication>

#include "platform/qt/qt_frontend.h"
#endif

namespace {

void Usage() {
  std::cerr << "tambrix: usage: tambrix --replay SCRIPT --out DIR [--seed N]\n";
}

bool IsReplayOption(const char* arg) {
  return std::strcmp(arg, "--replay") == 0 || std::strcmp(arg, "--out") == 0 ||
         std::strcmp(arg, "--seed") == 0;
}

int ReplayMain(int argc, char** argv) {
  std::string script, out;
  bool haveSeed = false;
  unsigned seed = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc || !IsReplayOption(argv[i])) {
      Usage();
      return 2;
    }
    std::string value = argv[++i];
    if (arg == "--replay") {
      script = value;
    } else if (arg == "--out") {
      out = value;
    } else {
      char* end = nullptr;
      unsigned long n = std::strtoul(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || value[0] == '-' || n > 0xFFFFFFFFul) {
        std::cerr << "tambrix: --seed needs a number from 0 to 4294967295\n";
        return 2;
      }
      haveSeed = true;
      seed = static_cast<unsigned>(n);
    }
  }
  if (script.empty() || out.empty()) {
    Usage();
    return 2;
  }
  return replay::RunReplay(kReplaySystem, script, out, haveSeed, seed);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (IsReplayOption(argv[i])) return ReplayMain(argc, argv);
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << "usage: tambrix                                   (the window)\n"
                   "       tambrix --replay SCRIPT --out DIR [--seed N] (headless)\n";
      return 0;
    }
  }
#ifdef TAMBRIX_WITH_QT
  QApplication app(argc, argv);
  // Qt adopts the user's locale; numbers are formatted and parsed with the
  // decimal point regardless.
  std::setlocale(LC_NUMERIC, "C");
  qtfront::QtFrontEnd frontEnd;
  kit::SetFrontEnd(&frontEnd);
  TambrixMain();
  kit::SetFrontEnd(nullptr);
  return 0;
#else
  std::cerr << "tambrix: built without the window; use --replay\n";
  Usage();
  return 2;
#endif
}
