#pragma once

#include <list>

namespace kite {

class Particle3D;

// A system's particles in two lists, live and waiting, moved between them in constant time so that
// a running system never allocates. A walk over the live ones is first() then next() until null; the
// particle just returned may go back with returnCurrent() without disturbing the walk. The pool
// owns its particles only through deleteAll().
class Particle3DPool
{
public:
    using PoolList = std::list<Particle3D*>;

    Particle3DPool() = default;
    Particle3DPool(const Particle3DPool&) = delete;
    Particle3DPool& operator=(const Particle3DPool&) = delete;
    Particle3DPool(Particle3DPool&&) = default;

    void addParticle(Particle3D* particle) { _inactive.push_back(particle); }
    // The first waiting particle, now last of the live ones; null when none waits.
    Particle3D* takeParticle();
    Particle3D* first();
    Particle3D* next();
    void returnCurrent();
    void returnAll();
    void deleteAll();
    bool empty() const { return _active.empty(); }

    const PoolList& getActiveList() const { return _active; }
    const PoolList& getInactiveList() const { return _inactive; }

private:
    PoolList _active;
    PoolList _inactive;
    PoolList::iterator _cursor = _active.end();
    // The cursor already stands on the particle the next next() gives (after a returnCurrent).
    bool _cursorAdvanced = false;
};

} // namespace kite
