/*
 * Draws small frames through the GL driver and checks them by pixels read back, by the draw calls
 * GLCallRecorder saw, and by the renderer's and GLCallCounter's figures. A test makes its textures
 * and quads, files commands with addCommand, and calls render(), which sorts the queues, copies
 * neighbouring commands of one material into a shared batch and empties the queues. Quads, indices
 * and commands stay owned by the test and must live until render() returns. Call counts are reset
 * after the setup, because making a texture binds it too. The last test draws nothing and checks
 * visibility by arithmetic alone.
 */
#include "kite/platform/GLCallCounter.h"
#include "kite/render/CustomCommand.h"
#include "kite/render/IndexBuffer.h"
#include "kite/render/Primitive.h"
#include "kite/render/PrimitiveCommand.h"
#include "kite/render/TrianglesCommand.h"
#include "kite/render/VertexBuffer.h"
#include "kite/render/VertexData.h"
#include "tests/render/GLCallRecorder.h"
#include "tests/render/RendererFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kite {
namespace {

using test::GLCallRecorder;
using test::readPixelRGBA;

// Colours are written with red in the highest byte and alpha in the lowest, as readPixelRGBA
// returns them. The words from readFramebuffer have the opposite byte order on a little-endian
// machine: red looks the same both ways, but yellow is 0xFF00FFFF there.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kYellow = 0xFFFF00FF;
// The colour the fixture clears to, so it means that nothing was drawn at that pixel.
constexpr std::uint32_t kBlack = 0x000000FF;

// Rows come bottom first, as GL returns them, so pixel (x, y) is at y * width + x. Four bytes a
// pixel keep rows a multiple of four bytes long, so GL's default packing adds no padding.
std::vector<std::uint32_t> readFramebuffer(int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Gives the index count of the indexed draws in the order they were made: 6 for a quad, 12 for two
// quads in one batch. Draws without indices are left out, so a test that cares about those reads
// the recorder itself.
std::vector<GLsizei> indexedDrawCounts(const GLCallRecorder& recorder)
{
    std::vector<GLsizei> counts;
    for (const auto& draw : recorder.draws)
        if (draw.indexed)
            counts.push_back(draw.count);
    return counts;
}

// Drawing through the real driver, once with vertex array objects and once on the plain attribute path.
class RendererDrawTest : public test::RendererFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // SetUp asks for this before the base class sets up, so the parameter is in force for the
    // whole test.
    bool useVertexArrayObjects() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(VertexArrayPaths, RendererDrawTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithVAO" : "Plain";
                         });

// Four strips from the left edge, each narrower and later in global order than the one under it.
TEST_P(RendererDrawTest, GlobalOrderDecidesWhatIsOnTop)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad top = makeQuad(Rect(0, 0, 16, kHeight), Color4B::RED);
    V3F_C4B_T2F_Quad zero = makeQuad(Rect(0, 0, 32, kHeight), Color4B::GREEN);
    V3F_C4B_T2F_Quad minusOne = makeQuad(Rect(0, 0, 48, kHeight), Color4B::BLUE);
    V3F_C4B_T2F_Quad minusTwo = makeQuad(Rect(0, 0, kWidth, kHeight), Color4B::YELLOW);
    // Filed topmost first. Drawn in order of addition, the yellow quad would come last and cover
    // the window.
    addQuads(1, texture, &top, 1);
    addQuads(0, texture, &zero, 1);
    addQuads(-1, texture, &minusOne, 1);
    addQuads(-2, texture, &minusTwo, 1);

    renderer->render();

    // The widths 16, 32, 48 and 64 leave a strip of 16 pixels of each colour; the probes sit in
    // the middle of the strips.
    EXPECT_EQ(readPixelRGBA(8, 24), kRed);
    EXPECT_EQ(readPixelRGBA(24, 24), kGreen);
    EXPECT_EQ(readPixelRGBA(40, 24), kBlue);
    EXPECT_EQ(readPixelRGBA(56, 24), kYellow);
}

TEST_P(RendererDrawTest, GroupQueueIsDrawnAtTheGroupCommandsPlace)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad below = makeQuad(Rect(0, 0, kWidth, kHeight), Color4B::RED);
    V3F_C4B_T2F_Quad inGroup = makeQuad(Rect(0, 0, 32, kHeight), Color4B::GREEN);
    V3F_C4B_T2F_Quad above = makeQuad(Rect(0, 0, 16, kHeight), Color4B::BLUE);

    // The three commands share global order 0, so the order of addition decides. Drawing the
    // group's queue after the others would turn x = 8 green, and drawing it before them would turn
    // x = 24 red.
    addQuads(0, texture, &below, 1);
    addGroupOfOneQuad(0, texture, &inGroup);
    addQuads(0, texture, &above, 1);

    renderer->render();

    EXPECT_EQ(readPixelRGBA(8, 24), kBlue);
    EXPECT_EQ(readPixelRGBA(24, 24), kGreen);
    EXPECT_EQ(readPixelRGBA(48, 24), kRed);
}

// Two triangles commands merge into one draw; the second's indices are moved past the first's vertices.
TEST_P(RendererDrawTest, BatchedTrianglesKeepTheirOwnVertices)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad left = makeQuad(Rect(0, 0, 32, kHeight), Color4B::GREEN);
    V3F_C4B_T2F_Quad right = makeQuad(Rect(32, 0, 32, kHeight), Color4B::BLUE);
    // Two triangles that share the edge between vertices 1 and 2. Both commands use this array,
    // each counting from its own first vertex.
    unsigned short indices[] = {0, 1, 2, 3, 2, 1};
    TrianglesCommand first;
    TrianglesCommand second;
    first.init(0, texture, programState, BlendFunc::DISABLE, {&left.tl, indices, 4, 6},
               Mat4::IDENTITY);
    second.init(0, texture, programState, BlendFunc::DISABLE, {&right.tl, indices, 4, 6},
                Mat4::IDENTITY);
    renderer->addCommand(&first);
    renderer->addCommand(&second);

    GLCallRecorder recorder;
    renderer->render();

    // 6 + 6 indices in one draw. In the batch the second command's indices become 4, 5, 6, 7, 6,
    // 5; unmoved, they would draw the left quad twice and leave x = 48 black.
    EXPECT_EQ(indexedDrawCounts(recorder), std::vector<GLsizei>({12}));
    EXPECT_EQ(readPixelRGBA(16, 24), kGreen);
    EXPECT_EQ(readPixelRGBA(48, 24), kBlue);
}

// Vertices are moved into world space while they are copied into the batch.
TEST_P(RendererDrawTest, QuadsAreDrawnUnderTheirModelView)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad quad = makeQuad(Rect(0, 0, 16, 16), Color4B::RED);
    Mat4 moved;
    Mat4::createTranslation(40, 20, 0, &moved);
    // The fixture's program applies the projection alone, so the model-view can take effect only
    // through the copied vertices. The quad lands on x 40 to 56 and y 20 to 36, with the second
    // probe at its centre and the first where it would be unmoved.
    addQuads(0, texture, &quad, 1, moved);

    renderer->render();

    EXPECT_EQ(readPixelRGBA(8, 8), kBlack);
    EXPECT_EQ(readPixelRGBA(48, 28), kRed);
}

// init copies the matrix as it is; a command sharing its transform reads the matrix when the frame
// is drawn. Both matrices move after the commands are filed: only the shared one takes its quad along.
TEST_P(RendererDrawTest, CopiedModelViewStaysAsFiledSharedOneIsReadAtRender)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad red = makeQuad(Rect(0, 0, 16, 16), Color4B::RED);
    V3F_C4B_T2F_Quad green = makeQuad(Rect(0, 0, 16, 16), Color4B::GREEN);
    Mat4 copiedFrom;
    // The sharing command refers to this very matrix, so it has to outlive the render() call.
    Mat4 shared;
    Mat4::createTranslation(0, 24, 0, &shared);
    QuadCommand copied;
    QuadCommand sharing;
    copied.init(0, texture, programState, BlendFunc::DISABLE, &red, 1, copiedFrom);
    sharing.initSharingTransform(0, texture, programState, BlendFunc::DISABLE, &green, 1, shared,
                                 0);
    renderer->addCommand(&copied);
    renderer->addCommand(&sharing);
    // Both matrices change after filing and before drawing. Red must stay at the origin, where its
    // copy puts it, while green moves from x 0 to 16 over to x 40 to 56; the two black probes are
    // the places where a mix-up would show.
    Mat4::createTranslation(40, 0, 0, &copiedFrom);
    Mat4::createTranslation(40, 24, 0, &shared);

    renderer->render();

    EXPECT_EQ(readPixelRGBA(8, 8), kRed);
    EXPECT_EQ(readPixelRGBA(48, 8), kBlack);
    EXPECT_EQ(readPixelRGBA(48, 32), kGreen);
    EXPECT_EQ(readPixelRGBA(8, 32), kBlack);
    // Compared by address: equal values would not prove that the matrix is shared.
    EXPECT_EQ(&sharing.getModelView(), &shared);
}

// Takes no parameter and keeps the fixture's default, vertex array objects allowed, so the exact
// counts below are checked on one setting.
class RendererCountTest : public test::RendererFixture
{};

// One frame of quads and triangles, drawn by a fresh renderer on each attribute path.
TEST_F(RendererCountTest, VertexArrayAndPlainPathsGiveTheSamePixels)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad quads[] = {makeQuad(Rect(0, 0, 40, 30), Color4B::RED),
                                makeQuad(Rect(20, 10, 40, 30), Color4B::GREEN)};
    V3F_C4B_T2F_Quad triangle = makeQuad(Rect(10, 20, 30, 20), Color4B::BLUE);
    unsigned short indices[] = {0, 1, 2};
    V3F_C4B_T2F_Quad last = makeQuad(Rect(50, 0, 14, 14), Color4B::YELLOW);
    Mat4 moved;
    Mat4::createTranslation(-4, 3, 0, &moved);

    struct Calls
    {
        std::uint64_t vertexArrayBinds = 0;
        std::uint64_t bufferMaps = 0;
    };
    // Draws the same scene with a renderer of its own and returns its pixels. The setting is
    // changed before the GPU facts are gathered, since that is when it is read. The state cache is
    // then emptied, so nothing remembered from the previous frame hides a call this one needs.
    const auto drawFrame = [&](bool vertexArrayObjects, Calls* calls) {
        Configuration::setVertexArrayObjectsDisabled(!vertexArrayObjects);
        Configuration::getInstance()->gatherGPUInfo();
        invalidateStateCache();
        gl::Clear(GL_COLOR_BUFFER_BIT);
        auto frameRenderer = std::make_unique<Renderer>();
        frameRenderer->initGLView();

        QuadCommand below;
        below.init(-1, texture, programState, BlendFunc::DISABLE, quads, 2, Mat4::IDENTITY);
        TrianglesCommand middle;
        middle.init(0, texture, programState, BlendFunc::DISABLE, {&triangle.tl, indices, 4, 3},
                    moved);
        QuadCommand above;
        above.init(2, texture, programState, BlendFunc::DISABLE, &last, 1, Mat4::IDENTITY);
        // Filed in reverse of their global orders 2, 0 and -1, so both paths have to sort as well.
        // The commands are locals of this function and render() is called before they go.
        frameRenderer->addCommand(&above);
        frameRenderer->addCommand(&middle);
        frameRenderer->addCommand(&below);

        // Setting up the renderer may make calls of its own; from here the counts belong to
        // render() alone.
        GLCallCounter::reset();
        frameRenderer->render();
        calls->vertexArrayBinds = GLCallCounter::get(GLFunction::BindVertexArrayOES);
        calls->bufferMaps = GLCallCounter::get(GLFunction::MapBufferOES);
        return readFramebuffer(kWidth, kHeight);
    };

    Calls vaoCalls;
    Calls plainCalls;
    const std::vector<std::uint32_t> vaoPixels = drawFrame(true, &vaoCalls);
    const bool canMap = Configuration::getInstance()->checkForGLExtension("GL_OES_mapbuffer");
    const std::vector<std::uint32_t> plainPixels = drawFrame(false, &plainCalls);

    EXPECT_GT(vaoCalls.vertexArrayBinds, 0u);
    // Mapping is used on the VAO path only, and only where the driver offers it.
    EXPECT_EQ(vaoCalls.bufferMaps > 0, canMap);
    EXPECT_EQ(plainCalls.vertexArrayBinds, 0u);
    EXPECT_EQ(plainCalls.bufferMaps, 0u);
    EXPECT_TRUE(vaoPixels == plainPixels);
    // Little-endian RGBA bytes read as one word.
    EXPECT_EQ(vaoPixels[static_cast<std::size_t>(5 * kWidth + 5)], 0xFF0000FFu);
    EXPECT_EQ(vaoPixels[static_cast<std::size_t>(5 * kWidth + 55)], 0xFF00FFFFu);
}

TEST_F(RendererCountTest, EqualMaterialIdsShareOneDraw)
{
    const GLuint textureA = makeWhiteTexture();
    const GLuint textureB = makeWhiteTexture();
    // Filled once and never resized, because the commands point into it.
    std::vector<V3F_C4B_T2F_Quad> quads(6, makeQuad(Rect(0, 0, 8, 8), Color4B::RED));
    QuadCommand* first = addQuads(0, textureA, &quads[0], 2);
    QuadCommand* second = addQuads(0, textureA, &quads[2], 3);
    QuadCommand* third = addQuads(0, textureB, &quads[5], 1);
    ASSERT_EQ(first->getMaterialID(), second->getMaterialID());
    ASSERT_NE(first->getMaterialID(), third->getMaterialID());

    GLCallCounter::reset();
    GLCallRecorder recorder;
    renderer->render();

    EXPECT_EQ(renderer->getDrawnBatches(), 2);
    // Counts indices, 6 for a quad, not the 4 vertices a quad stores.
    EXPECT_EQ(renderer->getDrawnVertices(), 6 * 6);
    // The first two commands have 2 + 3 quads of one material, giving 30 indices; the single quad
    // on the other texture cannot join them and gives 6.
    EXPECT_EQ(indexedDrawCounts(recorder), std::vector<GLsizei>({30, 6}));
    // One material per run: the first run binds texture A, the second texture B.
    EXPECT_EQ(GLCallCounter::get(GLFunction::BindTexture), 2u);
}

// A quad command whose program has user uniforms never merges, even with an equal neighbour.
TEST_F(RendererCountTest, MaterialIdZeroIsNeverMerged)
{
    const GLuint texture = makeWhiteTexture();
    // KT_PMatrix comes with the renderer and does not count as a user uniform; u_tint does, and it
    // is what makes the id 0.
    GLProgram* program = GLProgram::createWithByteArrays(
        "attribute vec4 a_position; void main() { gl_Position = KT_PMatrix * a_position; }",
        "uniform lowp vec4 u_tint; void main() { gl_FragColor = u_tint; }");
    ASSERT_NE(program, nullptr);
    GLProgramState* tinted = GLProgramState::create(program);
    V3F_C4B_T2F_Quad quads[2] = {makeQuad(Rect(0, 0, 8, 8), Color4B::RED),
                                 makeQuad(Rect(0, 0, 8, 8), Color4B::RED)};
    QuadCommand first;
    QuadCommand second;
    first.init(0, texture, tinted, BlendFunc::DISABLE, &quads[0], 1, Mat4::IDENTITY);
    second.init(0, texture, tinted, BlendFunc::DISABLE, &quads[1], 1, Mat4::IDENTITY);
    // Both commands have id 0, so comparing ids for equality alone would merge them. Zero has to
    // be ruled out before the comparison.
    EXPECT_EQ(first.getMaterialID(), 0u);
    renderer->addCommand(&first);
    renderer->addCommand(&second);

    renderer->render();

    EXPECT_EQ(renderer->getDrawnBatches(), 2);
}

// The walk sends a new model-view for every material switch, so with a different model-view per
// command the matrix uploads count the materials applied.
TEST_F(RendererCountTest, ManyCommandsOfOneMaterialFillTwoBatchesWithOneMaterialSwitch)
{
    const GLuint texture = makeWhiteTexture();
    // addQuads builds its commands with this member, so it is replaced before the loop. The
    // fixture's own program takes no model-view, and the upload count would say nothing about
    // materials.
    programState = GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor");
    ASSERT_NE(programState, nullptr);
    constexpr int kCommands = 20000;
    std::vector<V3F_C4B_T2F_Quad> quads(kCommands, makeQuad(Rect(0, 0, 1, 1), Color4B::RED));
    for (int i = 0; i < kCommands; ++i)
    {
        Mat4 modelView;
        // Gives every command a matrix of its own. Nearly all the quads end up far outside the
        // window, yet they are still counted, as render() does not cull them.
        Mat4::createTranslation(0.25f + static_cast<float>(i), 0.5f, 0, &modelView);
        addQuads(0, texture, &quads[static_cast<std::size_t>(i)], 1, modelView);
    }

    GLCallCounter::reset();
    GLCallRecorder recorder;
    renderer->render();

    // A batch holds 16384 quads, or 98304 indices. The other 3616 of the 20000 quads make the
    // second draw of 21696.
    EXPECT_EQ(indexedDrawCounts(recorder), std::vector<GLsizei>({98304, 21696}));
    EXPECT_EQ(renderer->getDrawnBatches(), 2);
    EXPECT_EQ(renderer->getDrawnVertices(), 6 * kCommands);
    // One upload for two draws: a batch that is flushed because it is full carries on with the
    // same material, without applying it again.
    EXPECT_EQ(GLCallCounter::get(GLFunction::UniformMatrix4fv), 1u);
}

// More quads in one command than a batch holds: drawn in runs of at most a full batch.
TEST_F(RendererCountTest, OversizedQuadCommandIsDrawnInFullBatchRuns)
{
    const GLuint texture = makeWhiteTexture();
    std::vector<V3F_C4B_T2F_Quad> quads(20000, makeQuad(Rect(0, 0, 2, 2), Color4B::RED));
    V3F_C4B_T2F_Quad after = makeQuad(Rect(10, 10, 2, 2), Color4B::RED);
    // One command of 20000 quads has to be split inside itself: 16384 fill a batch and 3616
    // remain.
    addQuads(0, texture, quads.data(), static_cast<ssize_t>(quads.size()));
    addQuads(0, texture, &after, 1);

    GLCallRecorder recorder;
    renderer->render();

    // The remainder is not flushed when its command ends, so the next command's quad joins it:
    // 3617 quads, or 21702 indices.
    EXPECT_EQ(indexedDrawCounts(recorder), std::vector<GLsizei>({16384 * 6, (3616 + 1) * 6}));
    EXPECT_EQ(readPixelRGBA(1, 1), kRed);
    // Covered by the second command alone, so this also shows that the quad placed behind the
    // remainder has its own vertices.
    EXPECT_EQ(readPixelRGBA(11, 11), kRed);
}

// Each list's depth state is set at the list's first GL call, after its batches are filled: a
// draw still finds its list's state wherever in the walk it comes from (a full batch in the middle
// of a command, a group's queue, the list's end).
TEST_F(RendererCountTest, EveryDrawFindsItsListsDepthState)
{
    const GLuint texture = makeWhiteTexture();
    const V3F_C4B_T2F_Quad quad = makeQuad(Rect(0, 0, 2, 2), Color4B::RED);
    V3F_C4B_T2F_Quad below = quad;
    // One quad more than a batch holds, so this command is drawn twice, the first time in the
    // middle of its copying.
    std::vector<V3F_C4B_T2F_Quad> opaque(Renderer::MAX_QUADS_PER_BATCH + 1, quad);
    V3F_C4B_T2F_Quad transparent = quad;
    unsigned short indices[] = {0, 1, 2};
    V3F_C4B_T2F_Quad inGroup = quad;
    V3F_C4B_T2F_Quad above = quad;

    struct Case
    {
        bool depthTestFor2D;
        std::vector<std::string> drawStates;
    };
    const std::string flat = "-";
    const std::string tested = "test";
    const std::string written = "test+write";
    // Six draws a frame: the negative quad, the opaque command's full batch and its last quad, the
    // transparent triangle, the group's quad, the positive quad. The 2D setting changes the first
    // and the last two; the 3D lists keep theirs, so the transparent triangle never writes depth.
    const Case cases[] = {
        {false, {flat, written, written, tested, flat, flat}},
        {true, {written, written, written, tested, written, written}},
    };
    for (const Case& c : cases)
    {
        addQuads(-1, texture, &below, 1);
        QuadCommand opaqueCommand;
        opaqueCommand.init(0, texture, programState, BlendFunc::DISABLE, opaque.data(),
                           static_cast<ssize_t>(opaque.size()), Mat4::IDENTITY);
        opaqueCommand.set3D(true);
        opaqueCommand.setTransparent(false);
        renderer->addCommand(&opaqueCommand);
        TrianglesCommand transparentCommand;
        transparentCommand.init(0, texture, programState, BlendFunc::DISABLE,
                                {&transparent.tl, indices, 4, 3}, Mat4::IDENTITY);
        // Left at its default, the command counts as transparent, so the 3D flag is enough to put
        // it in the transparent list.
        transparentCommand.set3D(true);
        renderer->addCommand(&transparentCommand);
        addGroupOfOneQuad(0, texture, &inGroup);
        addQuads(1, texture, &above, 1);

        renderer->setDepthTest(c.depthTestFor2D);
        GLCallRecorder recorder;
        renderer->render();

        std::vector<std::string> drawStates;
        for (const GLCallRecorder::Draw& draw : recorder.draws)
            drawStates.push_back(draw.depthTest ? (draw.depthWrite ? written : tested) : flat);
        EXPECT_EQ(drawStates, c.drawStates) << "depth test for 2D: " << c.depthTestFor2D;
        // Allowed because render() has emptied the queues, which pointed at these commands.
        commands.clear();
    }
}

// Filling a frame's batches is work before its first GL call, where the last frame may still be
// waiting to be shown (GLDispatch::runBeforeNextCall): what runs there finds the vertices copied.
TEST_F(RendererCountTest, BatchesAreFilledBeforeTheFirstGLCall)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad quad = makeQuad(Rect(0, 0, kWidth, kHeight), Color4B::RED);
    addQuads(0, texture, &quad, 1);
    // From here to render() no GL call may be made, or the callback would run too early and turn
    // the quad green before it is copied. The lambda captures nothing, so the quad reaches it
    // through the data pointer.
    GLDispatch::runBeforeNextCall(
        [](void* data) {
            auto* source = static_cast<V3F_C4B_T2F_Quad*>(data);
            source->tl.colors = source->bl.colors = source->tr.colors = source->br.colors =
                Color4B::GREEN;
        },
        &quad);

    renderer->render();

    // Shows that the callback did run during render(); without this, the red pixel would prove
    // nothing. Had the vertices been copied after the first GL call, the pixel would be green.
    EXPECT_EQ(quad.tl.colors, Color4B::GREEN);
    EXPECT_EQ(readPixelRGBA(kWidth / 2, kHeight / 2), kRed);
}

TEST_F(RendererCountTest, TrianglesCommandLargerThanABatchIsSkippedWithOneLogLine)
{
    const GLuint texture = makeWhiteTexture();
    struct Case
    {
        ssize_t vertices;
        ssize_t indices;
        const char* logged;
    };
    // Each row goes over one limit and stays far below the other. 16-bit indices reach 65536
    // vertices, so 65537 is one too many; a batch holds 98304 indices, so 98307 is one triangle
    // too many.
    const Case cases[] = {
        {65537, 3, "triangles command of 65537 vertices and 3 indices"},
        {3, 98307, "triangles command of 3 vertices and 98307 indices"},
    };
    for (const Case& c : cases)
    {
        std::vector<V3F_C4B_T2F> vertices(static_cast<std::size_t>(c.vertices));
        // Zero is a valid index for either row, so the size is the one reason to refuse the
        // command.
        std::vector<unsigned short> indices(static_cast<std::size_t>(c.indices), 0);
        TrianglesCommand command;
        command.init(0, texture, programState, BlendFunc::DISABLE,
                     {vertices.data(), indices.data(), c.vertices, c.indices}, Mat4::IDENTITY);
        renderer->addCommand(&command);

        // Captures from just before render(), so the single newline counted below can only come
        // from drawing this frame.
        test::LogCapture log;
        GLCallRecorder recorder;
        renderer->render();

        EXPECT_TRUE(recorder.draws.empty()) << c.logged;
        const std::string logged = log.text();
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    }
}

// Commands drawn alone end the pending batch: quads of one material on both sides are two draws.
TEST_F(RendererCountTest, PrimitiveCommandSplitsQuadsOfOneMaterial)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad quads[2] = {makeQuad(Rect(0, 0, 8, 8), Color4B::RED),
                                 makeQuad(Rect(8, 0, 8, 8), Color4B::RED)};

    VertexBuffer* vertices = VertexBuffer::create(sizeof(V3F_C4B_T2F), 4);
    ASSERT_NE(vertices, nullptr);
    // Copies the quad's four vertices, starting at tl. Drawn as a strip they cover the quad
    // without any indices.
    vertices->updateVertices(&quads[0].tl, 4, 0);
    VertexData* vertexData = VertexData::create();
    // The position is the one stream given. The test looks at calls and counts, not at pixels, so
    // colour and texture coordinates are not needed.
    vertexData->setStream(vertices, {false, 0, 0, GL_FLOAT, 3});
    // With no index buffer the primitive is drawn without indices, which is how the checks tell
    // its draw from the batches around it.
    Primitive* primitive = Primitive::create(vertexData, nullptr, GL_TRIANGLE_STRIP);
    ASSERT_NE(primitive, nullptr);
    primitive->setCount(4);

    addQuads(0, texture, &quads[0], 1);
    PrimitiveCommand between;
    // Has the same texture, program and blend as the quads, so it is the kind of command that
    // splits them, not a change of material.
    between.init(0, texture, programState, BlendFunc::DISABLE, primitive, Mat4::IDENTITY, 0);
    renderer->addCommand(&between);
    addQuads(0, texture, &quads[1], 1);

    GLCallRecorder recorder;
    renderer->render();

    // Stops the test here on a wrong count, since the next lines index into the list.
    ASSERT_EQ(recorder.draws.size(), 3u);
    EXPECT_TRUE(recorder.draws[0].indexed);
    EXPECT_FALSE(recorder.draws[1].indexed);
    EXPECT_EQ(recorder.draws[1].count, 4);
    EXPECT_TRUE(recorder.draws[2].indexed);
    EXPECT_EQ(renderer->getDrawnBatches(), 3);
    // Batched quads add their 6 indices each, the primitive its count of 4.
    EXPECT_EQ(renderer->getDrawnVertices(), 6 + 4 + 6);
}

// A custom command ends the batch too; the run after it applies its material again.
TEST_F(RendererCountTest, CustomCommandSplitsQuadsAndTheNextRunAppliesItsMaterialAgain)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad quads[2] = {makeQuad(Rect(0, 0, 8, 8), Color4B::RED),
                                 makeQuad(Rect(8, 0, 8, 8), Color4B::RED)};
    addQuads(0, texture, &quads[0], 1);
    CustomCommand custom;
    custom.init(0);
    // Runs between the two batches, as any callback that changes GL directly might. Emptying the
    // cache lets the second bind of the same texture through to GL; the fixture's version also
    // loads the projection again, which the second quad needs.
    custom.func = [this] { invalidateStateCache(); };
    renderer->addCommand(&custom);
    addQuads(0, texture, &quads[1], 1);

    GLCallCounter::reset();
    GLCallRecorder recorder;
    renderer->render();

    // The pending quad is drawn before the callback runs, so the two quads cannot end up in one
    // draw of 12.
    EXPECT_EQ(indexedDrawCounts(recorder), std::vector<GLsizei>({6, 6}));
    // The state cache was emptied in between: binding again shows the second useMaterial.
    EXPECT_EQ(GLCallCounter::get(GLFunction::BindTexture), 2u);
}

TEST_F(RendererCountTest, RenderEmptiesEveryQueueAndDropsCommandsWithoutAGLView)
{
    const GLuint texture = makeWhiteTexture();
    V3F_C4B_T2F_Quad quad = makeQuad(Rect(0, 0, 8, 8), Color4B::RED);
    addQuads(0, texture, &quad, 1);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 1);

    // Nothing is left to draw a second time.
    renderer->clearDrawStats();
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 0);

    // initGLView is not called on this renderer, unlike the one in the pixel comparison above.
    auto withoutView = std::make_unique<Renderer>();
    // The command still lives in the fixture's deque, and the first renderer's queue let go of it
    // when it was drawn.
    withoutView->addCommand(&commands.back());
    GLCallRecorder recorder;
    withoutView->render();
    EXPECT_TRUE(recorder.draws.empty());
}

// A node's box at `x`, `y` under a scale and an optional quarter turn counter-clockwise.
Mat4 boxTransform(float x, float y, float scale, bool quarterTurn)
{
    Mat4 transform;
    // Elements are stored by column: 0 and 1 say where the x axis goes, 4 and 5 where the y axis
    // goes, 12 and 13 the offset. Turned, a point (px, py) goes to (x - scale * py, y + scale *
    // px), so the box extends to the left of `x` by its height. The other elements keep their
    // identity values.
    transform.m[0] = quarterTurn ? 0 : scale;
    transform.m[1] = quarterTurn ? scale : 0;
    transform.m[4] = quarterTurn ? -scale : 0;
    transform.m[5] = quarterTurn ? 0 : scale;
    transform.m[12] = x;
    transform.m[13] = y;
    return transform;
}

using RendererVisibilityTest = test::RenderWithoutDirector;

// Any overlap with the 64 x 48 window is visible; a box that only touches an edge is not.
TEST_F(RendererVisibilityTest, BoxesAreVisibleWhenTheirTransformedExtentOverlapsTheWindow)
{
    // The rows below are worked out for this window; with another size their expected values would
    // mean nothing.
    ASSERT_EQ(winSize(), Size(64, 48));
    struct Case
    {
        const char* name;
        Mat4 transform;
        Size size;
        bool visible;
    };
    // At x = -9 a box 10 wide covers -9 to 1 and shows one column; at -10 it ends exactly at 0 and
    // shows none. Scaled three times, it covers -29 to 1, which a test of the unscaled size would
    // miss. The turned box at 68 starts at 64; taking its width of 20 for the extent would start
    // it at 48 and wrongly call it visible.
    const Case cases[] = {
        {"inside", boxTransform(20, 20, 1, false), Size(10, 10), true},
        {"one column inside the left edge", boxTransform(-9, 0, 1, false), Size(10, 10), true},
        {"touching the left edge", boxTransform(-10, 0, 1, false), Size(10, 10), false},
        {"one column inside the right edge", boxTransform(63, 0, 1, false), Size(10, 10), true},
        {"touching the right edge", boxTransform(64, 0, 1, false), Size(10, 10), false},
        {"touching the top edge", boxTransform(0, 48, 1, false), Size(10, 10), false},
        {"scaled three times, one column inside", boxTransform(-29, 0, 3, false), Size(10, 10),
         true},
        {"scaled three times, touching", boxTransform(-30, 0, 3, false), Size(10, 10), false},
        // 20 x 4 turned upright covers x from 63 to 67 (or 64 to 68): its height decides.
        {"turned, one column inside", boxTransform(67, 10, 1, true), Size(20, 4), true},
        {"turned, touching", boxTransform(68, 10, 1, true), Size(20, 4), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renderer->checkVisibility(c.transform, c.size), c.visible) << c.name;
}

} // namespace
} // namespace kite
