/*
 * Runs a chain of filters over a source picture, one filter an update. refreshFilters makes a
 * render texture and sets the step to 0; each update then draws the source, or the previous step's
 * result, through a temporary single-filter sprite, and one further update turns the pixels into
 * this sprite's own texture. Three filters therefore take four updates. The source has to be set
 * before refreshFilters, and a texture takes precedence over a frame when both are held.
 */
#include "kite/scene/filters/FilteredSpriteWithMulti.h"

#include "kite/scene/filters/FilteredSpriteWithOne.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/RenderTexture.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"

#include <new>

namespace kite::extension {

namespace {

// Replaces a retained pointer, retaining the new object before releasing the old.
template <class T>
void replaceRetained(T*& held, T* object)
{
    // If both are the same object and this is its only reference, releasing first would destroy
    // it.
    if (object)
        object->retain();
    if (held)
        held->release();
    held = object;
}

} // namespace

FilteredSpriteWithMulti::~FilteredSpriteWithMulti()
{
    replaceRetained(_sourceTexture, static_cast<Texture2D*>(nullptr));
    replaceRetained(_sourceFrame, static_cast<SpriteFrame*>(nullptr));
    replaceRetained(_stepSprite, static_cast<FilteredSpriteWithOne*>(nullptr));
    replaceRetained(_renderTexture, static_cast<RenderTexture*>(nullptr));
}

FilteredSpriteWithMulti* FilteredSpriteWithMulti::create()
{
    auto* sprite = new (std::nothrow) FilteredSpriteWithMulti();
    if (!sprite || !sprite->init())
    {
        delete sprite;
        return nullptr;
    }
    // The chain advances only in update, which returns at once while no step is pending.
    sprite->scheduleUpdate();
    sprite->autorelease();
    return sprite;
}

// The source is set on a finished sprite, so a null texture or frame still gives a sprite, one for
// which refreshFilters returns false.
template <class SetSource>
FilteredSpriteWithMulti* FilteredSpriteWithMulti::createWithSource(SetSource&& setSource)
{
    FilteredSpriteWithMulti* sprite = create();
    if (sprite)
        setSource(sprite);
    return sprite;
}

void FilteredSpriteWithMulti::setSourceTexture(Texture2D* texture)
{
    setTSTexture(texture);
    // The rect spans the whole texture, so clearFilter shows it uncropped; a null texture leaves
    // the old rect.
    if (texture)
        _sourceRect = Rect(Vec2::ZERO, texture->getContentSize());
}

FilteredSpriteWithMulti* FilteredSpriteWithMulti::create(const std::string& fileName)
{
    return createWithSource([&](FilteredSpriteWithMulti* s) {
        s->setSourceTexture(NodeServices::get().textureCache->addImage(fileName));
    });
}

FilteredSpriteWithMulti* FilteredSpriteWithMulti::create(const std::string& fileName,
                                                         const Rect& rect)
{
    return createWithSource([&](FilteredSpriteWithMulti* s) {
        s->setTSTexture(NodeServices::get().textureCache->addImage(fileName));
        s->setTSRect(rect);
    });
}

FilteredSpriteWithMulti* FilteredSpriteWithMulti::createWithTexture(Texture2D* texture)
{
    return createWithSource([&](FilteredSpriteWithMulti* s) { s->setSourceTexture(texture); });
}

FilteredSpriteWithMulti* FilteredSpriteWithMulti::createWithTexture(Texture2D* texture,
                                                                    const Rect& rect)
{
    return createWithSource([&](FilteredSpriteWithMulti* s) {
        s->setTSTexture(texture);
        s->setTSRect(rect);
    });
}

FilteredSpriteWithMulti* FilteredSpriteWithMulti::createWithSpriteFrame(SpriteFrame* frame)
{
    return createWithSource([&](FilteredSpriteWithMulti* s) { s->setTSFrame(frame); });
}

FilteredSpriteWithMulti*
FilteredSpriteWithMulti::createWithSpriteFrameName(const std::string& frameName)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

void FilteredSpriteWithMulti::setTSTexture(Texture2D* texture)
{
    // Only the reference changes: the rect stays as it was, and no chain starts before
    // refreshFilters.
    replaceRetained(_sourceTexture, texture);
}

void FilteredSpriteWithMulti::setTSFrame(SpriteFrame* frame)
{
    replaceRetained(_sourceFrame, frame);
}

void FilteredSpriteWithMulti::clearFilter()
{
    _filters.clear();
    if (_sourceTexture)
        initWithTexture(_sourceTexture, _sourceRect);
    else if (_sourceFrame)
        initWithSpriteFrame(_sourceFrame);
}

bool FilteredSpriteWithMulti::refreshFilters()
{
    Size size;
    if (_sourceTexture)
        size = _sourceTexture->getContentSize();
    else if (_sourceFrame)
        size = _sourceFrame->getRect().size;
    else
        return false;
    // Held across the updates of the chain. Sizes are cut to whole numbers, so a width of 100.7
    // gives 100.
    replaceRetained(_renderTexture, RenderTexture::create(static_cast<int>(size.width),
                                                          static_cast<int>(size.height)));
    if (!_renderTexture)
        return false;
    _step = 0;
    return true;
}

// Never null: when the pixels cannot be read, the texture comes back without a picture. It is
// autoreleased, so a caller that keeps it must retain it, while the image belongs to this method
// and is released here.
Texture2D* FilteredSpriteWithMulti::snapshot() const
{
    Image* image = _renderTexture->newImage(true);
    auto* texture = new Texture2D();
    texture->autorelease();
    if (image)
    {
        texture->initWithImage(image);
        image->release();
    }
    return texture;
}

void FilteredSpriteWithMulti::update(float)
{
    if (_step < 0 || !_renderTexture)
        return;
    // With two filters, steps 0 and 1 draw here, and the third update finds step 2 past the end
    // and finishes.
    if (_step < _filters.size())
    {
        _renderTexture->begin();
        Filter* filter = _filters.at(_step);
        replaceRetained(_stepSprite, static_cast<FilteredSpriteWithOne*>(nullptr));
        // The first step draws the whole source; every later one what the step before drew
        // into the render texture last frame.
        FilteredSpriteWithOne* stepSprite =
            _step == 0
                ? (_sourceTexture ? FilteredSpriteWithOne::createWithTexture(_sourceTexture)
                                  : FilteredSpriteWithOne::createWithSpriteFrame(_sourceFrame))
                : FilteredSpriteWithOne::createWithTexture(snapshot());
        // Retained until the next step or the end of the chain, so the sprite outlives any drawing
        // that visit has only queued.
        replaceRetained(_stepSprite, stepSprite);
        if (_stepSprite)
        {
            // setFilter prepares the filter for this sprite and installs its program, so it has to
            // come before visit. The zero anchor puts the sprite's corner on the target's origin;
            // a centred one would leave only a quarter of the picture inside.
            _stepSprite->setFilter(filter);
            _stepSprite->setAnchorPoint(Vec2::ZERO);
            _stepSprite->visit();
        }
        _renderTexture->end();
        ++_step;
        return;
    }
    // From here updates do nothing until refreshFilters sets the step to 0 again. The render
    // texture stays held until then or until destruction.
    _step = -1;
    initWithTexture(snapshot());
    replaceRetained(_stepSprite, static_cast<FilteredSpriteWithOne*>(nullptr));
}

} // namespace kite::extension
