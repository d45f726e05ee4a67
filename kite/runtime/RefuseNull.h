#pragma once

namespace kite {

// Entry points that scripts can reach with nil use their objects later without a check, so they
// refuse a null one where it comes in: one log line "<operation>: refused a null <what>", and
// true so that the caller returns.
bool refuseNull(const void* object, const char* operation, const char* what);

} // namespace kite
