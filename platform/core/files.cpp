// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files written beside their target and renamed over it.
#include "platform/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/core/bmp.h"

namespace kit {

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  const std::string temp = TemporaryPictureName(path, ::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  // A write may take only part: if 4096 of 10000 bytes go out, the next call continues at 4096. An
  // interrupted call is repeated; a result of 0 counts as failure, so the loop cannot spin.
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // Closing comes first in the expression so that it also happens after a failed write; an error
  // reported only here still prevents the rename.
  ok = ::close(fd) == 0 && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  std::remove(temp.c_str());
  return false;
}

}  // namespace kit
