#pragma once

#include "kite/runtime/Ref.h"

#include <cstddef>

namespace kite {

class Node;
class PURibbonTrail;

// What a ribbon-trail render gives one particle: a node that follows it, in its trail while the
// particle lives.
class PURibbonTrailVisualData : public Ref
{
public:
    PURibbonTrailVisualData(Node* node, PURibbonTrail* trail, size_t index)
        : node(node)
        , trail(trail)
        , index(index)
    {
    }

    // Puts the node into the trail, or takes it out; nothing when it already is where asked.
    virtual void setVisible(bool visible);

    Node* node = nullptr;
    bool addedToTrail = false;
    PURibbonTrail* trail = nullptr;
    // The record's place among its render's records.
    size_t index = 0;
};

} // namespace kite
