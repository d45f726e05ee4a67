#pragma once

#include "kite/runtime/Ref.h"

#include <memory>

namespace scenebuilder {

// A reference that copies of a function share: the object lives as long as the last copy.
inline std::shared_ptr<kite::Ref> retainedHandle(kite::Ref* object)
{
    if (object)
        object->retain();
    return std::shared_ptr<kite::Ref>(object, [](kite::Ref* held) {
        if (held)
            held->release();
    });
}

} // namespace scenebuilder
