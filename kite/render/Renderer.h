#pragma once

#include "kite/platform/GL.h"
#include "kite/render/FrameState.h"
#include "kite/render/MatrixStack.h"
#include "kite/render/RenderQueue.h"
#include "kite/render/V3F_C4B_T2F.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/Ref.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>
#include <sys/types.h>

namespace kite {

class GroupCommandManager;
class Mat4;
class MeshCommand;
class QuadCommand;
class RenderCommand;
class Size;
class TrianglesCommand;

// Turns the commands nodes add during a visit into GL draws: files them into render queues, sorts
// them, and merges runs of quad commands and of triangles commands with equal material ids into
// single indexed draws out of its own fixed vertex arrays. Main thread only, with the context current.
class Renderer
{
public:
    // Vertices in each batch array.
    static constexpr int VBO_SIZE = 65536;
    // 16-bit indices in each batch index array.
    static constexpr int INDEX_VBO_SIZE = VBO_SIZE * 6 / 4;
    // Quads in one quad batch.
    static constexpr int MAX_QUADS_PER_BATCH = VBO_SIZE / 4;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Fills the static quad index pattern and creates the GL buffers; until then render only empties
    // the queues.
    void initGLView();

    // Into the queue on top of the group stack.
    void addCommand(RenderCommand* command);
    void pushGroup(int renderQueueID);
    void popGroup();
    // Appends an empty queue and returns its id (for group commands).
    int createRenderQueue();

    // Draws queue 0 (and, through their group commands, the others), then empties every queue.
    void render();
    // Draws one queue (and the queues of the group commands in it) at once, then empties them, so
    // that what was drawn can be read back before the frame is rendered; the frame's other queues
    // are left as they are.
    void renderQueueNow(int renderQueueID);
    // Empties the queues and every pending batch, and gives back the objects kept for the
    // commands that were queued: those commands will not run now.
    void clean();
    // Keeps an object whose commands are queued alive until the frame has rendered (or the
    // renderer goes away unrendered): commands that are members of an object a script may release
    // in the meantime must not be left dangling in the queues.
    void keepUntilRendered(Ref* owner);
    // Clears the colour and depth buffers with whatever clear colour GL holds, just before the next
    // GL call (GLDispatch::runBeforeNextCall).
    void clear();

    void setClearColor(const Color4F& clearColor);
    const Color4F& getClearColor() const { return _clearColor; }
    // Depth testing for the global-order 0 and negative lists.
    void setDepthTest(bool enable);
    bool getDepthTest() const { return _isDepthTestFor2D; }

    // Whether a node of `size` under `transform` may show on screen; only the default camera culls.
    bool checkVisibility(const Mat4& transform, const Size& size);

    // The pass the commands added from now on draw for, and that the built-in uniforms of the
    // commands drawn now read their projection from; see FrameState and MatrixStack.
    void setFrameState(const FrameState& state) { _matrices.setPass(state); }
    const FrameState& getFrameState() const { return _matrices.getPass(); }
    // A pass of its own (a camera's, a render texture's, a grid's) until popFrameState.
    void pushFrameState(const FrameState& state) { _matrices.pushPass(state); }
    void popFrameState() { _matrices.popPass(); }

    // The matrix stacks of what this renderer draws; the projection stack is the stack of passes.
    MatrixStack& getMatrixStack() { return _matrices; }
    const MatrixStack& getMatrixStack() const { return _matrices; }

    // The window's own projection, which the frame loop sets as its projection mode or the window's
    // size change: what off-screen drawing fits to its texture. With none (a custom projection
    // mode, or no frame loop), the current pass's projection.
    void setWindowProjection(const std::optional<Mat4>& projection)
    {
        _windowProjection = projection;
    }
    Mat4 getWindowProjection() const;

    // Seconds of game time the time uniforms of the built-in shaders show; the frame loop sets it
    // as frames pass.
    void setTime(float seconds) { _time = seconds; }
    float getTime() const { return _time; }

    // The renderer that draws the window, named by the frame layer when it makes it (null until
    // then): what the calls that are handed no renderer draw with (the no-argument forms scripts
    // use) and what a GL context change resets.
    static Renderer* getWindowRenderer();
    static void setWindowRenderer(Renderer* renderer);
    // The window's renderer for a call handed none: starts the frame layer when there is none yet
    // (see FrameLoop::ensureStarted), and refuses with a log line naming the caller when there is
    // still none.
    static Renderer* windowRendererFor(const char* caller);

    GroupCommandManager* getGroupCommandManager() const { return _groupCommandManager; }

    // Draw statistics: one batch per draw call, and the indices (or vertices) it drew.
    void addDrawnBatches(ssize_t number) { _drawnBatches += number; }
    void addDrawnVertices(ssize_t number) { _drawnVertices += number; }
    ssize_t getDrawnBatches() const { return _drawnBatches; }
    ssize_t getDrawnVertices() const { return _drawnVertices; }
    void clearDrawStats()
    {
        _drawnBatches = 0;
        _drawnVertices = 0;
    }

private:
    static void clearBuffers(void*);

    MatrixStack _matrices;
    std::optional<Mat4> _windowProjection;
    float _time = 0.0f;
    // One command's share of a batch (a quad command larger than a batch is spread over several),
    // or neighbouring commands of one material, which draw as if they were one.
    template <typename Command>
    struct BatchedRun
    {
        Command* command;
        GLsizei indexCount;
        // The command's, kept here so that lengthening the run does not read the command again.
        std::uint32_t materialID;
    };

    // Vertex array object (when shareable VAOs are in use) and vertex and index buffers of a batch kind.
    struct BatchBuffers
    {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
    };

    // Points _currentQueue at the queue on top of the group stack, or at none when it names none.
    void selectCurrentQueue();
    void visitRenderQueue(int renderQueueID);
    // The queue and, through its group commands, every queue below it.
    void collectQueueTree(int renderQueueID, std::vector<int>& ids) const;
    void processRenderCommand(RenderCommand* command);
    void processQuadCommand(QuadCommand* command);
    // A command that must first close other batches, is drawn alone, or spans several batches.
    void processQuadCommandAcrossBatches(QuadCommand* command);
    void processTrianglesCommand(TrianglesCommand* command);
    void processMeshCommand(MeshCommand* command);
    void setDepthStateFor2D();

    // A queue's walk fills its batches before its first GL call, which then first sets the GL state
    // the walk owes: the queue's saved state and its list's depth state. So the frame's filling
    // comes before the frame's first GL call, ahead of which the last frame may still be being
    // shown (GLDispatch::runBeforeNextCall), and GL sees the same calls in the same order.
    enum class ListDepthState
    {
        Unchanged,
        For2D,
        Opaque3D,
        Transparent3D
    };
    void settleOwedState();

    void fillQuads(const QuadCommand* command, ssize_t firstQuad, ssize_t quadCount);
    void fillVerticesAndIndices(const TrianglesCommand* command);
    void drawBatchedQuads();
    void drawBatchedTriangles();
    template <typename Command>
    static void appendRun(std::vector<BatchedRun<Command>>& runs, Command* command,
                          GLsizei indexCount);
    template <typename Command>
    void drawMaterialRuns(const std::vector<BatchedRun<Command>>& runs);
    void drawIndexed(GLsizei firstIndex, GLsizei indexCount);

    void setupBuffers(BatchBuffers& buffers, const void* indices);
    void bindBatchVertices(const BatchBuffers& buffers, const V3F_C4B_T2F* vertices,
                           int vertexCount);
    void uploadArrayBuffer(const void* data, GLsizeiptr bytes);
    void unbindBatchBuffers();

    void releaseKept();
    // Draws every pending quad and triangle batch.
    void flush2D();
    // Sets the owed state, draws every pending batch and ends the mesh batch.
    void flush();
    void endMeshBatch();

    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<int> _commandGroupStack;
    std::vector<Ref*> _keptUntilRendered;
    // A deque, so a queue created while another is being drawn does not move it.
    std::deque<RenderQueue> _renderGroups;
    // The queue addCommand files into; a deque does not move its queues as more are created.
    RenderQueue* _currentQueue = nullptr;

    std::uint32_t _lastMaterialID = 0;
    MeshCommand* _lastBatchedMeshCommand = nullptr;
    std::vector<BatchedRun<TrianglesCommand>> _batchedTriangles;
    std::vector<BatchedRun<QuadCommand>> _batchedQuads;

    V3F_C4B_T2F _verts[VBO_SIZE];
    GLushort _indices[INDEX_VBO_SIZE];
    BatchBuffers _triangleBuffers;
    int _filledVertex = 0;
    int _filledIndex = 0;

    V3F_C4B_T2F _quadVerts[VBO_SIZE];
    GLushort _quadIndices[INDEX_VBO_SIZE];
    BatchBuffers _quadBuffers;
    int _numberQuads = 0;

    bool _glViewAssigned = false;
    // Chosen once the GL view is assigned, from the GPU facts.
    bool _useVAO = false;

    ssize_t _drawnBatches = 0;
    ssize_t _drawnVertices = 0;
    bool _isDepthTestFor2D = false;
    RenderQueue* _owedStateSave = nullptr;
    ListDepthState _owedDepthState = ListDepthState::Unchanged;

    GroupCommandManager* _groupCommandManager;
};

} // namespace kite
