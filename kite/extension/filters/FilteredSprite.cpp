/*
 * Keeps a sprite's filter list and queues its quad for drawing with the sprite's current program
 * state.
 */
#include "kite/extension/filters/FilteredSprite.h"

#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"

namespace kite::extension {

Filter* FilteredSprite::getFilter(unsigned int index)
{
    return static_cast<ssize_t>(index) < _filters.size() ? _filters.at(index) : nullptr;
}

void FilteredSprite::setFilters(const Vector<Filter*>& filters)
{
    // Passing the sprite's own list skips the copy but still refreshes.
    if (&filters != &_filters)
        _filters = filters;
    refreshFilters();
}

void FilteredSprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // An unchanged transform reuses the visibility found earlier, so _insideBounds has to persist
    // between draws.
    if (flags & TRANSFORM_DIRTY_BIT)
        _insideBounds = renderer->checkVisibility(transform, _contentSize);
    if (!_insideBounds)
        return;
    const GLuint textureName = _texture ? _texture->getName() : 0;
    _quadCommand.init(_globalZOrder, textureName, getGLProgramState(), _blendFunc, &_quad, 1,
                      transform);
    renderer->addCommand(&_quadCommand);
}

} // namespace kite::extension
