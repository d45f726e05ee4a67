/*
 * Checks what a render command carries (material id, 3D flag, depth, global order, queue id) and
 * how RenderQueue and Renderer turn those values into a drawing order. The id, init and group
 * tests read values straight back from commands, while the queue tests file commands with
 * push_back and look at the lists that result. The last two tests take the whole path, addCommand
 * and then render(), and watch it from a custom command's callback or through the batch count.
 * Queues hold plain pointers, so a command has to stay alive at a fixed address until its queue is
 * done with it.
 */
#include "kite/render/CustomCommand.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GroupCommand.h"
#include "kite/render/RenderQueue.h"
#include "tests/render/RendererFixture.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace kite {
namespace {

class RenderCommandTest : public test::RendererFixture
{};

// A custom command whose depth a test can set, as a visiting camera would.
class DepthCommand : public CustomCommand
{
public:
    // A full init with flags 0 puts the depth back to 0, so a test that needs a certain depth at
    // drawing time sets it after init.
    void setDepth(float depth) { _depth = depth; }
};

TEST_F(RenderCommandTest, MaterialIdFollowsProgramTextureAndBlend)
{
    V3F_C4B_T2F_Quad quad;
    GLProgramState* other =
        GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor");
    ASSERT_NE(other, nullptr);
    QuadCommand reference;
    // Texture names 1 and 2 belong to no texture created here. These commands are never added to a
    // renderer, so the names do nothing but feed the id.
    reference.init(0, 1, programState, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1, Mat4::IDENTITY);
    QuadCommand same;
    same.init(0, 1, programState, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1, Mat4::IDENTITY);
    EXPECT_EQ(reference.getMaterialID(), same.getMaterialID());
    // Id 0 marks a command that must not merge with its neighbours, so an ordinary material has to
    // get another value.
    EXPECT_NE(reference.getMaterialID(), 0u);

    struct Change
    {
        const char* what;
        GLuint texture;
        GLProgramState* state;
        BlendFunc blend;
    };
    // Each row departs from the reference in what its label names, so an id that ignored that
    // input fails on that row and the message tells which one.
    const Change changes[] = {
        {"texture", 2, programState, BlendFunc::ALPHA_PREMULTIPLIED},
        {"program", 1, other, BlendFunc::ALPHA_PREMULTIPLIED},
        {"blend source", 1, programState, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {"blend destination", 1, programState, {GL_ONE, GL_ONE}},
    };
    for (const Change& change : changes)
    {
        QuadCommand changed;
        changed.init(0, change.texture, change.state, change.blend, &quad, 1, Mat4::IDENTITY);
        EXPECT_NE(changed.getMaterialID(), reference.getMaterialID()) << change.what;
    }
}

// Re-initialising with the same texture, blend and state pointer keeps the id without hashing again,
// even when the state now runs another program.
TEST_F(RenderCommandTest, SameMaterialKeepsItsIdWithoutRehashing)
{
    // Neither program declares a uniform of its own. With one, the command would get id 0 under
    // both programs and the last check could not tell them apart.
    GLProgram* first = GLProgram::createWithByteArrays(
        "attribute vec4 a_position; void main() { gl_Position = a_position; }",
        "void main() { gl_FragColor = vec4(1.0); }");
    GLProgram* second = GLProgram::createWithByteArrays(
        "attribute vec4 a_position; void main() { gl_Position = a_position * 2.0; }",
        "void main() { gl_FragColor = vec4(0.5); }");
    ASSERT_TRUE(first && second);
    GLProgramState* state = GLProgramState::create(first);
    V3F_C4B_T2F_Quad quad;
    QuadCommand command;
    command.init(0, 1, state, BlendFunc::DISABLE, &quad, 1, Mat4::IDENTITY);
    const std::uint32_t firstID = command.getMaterialID();

    state->setGLProgram(second);
    command.init(0, 1, state, BlendFunc::DISABLE, &quad, 1, Mat4::IDENTITY);
    EXPECT_EQ(command.getMaterialID(), firstID);

    // Computes the id from the state's present program without the shortcut in init. Code that
    // swaps the program inside a state already in use has to call this to get a fresh id.
    command.generateMaterialID();
    EXPECT_NE(command.getMaterialID(), firstID);
}

TEST_F(RenderCommandTest, InitSetsTheThreeDFlagAndDepthOnlyAsAsked)
{
    DepthCommand command;
    command.setDepth(7.0f);
    // No camera is visiting: the command becomes 3D and keeps last frame's depth.
    command.init(0, Mat4::IDENTITY, RenderCommand::FLAGS_RENDER_AS_3D);
    EXPECT_TRUE(command.is3D());
    EXPECT_FLOAT_EQ(command.getDepth(), 7.0f);

    // The global-order-only form leaves the 3D flag alone.
    command.init(3.0f);
    EXPECT_TRUE(command.is3D());
    EXPECT_FLOAT_EQ(command.getGlobalOrder(), 3.0f);

    // The full init below rewrites the 3D flag and the depth but not these two settings, so a
    // command that is initialised again keeps them.
    command.setTransparent(false);
    command.setSkipBatching(true);
    command.init(0, Mat4::IDENTITY, 0);
    EXPECT_FALSE(command.is3D());
    // The depth was 7 until here: an init without the 3D flag resets it, where the 3D init above
    // kept it.
    EXPECT_FLOAT_EQ(command.getDepth(), 0.0f);
    EXPECT_FALSE(command.isTransparent());
    EXPECT_TRUE(command.isSkipBatching());
}

TEST_F(RenderCommandTest, GroupQueueIdsAreReusedLastFreedFirst)
{
    int destroyedID = 0;
    {
        // The inner scope destroys this group, which hands its id back before the next group asks
        // for one.
        GroupCommand first;
        destroyedID = first.getRenderQueueID();
        EXPECT_GT(destroyedID, 0);
    }
    GroupCommand reused;
    EXPECT_EQ(reused.getRenderQueueID(), destroyedID);
    reused.init(5.0f);
    EXPECT_EQ(reused.getRenderQueueID(), destroyedID);
    // The id is taken again while `reused` lives, so a second living group must get a different
    // one.
    GroupCommand another;
    EXPECT_NE(another.getRenderQueueID(), destroyedID);
}

TEST_F(RenderCommandTest, QueueFilesCommandsByGlobalOrderAndKind)
{
    struct Case
    {
        float globalOrder;
        bool is3D;
        bool transparent;
        RenderQueue::QUEUE_GROUP expected;
    };
    // The sign of the global order decides first: at -2 an opaque 3D command still goes to the
    // negative list. The 3D and transparent flags count at order 0 alone, and transparency there
    // matters just for 3D commands. NaN is neither below nor above 0, so it is filed as if it were
    // 0.
    const Case cases[] = {
        {-0.5f, false, true, RenderQueue::GLOBALZ_NEG},
        {-2.0f, true, false, RenderQueue::GLOBALZ_NEG},
        {0.0f, true, false, RenderQueue::OPAQUE_3D},
        {0.0f, true, true, RenderQueue::TRANSPARENT_3D},
        {0.0f, false, false, RenderQueue::GLOBALZ_ZERO},
        {std::numeric_limits<float>::quiet_NaN(), false, true, RenderQueue::GLOBALZ_ZERO},
        {1.0f, true, true, RenderQueue::GLOBALZ_POS},
    };
    for (const Case& c : cases)
    {
        RenderQueue queue;
        CustomCommand command;
        command.init(c.globalOrder);
        command.set3D(c.is3D);
        command.setTransparent(c.transparent);
        queue.push_back(&command);
        EXPECT_EQ(queue.getSubQueueSize(c.expected), 1u) << c.globalOrder << " 3D " << c.is3D;
        // A total of 1 shows that the command was not filed in a second list as well.
        EXPECT_EQ(queue.size(), 1u);
    }
}

// A queue sorted again before it is cleared (a group drawn at once, then with its frame), with a
// command filed in between, holds every command in order; equal orders stay in order of addition.
TEST_F(RenderCommandTest, SortingAgainAfterMoreCommandsKeepsTheOrder)
{
    const float orders[] = {-1.0f, -3.0f, -1.0f, -2.0f, -3.0f, 2.0f, 1.0f, 2.0f, 1.0f, -2.5f, 1.5f};
    // Sized once and never grown: the queue points at the elements, and indicesOf measures
    // positions from commands.data().
    std::vector<CustomCommand> commands(std::size(orders));
    RenderQueue queue;
    const auto file = [&](std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
        {
            commands[i].init(orders[i]);
            queue.push_back(&commands[i]);
        }
    };
    const auto indicesOf = [&](RenderQueue::QUEUE_GROUP group) {
        std::vector<std::size_t> indices;
        // The cast comes before the subtraction because the array is made of CustomCommand
        // elements; the distance has to be counted in their size.
        for (const RenderCommand* command : queue.getSubQueue(group))
            indices.push_back(static_cast<std::size_t>(static_cast<const CustomCommand*>(command)
                                                       - commands.data()));
        return indices;
    };
    // Indices 0 to 4 are negative: -3 at 1 and 4, then -2 at 3, then -1 at 0 and 2. Indices 5 to 8
    // are positive: 1 at 6 and 8, then 2 at 5 and 7.
    file(0, 9);
    queue.sort();
    EXPECT_EQ(indicesOf(RenderQueue::GLOBALZ_NEG), (std::vector<std::size_t>{1, 4, 3, 0, 2}));
    EXPECT_EQ(indicesOf(RenderQueue::GLOBALZ_POS), (std::vector<std::size_t>{6, 8, 5, 7}));

    // Adds -2.5 (index 9) and 1.5 (index 10) behind lists that are already sorted. They must move
    // between -3 and -2, and between 1 and 2, without disturbing the equal neighbours.
    file(9, commands.size());
    queue.sort();
    EXPECT_EQ(indicesOf(RenderQueue::GLOBALZ_NEG), (std::vector<std::size_t>{1, 4, 9, 3, 0, 2}));
    EXPECT_EQ(indicesOf(RenderQueue::GLOBALZ_POS), (std::vector<std::size_t>{6, 8, 10, 5, 7}));
}

// Lists are drawn negative, opaque 3D, transparent 3D, zero, positive; the negative and positive
// lists by global order and the transparent list farthest first, each with its depth state.
TEST_F(RenderCommandTest, ListsAreDrawnInOrderWithTheirDepthState)
{
    std::string drawn;
    std::vector<std::string> depthStates;
    // A deque, because emplace_back leaves earlier elements in place while the renderer points at
    // them. It hides the fixture's member of the same name.
    std::deque<DepthCommand> commands;
    const auto add = [&](const char* name, float globalOrder, bool is3D, bool transparent,
                         float depth) {
        commands.emplace_back();
        DepthCommand& command = commands.back();
        command.init(globalOrder);
        command.set3D(is3D);
        command.setTransparent(transparent);
        command.setDepth(depth);
        // Runs inside render(), so the GL queries see the depth state the command's list is drawn
        // under, not the state before or after the frame.
        command.func = [&drawn, &depthStates, name] {
            drawn += name;
            GLboolean depthWrite = GL_FALSE;
            gl::GetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
            depthStates.push_back(std::string(gl::IsEnabled(GL_DEPTH_TEST) ? "test" : "-")
                                  + (depthWrite ? "+write" : ""));
        };
        renderer->addCommand(&command);
    };
    // Filed out of drawing order on purpose. The transparent pair is told apart by depth, so T at
    // 9 comes before t at 1; o and O have nothing to sort by and stay in order of addition.
    add("P", 2.0f, false, true, 0);
    add("p", 1.0f, false, true, 0);
    add("t", 0, true, true, 1.0f);
    add("z", 0, false, true, 0);
    add("o", 0, true, false, 0);
    add("T", 0, true, true, 9.0f);
    add("N", -1.0f, false, true, 0);
    add("n", -3.0f, false, true, 0);
    add("O", 0, true, false, 0);

    renderer->setDepthTest(false);
    // The lists outside the 3D pair run with depth writes off, so starting with writes on makes
    // the restored value differ from what the last list used.
    gl::DepthMask(GL_TRUE);
    renderer->render();

    EXPECT_EQ(drawn, "nNoOTtzpP");
    const std::vector<std::string> expected = {"-",    "-", "test+write", "test+write", "test",
                                               "test", "-", "-",          "-"};
    EXPECT_EQ(depthStates, expected);
    // The queue put back what it found.
    GLboolean depthWrite = GL_FALSE;
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GL_TRUE);
    EXPECT_FALSE(gl::IsEnabled(GL_DEPTH_TEST));
}

TEST_F(RenderCommandTest, CustomCommandWithoutCallbackDrawsNothing)
{
    CustomCommand command;
    command.init(0);
    // The command's func is still empty, so the walk has to pass over it without calling it or
    // counting a batch.
    renderer->addCommand(&command);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 0);
}

} // namespace
} // namespace kite
