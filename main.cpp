// SPDX-License-Identifier: GPL-3.0-or-later
// Picks the front end: the window, or the headless replay of a script.
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/system.h"
#include "app/worksheet.h"
#include "platform/core/core.h"
#include "platform/core/document.h"
#include "platform/core/files.h"
#include "platform/core/session_record.h"
#include "platform/core/tone.h"
#include "platform/replay/replay.h"

#ifdef TAMBRIX_WITH_QT
#include <QApplication>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include "platform/qt/document_pdf.h"
#include "platform/qt/font_preload.h"
#include "platform/qt/qt_frontend.h"
#endif

namespace {

void Usage() {
  std::cerr << "tambrix: usage: tambrix --replay SCRIPT --out DIR [--seed N] "
               "[--report FILE [--report-kind aufgabe|loesung]] [--sound FILE]\n";
}

void FullUsage(std::ostream& out) {
  out << "usage: tambrix                                      open the window\n"
         "       tambrix --replay SCRIPT --out DIR [--seed N]  run a script without a window\n"
         "               [--report FILE.html|FILE.pdf|FILE.brf [--report-kind aufgabe|loesung]]\n"
         "                                                   and write the session as a worksheet\n"
         "               [--sound FILE.wav]                  and the curve on screen as a tone\n"
         "       tambrix --help | --version\n"
         "SCRIPT holds one action a line: @start N, @click X Y, @clear, @ende, @close, or an\n"
         "answer typed into the console; DIR receives each terminal's text and screen.bmp.\n";
}

bool IsReplayOption(const char* arg) {
  return std::strcmp(arg, "--replay") == 0 || std::strcmp(arg, "--out") == 0 ||
         std::strcmp(arg, "--seed") == 0 || std::strcmp(arg, "--report") == 0 ||
         std::strcmp(arg, "--report-kind") == 0 || std::strcmp(arg, "--sound") == 0;
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Writes the session's worksheet to `path` (.html, .brf in Braille, or .pdf
// through Qt's PDF writer); the path in the result when it could not be
// written completely.
std::vector<std::string> WriteReport(const std::string& path, SheetKind kind) {
  const kit::Document document = WorksheetDocument(kit::Record(), kind);
  bool written = false;
  if (EndsWith(path, ".html")) {
    written = kit::WriteWholeFile(path, kit::RenderHtml(document));
  } else if (EndsWith(path, ".brf")) {
    std::string brf;
    written = kit::RenderBrf(document, brf) && kit::WriteWholeFile(path, brf);
  } else {
#ifdef TAMBRIX_WITH_QT
    // Fonts need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about the desktop it runs without are no errors of the run.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
    });
    int argc = 1;
    char name[] = "tambrix";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    written = qtfront::WritePdf(document, path);
#endif
  }
  if (written) return {};
  return {path};
}

int ReplayMain(int argc, char** argv) {
  std::string script, out, report, sound;
  SheetKind kind = SheetKind::kSolution;
  bool haveKind = false;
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
    } else if (arg == "--report") {
      report = value;
    } else if (arg == "--sound") {
      sound = value;
    } else if (arg == "--report-kind") {
      if (!ParseSheetKind(value, kind)) {
        std::cerr << "tambrix: --report-kind is aufgabe or loesung\n";
        return 2;
      }
      haveKind = true;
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
  if (script.empty() || out.empty() || (haveKind && report.empty())) {
    Usage();
    return 2;
  }
  if (!report.empty() && !EndsWith(report, ".html") && !EndsWith(report, ".pdf") &&
      !EndsWith(report, ".brf")) {
    std::cerr << "tambrix: --report names a .html, .pdf or .brf file\n";
    return 2;
  }
#ifndef TAMBRIX_WITH_QT
  if (EndsWith(report, ".pdf")) {
    std::cerr << "tambrix: built without Qt, which writes PDF; use a .html or .brf report\n";
    return 2;
  }
#endif
  // The worksheet, then the tone of the curve the screen shows at the end
  // (a file without samples when it shows none).
  replay::AfterRun afterRun = [&] {
    std::vector<std::string> failed;
    if (!report.empty()) failed = WriteReport(report, kind);
    if (!sound.empty() && !kit::WriteWav(sound, kit::ScreenTone().samples)) {
      failed.push_back(sound);
    }
    return failed;
  };
  return replay::RunReplay(kSystem, script, out, haveSeed, seed, afterRun);
}

#ifdef TAMBRIX_WITH_QT
bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Whether Qt can open a platform, decided before it tries: Qt aborts the
// process when it cannot. QT_QPA_PLATFORM may name fallbacks separated by
// ';', each with options after ':'; X11 needs DISPLAY, Wayland
// WAYLAND_DISPLAY, and any other platform (offscreen, a framebuffer) is
// left to Qt. Unset, Qt picks X11 or Wayland.
// The program as it was started, so that the line names the command to type
// (scripts/run starts build/tambrix by its whole path).
const char* programName = "tambrix";

void SayNoDisplay() {
  std::cerr << "tambrix: no display for the window: set DISPLAY (for example DISPLAY=:0), "
               "or run without a window: "
            << programName << " --replay SCRIPT --out DIR (" << programName << " --help)\n";
}

// Qt ends the process when no window system can be reached (a DISPLAY whose
// server is gone, say): that case gets our line and status 2 as well. Other
// messages go to Qt's own handler.
QtMessageHandler qtHandler = nullptr;
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QStringLiteral("platform plugin"))) {
    SayNoDisplay();
    std::_Exit(2);
  }
  if (qtHandler != nullptr) qtHandler(type, context, message);
}

bool DisplayAvailable() {
  const char* platforms = std::getenv("QT_QPA_PLATFORM");
  if (platforms == nullptr || *platforms == '\0') {
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
  }
  std::string_view rest = platforms;
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, rest.find(';'));
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb") {
      if (EnvironmentSet("DISPLAY")) return true;
    } else if (name.substr(0, 7) == "wayland") {
      if (EnvironmentSet("WAYLAND_DISPLAY")) return true;
    } else if (!name.empty()) {
      return true;
    }
  }
  return false;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (IsReplayOption(argv[i])) return ReplayMain(argc, argv);
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      FullUsage(std::cout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "tambrix " TAMBRIX_VERSION "\n";
      return 0;
    }
    std::cerr << "tambrix: unknown option " << argv[i] << "\n";
    FullUsage(std::cerr);
    return 2;
  }
#ifdef TAMBRIX_WITH_QT
  if (argc > 0 && argv[0] != nullptr && *argv[0] != '\0') programName = argv[0];
  if (!DisplayAvailable()) {
    SayNoDisplay();
    return 2;
  }
  qtHandler = qInstallMessageHandler(OnQtMessage);
  qtfront::FontConfigPreload fonts;
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("tambrix");
  // The window's settings (its zoom) go to ~/.config/tambrix/.
  QCoreApplication::setOrganizationName("tambrix");
  QCoreApplication::setApplicationVersion(TAMBRIX_VERSION);
  // The installed menu entry and icon carry this id: desktops show the
  // entry's name and icon for the window.
  QGuiApplication::setDesktopFileName(TAMBRIX_APP_ID);
  // Qt adopts the user's locale; numbers are formatted and parsed with the
  // decimal point regardless.
  std::setlocale(LC_NUMERIC, "C");
  qtfront::QtFrontEnd frontEnd(kSystem);
  frontEnd.SetFontPreload(&fonts);
  frontEnd.SetWindowIconName(TAMBRIX_APP_ID);
  kit::SetFrontEnd(&frontEnd);
  kSystem.main();
  kit::SetFrontEnd(nullptr);
  return 0;
#else
  std::cerr << "tambrix: built without the window; use --replay\n";
  Usage();
  return 2;
#endif
}
