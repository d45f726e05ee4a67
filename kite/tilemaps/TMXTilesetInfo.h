#pragma once

#include "kite/runtime/Rect.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"

#include <cstdint>
#include <string>

namespace kite {

// One tileset of a map: where its tiles sit in its image and which GIDs it covers.
class TMXTilesetInfo : public Ref
{
public:
    std::string _name;
    uint32_t _firstGid = 0;
    Size _tileSize;
    int _spacing = 0;
    int _margin = 0;
    std::string _sourceImage;
    // Filled from the loaded texture by the layer nodes; the reader leaves it empty.
    Size _imageSize;

    // The tile's rectangle in the image, in pixels; flip bits are ignored. An image too narrow for
    // one whole tile gives the rectangle at the margin.
    Rect getRectForGID(uint32_t gid) const;
    // How many whole tiles a row of the image holds.
    int tilesPerRow() const;
};

} // namespace kite
