/*
 * Creates autoreleased arrays; each owns a RefPtrArray that does the storing and is destroyed
 * along with it.
 */
#include "kite/runtime/__Array.h"

namespace kite {

__Array* __Array::create()
{
    auto* array = new __Array();
    array->autorelease();
    return array;
}

__Array::__Array()
    : _data(RefPtrArray::create(0))
{
}

__Array::~__Array()
{
    RefPtrArray::destroy(_data);
}

void __Array::addObject(Ref* object)
{
    _data->append(object);
}

} // namespace kite
