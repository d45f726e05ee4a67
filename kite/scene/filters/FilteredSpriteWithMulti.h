#pragma once

#include "kite/scene/filters/FilteredSprite.h"
#include "kite/runtime/Rect.h"

#include <string>

namespace kite {
class RenderTexture;
class SpriteFrame;
class Texture2D;
} // namespace kite

namespace kite::extension {

class FilteredSpriteWithOne;

// A sprite showing a source picture passed through a chain of filters, one filter a frame, off
// screen. When the chain is done the result becomes the sprite's texture: a snapshot, which
// later changes of the source reach only when the chain runs again.
class FilteredSpriteWithMulti : public FilteredSprite
{
public:
    // An empty sprite, scheduled for updates, that takes its source from the other creators.
    static FilteredSpriteWithMulti* create();
    // A file that cannot be loaded gives a sprite without a source.
    static FilteredSpriteWithMulti* create(const std::string& fileName);
    static FilteredSpriteWithMulti* create(const std::string& fileName, const Rect& rect);
    static FilteredSpriteWithMulti* createWithTexture(Texture2D* texture);
    static FilteredSpriteWithMulti* createWithTexture(Texture2D* texture, const Rect& rect);
    static FilteredSpriteWithMulti* createWithSpriteFrame(SpriteFrame* frame);
    static FilteredSpriteWithMulti* createWithSpriteFrameName(const std::string& frameName);

    FilteredSpriteWithMulti() = default;
    ~FilteredSpriteWithMulti() override;

    // Filters are set as a list, with setFilters.
    void setFilter(Filter*) override {}
    // Empties the list and shows the source again.
    void clearFilter() override;
    void runFilterDraw() override {}
    // Starts the chain at the next update, into a new render texture of the source's size;
    // false, with nothing started, without a source or when that texture cannot be made.
    bool refreshFilters() override;
    // Runs one step of the chain.
    void update(float delta) override;

    void setTSTexture(Texture2D* texture);
    Texture2D* getTSTexture() const { return _sourceTexture; }
    void setTSFrame(SpriteFrame* frame);
    SpriteFrame* getTSFrame() const { return _sourceFrame; }
    void setTSRect(const Rect& rect) { _sourceRect = rect; }
    const Rect& getTSRect() const { return _sourceRect; }

private:
    template <class SetSource>
    static FilteredSpriteWithMulti* createWithSource(SetSource&& setSource);
    void setSourceTexture(Texture2D* texture);
    // The render texture's pixels as a new texture.
    Texture2D* snapshot() const;

    Texture2D* _sourceTexture = nullptr;
    SpriteFrame* _sourceFrame = nullptr;
    Rect _sourceRect;
    FilteredSpriteWithOne* _stepSprite = nullptr;
    RenderTexture* _renderTexture = nullptr;
    // The next filter to apply; -1 while no chain runs.
    int _step = -1;
};

} // namespace kite::extension
