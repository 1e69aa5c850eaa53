// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's main routine: the system in the page, over the web front
// end. ?seed=N on the page's address arrives as --seed N and makes the
// start-up figure reproducible, as in the replay.
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "app/system.h"
#include "platform/core/core.h"
#include "platform/web/web_frontend.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0) {
      kit::SetFixedSeed(static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10)));
    }
  }
  web::WebFrontEnd frontEnd(kSystem);
  kit::SetFrontEnd(&frontEnd);
  kSystem.main();
  kit::SetFrontEnd(nullptr);
  frontEnd.Finish();
  return 0;
}
