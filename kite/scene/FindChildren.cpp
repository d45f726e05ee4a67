/*
 * Turns the callback-style enumeration into a vector.
 */
#include "kite/scene/FindChildren.h"

#include "kite/scene/Node.h"

namespace kite::utils {

std::vector<Node*> findChildren(const Node& node, const std::string& name)
{
    std::vector<Node*> found;
    node.enumerateChildren(name, [&found](Node* match) {
        found.push_back(match);
        // False lets the enumeration go on to the next match.
        return false;
    });
    return found;
}

} // namespace kite::utils
