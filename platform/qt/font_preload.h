// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the system's font configuration (fontconfig: some sixty files and
// the font caches) takes several milliseconds, and Qt does it when the first
// text is measured. Started on a second thread before Qt starts, it overlaps
// Qt's own start-up; Qt then finds the configuration loaded and reuses it.
#pragma once

#include <thread>

namespace qtfront {

class FontConfigPreload {
 public:
  FontConfigPreload();
  ~FontConfigPreload() { Finish(); }
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;

  // Waits until the configuration is loaded (at once when it is, or when no
  // thread could be started).
  void Finish();

 private:
  std::thread thread_;
};

}  // namespace qtfront
