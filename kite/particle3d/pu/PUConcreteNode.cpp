#include "kite/particle3d/pu/PUConcreteNode.h"

namespace kite {

PUConcreteNode::~PUConcreteNode()
{
    // The parser caps nesting, so this recursion stays shallow whatever the script.
    deleteConcreteNodes(children);
}

void deleteConcreteNodes(PUConcreteNodeList& nodes)
{
    for (PUConcreteNode* node : nodes)
        delete node;
    nodes.clear();
}

} // namespace kite
