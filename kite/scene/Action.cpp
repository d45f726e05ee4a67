/*
 * Holds the base behaviour that actions share: recording the target at the start and naming the
 * action for log lines.
 */
#include "kite/scene/Action.h"

#include "kite/runtime/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <typeinfo>

namespace kite {

std::string Action::getDescription() const
{
    return "<Action | Tag = " + std::to_string(_tag);
}

void Action::startWithTarget(Node* target)
{
    // Scripts can start an action on nil; every override then leaves its node state unread.
    if (!target)
        log("%s: started without a target", className().c_str());
    _originalTarget = target;
    _target = target;
}

std::string Action::className() const
{
    // The dynamic type is read, so a MoveBy gives "N4kite6MoveByE", which becomes "kite::MoveBy"
    // and then "MoveBy".
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the raw name is used.
    std::string name = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc; freeing null does nothing.
    std::free(demangled);
    const char* prefix = "kite::";
    if (name.compare(0, std::strlen(prefix), prefix) == 0)
        name.erase(0, std::strlen(prefix));
    return name;
}

} // namespace kite
