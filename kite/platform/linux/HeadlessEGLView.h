#pragma once

#include "kite/platform/linux/KTEAGLView.h"
#include "kite/platform/linux/KTES2Renderer.h"

#include <EGL/egl.h>

#include <memory>

namespace kite {

// A GL surface with no window: an EGL context on Mesa's surfaceless platform (or, where that is
// missing, on the default display with a small pbuffer), drawing into KTES2Renderer's framebuffer.
class HeadlessEGLView : public KTEAGLView
{
public:
    static std::unique_ptr<HeadlessEGLView> create(int width, int height,
                                                   const KTEAGLViewFormat& format);
    ~HeadlessEGLView() override;

    // Reallocates the offscreen buffers; true when the framebuffer is complete.
    bool resize(int width, int height);

    int getWidth() const override { return _renderer->getBackingWidth(); }
    int getHeight() const override { return _renderer->getBackingHeight(); }
    GLuint getDefaultFramebuffer() const override { return _renderer->getDrawFramebuffer(); }
    GLuint getResolvedFramebuffer() const override { return _renderer->getDefaultFramebuffer(); }
    GLuint resolveFrame() override;
    bool isMultiSampling() const override { return _renderer->isMultiSampling(); }
    const KTES2Renderer& getRenderer() const { return *_renderer; }
    bool isWindowed() const override { return false; }

protected:
    bool makeContextCurrent() override;
    GLDispatch::ProcResolver procResolver() const override;
    // Nothing is shown; the frame's GL work is finished.
    void showFrame() override;

private:
    explicit HeadlessEGLView(const KTEAGLViewFormat& format);
    bool openContext();

    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
    EGLSurface _surface = EGL_NO_SURFACE;
    std::unique_ptr<KTES2Renderer> _renderer;
};

} // namespace kite
