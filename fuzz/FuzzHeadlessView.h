#pragma once

// The engine on a real headless GL view (Mesa's EGL), opened once per fuzz program as the GL tests
// open theirs: 64 x 48 pixels, RGBA8 with depth and stencil. Draws go through the driver, so what a
// fuzzed file makes a render send (buffer sizes, index counts, texture uploads) is checked by it.
#include "kite/frame/Director.h"
#include "kite/platform/GL.h"
#include "kite/platform/linux/GLViewImpl.h"
#include "kite/render/Configuration.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"

#include <cstdio>
#include <cstdlib>

namespace kite::fuzz {

// A renderer drawing to the view, made current with its framebuffer bound. A program that cannot
// open the view stops at once: on no context it would test nothing.
inline Renderer& headlessRenderer()
{
    static GLViewImpl* const view = [] {
        GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
        GLViewImpl* opened = GLViewImpl::createWithRect("fuzz", Rect(0, 0, 64, 48));
        if (!opened || !opened->isOpenGLReady())
        {
            std::fprintf(stderr, "fuzz: no headless OpenGL ES view\n");
            std::abort();
        }
        opened->retain();
        Configuration::getInstance()->gatherGPUInfo();
        GLStateCache::invalidateStateCache();
        Director::getInstance();
        return opened;
    }();
    static Renderer renderer;
    view->getEAGLView()->makeCurrent();
    gl::BindFramebuffer(GL_FRAMEBUFFER, view->getDefaultFramebuffer());
    gl::Viewport(0, 0, 64, 48);
    renderer.initGLView();
    return renderer;
}

} // namespace kite::fuzz
