#pragma once

#include "kite/scene/filters/Filter.h"

#include <string>

namespace kite::extension {

// Cuts a sprite's picture to a mask: where the mask is transparent, so is the result. Applying
// it draws the sprite's own picture (its texture within its texture rectangle) through the mask
// off screen and gives the sprite the result as its texture; it has no program, so the sprite
// keeps its own. The mask is an image file, or a sprite-frame name when the flag is set.
class MaskFilter : public Filter
{
public:
    MaskFilter() = default;
    static MaskFilter* create();
    static MaskFilter* create(const std::string& maskImageFile);
    static MaskFilter* createWithSpriteFrameName(const std::string& maskFrameName);

    // Replaces the mask; its kind stays.
    void setParameter(const std::string& maskName) { _maskName = maskName; }
    void setIsSpriteFrame(bool isSpriteFrame) { _isSpriteFrame = isSpriteFrame; }
    bool isSpriteFrame() const { return _isSpriteFrame; }
    const std::string& getMaskName() const { return _maskName; }

    void initSprite(FilteredSprite* sprite) override;

private:
    std::string _maskName;
    bool _isSpriteFrame = false;
};

} // namespace kite::extension
