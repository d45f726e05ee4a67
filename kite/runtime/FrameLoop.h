#pragma once

#include "kite/runtime/Mat4.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

namespace kite {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class MatrixStackType
{
    MODELVIEW = 0,
    PROJECTION = 1,
    TEXTURE = 2,
};

// What nodes, fonts, events and the no-argument drawing calls ask of the frame loop that drives
// them. The Director stands above all of them in the layers, so it installs itself here rather than
// being included from below. What one camera's pass draws for (renderer, camera, projection) is not
// fetched from here by the renderer or its commands: the scene hands it down the visit.
class FrameLoop
{
public:
    enum class ProjectionMode
    {
        TWO_D = 0,
        THREE_D = 1,
        CUSTOM = 2,
    };

    // Names of the custom events the frame loop dispatches.
    static const char* EVENT_PROJECTION_CHANGED;
    static const char* EVENT_AFTER_DRAW;
    static const char* EVENT_AFTER_VISIT;
    static const char* EVENT_AFTER_UPDATE;

    // The running frame loop, made on first use by the installed provider; null when none is.
    static FrameLoop* current();
    // Whether a frame loop has been made, without making one.
    static bool exists();
    static void installProvider(FrameLoop* (*provider)(), bool (*exists)());

    virtual float getContentScaleFactor() const = 0;
    virtual const Size& getWinSize() const = 0;
    virtual Size getWinSizeInPixels() const = 0;
    virtual ProjectionMode getProjection() const = 0;
    // Rebuilds the projection stack for that mode (what off-screen drawing restores and refits).
    virtual void setProjection(ProjectionMode projection) = 0;
    // The viewport over the whole window, as each frame starts with.
    virtual void setViewport() = 0;
    virtual float getZEye() const = 0;
    virtual Vec2 convertToGL(const Vec2& uiPoint) const = 0;
    virtual unsigned int getTotalFrames() const = 0;
    virtual double getAnimationInterval() const = 0;

    // One frame: what the platform's frame driver fires.
    virtual void mainLoop() = 0;
    virtual GLView* getOpenGLView() const = 0;

    virtual Renderer* getRenderer() const = 0;
    virtual TextureCache* getTextureCache() const = 0;
    virtual Scheduler* getScheduler() const = 0;
    virtual ActionManager* getActionManager() const = 0;
    virtual EventDispatcher* getEventDispatcher() const = 0;
    virtual Scene* getRunningScene() const = 0;
    // Makes the scene the next one to run in place of the running one, cleaning that one up.
    virtual void replaceScene(Scene* scene) = 0;
    // Whether the scene switch ahead cleans up the scene it leaves: true after a replace or a pop,
    // false after a push.
    virtual bool isSendCleanupToScene() const = 0;

    // The matrix stacks behind the no-argument visit and setUniformsForBuiltins().
    virtual void pushMatrix(MatrixStackType type) = 0;
    virtual void popMatrix(MatrixStackType type) = 0;
    virtual void loadMatrix(MatrixStackType type, const Mat4& mat) = 0;
    virtual void multiplyMatrix(MatrixStackType type, const Mat4& mat) = 0;
    virtual const Mat4& getMatrix(MatrixStackType type) const = 0;
    virtual void resetMatrixStack() = 0;

protected:
    virtual ~FrameLoop() = default;
};

} // namespace kite
