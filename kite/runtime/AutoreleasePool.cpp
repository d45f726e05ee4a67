#include "kite/runtime/AutoreleasePool.h"

#include <algorithm>

#include "kite/runtime/PoolManager.h"
#include "kite/runtime/Ref.h"

namespace kite {

namespace {
constexpr size_t initialPoolCapacity = 150;
} // namespace

AutoreleasePool::AutoreleasePool(const std::string& name)
    : _name(name)
{
    _managedObjects.reserve(initialPoolCapacity);
    PoolManager::getInstance()->push(this);
}

AutoreleasePool::~AutoreleasePool()
{
    clear();
    PoolManager::getInstance()->pop();
}

void AutoreleasePool::addObject(Ref* object)
{
    _managedObjects.push_back(object);
}

void AutoreleasePool::clear()
{
    // Take the whole list first: releases below may autorelease again, and those objects belong to
    // the next clear.
    std::vector<Ref*> releasing;
    releasing.swap(_managedObjects);
    for (Ref* object : releasing)
    {
        object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_managedObjects.begin(), _managedObjects.end(), object)
           != _managedObjects.end();
}

} // namespace kite
