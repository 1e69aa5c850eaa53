// SPDX-License-Identifier: GPL-3.0-or-later
// The shown text as a voice should say it: numbers as a reader of the
// system's language reads them right (its decimal separator, no padding, no
// trailing zeros, an exponent in words), and the signs that carry meaning in
// the system's formulas, points and tables as words, so that no punctuation
// is left for a screen reader to name. The words come from the system (its
// texts and spokenWords); the rules here know no language.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/system.h"

namespace kit {

// One row of shown text (UTF-8, no line break) in spoken form: one line of
// words separated by single blanks, with "," and "." only as pauses and "?"
// and "!" where the row has them. Empty when nothing in the row is said.
std::string SpokenRow(std::string_view row, const SystemDescription& system);

// Shown text of several rows ("\n" between them) in spoken form, row by row,
// rows keeping their places (an empty row stays an empty row).
std::string SpokenRows(std::string_view text, const SystemDescription& system);

// A number as shown ("2.000", "-4.00", "1.5e-03", no sign) in spoken form:
// "2", "4", and 1 `decimalSeparator` 5 `tenToThe` `minus` 3 in the
// system's words. The sign is the caller's.
std::string SpokenNumber(std::string_view shown, const SystemDescription& system);

// The form of a row with every number replaced by "#" and runs of blanks
// by one: rows of one table share it. Empty for a row without a number.
std::string RowShape(std::string_view row);

}  // namespace kit
