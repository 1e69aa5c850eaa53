// SPDX-License-Identifier: GPL-3.0-or-later
// The status line's text.
#include "platform/core/status_line.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/core/core.h"
#include "platform/core/printf.h"
#include "platform/core/system.h"
#include "platform/kit.h"

namespace kit {

namespace {

std::string PathOf(const std::string& name, bool absolute) {
  if (!absolute) return name;
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(name, error);
  // The path is normalised as text only, so links stay unresolved; on an error the name is shown
  // as given.
  return error ? name : path.lexically_normal().string();
}

}  // namespace

// Nothing is kept between calls: the revision is summed anew, and the last step that applies sets
// the text. A log, two saved pictures and an ended run give 1 + 2 + 1 = 4.
StatusLine Status(const Form& form, const Texts& texts, bool absolutePaths) {
  StatusLine status;
  for (const Control& control : form.controls) {
    if (!control.terminal || control.place.logfile.empty()) continue;
    status.revision = 1;
    status.text = Filled(control.terminal->Logging() ? texts[Text::logStatus]
                                                     : texts[Text::logMissingStatus],
                         "%1", PathOf(control.place.logfile, absolutePaths));
    // Only the first terminal with a log file is reported.
    break;
  }
  if (SavedPictures() > 0) {
    // Adding the count, not 1, lets a further picture raise the revision too.
    status.revision += SavedPictures();
    status.text =
        Filled(texts[Text::pictureSavedStatus], "%1", PathOf(LastSavedPicture(), absolutePaths));
  }
  if (!ProgramRunning()) {
    ++status.revision;
    status.text = texts[Text::endedStatus];
  }
  return status;
}

}  // namespace kit
