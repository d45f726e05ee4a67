/*
 * Turns a null check into one log line and a result callers can return on.
 */
#include "kite/runtime/RefuseNull.h"

#include "kite/runtime/Log.h"

namespace kite {

bool refuseNull(const void* object, const char* operation, const char* what)
{
    if (object != nullptr)
        return false;
    log("%s: refused a null %s", operation, what);
    return true;
}

} // namespace kite
