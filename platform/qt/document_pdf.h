// SPDX-License-Identifier: GPL-3.0-or-later
// Documents on paper: laid out on A4 pages of any paged device (a PDF file,
// a printer), text as real text, pictures lossless and never split.
#pragma once

#include <string>

#include "platform/core/document.h"

class QPagedPaintDevice;

namespace qtfront {

// Lays the document out on `device`, which has its page size and margins
// set; false when nothing could be painted.
bool PaintDocument(const kit::Document& document, QPagedPaintDevice& device);

// The document as a PDF file (A4), replacing `path` only once it is
// complete; false when it could not be written. Needs a QGuiApplication.
bool WritePdf(const kit::Document& document, const std::string& path);

}  // namespace qtfront
