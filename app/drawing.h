// SPDX-License-Identifier: GPL-3.0-or-later
// What a drawing shows, in words, for whoever cannot see it: read from the
// area's content (curves, listed points, drawn items), for the readers'
// description of the drawing area and for the worksheet's picture.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/area_content.h"

// The lines that say what run `run` drew into `content` (UTF-8, shown form:
// numbers as the system shows them, for the spoken form to read): each
// curve's course with its range in the picture, the listed points by kind,
// then the drawn items. None for a run that drew nothing recorded.
std::vector<std::string> DrawingLines(const kit::AreaContent& content, std::size_t run);
