/*
 * Reads past the end of the filter list give null, and storing a new list applies it through the
 * subclass's refreshFilters.
 */
#include "kite/scene/filters/FilteredSprite.h"

namespace kite::extension {

Filter* FilteredSprite::getFilter(unsigned int index)
{
    return static_cast<ssize_t>(index) < _filters.size() ? _filters.at(index) : nullptr;
}

void FilteredSprite::setFilters(const Vector<Filter*>& filters)
{
    // Passing the sprite its own list, as getFilters returns it, skips the copy and only applies
    // it again.
    if (&filters != &_filters)
        _filters = filters;
    refreshFilters();
}

} // namespace kite::extension
