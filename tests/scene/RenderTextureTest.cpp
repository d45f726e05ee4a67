/*
 * Checks how a render texture is sized, drawn into, cleared, read back and saved, against a
 * headless GL context. Drawing, clears and saves are queued on the renderer between or after calls
 * such as begin and end, and take effect when a frame is rendered, so the tests queue first, then
 * render, then look at the result. Pixels are compared as 0xRRGGBBAA values taken from images or
 * from the framebuffer. The first fixture undoes the static byte limit and extension override
 * after each test; the second adds a temporary writable folder for the save tests.
 */
#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"
#include "kite/render/CustomCommand.h"
#include "kite/render/Configuration.h"
#include "kite/scene/RenderTexture.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/scene/SolidSprites.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kite::test {
namespace {

constexpr std::uint32_t kOpaqueRed = 0xFF0000FFu;

// The RGBA pixel of an 8-bit image, as 0xRRGGBBAA; rows as the image holds them.
std::uint32_t imagePixel(const Image& image, int x, int row)
{
    // An image without alpha has three bytes per pixel, and its missing alpha is filled in as 0xFF
    // so that the result compares with the opaque constants. With four channels in a 16 pixel wide
    // image, x 5 in row 10 starts at byte (10 * 16 + 5) * 4 = 660.
    const int channels = image.hasAlpha() ? 4 : 3;
    const unsigned char* p = image.getData() + (size_t(row) * image.getWidth() + x) * channels;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8)
           | (channels == 4 ? p[3] : 0xFFu);
}

// Gives each test a view with a stencil buffer, through its base, and clears away the static
// settings a test may have changed.
class RenderTextureTest : public StencilFrameFixture
{
protected:
    void TearDown() override
    {
        // Both settings are static and outlive the test. A limit of 16384 bytes left behind, for
        // example, would refuse the 200 x 100 pixel texture of the size test, which takes 80000
        // bytes.
        Configuration::overrideGLExtensions(std::nullopt);
        RenderTexture::setMaxBytes(RenderTexture::kDefaultMaxBytes);
        StencilFrameFixture::TearDown();
    }

    // Clears the texture to blue and draws a red 8 x 8 square at (4, 4) into it, in one frame.
    void drawRedSquareInto(RenderTexture* texture)
    {
        // solidSprite scales its 4 x 4 picture by 2, so the red covers 4 up to 12 on both axes and
        // blue remains around it.
        Sprite* square = solidSprite(kOpaqueRed, Rect(4, 4, 8, 8));
        Node* root = Node::create();
        texture->beginWithClear(0, 0, 1, 1);
        square->visit(renderer.get(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
        texture->end();
        // The root is empty because the wanted commands are already queued. Rendering this frame
        // is what fills the texture.
        drawFrame(root);
    }
};

TEST_F(RenderTextureTest, SizesFollowTheContentScale)
{
    setContentScaleFactor(2);
    RenderTexture* texture = RenderTexture::create(100, 50);
    ASSERT_NE(texture, nullptr);
    // Sides are asked for in points: 100 x 50 at a scale of 2 gives 200 x 100 pixels, and the
    // viewport is in pixels too.
    EXPECT_EQ(texture->getTexture()->getContentSizeInPixels(), Size(200, 100));
    EXPECT_EQ(texture->getFullViewport(), Rect(0, 0, 200, 100));
    EXPECT_TRUE(texture->getSprite()->isFlippedY());
    EXPECT_EQ(texture->getTextureCopy(), nullptr);
    setContentScaleFactor(1);
}

TEST_F(RenderTextureTest, RefusesSidesItCannotHold)
{
    LogCapture log;
    const int tooLarge = Configuration::getInstance()->getMaxTextureSize() + 1;
    // Besides zero, a negative side and one pixel too many, two pairs aim at the arithmetic. The
    // product of two negative sides is positive, so a check on the area alone would let them
    // through. Sides of 2^30 take 2^62 bytes at four bytes a pixel, which becomes 0 when cut to 32
    // bits.
    for (auto [width, height] :
         {std::pair{0, 8}, {8, -1}, {-100000, -100000}, {tooLarge, 8}, {1 << 30, 1 << 30}})
    {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        EXPECT_EQ(RenderTexture::create(width, height), nullptr);
    }
    EXPECT_NE(log.text().find("RenderTexture: refused a size"), std::string::npos);
}

// Sides the GPU takes may still take gigabytes: the colour, copy and depth-stencil buffers
// together must fit the byte limit, which a game may set.
TEST_F(RenderTextureTest, RefusesTexturesTakingMoreMemoryThanAllowed)
{
    // On a GPU with a smaller side limit the size would be refused for its sides, and the message
    // about bytes would not appear.
    if (Configuration::getInstance()->getMaxTextureSize() >= 16384)
    {
        LogCapture log;
        EXPECT_EQ(RenderTexture::create(16384, 16384), nullptr);
        // 16384 * 16384 pixels of four bytes each make 1073741824 bytes.
        EXPECT_TRUE(log.contains("which take 1073741824 bytes")) << log.text();
    }

    // The limit is now 16384 bytes, exactly one 64 x 64 RGBA texture.
    RenderTexture::setMaxBytes(64 * 64 * 4);
    struct Case
    {
        int width;
        int height;
        GLuint depthStencilFormat;
        bool accepted;
    };
    // The limit itself is still allowed: 64 x 64 takes 16384 bytes and passes, while 64 x 65 takes
    // 16640 and fails. Adding a depth-stencil buffer pushes 64 x 64 over the limit, but 32 x 32
    // with its 4096 bytes of colour leaves enough room for one.
    for (const Case& c : {Case{64, 64, 0, true}, Case{64, 65, 0, false},
                          Case{64, 64, 0x88F0, false}, Case{32, 32, 0x88F0, true}})
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        LogCapture log;
        RenderTexture* texture =
            RenderTexture::create(c.width, c.height, PixelFormat::RGBA8888, c.depthStencilFormat);
        EXPECT_EQ(texture != nullptr, c.accepted);
        const std::string text = log.text();
        // A refusal writes exactly one line and a success none, so newlines are counted instead of
        // matching the text.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.accepted ? 0 : 1) << text;
    }
    // The copy kept for GPUs with tile memory counts too.
    Configuration::overrideGLExtensions(std::string("GL_QCOM_tiled_rendering"));
    // With the copy the colour bytes count twice: 64 x 64 needs 32768 bytes and is refused, while
    // 32 x 64 needs 2 * 8192 = 16384 and just fits.
    EXPECT_EQ(RenderTexture::create(64, 64), nullptr);
    EXPECT_NE(RenderTexture::create(32, 64), nullptr);
}

TEST_F(RenderTextureTest, ReadsBackWhatWasDrawnIntoIt)
{
    // The round without the copy has to come first, since the override set in the second round
    // stays in force until TearDown.
    for (bool withCopy : {false, true})
    {
        SCOPED_TRACE(withCopy ? "with the texture copy" : "without");
        if (withCopy)
            Configuration::overrideGLExtensions(std::string("GL_QCOM_tiled_rendering"));
        RenderTexture* texture = RenderTexture::create(16, 16);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getTextureCopy() != nullptr, withCopy);
        drawRedSquareInto(texture);

        // newImage turns the rows top first by default; passing false keeps them bottom first, as
        // the texture is drawn.
        Image* topDown = texture->newImage();
        Image* bottomUp = texture->newImage(false);
        ASSERT_NE(topDown, nullptr);
        // The square spans 4 up to 12, so (5, 5) lies in the red and (5, 13) in the blue above it.
        // In the top-down image the same points are in rows 15 - 5 = 10 and 15 - 13 = 2.
        EXPECT_EQ(imagePixel(*bottomUp, 5, 5), kOpaqueRed);
        EXPECT_EQ(imagePixel(*bottomUp, 5, 13), kOpaqueBlue);
        EXPECT_EQ(imagePixel(*topDown, 5, 15 - 5), kOpaqueRed);
        EXPECT_EQ(imagePixel(*topDown, 5, 15 - 13), kOpaqueBlue);
        // The caller owns the images newImage returns and has to release them.
        topDown->release();
        bottomUp->release();
    }
}

// What the content between begin and end is drawn under: the projection of begin when the matrix
// is kept, one fitted to the texture otherwise.
TEST_F(RenderTextureTest, KeepMatrixKeepsTheProjectionTakenInBegin)
{
    for (bool keep : {true, false})
    {
        SCOPED_TRACE(keep ? "kept" : "fitted");
        RenderTexture* texture = RenderTexture::create(16, 8);
        texture->setKeepMatrix(keep);
        Mat4 projection;
        // A 64 x 48 projection differs from one fitted to the 16 x 8 texture, so the comparison at
        // the end can tell the two cases apart.
        Mat4::createOrthographicOffCenter(0, 64, 0, 48, -1, 1, &projection);
        // The projection must be on the stack before begin is called, because begin is where a
        // kept one is taken.
        renderer->getMatrixStack().push(MatrixStackType::PROJECTION);
        renderer->getMatrixStack().load(MatrixStackType::PROJECTION, projection);
        Mat4 seen;
        // The renderer is handed a pointer to this local command, and the command writes to a
        // local matrix, so both have to live until drawFrame has run it.
        CustomCommand probe;
        // Runs when the renderer executes the command, so it sees the projection the texture's
        // content is drawn under and not the one present while the commands are queued.
        probe.func = [&] { seen = renderer->getMatrixStack().get(MatrixStackType::PROJECTION); };
        texture->begin();
        probe.init(0);
        renderer.get()->addCommand(&probe);
        texture->end();
        // Popped before the frame renders. A kept projection can then be seen by the probe only if
        // begin stored its value.
        renderer->getMatrixStack().pop(MatrixStackType::PROJECTION);
        drawFrame(Node::create());
        EXPECT_EQ(seen == projection, keep);
    }
}

TEST_F(RenderTextureTest, ClearsTheColourOnlyAndAttachesTheAskedBuffers)
{
    RenderTexture* depthOnly =
        RenderTexture::create(8, 8, PixelFormat::RGBA8888, GL_DEPTH_COMPONENT16);
    RenderTexture* depthStencil = RenderTexture::create(8, 8, PixelFormat::RGBA8888, 0x88F0);
    ASSERT_NE(depthOnly, nullptr);
    ASSERT_NE(depthStencil, nullptr);
    // Returns the GL name of the object attached to the texture's framebuffer at the given point,
    // or 0 when nothing is attached there. Framebuffer 0 is bound again afterwards.
    auto attachment = [](RenderTexture* texture, GLenum point) {
        GLint name = 0;
        gl::BindFramebuffer(GL_FRAMEBUFFER, texture->getFramebuffer());
        gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point,
                                                GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        return GLuint(name);
    };
    // A 16-bit depth format fills the depth point alone. With the combined format one buffer is
    // attached at both points, so both queries return the same name.
    EXPECT_EQ(attachment(depthOnly, GL_DEPTH_ATTACHMENT), depthOnly->getDepthStencilBuffer());
    EXPECT_EQ(attachment(depthOnly, GL_STENCIL_ATTACHMENT), 0u);
    EXPECT_EQ(attachment(depthStencil, GL_DEPTH_ATTACHMENT), depthStencil->getDepthStencilBuffer());
    EXPECT_EQ(attachment(depthStencil, GL_STENCIL_ATTACHMENT),
              depthStencil->getDepthStencilBuffer());

    // Although this texture has depth and stencil buffers, a plain clear sets the colour bit and
    // nothing else in the flags.
    depthStencil->clear(0, 1, 0, 1);
    EXPECT_EQ(depthStencil->getClearFlags(), GLbitfield(GL_COLOR_BUFFER_BIT));
}

// Queued commands are members of the texture: the renderer keeps it while they wait, so a script
// may drop it before the frame renders, and gives it back when the frame has rendered or when the
// renderer goes away with the commands never run.
TEST_F(RenderTextureTest, TheRendererKeepsAQueuedTextureUntilTheFrameOrItsOwnEnd)
{
    RenderTexture* texture = RenderTexture::create(8, 8);
    ASSERT_NE(texture, nullptr);
    // The test's own reference keeps the texture alive throughout, so its count can be read after
    // the renderer has given its references back.
    texture->retain();
    const unsigned int held = texture->getReferenceCount();
    texture->clear(0, 1, 0, 1);
    texture->clear(0, 0, 1, 1);
    // Compared with greater-than, so the test does not fix how many references two waiting clears
    // take.
    EXPECT_GT(texture->getReferenceCount(), held) << "kept while its commands wait";
    drawFrame(Node::create());
    EXPECT_EQ(texture->getReferenceCount(), held) << "given back once the frame rendered";

    Renderer* window = Renderer::getWindowRenderer();
    auto discarding = std::make_unique<Renderer>();
    // clear queues on the window renderer, so replacing that renderer sends the next command to
    // one that will never render.
    Renderer::setWindowRenderer(discarding.get());
    texture->clear(0, 0, 0, 1);
    EXPECT_GT(texture->getReferenceCount(), held);
    // Destroys the renderer with the clear still queued, which has to return its reference. The
    // fixture's renderer is then put back for the frames and tests that follow.
    discarding.reset();
    Renderer::setWindowRenderer(window);
    EXPECT_EQ(texture->getReferenceCount(), held) << "given back by a renderer that never ran them";
    texture->release();
}

// The stencil is cleared in the render texture's own framebuffer, when the frame renders.
TEST_F(RenderTextureTest, ClearsItsOwnStencil)
{
    RenderTexture* texture = RenderTexture::create(64, 48, PixelFormat::RGBA8888, 0x88F0);
    ASSERT_NE(texture, nullptr);
    GLint screen = 0;
    // The window's framebuffer is asked for instead of assumed to be 0, and is bound again after
    // each quad.
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    // The window's stencil is set to 0 and the texture's to 1, so a quad that passes on the value
    // 1 shows which of the two buffers clearStencil reached.
    gl::ClearStencil(0);
    gl::Clear(GL_STENCIL_BUFFER_BIT);
    texture->clear(0, 0, 0, 1);
    texture->clearStencil(1);
    drawFrame(Node::create());

    // Draws a red quad over the given framebuffer where its stencil equals 1, and returns the
    // pixel at (10, 10). The stencil operations keep the buffer's values, so drawing the quad does
    // not alter what is tested.
    auto drawStencilledQuad = [&](GLuint framebuffer) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl::Enable(GL_STENCIL_TEST);
        gl::StencilFunc(GL_EQUAL, 1, 0xFF);
        gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // A clear ignores the stencil test, so the quad is a solid sprite drawn under it.
        Sprite* quad = solidSprite(kOpaqueRed, Rect(0, 0, 64, 48));
        quad->visit(renderer.get(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
        // Renders the queue directly, with the framebuffer and stencil state bound just above
        // still in force.
        renderer.get()->render();
        // Has to be read before the window's framebuffer is bound again, since pixels come from
        // the bound one.
        const std::uint32_t pixel = readPixelRGBA(10, 10);
        gl::Disable(GL_STENCIL_TEST);
        gl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
        return pixel;
    };
    EXPECT_EQ(drawStencilledQuad(texture->getFramebuffer()), kOpaqueRed);
    // Starts the window from black. Its stencil is still 0 there, so the quad is rejected and the
    // black stays.
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(drawStencilledQuad(GLuint(screen)), kOpaqueBlack);
}

TEST_F(RenderTextureTest, AutoDrawRendersItsChildrenIntoTheTexture)
{
    RenderTexture* texture = RenderTexture::create(16, 16);
    texture->addChild(solidSprite(kOpaqueRed, Rect(0, 0, 16, 16)));
    texture->setClearColor(Color4F(0, 0, 1, 1));
    texture->setClearFlags(GL_COLOR_BUFFER_BIT);

    // Without auto draw, visiting the texture neither clears it nor draws the child into it. The
    // clear colour is blue, so a pixel of 0 rules out both.
    drawFrame(texture);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1) << "only the texture's own sprite";
    Image* image = texture->newImage();
    EXPECT_EQ(imagePixel(*image, 8, 8), 0u) << "the child never drawn";
    image->release();

    // Now the visit itself draws the child into the texture; no begin or end is called here.
    texture->setAutoDraw(true);
    drawFrame(texture);
    image = texture->newImage();
    EXPECT_EQ(imagePixel(*image, 8, 8), kOpaqueRed);
    image->release();
}

TEST_F(RenderTextureTest, ItsTextureOutlivesTheSpriteAndUninitialisedCallsDoNothing)
{
    RenderTexture* texture = RenderTexture::create(16, 16);
    texture->retain();
    drawRedSquareInto(texture);
    // Replaces the sprite that was created with the texture. Once the pool is emptied as well, the
    // pixels can be read back only if the render texture itself holds on to its Texture2D.
    texture->setSprite(Sprite::create());
    texture->removeAllChildren();
    PoolManager::getInstance()->getCurrentPool()->clear();
    Image* image = texture->newImage(false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(imagePixel(*image, 5, 5), kOpaqueRed);
    image->release();

    // A render texture without a sprite must still get through a frame.
    texture->setSprite(nullptr);
    drawFrame(texture);
    texture->release();

    // Made with new and never initialised, so it has no framebuffer to work on. The clears and
    // begin and end must leave nothing harmful in the queue, which the next frame would run, and
    // reading or saving reports failure by null and false.
    auto* bare = new RenderTexture();
    bare->begin();
    bare->clear(1, 0, 0, 1);
    bare->clearDepth(1);
    bare->clearStencil(1);
    bare->end();
    drawFrame(bare);
    EXPECT_EQ(bare->newImage(), nullptr);
    EXPECT_FALSE(bare->saveToFile("x.png"));
    bare->release();
}

// Saves go to a subfolder of a temporary folder. A name climbing one level with ".." would then
// land in the temporary folder, where a test can look for it.
class RenderTextureSaveTest : public RenderTextureTest
{
protected:
    void SetUp() override
    {
        RenderTextureTest::SetUp();
        FileUtils::getInstance()->setWritablePath(folder.path() + "out/");
        // The subfolder has to exist, because saving into a missing folder fails, as the last test
        // of the file shows.
        mkdir((folder.path() + "out/").c_str(), 0755);
    }
    void TearDown() override
    {
        // FileUtils is one shared instance, so a path into this test's temporary folder must not
        // stay set for later tests.
        FileUtils::getInstance()->setWritablePath("");
        RenderTextureTest::TearDown();
    }
    TempFolder folder;
};

TEST_F(RenderTextureSaveTest, WritesPngOrJpegByTheNameAndCallsBackWithTheFullPath)
{
    struct Case
    {
        std::string name;
        int form; // 0: name and isRGBA, 1: name, PNG format, isRGBA
        bool isRGBA;
        bool png;
    };
    // The name's extension decides the format. PNG is recognised in capitals, an unfamiliar ending
    // such as .bmp gives a JPEG, and c.jpg becomes a JPEG even though the call asks for PNG.
    const std::vector<Case> cases = {
        {"SHOT.PNG", 0, true, true},
        {"a.jpg", 0, true, false},
        {"b.bmp", 0, true, false},
        {"c.jpg", 1, true, false},
    };
    const std::string writable = folder.path() + "out/";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTexture* texture = RenderTexture::create(16, 16);
        std::vector<std::string> called;
        auto callback = [&](RenderTexture*, const std::string& path) { called.push_back(path); };
        texture->beginWithClear(0, 0, 1, 1);
        Sprite* square = solidSprite(kOpaqueRed, Rect(4, 4, 8, 8));
        square->visit(renderer.get(), Mat4::IDENTITY, Node::TRANSFORM_DIRTY_BIT);
        texture->end();
        // The save is queued behind the drawing, so the file holds this frame's square. The result
        // true means that the save was queued, not that a file exists yet.
        const bool queued =
            c.form == 0 ? texture->saveToFile(c.name, c.isRGBA, callback)
                        : texture->saveToFile(c.name, Image::Format::PNG, c.isRGBA, callback);
        EXPECT_TRUE(queued);
        drawFrame(Node::create());
        // Comparing the whole list checks the path and also that the callback ran exactly once.
        EXPECT_EQ(called, std::vector<std::string>{writable + c.name});

        Image image;
        ASSERT_TRUE(image.initWithImageFile(writable + c.name));
        EXPECT_EQ(image.getFileType(), c.png ? Image::Format::PNG : Image::Format::JPG);
        // isRGBA is true in each case, yet the JPEG files come back without alpha, since that
        // format has none.
        EXPECT_EQ(image.hasAlpha(), c.png);
        // JPEG loses some precision, so colours are compared with a tolerance. File rows run top
        // first: height 6 is row 9, inside the square, and height 14 is row 1, in the blue above
        // it.
        EXPECT_TRUE(isNearRGB(imagePixel(image, 6, 15 - 6), 255, 0, 0));
        EXPECT_TRUE(isNearRGB(imagePixel(image, 6, 15 - 14), 0, 0, 255));
    }
}

TEST_F(RenderTextureSaveTest, RefusesNamesOutsideTheFolderAndReportsFailedWrites)
{
    RenderTexture* texture = RenderTexture::create(8, 8);
    LogCapture log;
    // The names climb out, are empty, are absolute, or go down one folder and then up two. The
    // last one passes through a subfolder first, so looking at the start of the name would not be
    // enough.
    for (const char* name : {"../x.png", "", "/tmp/x.png", "a/../../x.png"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(texture->saveToFile(name));
    }
    // A frame is rendered so that a save queued in spite of the refusal would have written its
    // file by now.
    drawFrame(Node::create());
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(folder.path() + "x.png"));

    bool called = false;
    // The name is acceptable here but the folder does not exist. The call therefore returns true,
    // and the failure shows when the frame renders, as a log line and a callback that is not
    // called.
    FileUtils::getInstance()->setWritablePath(folder.path() + "missing/");
    EXPECT_TRUE(texture->saveToFile("y.png", true,
                                    [&](RenderTexture*, const std::string&) { called = true; }));
    drawFrame(Node::create());
    EXPECT_FALSE(called);
    EXPECT_NE(log.text().find("could not write " + folder.path() + "missing/y.png"),
              std::string::npos);
}

} // namespace
} // namespace kite::test
