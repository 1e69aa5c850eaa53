// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace qtfront {

FontConfigPreload::FontConfigPreload() {
  try {
    // FcInit loads the configuration once per process; a later call, Qt's
    // included, returns at once.
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread: Qt loads the configuration itself when it needs it.
  }
}

void FontConfigPreload::Finish() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace qtfront
