#pragma once

namespace kite {

// Rounds up to the next power of two for texture sizes: 1 gives 1, 3 gives 4, 0 and negative
// inputs give 0. Inputs above 2^30 have no 32-bit answer and give INT_MIN.
int nextPowerOfTwo(int x);

namespace utils {

// Text to number, independent of the process locale. At most 7 digits after the decimal point
// are used, so values read back from text compare equal across platforms. Null gives 0.
double atof(const char* text);

// Wall-clock time of day in seconds since the epoch, with microsecond resolution.
double gettime();

} // namespace utils
} // namespace kite
