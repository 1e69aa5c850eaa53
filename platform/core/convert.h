// The one real-to-integer conversion of the system: truncation toward zero
// that never invokes undefined behaviour.
#pragma once

namespace kit {

// Truncates toward zero; values beyond the 32-bit range saturate, NaN gives 0.
int TruncToInt(double value);

// True when the truncation of value fits a 32-bit integer (NaN does not).
bool FitsInt(double value);

}  // namespace kit
