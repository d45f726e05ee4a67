#pragma once

#include <string>
#include <vector>

namespace kite {

class Ref;

// Holds one reference per `autorelease` call and gives them all back on `clear`. Constructing a pool
// makes it the current pool; pools must be destroyed in reverse order of creation.
class AutoreleasePool
{
public:
    explicit AutoreleasePool(const std::string& name);
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    ~AutoreleasePool();

    // No retain: the pool takes over a reference the caller already owns.
    void addObject(Ref* object);
    // Releases every listed object once per listing. Objects autoreleased while this runs (from
    // destructors, say) land in a fresh list and are released by the next clear.
    void clear();

    bool contains(const Ref* object) const;
    const std::string& getName() const { return _name; }

private:
    std::vector<Ref*> _managedObjects;
    std::string _name;
};

} // namespace kite
