#pragma once

#include "kite/runtime/Rect.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vec2.h"

#include <string>
#include <vector>

namespace kite {

// One frame entry of a sprite-sheet property list, read by the keys of the sheet's format (0 to 3),
// every value in texture pixels. A rotated frame's rect gives the size as displayed; inside the
// texture the image is stored a quarter turn clockwise, so it occupies height by width.
struct SpriteSheetFrame
{
    static constexpr int kLastFormat = 3;

    // False, with a log line naming the sheet, the frame and the key, for a geometry text that is
    // present but malformed. Missing keys read as zero. Aliases (format 3) that are not an array are
    // logged and ignored.
    bool read(const ValueMap& entry, int format, const std::string& source,
              const std::string& frameName);
    // Whether the stored image lies inside a texture of that many pixels.
    bool fitsInside(int pixelsWide, int pixelsHigh) const;

    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

} // namespace kite
