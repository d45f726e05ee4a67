#pragma once

#include "kite/editor-support/studio/ComponentSource.h"
#include "kite/events/Component.h"
#include "tests/editor-support/studio/JsonTwin.h"

#include <string>

namespace kite::test {

// Hands a component record to a component's serialize the JSON way or, on binary, as the child
// records of its binary twin, which the binary form reads by position.
inline bool serializeComponentRecord(Component* component, const std::string& json, bool binary)
{
    JsonTwin twin(json);
    studio::ComponentSource source;
    if (binary)
    {
        source.binaryNode = twin.binaryRoot()->getChildArray(&twin.loader);
        source.binaryChildCount = twin.binaryRoot()->getChildNum();
        source.loader = &twin.loader;
    }
    else
        source.jsonValue = &twin.document;
    return component->serialize(&source);
}

} // namespace kite::test
