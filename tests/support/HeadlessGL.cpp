#include "tests/support/HeadlessGL.h"

#include "kite/platform/GLCallCounter.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramStateCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Configuration.h"

namespace kite {
namespace test {

GLViewImpl* headlessGLView()
{
    static GLViewImpl* const view = [] {
        GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
        GLViewImpl* created = GLViewImpl::createWithRect("tests", Rect(0, 0, 64, 48));
        created->retain();
        return created;
    }();
    return view;
}

namespace {

std::uint32_t packRGBA(const std::uint8_t* rgba)
{
    return std::uint32_t(rgba[0]) << 24 | std::uint32_t(rgba[1]) << 16 | std::uint32_t(rgba[2]) << 8
           | rgba[3];
}

} // namespace

std::uint32_t readPixelRGBA(int x, int y)
{
    std::uint8_t rgba[4] = {};
    gl::ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return packRGBA(rgba);
}

std::vector<std::uint32_t> readFrameRGBA(int width, int height)
{
    std::vector<std::uint8_t> bytes(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<std::uint32_t> pixels;
    pixels.reserve(bytes.size() / 4);
    for (size_t i = 0; i < bytes.size(); i += 4)
        pixels.push_back(packRGBA(&bytes[i]));
    return pixels;
}

void releaseSharedPrograms()
{
    // The states first: they are kept by program.
    GLProgramStateCache::destroyInstance();
    GLProgramCache::destroyInstance();
}

void HeadlessGLTest::SetUp()
{
    GLViewImpl* glView = headlessGLView();
    ASSERT_TRUE(glView->isOpenGLReady()) << "no headless OpenGL ES context";
    ASSERT_TRUE(glView->getEAGLView()->makeCurrent());
    gl::BindFramebuffer(GL_FRAMEBUFFER, glView->getDefaultFramebuffer());
    gl::Viewport(0, 0, static_cast<GLsizei>(glView->getFrameSize().width),
                 static_cast<GLsizei>(glView->getFrameSize().height));
    // The context outlives each test: what a test switched on or masked is put back as a fresh
    // context has it, so that no test draws through another's scissor, stencil or masks.
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_STENCIL_TEST);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::StencilMask(0xFFFFFFFFu);
    gl::StencilFunc(GL_ALWAYS, 0, 0xFFFFFFFFu);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl::DepthFunc(GL_LESS);
    // A Director's end takes the configuration with it; the state cache needs the GPU facts.
    Configuration::getInstance()->gatherGPUInfo();
    GLStateCache::invalidateStateCache();
    GLCallCounter::reset();
}

} // namespace test
} // namespace kite
