#include "kite/runtime/PoolManager.h"

#include "kite/runtime/AutoreleasePool.h"

namespace kite {

namespace {
PoolManager* instance = nullptr;
constexpr size_t initialStackCapacity = 10;
} // namespace

PoolManager* PoolManager::getInstance()
{
    if (instance == nullptr)
    {
        instance = new PoolManager();
        // The pool registers itself through getInstance, so the singleton must be set first.
        new AutoreleasePool("kite autorelease pool");
    }
    return instance;
}

void PoolManager::destroyInstance()
{
    delete instance;
    instance = nullptr;
}

PoolManager::PoolManager()
{
    _poolStack.reserve(initialStackCapacity);
}

PoolManager::~PoolManager()
{
    while (!_poolStack.empty())
    {
        // The pool's destructor pops itself off the stack.
        delete _poolStack.back();
    }
}

AutoreleasePool* PoolManager::getCurrentPool() const
{
    return _poolStack.back();
}

void PoolManager::push(AutoreleasePool* pool)
{
    _poolStack.push_back(pool);
}

void PoolManager::pop()
{
    _poolStack.pop_back();
}

} // namespace kite
