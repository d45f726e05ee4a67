#pragma once

#include "kite/runtime/Value.h"

namespace kite {
class Node;
class Ref;
} // namespace kite

namespace scenebuilder {

// Implemented by an owner (or handed to a reader) that takes the named nodes of a plain document
// into its members, and by nodes that take the custom properties of their record.
class SBMemberVariableAssigner
{
public:
    virtual ~SBMemberVariableAssigner() = default;
    // True when the target took the node.
    virtual bool bindMemberVariable(kite::Ref* target, const char* memberName,
                                    kite::Node* node) = 0;
    // True when the target took the value.
    virtual bool bindCustomProperty(kite::Ref* target, const char* propertyName,
                                    const kite::Value& value)
    {
        return false;
    }
};

} // namespace scenebuilder
