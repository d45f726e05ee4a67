#pragma once

#include "kite/scene/filters/FilteredSprite.h"

#include <string>

namespace kite {
class SpriteFrame;
class Texture2D;
} // namespace kite

namespace kite::extension {

// A sprite drawn through one filter's program: the effect costs a program switch and follows
// every change of the sprite.
class FilteredSpriteWithOne : public FilteredSprite
{
public:
    // Each initialises as the sprite creator of the same name does; null when that fails.
    static FilteredSpriteWithOne* create();
    static FilteredSpriteWithOne* create(const std::string& fileName);
    static FilteredSpriteWithOne* create(const std::string& fileName, const Rect& rect);
    static FilteredSpriteWithOne* createWithTexture(Texture2D* texture);
    static FilteredSpriteWithOne* createWithTexture(Texture2D* texture, const Rect& rect);
    static FilteredSpriteWithOne* createWithSpriteFrame(SpriteFrame* frame);
    static FilteredSpriteWithOne* createWithSpriteFrameName(const std::string& frameName);

    FilteredSpriteWithOne() = default;

    // Its one filter, whatever the index.
    Filter* getFilter(unsigned int index = 0) override;
    // The filter becomes the only one (null clears the list), then is applied.
    void setFilter(Filter* filter) override;
    // A single-filter sprite takes its filter through setFilter only.
    void setFilters(const Vector<Filter*>&) override {}
    // Back to the plain sprite program, whatever program the sprite had before its filter.
    void clearFilter() override;
    void runFilterDraw() override;
    // Prepares the filter for this sprite and, when it has a program, draws with it.
    bool refreshFilters() override;
};

} // namespace kite::extension
