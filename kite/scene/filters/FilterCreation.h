#pragma once

#include <new>

namespace kite::extension {

// The creators every filter kind shares: a new filter with its defaults, autoreleased, and one
// that then takes its values as its setParameter takes them.
template <class T>
T* createFilter()
{
    T* filter = new (std::nothrow) T();
    if (filter)
        filter->autorelease();
    return filter;
}

template <class T, class... Values>
T* createFilterWith(Values... values)
{
    T* filter = createFilter<T>();
    if (filter)
        filter->setParameter(values...);
    return filter;
}

} // namespace kite::extension
