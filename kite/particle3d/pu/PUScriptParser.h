#pragma once

#include "kite/particle3d/pu/PUConcreteNode.h"
#include "kite/particle3d/pu/PUScriptToken.h"

namespace kite {

// Builds the statement tree of a script from its tokens: one node per statement, objects holding
// their braced bodies. It never stops on bad input; diagnostics go to standard output.
class PUScriptParser
{
public:
    // Objects nested deeper than this are cut from the tree: the compiler and the node
    // destructors recurse over it.
    static constexpr int MAX_OBJECT_DEPTH = 256;

    // Appends the top-level nodes to `nodes` (the caller owns them); the rest hang below them.
    void parse(PUConcreteNodeList& nodes, const PUScriptTokenList& tokens);
};

} // namespace kite
