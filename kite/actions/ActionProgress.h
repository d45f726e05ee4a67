#pragma once

namespace kite {

class Node;

namespace detail {

// The percentage of a progress timer target, or `fallback` for any other node (or none).
float timerPercentage(const Node* target, float fallback);
// Sets the percentage from + (to - from) * time on a progress timer target; other nodes are left
// as they are.
void setTimerPercentage(Node* target, float from, float to, float time);

} // namespace detail
} // namespace kite
