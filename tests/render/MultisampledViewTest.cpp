// Headless views drawing into a multisampled framebuffer and resolving it for read-back.
#include "kite/platform/linux/HeadlessEGLView.h"
#include "kite/render/GLStateCache.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace kite::test {
namespace {

constexpr GLenum kRenderbufferSamples = 0x8CAB;
constexpr GLenum kMaxSamples = 0x8D57;
// The view, the viewport and the read-back all use this size, so the three must stay in step. The
// pixel thresholds in the tests below also assume it: the frame has 64 * 48 = 3072 pixels.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Zero samples turns multisampling off altogether, so formatOf(f, 0) describes a plain view and
// formatOf(f, 4) one with four samples per pixel.
KTEAGLViewFormat formatOf(GLenum depthFormat, unsigned samples)
{
    KTEAGLViewFormat format;
    format.pixelFormat = GL_RGBA8_OES;
    format.depthFormat = depthFormat;
    format.multiSampling = samples > 0;
    format.numberOfSamples = samples;
    return format;
}

// Leaves the renderbuffer bound but does not touch the framebuffer binding. The result stays 0 if
// GL rejects the query.
GLint renderbufferParameter(GLuint renderbuffer, GLenum parameter)
{
    GLint value = 0;
    gl::BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl::GetRenderbufferParameteriv(GL_RENDERBUFFER, parameter, &value);
    return value;
}

// Leaves the framebuffer bound, so a test that cares about the current binding must look at it
// before calling this. An empty attachment point comes back as 0.
GLint attachedName(GLuint framebuffer, GLenum attachment)
{
    GLint name = 0;
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                            GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return name;
}

GLint boundFramebuffer()
{
    GLint bound = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// Clears the bound framebuffer to black and draws a white triangle whose slanted edges cross
// pixels part way.
void drawWhiteTriangle()
{
    static const char* const vertexSource =
        "attribute vec2 position;\n"
        "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
    static const char* const fragmentSource = "void main() { gl_FragColor = vec4(1.0); }\n";
    const GLuint vertexShader = gl::CreateShader(GL_VERTEX_SHADER);
    gl::ShaderSource(vertexShader, 1, &vertexSource, nullptr);
    gl::CompileShader(vertexShader);
    const GLuint fragmentShader = gl::CreateShader(GL_FRAGMENT_SHADER);
    gl::ShaderSource(fragmentShader, 1, &fragmentSource, nullptr);
    gl::CompileShader(fragmentShader);
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertexShader);
    gl::AttachShader(program, fragmentShader);
    // A location chosen this way only takes effect at the next link, so this has to come before
    // LinkProgram. The attribute calls below rely on index 0.
    gl::BindAttribLocation(program, 0, "position");
    gl::LinkProgram(program);

    // In a 64x48 viewport these corners land near (6.4, 2.4), (60.8, 16.8) and (25.6, 44.4), which
    // gives an area of about 1000 pixels. No edge is horizontal or vertical, so all three cut
    // through pixels.
    static const GLfloat corners[] = {-0.8f, -0.9f, 0.9f, -0.3f, -0.2f, 0.85f};
    gl::Viewport(0, 0, kWidth, kHeight);
    // Only colour is cleared below, so a depth test would compare against whatever the depth
    // buffer happens to hold. A scissor left on would also restrict the clear, not just the
    // triangle.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::UseProgram(program);
    // With no array buffer bound, GL takes the last argument of VertexAttribPointer as a client
    // memory address. With one bound, it would read the same pointer as an offset into that
    // buffer.
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::DisableVertexAttribArray(0);
    // A program that is still current is only marked for deletion, so it is released first.
    gl::UseProgram(0);
    gl::DeleteProgram(program);
    gl::DeleteShader(vertexShader);
    gl::DeleteShader(fragmentShader);
}

// Pixel counts for a white shape on black: fully lit pixels, and those in between that smoothed
// edges produce. Black pixels are counted in neither.
struct Coverage
{
    int white = 0;
    int partial = 0;
};

// What the framebuffer `framebuffer` shows, by the red channel.
Coverage coverageOf(GLuint framebuffer)
{
    // The framebuffer stays bound afterwards, which is why the tests check the binding before they
    // measure coverage.
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Coverage coverage;
    for (std::uint32_t pixel : readFrameRGBA(kWidth, kHeight))
    {
        // Red sits in the top byte: 0xFFFFFFFF gives 255 and counts as white, 0x808080FF gives 128
        // and counts as partial, and 0x000000FF gives 0 and adds to neither.
        const std::uint32_t red = pixel >> 24;
        coverage.white += red == 255;
        coverage.partial += red != 0 && red != 255;
    }
    return coverage;
}

class MultisampledViewTest : public ::testing::Test
{
protected:
    // Returns null if creation fails, so each caller asserts on the result before using it. On
    // success the new view's context is the one drawn into, and state cached for the previous
    // context no longer applies, hence the invalidation.
    std::unique_ptr<HeadlessEGLView> open(GLenum depthFormat, unsigned samples)
    {
        auto view = HeadlessEGLView::create(kWidth, kHeight, formatOf(depthFormat, samples));
        if (view)
            GLStateCache::invalidateStateCache();
        return view;
    }

    void TearDown() override
    {
        // Runs even when a test stops at a failed ASSERT, so the hidden setting cannot leak into
        // the next test.
        KTES2Renderer::setMultisamplingHiddenForTesting(false);
        // The shared view of the other GL tests takes the context back.
        headlessGLView()->getEAGLView()->makeCurrent();
        GLStateCache::invalidateStateCache();
    }
};

TEST_F(MultisampledViewTest, AskingForMoreSamplesThanGLOffersGetsItsMaximum)
{
    auto view = open(GL_DEPTH24_STENCIL8_OES, 64);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->isMultiSampling());
    // The limit depends on the GL implementation, so it is queried while the view's context is
    // current. If it is 8, a request for 64 must end up as 8 in the renderer, the colour buffer
    // and the depth buffer alike; attachments with differing sample counts would make the
    // framebuffer incomplete.
    GLint maxSamples = 0;
    gl::GetIntegerv(kMaxSamples, &maxSamples);
    ASSERT_GT(maxSamples, 1);
    const KTES2Renderer& renderer = view->getRenderer();
    EXPECT_EQ(renderer.getSamplesToUse(), static_cast<unsigned>(maxSamples));
    EXPECT_EQ(renderbufferParameter(renderer.getMsaaColorbuffer(), kRenderbufferSamples),
              maxSamples);
    EXPECT_EQ(renderbufferParameter(renderer.getDepthBuffer(), kRenderbufferSamples), maxSamples);
    EXPECT_EQ(view->getDefaultFramebuffer(), renderer.getMsaaFramebuffer());
    EXPECT_NE(view->getResolvedFramebuffer(), view->getDefaultFramebuffer());
    // The queries above change only the renderbuffer binding, so this still sees the framebuffer
    // that opening the view left bound.
    EXPECT_EQ(static_cast<GLuint>(boundFramebuffer()), renderer.getMsaaFramebuffer())
        << "drawing goes to the multisampled framebuffer";
}

TEST_F(MultisampledViewTest, TheDepthFormatDecidesWhatIsAttachedToTheMultisampledFramebuffer)
{
    const struct
    {
        GLenum depthFormat;
        bool depth;
        bool stencil;
    } cases[] = {
        {0, false, false},
        {GL_DEPTH_COMPONENT16, true, false},
        {GL_DEPTH24_STENCIL8_OES, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.depthFormat);
        auto view = open(c.depthFormat, 4);
        ASSERT_TRUE(view);
        const KTES2Renderer& renderer = view->getRenderer();
        const GLuint msaa = renderer.getMsaaFramebuffer();
        EXPECT_EQ(renderer.getDepthBuffer() != 0, c.depth);
        EXPECT_EQ(attachedName(msaa, GL_DEPTH_ATTACHMENT),
                  c.depth ? GLint(renderer.getDepthBuffer()) : 0);
        // A packed depth-stencil buffer is one renderbuffer attached at two points, so both
        // queries must return the same name. With a 16-bit depth format the stencil point stays
        // empty, and with format 0 both do.
        EXPECT_EQ(attachedName(msaa, GL_STENCIL_ATTACHMENT),
                  c.stencil ? GLint(renderer.getDepthBuffer()) : 0);
        EXPECT_EQ(attachedName(msaa, GL_COLOR_ATTACHMENT0), GLint(renderer.getMsaaColorbuffer()));
        EXPECT_EQ(attachedName(renderer.getDefaultFramebuffer(), GL_DEPTH_ATTACHMENT), 0)
            << "the resolved framebuffer needs no depth";
    }
}

TEST_F(MultisampledViewTest, EachResizeMakesANewColourBufferAndKeepsTheDepthBuffer)
{
    auto view = open(GL_DEPTH24_STENCIL8_OES, 4);
    ASSERT_TRUE(view);
    const KTES2Renderer& renderer = view->getRenderer();
    const GLuint depth = renderer.getDepthBuffer();
    // The first size grows both sides of the 64x48 view; the second then shrinks the width while
    // raising the height.
    for (const auto size : {std::pair<int, int>{80, 60}, std::pair<int, int>{32, 96}})
    {
        const GLuint oldColour = renderer.getMsaaColorbuffer();
        ASSERT_TRUE(view->resize(size.first, size.second));
        const GLuint colour = renderer.getMsaaColorbuffer();
        EXPECT_TRUE(colour != oldColour || !gl::IsRenderbuffer(oldColour))
            << "the old colour buffer is deleted";
        EXPECT_EQ(renderbufferParameter(colour, GL_RENDERBUFFER_WIDTH), size.first);
        EXPECT_EQ(renderbufferParameter(colour, GL_RENDERBUFFER_HEIGHT), size.second);
        // The name was taken before the first resize, so finding the new width under it shows that
        // the same renderbuffer received new storage.
        EXPECT_EQ(renderbufferParameter(depth, GL_RENDERBUFFER_WIDTH), size.first);
        EXPECT_EQ(renderer.getDepthBuffer(), depth);
    }
}

TEST_F(MultisampledViewTest, SwappingResolvesAntialiasedEdgesWhereAPlainViewHasNone)
{
    auto plain = open(GL_DEPTH24_STENCIL8_OES, 0);
    ASSERT_TRUE(plain);
    drawWhiteTriangle();
    plain->swapBuffers();
    const Coverage plainFrame = coverageOf(plain->getResolvedFramebuffer());
    EXPECT_GT(plainFrame.white, 200);
    // With one sample per pixel, a pixel is either covered or not, so no grey can appear.
    EXPECT_EQ(plainFrame.partial, 0);

    // Opening this view moves drawing to its context, so everything that concerns the plain view
    // has to be finished by now.
    auto smooth = open(GL_DEPTH24_STENCIL8_OES, 4);
    ASSERT_TRUE(smooth);
    drawWhiteTriangle();
    smooth->swapBuffers();
    EXPECT_EQ(static_cast<GLuint>(boundFramebuffer()), smooth->getDefaultFramebuffer())
        << "the multisampled framebuffer is bound again for the next frame";
    const Coverage smoothFrame = coverageOf(smooth->getResolvedFramebuffer());
    EXPECT_GT(smoothFrame.white, 200);
    // The edges pass through roughly 190 pixels, so a floor of 30 leaves room for different sample
    // positions. Likewise, 200 white pixels is far below the area of about 1000.
    EXPECT_GT(smoothFrame.partial, 30);

    // A read-back after the frame resolves again and must find the same picture.
    const Coverage again = coverageOf(smooth->resolveFrame());
    EXPECT_EQ(again.white, smoothFrame.white);
    EXPECT_EQ(again.partial, smoothFrame.partial);
}

TEST_F(MultisampledViewTest, AReadBackDuringAFrameResolvesWhatWasDrawnSoFar)
{
    auto view = open(0, 4);
    ASSERT_TRUE(view);
    drawWhiteTriangle();
    // No swap has happened yet, so the picture can only come from this resolve. Depth format 0
    // also covers a multisampled view without a depth buffer.
    const GLuint resolved = view->resolveFrame();
    EXPECT_EQ(static_cast<GLuint>(boundFramebuffer()), view->getDefaultFramebuffer())
        << "drawing can go on after the resolve";
    const Coverage frame = coverageOf(resolved);
    EXPECT_GT(frame.white, 200);
    EXPECT_GT(frame.partial, 30);
}

TEST_F(MultisampledViewTest, WithoutTheEntryPointsItLogsOnceAndDrawsPlainFrames)
{
    // Has to be set before the first view is opened, since the choice is checked on views created
    // afterwards. Capturing starts before that too, so that both openings fall inside the log.
    KTES2Renderer::setMultisamplingHiddenForTesting(true);
    LogCapture logs;
    auto first = open(GL_DEPTH24_STENCIL8_OES, 4);
    ASSERT_TRUE(first);
    first.reset();
    auto view = open(GL_DEPTH24_STENCIL8_OES, 4);
    ASSERT_TRUE(view);
    const std::string text = logs.text();
    const std::string line = "drawing without multisampling";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    // The second search starts one character after the first match, so npos means there is no
    // repeat. The ASSERT above must come first: with no match at all, npos + 1 wraps to 0 and this
    // check would pass.
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "logged once:\n" << text;

    EXPECT_FALSE(view->isMultiSampling());
    // Without a separate multisampled framebuffer, drawing and read-back share one, so the frame
    // shows hard edges although four samples were requested.
    EXPECT_EQ(view->getDefaultFramebuffer(), view->getResolvedFramebuffer());
    drawWhiteTriangle();
    view->swapBuffers();
    const Coverage frame = coverageOf(view->resolveFrame());
    EXPECT_GT(frame.white, 200);
    EXPECT_EQ(frame.partial, 0);
}

} // namespace
} // namespace kite::test
