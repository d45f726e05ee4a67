/*
 * Carries queued commands from addCommand to GL draws. Commands are filed into the queue on top of
 * the group stack; render sorts the queues and walks queue 0, and a group command leads the walk
 * into a further queue. Quads and triangles are copied into vertex arrays already in world space,
 * and each array goes out when it is full, when another kind of command needs its turn, or when a
 * list ends. The GL state a walk needs is only noted at first and is set by settleOwedState ahead
 * of the first draw. Commands are held by bare pointer, so their owners must outlive the walk;
 * keepUntilRendered is there for those that might not.
 */
#include "kite/render/Renderer.h"

#include "kite/runtime/FrameLoop.h"

#include "kite/platform/GLDispatch.h"
#include "kite/render/BatchCommand.h"
#include "kite/render/CustomCommand.h"
#include "kite/render/GLBufferUpload.h"
#include "kite/render/GLCapability.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/GroupCommand.h"
#include "kite/render/GroupCommandManager.h"
#include "kite/render/MeshCommand.h"
#include "kite/render/PrimitiveCommand.h"
#include "kite/render/QuadCommand.h"
#include "kite/render/QuadIndices.h"
#include "kite/render/RenderMaterial.h"
#include "kite/render/TrianglesCommand.h"
#include "kite/render/V3F_C4B_T2FAttribs.h"
#include "kite/render/Configuration.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/PrefetchRange.h"
#include "kite/runtime/Size.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <xmmintrin.h>

namespace kite {

namespace {

constexpr GLsizeiptr kVertexBufferBytes =
    static_cast<GLsizeiptr>(sizeof(V3F_C4B_T2F)) * Renderer::VBO_SIZE;
// Room for 65536 * 6 / 4 = 98304 indices, which is 16384 quads of 6 indices each: the index store
// and the vertex store of a quad batch fill up together.
constexpr GLsizeiptr kIndexBufferBytes =
    static_cast<GLsizeiptr>(sizeof(GLushort)) * Renderer::INDEX_VBO_SIZE;
// A starting capacity, not a limit: the run list grows past it when a batch needs more.
constexpr std::size_t kReservedTrianglesCommands = 64;
constexpr int kIndicesPerQuad = 6;

// Copies `count` vertices and moves each position into world space, so one draw can hold vertices
// of many transforms.
void copyTransformed(V3F_C4B_T2F* out, const V3F_C4B_T2F* in, ssize_t count, const Mat4& modelView)
{
    // A position takes the matrix's columns four lanes at once, multiplied and added apart in the
    // order of m0 * x + m4 * y + m8 * z + m12: each number comes out as it would one at a time.
    const __m128 column0 = _mm_loadu_ps(modelView.m);
    const __m128 column1 = _mm_loadu_ps(modelView.m + 4);
    const __m128 column2 = _mm_loadu_ps(modelView.m + 8);
    const __m128 column3 = _mm_loadu_ps(modelView.m + 12);
    for (ssize_t i = 0; i < count; ++i)
    {
        const Vec3& position = in[i].vertices;
        __m128 sum = _mm_add_ps(_mm_mul_ps(column0, _mm_set1_ps(position.x)),
                                _mm_mul_ps(column1, _mm_set1_ps(position.y)));
        sum = _mm_add_ps(sum, _mm_mul_ps(column2, _mm_set1_ps(position.z)));
        // The translation is added unscaled, so a position counts as having w = 1: under a matrix
        // that only moves by (10, 20, 0), the position (1, 2, 0) comes out as (11, 22, 0).
        sum = _mm_add_ps(sum, column3);
        // The fourth lane lands on the colour, which is written over it next.
        _mm_storeu_ps(&out[i].vertices.x, sum);
        out[i].colors = in[i].colors;
        out[i].texCoords = in[i].texCoords;
    }
}

// Sorted, the commands of a queue are seldom in memory order: the walk asks for each command a few
// steps ahead. In the 2D lists, mostly quads, it asks for the owner's matrix and quad around the
// command too (kQuadOwnerBytesBefore); the 3D lists hold meshes, whose data lies elsewhere.
constexpr std::size_t kPrefetchCommandsAhead = 6;

void prefetchCommand(const RenderCommand* command, bool withQuadOwnerData)
{
    if (!withQuadOwnerData)
    {
        // The size of a quad command serves for whatever type the command has; a prefetch is a
        // hint, so a wrong extent costs time and changes no result.
        prefetchRange(command, sizeof(QuadCommand));
        return;
    }
    // By integer, since the lines before a command may lie outside its owner; asking never faults.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(command) - kQuadOwnerBytesBefore;
    prefetchRange(reinterpret_cast<const void*>(start),
                  kQuadOwnerBytesBefore + kQuadOwnerBytesAfter);
}

// Not owned: setWindowRenderer stores the pointer, and the destructor of the renderer it names
// sets it back to null.
Renderer* windowRenderer = nullptr;

} // namespace

Renderer* Renderer::getWindowRenderer()
{
    return windowRenderer;
}

void Renderer::setWindowRenderer(Renderer* renderer)
{
    windowRenderer = renderer;
}

Renderer* Renderer::windowRendererFor(const char* caller)
{
    if (!windowRenderer)
        FrameLoop::ensureStarted();
    // Tested again because starting the frame layer may have named a renderer through
    // setWindowRenderer. Callers must still expect null.
    if (!windowRenderer)
        log("%s: no renderer draws the window; nothing is drawn", caller);
    return windowRenderer;
}

Mat4 Renderer::getWindowProjection() const
{
    return _windowProjection ? *_windowProjection : _matrices.get(MatrixStackType::PROJECTION);
}

Renderer::Renderer()
    : _groupCommandManager(new GroupCommandManager(this))
{
    // Id 0 and its queue must both exist before the selection, which looks the one up in the
    // other. Selected any earlier, _currentQueue would be null and addCommand would drop every
    // command.
    _commandGroupStack.push_back(0);
    _renderGroups.emplace_back();
    selectCurrentQueue();
    _batchedTriangles.reserve(kReservedTrianglesCommands);
    // A renderer made beside the window's draws under the window's pass until it is given its own.
    if (windowRenderer)
    {
        // A copy, so that taking the camera out leaves the window renderer's own pass as it was.
        FrameState window = windowRenderer->getFrameState();
        window.camera = nullptr;
        setFrameState(window);
    }
}

Renderer::~Renderer()
{
    if (windowRenderer == this)
        windowRenderer = nullptr;
    // The queues point at commands that kept objects may own, so they are emptied before the
    // release that may free those commands.
    _renderGroups.clear();
    releaseKept();
    _groupCommandManager->release();

    // The GL names are created in initGLView; without it there are none to delete.
    if (!_glViewAssigned)
        return;
    const GLuint buffers[] = {_triangleBuffers.vertexBuffer, _triangleBuffers.indexBuffer,
                              _quadBuffers.vertexBuffer, _quadBuffers.indexBuffer};
    gl::DeleteBuffers(4, buffers);
    if (_useVAO)
    {
        GLStateCache::bindVAO(0);
        const GLuint arrays[] = {_triangleBuffers.vao, _quadBuffers.vao};
        gl::DeleteVertexArraysOES(2, arrays);
    }
}

void Renderer::initGLView()
{
    if (_glViewAssigned)
        return;

    fillQuadIndices(_quadIndices, MAX_QUADS_PER_BATCH);

    Configuration* configuration = Configuration::getInstance();
    // Settled before setupBuffers, which creates vertex arrays only when it is true. Every later
    // bind and unbind takes its path by the same flag, so it must not change once the buffers
    // exist.
    _useVAO = configuration->supportsShareableVAO();

    // The triangle buffers start with index storage but no contents, since drawBatchedTriangles
    // uploads new indices with each batch. The quad pattern is the same for every batch, so it is
    // uploaded here once and has to be filled in beforehand.
    setupBuffers(_triangleBuffers, nullptr);
    setupBuffers(_quadBuffers, _quadIndices);
    // Set last: render, renderQueueNow and the destructor take it to mean that all buffers exist,
    // and a second initGLView returns on it instead of creating them again.
    _glViewAssigned = true;
}

void Renderer::setupBuffers(BatchBuffers& buffers, const void* indices)
{
    GLuint names[2];
    gl::GenBuffers(2, names);
    buffers.vertexBuffer = names[0];
    buffers.indexBuffer = names[1];

    // The array can be made before the stores are filled: attribute pointers refer to a buffer by
    // name, and storage given to that buffer later is what they read.
    if (_useVAO)
        buffers.vao = createV3F_C4B_T2FVertexArray(buffers.vertexBuffer, buffers.indexBuffer);
    // With no vertex array bound, so that filling the index store records nothing in one.
    GLStateCache::bindVAO(0);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, kVertexBufferBytes, nullptr, GL_DYNAMIC_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, kIndexBufferBytes, indices, GL_STATIC_DRAW);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Renderer::addCommand(RenderCommand* command)
{
    // Null while the group on top of the stack names no queue, as after pushGroup with an id that
    // createRenderQueue has not returned yet.
    if (!_currentQueue)
    {
        log("Renderer: no render queue %d; command dropped", _commandGroupStack.back());
        return;
    }
    // The sort reads the command's depth later, when another pass may be current, so the command
    // is given the view of the pass it was added under now.
    command->resolveDepthInView(getFrameState().view);
    _currentQueue->push_back(command);
}

void Renderer::pushGroup(int renderQueueID)
{
    // Any id is accepted, even one without a queue. Each push needs its own popGroup, or later
    // commands go on landing in this group.
    _commandGroupStack.push_back(renderQueueID);
    selectCurrentQueue();
}

void Renderer::popGroup()
{
    // The main queue stays at the bottom whatever callers do.
    if (_commandGroupStack.size() > 1)
        _commandGroupStack.pop_back();
    selectCurrentQueue();
}

void Renderer::selectCurrentQueue()
{
    const int renderQueueID = _commandGroupStack.back();
    const bool exists =
        renderQueueID >= 0 && static_cast<std::size_t>(renderQueueID) < _renderGroups.size();
    _currentQueue = exists ? &_renderGroups[static_cast<std::size_t>(renderQueueID)] : nullptr;
}

int Renderer::createRenderQueue()
{
    _renderGroups.emplace_back();
    // A group pushed before its queue was created files into it from now on.
    selectCurrentQueue();
    // The id is the queue's index. The constructor made queue 0, so the first call returns 1;
    // queues are not removed before the destructor, so an id stays good for the renderer's life.
    return static_cast<int>(_renderGroups.size()) - 1;
}

void Renderer::render()
{
    if (_glViewAssigned)
    {
        // All queues are sorted before any is drawn, because the walk enters the others through
        // group commands and expects them in order.
        for (RenderQueue& queue : _renderGroups)
            queue.sort();
        visitRenderQueue(0);
    }
    clean();
}

void Renderer::keepUntilRendered(Ref* owner)
{
    // One reference and one entry per call, so an object passed twice is also released twice.
    owner->retain();
    _keptUntilRendered.push_back(owner);
}

void Renderer::releaseKept()
{
    // Taken out first: a release may free an owner that queues again on its way out.
    std::vector<Ref*> kept;
    kept.swap(_keptUntilRendered);
    // Objects kept during this loop go into the emptied member list and wait for the next
    // releaseKept.
    for (Ref* owner : kept)
        owner->release();
}

void Renderer::collectQueueTree(int renderQueueID, std::vector<int>& ids) const
{
    if (renderQueueID < 0 || static_cast<std::size_t>(renderQueueID) >= _renderGroups.size())
        return;
    // The queue comes before those below it: queue 1 with a group command for queue 2 gives {1,
    // 2}. A queue reached through two group commands is listed twice, which only repeats its sort
    // and its clear. A queue must not lead back to itself, as the recursion ends only at queues
    // without further groups.
    ids.push_back(renderQueueID);
    const RenderQueue& queue = _renderGroups[static_cast<std::size_t>(renderQueueID)];
    for (int group = 0; group < RenderQueue::QUEUE_COUNT; ++group)
        for (RenderCommand* command :
             queue.getSubQueue(static_cast<RenderQueue::QUEUE_GROUP>(group)))
            if (command->getType() == RenderCommand::Type::GROUP_COMMAND)
                collectQueueTree(static_cast<GroupCommand*>(command)->getRenderQueueID(), ids);
}

void Renderer::renderQueueNow(int renderQueueID)
{
    std::vector<int> ids;
    collectQueueTree(renderQueueID, ids);
    if (_glViewAssigned)
    {
        for (int id : ids)
            _renderGroups[static_cast<std::size_t>(id)].sort();
        visitRenderQueue(renderQueueID);
    }
    // Only the queues of this tree are emptied. Calling clean here would also drop the frame's
    // other commands and release the objects kept for them.
    for (int id : ids)
        _renderGroups[static_cast<std::size_t>(id)].clear();
}

void Renderer::clean()
{
    for (RenderQueue& queue : _renderGroups)
        queue.clear();
    _batchedTriangles.clear();
    _batchedQuads.clear();
    _filledVertex = 0;
    _filledIndex = 0;
    _numberQuads = 0;
    _lastMaterialID = 0;
    _lastBatchedMeshCommand = nullptr;
    // Comes last, when no queue, batch or mesh pointer names a command any more, because the
    // release may free the objects that hold them.
    releaseKept();
}

void Renderer::clear()
{
    // Left for the next GL call, behind the last frame's swap: the frame's update, physics step and
    // visit go on meanwhile, and GL still sees the clear before anything else.
    GLDispatch::runBeforeNextCall(&Renderer::clearBuffers, nullptr);
}

void Renderer::clearBuffers(void*)
{
    // GL clears the depth buffer only while depth writes are on, so the mask is opened for the
    // clear. It is closed afterwards whatever it was before; a list that writes depth turns it on
    // again through its own depth state.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::DepthMask(GL_FALSE);
}

void Renderer::setClearColor(const Color4F& clearColor)
{
    _clearColor = clearColor;
    // A clear still waiting from clear() runs ahead of this call, so it uses the colour set
    // before.
    gl::ClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
}

void Renderer::setDepthTest(bool enable)
{
    if (enable)
    {
        gl::ClearDepthf(1.0f);
        gl::Enable(GL_DEPTH_TEST);
        // Less-or-equal lets a fragment at the same depth through, so of two things drawn at one
        // depth the later one covers the earlier. The function and the clear depth are set here
        // only; setDepthStateFor2D repeats just the test and the write mask for each list.
        gl::DepthFunc(GL_LEQUAL);
    }
    else
    {
        gl::Disable(GL_DEPTH_TEST);
    }
    _isDepthTestFor2D = enable;
}

void Renderer::setDepthStateFor2D()
{
    setGLCapability(GL_DEPTH_TEST, _isDepthTestFor2D);
    gl::DepthMask(_isDepthTestFor2D ? GL_TRUE : GL_FALSE);
}

void Renderer::visitRenderQueue(int renderQueueID)
{
    if (renderQueueID < 0 || static_cast<std::size_t>(renderQueueID) >= _renderGroups.size())
        return;
    RenderQueue& queue = _renderGroups[static_cast<std::size_t>(renderQueueID)];

    // A queue drawn from inside another's walk comes after the state that walk owes.
    settleOwedState();
    // Only noted here. GL is read when the state is settled, which is still before this queue
    // changes anything, so the restore at the end puts back what the queue found.
    _owedStateSave = &queue;
    // Walked by index: a command that (against the rules) adds to the list it is in must not leave
    // the walk on freed storage.
    const auto processList = [this, &queue](RenderQueue::QUEUE_GROUP group,
                                            ListDepthState depthState) {
        const std::vector<RenderCommand*>& list = queue.getSubQueue(group);
        if (list.empty())
            return;
        // Noted only for a list that has commands, so an empty list causes no GL calls.
        _owedDepthState = depthState;
        const bool quadLists =
            group != RenderQueue::OPAQUE_3D && group != RenderQueue::TRANSPARENT_3D;
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            // With 10 commands, step 0 asks for command 6 and step 3 for command 9; from step 4 on
            // nothing is left to ask for.
            if (i + kPrefetchCommandsAhead < list.size())
                prefetchCommand(list[i + kPrefetchCommandsAhead], quadLists);
            processRenderCommand(list[i]);
        }
        // Batches must not outlive their list: the next one notes a different depth state, and
        // anything still pending would be drawn under that.
        flush();
    };

    processList(RenderQueue::GLOBALZ_NEG, ListDepthState::For2D);
    processList(RenderQueue::OPAQUE_3D, ListDepthState::Opaque3D);
    processList(RenderQueue::TRANSPARENT_3D, ListDepthState::Transparent3D);
    processList(RenderQueue::GLOBALZ_ZERO, ListDepthState::For2D);
    // This list sets no depth state and draws under what GL has by then, for example what the 2D
    // list before it left.
    processList(RenderQueue::GLOBALZ_POS, ListDepthState::Unchanged);
    // Every list ends in a flush, which settles; a queue with no commands still saves first.
    settleOwedState();
    queue.restoreRenderState();
}

void Renderer::settleOwedState()
{
    // The save goes before the switch below; the other way round, the queue would save its own
    // depth state and restore that at the end. Clearing the pointer limits it to one save per
    // visit.
    if (_owedStateSave)
    {
        _owedStateSave->saveRenderState();
        _owedStateSave = nullptr;
    }
    switch (_owedDepthState)
    {
    case ListDepthState::For2D:
        setDepthStateFor2D();
        break;
    case ListDepthState::Opaque3D:
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthMask(GL_TRUE);
        break;
    case ListDepthState::Transparent3D:
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthMask(GL_FALSE);
        break;
    case ListDepthState::Unchanged:
        break;
    }
    // Further calls within the same list now do nothing, so depth state that a command sets itself
    // is not overwritten by the batches after it.
    _owedDepthState = ListDepthState::Unchanged;
}

void Renderer::processRenderCommand(RenderCommand* command)
{
    switch (command->getType())
    {
    case RenderCommand::Type::QUAD_COMMAND:
        processQuadCommand(static_cast<QuadCommand*>(command));
        break;
    case RenderCommand::Type::TRIANGLES_COMMAND:
        processTrianglesCommand(static_cast<TrianglesCommand*>(command));
        break;
    case RenderCommand::Type::CUSTOM_COMMAND:
        // What was batched earlier must be drawn before this command to keep the order, and the
        // owed state must be set because the command draws by itself. The same goes for the other
        // cases that flush; quads, triangles and meshes close the batches they cannot join on
        // their own.
        flush();
        static_cast<CustomCommand*>(command)->execute(this);
        break;
    case RenderCommand::Type::BATCH_COMMAND:
        flush();
        static_cast<BatchCommand*>(command)->execute(this);
        break;
    case RenderCommand::Type::PRIMITIVE_COMMAND:
        flush();
        static_cast<PrimitiveCommand*>(command)->execute(this);
        break;
    case RenderCommand::Type::GROUP_COMMAND:
        flush();
        // The inner queue restores the depth and cull state it found, so the outer list goes on
        // without noting its depth state again.
        visitRenderQueue(static_cast<GroupCommand*>(command)->getRenderQueueID());
        break;
    case RenderCommand::Type::MESH_COMMAND:
        processMeshCommand(static_cast<MeshCommand*>(command));
        break;
    default:
        break;
    }
}

void Renderer::processQuadCommand(QuadCommand* command)
{
    // The usual case, a sprite: one more command that fits the open quad batch.
    const ssize_t quadCount = command->getQuadCount();
    // Joining is possible only while no triangles and no mesh batch are pending, as they would
    // have to be drawn first. With 16380 quads waiting there is room for 4: a command of 4 stays
    // here, one of 5 takes the longer way. This path makes no GL call.
    if (_filledIndex == 0 && !_lastBatchedMeshCommand && !command->isSkipBatching()
        && quadCount >= 0 && quadCount <= MAX_QUADS_PER_BATCH - _numberQuads)
    {
        appendRun(_batchedQuads, command, static_cast<GLsizei>(quadCount * kIndicesPerQuad));
        fillQuads(command, 0, quadCount);
        return;
    }
    processQuadCommandAcrossBatches(command);
}

void Renderer::processQuadCommandAcrossBatches(QuadCommand* command)
{
    endMeshBatch();
    if (_filledIndex > 0)
    {
        drawBatchedTriangles();
        // Forgotten, so that a quad run with the same non-zero material id as the last triangles
        // run sets its material again.
        _lastMaterialID = 0;
    }

    const ssize_t quadCount = std::max<ssize_t>(command->getQuadCount(), 0);
    // A command that fits a batch is kept whole by drawing the waiting quads first; only one
    // larger than a batch is split.
    if (command->isSkipBatching() || _numberQuads + quadCount > MAX_QUADS_PER_BATCH)
        drawBatchedQuads();

    // A command larger than one batch goes out in runs of at most a full batch; every run but the
    // last is drawn as soon as it fills the arrays.
    ssize_t first = 0;
    do
    {
        if (_numberQuads == MAX_QUADS_PER_BATCH)
            drawBatchedQuads();
        // A command of 40000 quads goes out as runs of 16384, 16384 and 7232. The last run stays
        // pending, so following commands can join it, unless the command skips batching.
        const ssize_t run =
            std::min<ssize_t>(quadCount - first, MAX_QUADS_PER_BATCH - _numberQuads);
        appendRun(_batchedQuads, command, static_cast<GLsizei>(run * kIndicesPerQuad));
        fillQuads(command, first, run);
        first += run;
    } while (first < quadCount);

    if (command->isSkipBatching())
        drawBatchedQuads();
}

void Renderer::processTrianglesCommand(TrianglesCommand* command)
{
    const ssize_t vertexCount = command->getVertexCount();
    const ssize_t indexCount = command->getIndexCount();
    // Its indices are 16-bit and numbered within the command, so it cannot be split across batches.
    if (vertexCount < 0 || indexCount < 0 || vertexCount > VBO_SIZE || indexCount > INDEX_VBO_SIZE)
    {
        log("Renderer: triangles command of %zd vertices and %zd indices does not fit a batch of "
            "%d vertices "
            "and %d indices; skipped",
            vertexCount, indexCount, VBO_SIZE, INDEX_VBO_SIZE);
        return;
    }

    endMeshBatch();
    if (_numberQuads > 0)
    {
        drawBatchedQuads();
        _lastMaterialID = 0;
    }
    // With 65000 vertices waiting, a command of 1000 would need 66000 of the 65536 places, so the
    // waiting ones are drawn first. The check above guarantees that the command fits an empty
    // batch.
    if (command->isSkipBatching() || _filledVertex + vertexCount > VBO_SIZE
        || _filledIndex + indexCount > INDEX_VBO_SIZE)
        drawBatchedTriangles();

    appendRun(_batchedTriangles, command, static_cast<GLsizei>(indexCount));
    fillVerticesAndIndices(command);

    if (command->isSkipBatching())
        drawBatchedTriangles();
}

void Renderer::processMeshCommand(MeshCommand* command)
{
    flush2D();
    // flush2D settles only when it has something to draw, and the mesh command makes GL calls of
    // its own either way.
    settleOwedState();
    if (command->isSkipBatching())
    {
        endMeshBatch();
        command->execute(this);
    }
    else if (_lastBatchedMeshCommand
             && _lastBatchedMeshCommand->getMaterialID() == command->getMaterialID())
    {
        // Meshes of materials A, A, B run as: prepare A, draw, draw, finish A, prepare B, draw.
        // The remembered command stays the first of its batch, so postBatchDraw is called on the
        // same command that preBatchDraw was.
        command->batchDraw(this);
    }
    else
    {
        endMeshBatch();
        command->preBatchDraw(this);
        command->batchDraw(this);
        _lastBatchedMeshCommand = command;
    }
}

void Renderer::endMeshBatch()
{
    if (_lastBatchedMeshCommand)
    {
        _lastBatchedMeshCommand->postBatchDraw();
        _lastBatchedMeshCommand = nullptr;
    }
}

void Renderer::fillQuads(const QuadCommand* command, ssize_t firstQuad, ssize_t quadCount)
{
    // The quads are read as one flat run of vertices, four per quad, which relies on tl being a
    // quad's first vertex and on the four lying back to back. The caller has made sure that the
    // quads fit the space left.
    const V3F_C4B_T2F* source = &command->getQuads()[firstQuad].tl;
    copyTransformed(&_quadVerts[_numberQuads * 4], source, quadCount * 4, command->getModelView());
    _numberQuads += static_cast<int>(quadCount);
}

void Renderer::fillVerticesAndIndices(const TrianglesCommand* command)
{
    const ssize_t vertexCount = command->getVertexCount();
    const ssize_t indexCount = command->getIndexCount();
    copyTransformed(&_verts[_filledVertex], command->getVertices(), vertexCount,
                    command->getModelView());

    const unsigned short* indices = command->getIndices();
    // Indices count from the command's own first vertex: with 100 vertices already in the batch,
    // index 3 becomes 103. The batch holds at most 65536 vertices, so the sum fits 16 bits as long
    // as an index is below the command's vertex count. _filledVertex may advance only after this
    // loop.
    for (ssize_t i = 0; i < indexCount; ++i)
        _indices[_filledIndex + i] = static_cast<GLushort>(indices[i] + _filledVertex);

    _filledVertex += static_cast<int>(vertexCount);
    _filledIndex += static_cast<int>(indexCount);
}

void Renderer::uploadArrayBuffer(const void* data, GLsizeiptr bytes)
{
    // Mapping goes with the vertex-array path only.
    uploadDynamicArrayBuffer(bytes, data, static_cast<std::size_t>(bytes), _useVAO);
}

void Renderer::bindBatchVertices(const BatchBuffers& buffers, const V3F_C4B_T2F* vertices,
                                 int vertexCount)
{
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(sizeof(V3F_C4B_T2F)) * vertexCount;
    if (_useVAO)
    {
        GLStateCache::bindVAO(buffers.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
        uploadArrayBuffer(vertices, bytes);
        // The vertex array remembers which buffer its attributes read, so this binding can go at
        // once. The other path has to keep the buffer bound, since attribute pointers take the one
        // bound when they are set.
        gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    }
    else
    {
        gl::BindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
        uploadArrayBuffer(vertices, bytes);
        GLStateCache::enableVertexAttribs(kV3F_C4B_T2FAttribFlags);
        setV3F_C4B_T2FAttribPointers();
    }
    // Bound after the vertex array, because the index buffer binding belongs to the array bound at
    // the time. It stays bound on return: drawBatchedTriangles fills it next, and the draws read
    // from it.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
}

void Renderer::unbindBatchBuffers()
{
    if (_useVAO)
    {
        // Takes the index buffer binding along with it, so nothing else needs unbinding here.
        GLStateCache::bindVAO(0);
    }
    else
    {
        gl::BindBuffer(GL_ARRAY_BUFFER, 0);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

void Renderer::drawIndexed(GLsizei firstIndex, GLsizei indexCount)
{
    // With an index buffer bound, the last argument is a byte offset into it: first index 12 gives
    // 24.
    gl::DrawElements(
        GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * sizeof(GLushort)));
    addDrawnBatches(1);
    // Indices are counted rather than distinct vertices, so a quad adds 6.
    addDrawnVertices(indexCount);
}

template <typename Command>
void Renderer::appendRun(std::vector<BatchedRun<Command>>& runs, Command* command,
                         GLsizei indexCount)
{
    // A command of the run's material only lengthens it: the draw would not change material there
    // either, and the run list stays short for a batch of thousands of sprites.
    const std::uint32_t materialID = command->getMaterialID();
    // Only the last run is looked at, which keeps the drawing order: materials A, B, A stay three
    // runs. A lengthened run keeps its first command, whose useMaterial then serves all the
    // others. Commands with the do-not-batch id each get their own run.
    if (!runs.empty() && materialID != RenderMaterial::MATERIAL_ID_DO_NOT_BATCH
        && runs.back().materialID == materialID)
    {
        runs.back().indexCount += indexCount;
        return;
    }
    // Filled in place: a run built on the stack and copied in stalls on the copy.
    BatchedRun<Command>& appended = runs.emplace_back();
    appended.command = command;
    appended.indexCount = indexCount;
    appended.materialID = materialID;
}

template <typename Command>
void Renderer::drawMaterialRuns(const std::vector<BatchedRun<Command>>& runs)
{
    GLsizei start = 0;
    GLsizei count = 0;
    for (const BatchedRun<Command>& run : runs)
    {
        const std::uint32_t materialID = run.materialID;
        if (materialID != _lastMaterialID || materialID == RenderMaterial::MATERIAL_ID_DO_NOT_BATCH)
        {
            if (count > 0)
            {
                // Goes out before useMaterial, while the previous material is still set. Runs of A
                // with 12 indices and B with 6 give one draw of 12 from index 0 under A, then one
                // of 6 from index 12 under B; runs must therefore be in the order their indices
                // were filled.
                drawIndexed(start, count);
                start += count;
                count = 0;
            }
            run.command->useMaterial(*this);
            // Kept after the batch, so a command split over several batches does not set an
            // ordinary material again for each; flush2D and a change of batch kind reset it.
            _lastMaterialID = materialID;
        }
        count += run.indexCount;
    }
    if (count > 0)
        drawIndexed(start, count);
}

void Renderer::drawBatchedQuads()
{
    if (_numberQuads == 0 || _batchedQuads.empty())
        return;
    settleOwedState();

    bindBatchVertices(_quadBuffers, _quadVerts, _numberQuads * 4);
    drawMaterialRuns(_batchedQuads);
    unbindBatchBuffers();

    _batchedQuads.clear();
    _numberQuads = 0;
}

void Renderer::drawBatchedTriangles()
{
    if (_filledVertex == 0 || _filledIndex == 0 || _batchedTriangles.empty())
        return;
    settleOwedState();

    bindBatchVertices(_triangleBuffers, _verts, _filledVertex);
    // Only the filled part is uploaded, into the index buffer that bindBatchVertices left bound.
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(sizeof(GLushort)) * _filledIndex, _indices,
                   GL_STATIC_DRAW);
    drawMaterialRuns(_batchedTriangles);
    unbindBatchBuffers();

    _batchedTriangles.clear();
    _filledVertex = 0;
    _filledIndex = 0;
}

void Renderer::flush2D()
{
    // At most one of the two kinds has anything pending, since each draws the other before it
    // starts filling, so the order of these checks does not affect what is drawn on top.
    if (_numberQuads > 0)
    {
        drawBatchedQuads();
        _lastMaterialID = 0;
    }
    if (_filledIndex > 0)
    {
        drawBatchedTriangles();
        _lastMaterialID = 0;
    }
}

void Renderer::flush()
{
    // Settled even with nothing pending, because the caller may go on to a command that makes its
    // own GL calls.
    settleOwedState();
    flush2D();
    endMeshBatch();
}

bool Renderer::checkVisibility(const Mat4& transform, const Size& size)
{
    if (!getFrameState().cullsToWindow)
        return true;

    const Size& winSize = getFrameState().winSize;
    const float halfScreenWidth = winSize.width / 2;
    const float halfScreenHeight = winSize.height / 2;
    const float hx = size.width / 2;
    const float hy = size.height / 2;

    const float* m = transform.m;
    // The centre of the transformed rectangle, measured from the centre of the window; depth plays
    // no part.
    const float vx = m[0] * hx + m[4] * hy + m[12] - halfScreenWidth;
    const float vy = m[1] * hx + m[5] * hy + m[13] - halfScreenHeight;

    // Half the width of the upright box around the transformed rectangle, taken from the longer
    // reach of its two diagonals: a 100 by 100 square turned by 45 degrees gives about 70.7
    // instead of 50.
    const float wshw = std::max(std::fabs(hx * m[0] + hy * m[4]), std::fabs(hx * m[0] - hy * m[4]));
    const float wshh = std::max(std::fabs(hx * m[1] + hy * m[5]), std::fabs(hx * m[1] - hy * m[5]));
    // In a window 800 wide, an unrotated node of width 100 at x = 790 gives 440 - 50 = 390, below
    // 400, and shows; at x = 800 it gives exactly 400 and is culled, so touching the edge does not
    // count as visible.
    return std::fabs(vx) - wshw < halfScreenWidth && std::fabs(vy) - wshh < halfScreenHeight;
}

} // namespace kite
