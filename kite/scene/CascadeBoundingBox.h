#pragma once

#include "kite/runtime/Rect.h"

namespace kite {

class Node;

namespace utils {

// The world-space box around a node and its visible descendants: what a finger must land in to
// touch anything the node shows. Invisible children hide their whole subtree; the node's own
// visibility is not consulted, and boxes without area are left out.
Rect getCascadeBoundingBox(Node* node);

} // namespace utils
} // namespace kite
