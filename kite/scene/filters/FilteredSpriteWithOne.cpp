/*
 * Installs one filter's program on the sprite itself. The creators share one helper and differ in
 * the initialiser they hand it. setFilter stores at most one filter and calls refreshFilters,
 * which lets the filter prepare for this sprite before its program state is taken over;
 * clearFilter undoes this by name, through the program cache.
 */
#include "kite/scene/filters/FilteredSpriteWithOne.h"

#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/scene/SpriteFrameCache.h"

#include <new>

namespace kite::extension {

namespace {

// Runs the initialiser on a new sprite and hands it over autoreleased. A sprite that fails has not
// been autoreleased yet, so it is deleted directly; after a failed allocation the initialiser is
// skipped and the delete does nothing.
template <class Init>
FilteredSpriteWithOne* createInitialised(Init&& init)
{
    auto* sprite = new (std::nothrow) FilteredSpriteWithOne();
    if (sprite && init(sprite))
    {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

} // namespace

FilteredSpriteWithOne* FilteredSpriteWithOne::create()
{
    return createInitialised([](FilteredSpriteWithOne* s) { return s->init(); });
}

FilteredSpriteWithOne* FilteredSpriteWithOne::create(const std::string& fileName)
{
    return createInitialised([&](FilteredSpriteWithOne* s) { return s->initWithFile(fileName); });
}

FilteredSpriteWithOne* FilteredSpriteWithOne::create(const std::string& fileName, const Rect& rect)
{
    return createInitialised(
        [&](FilteredSpriteWithOne* s) { return s->initWithFile(fileName, rect); });
}

FilteredSpriteWithOne* FilteredSpriteWithOne::createWithTexture(Texture2D* texture)
{
    return createInitialised([&](FilteredSpriteWithOne* s) { return s->initWithTexture(texture); });
}

FilteredSpriteWithOne* FilteredSpriteWithOne::createWithTexture(Texture2D* texture,
                                                                const Rect& rect)
{
    return createInitialised(
        [&](FilteredSpriteWithOne* s) { return s->initWithTexture(texture, rect); });
}

FilteredSpriteWithOne* FilteredSpriteWithOne::createWithSpriteFrame(SpriteFrame* frame)
{
    // A frame looked up by name arrives here too, so a null frame ends in a null sprite before any
    // initialiser sees it.
    if (!frame)
        return nullptr;
    return createInitialised(
        [&](FilteredSpriteWithOne* s) { return s->initWithSpriteFrame(frame); });
}

FilteredSpriteWithOne*
FilteredSpriteWithOne::createWithSpriteFrameName(const std::string& frameName)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

Filter* FilteredSpriteWithOne::getFilter(unsigned int)
{
    return _filters.empty() ? nullptr : _filters.front();
}

void FilteredSpriteWithOne::setFilter(Filter* filter)
{
    // The new list is made before the old one goes: the filter may be the one the sprite holds.
    Vector<Filter*> filters;
    if (filter)
        filters.pushBack(filter);
    _filters = filters;
    refreshFilters();
}

void FilteredSpriteWithOne::clearFilter()
{
    // setFilter with null also empties the list but leaves the program in place; this puts the
    // plain one back as well.
    _filters.clear();
    setGLProgram(GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor_noMVP"));
}

void FilteredSpriteWithOne::runFilterDraw()
{
    // With an empty list nothing is drawn.
    if (_filters.size() == 1)
        _filters.front()->draw();
}

bool FilteredSpriteWithOne::refreshFilters()
{
    if (_filters.empty())
        return false;
    Filter* filter = _filters.front();
    // This comes first because a filter may upload its uniforms here, as the Gaussian blurs do, or
    // replace the sprite's texture, as MaskFilter does. A filter without a program state leaves
    // the sprite's current program alone.
    filter->initSprite(this);
    if (GLProgramState* state = filter->getGLProgramState())
        setGLProgramState(state);
    return true;
}

} // namespace kite::extension
