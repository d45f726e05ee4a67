#pragma once

namespace kite::test {

// DejaVu Sans as the system installs it (a declared dependency): the TrueType face text tests use.
inline const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace kite::test
