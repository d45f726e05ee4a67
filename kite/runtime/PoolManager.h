#pragma once

#include <cstddef>
#include <vector>

namespace kite {

class AutoreleasePool;

// Process-wide stack of autorelease pools; the last one is where `Ref::autorelease` puts objects.
class PoolManager
{
public:
    // Creates the manager and its first pool, "kite autorelease pool", on first use.
    static PoolManager* getInstance();
    // Destroys every pool from the top down (each clearing itself), then the manager.
    static void destroyInstance();

    AutoreleasePool* getCurrentPool() const;
    size_t getPoolCount() const { return _poolStack.size(); }

    // Called by the pools themselves on construction and destruction.
    void push(AutoreleasePool* pool);
    void pop();

private:
    PoolManager();
    ~PoolManager();

    std::vector<AutoreleasePool*> _poolStack;
};

} // namespace kite
