/*
 * Walks the named pointers in the order given and stops at the first null one, so a call logs at
 * most one line.
 */
#include "kite/editor-support/studio/ReaderArguments.h"

#include "kite/runtime/Log.h"

namespace studio {

bool ReaderArguments::anyMissing(const char* where, std::initializer_list<Named> arguments)
{
    for (const Named& argument : arguments)
    {
        if (!argument.second)
        {
            kite::log("%s: no %s", where, argument.first);
            return true;
        }
    }
    return false;
}

} // namespace studio
