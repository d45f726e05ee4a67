#pragma once

#include "kite/runtime/RapidJsonHeaders.h"

namespace studio {

class CsbLoader;
class stExpCsbNode;

// What the scene reader hands to a component's serialize: the component's JSON object, or its child
// records in a binary scene with their loader. Exactly one form is set. It lives only while one
// game object's components are read; nobody keeps it.
struct ComponentSource
{
    const rapidjson::Value* jsonValue = nullptr;
    const stExpCsbNode* binaryNode = nullptr;
    // How many child records binaryNode starts: positional reads stop there.
    int binaryChildCount = 0;
    CsbLoader* loader = nullptr;
};

} // namespace studio
