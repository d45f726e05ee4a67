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
    static GLViewImpl* const view = [] {
        GLViewImpl* created = GLViewImpl::createWithRect("bench", Rect(0, 0, 960, 640));
        if (!created->isOpenGLReady() || !created->getEAGLView()->makeCurrent())
            return static_cast<GLViewImpl*>(nullptr);
        // Kept for the whole run: a benchmark that gives the Director a view of its own, or ends
        // the Director, lets go of this one, and the next benchmark hands it back.
        created->retain();
        return created;
    }();
    if (view == nullptr || !view->getEAGLView()->makeCurrent())
        return false;
    Director* director = Director::getInstance();
    if (director->getOpenGLView() != view)
        director->setOpenGLView(view);
    if (backend == Backend::Noop)
        useNoopGL();
    return true;
}

} // namespace kite::bench
