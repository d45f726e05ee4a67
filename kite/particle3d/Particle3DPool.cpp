/*
 * Moves particles between the waiting and live lists by splicing list nodes, which allocates
 * nothing and leaves iterators valid. The walk's state lives in the pool itself, so only one walk
 * can run at a time.
 */
#include "kite/particle3d/Particle3DPool.h"

#include "kite/particle3d/Particle3D.h"

namespace kite {

Particle3D* Particle3DPool::takeParticle()
{
    if (_inactive.empty())
        return nullptr;
    _active.splice(_active.end(), _inactive, _inactive.begin());
    return _active.back();
}

Particle3D* Particle3DPool::first()
{
    _cursor = _active.begin();
    _cursorAdvanced = false;
    return _cursor == _active.end() ? nullptr : *_cursor;
}

Particle3D* Particle3DPool::next()
{
    if (_cursor == _active.end())
        return nullptr;
    // After `returnCurrent` the cursor is already on the following particle; stepping again would
    // skip it.
    if (!_cursorAdvanced)
        ++_cursor;
    _cursorAdvanced = false;
    return _cursor == _active.end() ? nullptr : *_cursor;
}

void Particle3DPool::returnCurrent()
{
    // A second call before `next` does nothing, so the particle after the returned one is not
    // taken by mistake.
    if (_cursor == _active.end() || _cursorAdvanced)
        return;
    auto current = _cursor++;
    _inactive.splice(_inactive.end(), _active, current);
    _cursorAdvanced = true;
}

void Particle3DPool::returnAll()
{
    _inactive.splice(_inactive.end(), _active);
    _cursor = _active.end();
    _cursorAdvanced = false;
}

void Particle3DPool::deleteAll()
{
    // Gathers both lists into one, so each particle is deleted once.
    returnAll();
    for (Particle3D* particle : _inactive)
        delete particle;
    _inactive.clear();
}

} // namespace kite
