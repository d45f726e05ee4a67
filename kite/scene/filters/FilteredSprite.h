#pragma once

#include "kite/scene/filters/Filter.h"
#include "kite/runtime/Vector.h"
#include "kite/scene/Sprite.h"

namespace kite::extension {

// A sprite whose picture passes through filters. The kinds differ in how: one filter as the
// sprite's own program, or a chain of filters run off screen.
class FilteredSprite : public Sprite
{
public:
    // The filter at the index; null past the end.
    virtual Filter* getFilter(unsigned int index = 0);
    virtual void setFilter(Filter* filter) = 0;
    virtual const Vector<Filter*>& getFilters() const { return _filters; }
    // Takes the list and applies it.
    virtual void setFilters(const Vector<Filter*>& filters);
    virtual void clearFilter() = 0;
    virtual void runFilterDraw() = 0;
    // Applies the filters as they stand; false when there is nothing to apply them to.
    virtual bool refreshFilters() = 0;

protected:
    FilteredSprite() = default;

    Vector<Filter*> _filters;
};

} // namespace kite::extension
