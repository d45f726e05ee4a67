#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vec2.h"

#include <cstdint>
#include <string>

namespace kite {

// One tile layer as read from a map: its cells' GIDs, row 0 (the top) first.
class TMXLayerInfo : public Ref
{
public:
    ~TMXLayerInfo() override;

    const ValueMap& getProperties() const { return _properties; }
    ValueMap& getProperties() { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }

    ValueMap _properties;
    std::string _name;
    Size _layerSize;
    // width x height GIDs with flip bits, index x + y * width; malloc'ed.
    uint32_t* _tiles = nullptr;
    bool _visible = true;
    uint8_t _opacity = 255;
    // Cleared once a layer node has taken the tiles over.
    bool _ownsTiles = true;
    // In tiles.
    Vec2 _offset;
};

} // namespace kite
