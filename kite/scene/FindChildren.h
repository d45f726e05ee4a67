#pragma once

#include <string>
#include <vector>

namespace kite {

class Node;

namespace utils {

// The nodes the name pattern matches under `node` (Node::enumerateChildren), in enumeration
// order; nothing is retained.
std::vector<Node*> findChildren(const Node& node, const std::string& name);

} // namespace utils
} // namespace kite
