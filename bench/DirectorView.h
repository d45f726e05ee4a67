#pragma once

#include "bench/NoopGL.h"
#include "kite/platform/linux/GLViewImpl.h"
#include "kite/frame/Director.h"

namespace kite::bench {

// Where a frame's GL calls go: nowhere, so that only the engine's own work is measured, or to Mesa.
enum class Backend
{
    Noop,
    Mesa,
};

// The Director's own full-size headless view, made once: the scene's camera takes its size from it,
// and its renderer draws into it (or, on the no-op back end, only goes through the motions).
inline bool useDirectorView(Backend backend)
{
    Director* director = Director::getInstance();
    static GLViewImpl* const view = [director] {
        GLViewImpl* created = GLViewImpl::createWithRect("bench", Rect(0, 0, 960, 640));
        if (!created->isOpenGLReady() || !created->getEAGLView()->makeCurrent())
            return static_cast<GLViewImpl*>(nullptr);
        director->setOpenGLView(created);
        return created;
    }();
    if (view == nullptr || !view->getEAGLView()->makeCurrent())
        return false;
    if (backend == Backend::Noop)
        useNoopGL();
    return true;
}

} // namespace kite::bench
