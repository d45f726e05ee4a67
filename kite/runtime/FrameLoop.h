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

// The frame operations nodes call up through: the Director stands above them in the layers, so it
// hands itself to them, as this interface, in the NodeServices it installs when it starts. Nothing
// below the frame layer fetches it; what one camera's pass draws for (renderer, camera, projection)
// is handed down the visit instead.
//
// The one static part is the starter: code below the frame layer that is handed nothing (a node
// made before any Director, a script's no-argument draw call) calls ensureStarted(), which makes
// the Director when the program links the frame layer and does nothing when it does not.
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

    // Starts the frame layer, once, when a program has one: see above.
    static void ensureStarted();
    static void installStarter(void (*starter)());

    virtual float getContentScaleFactor() const = 0;
    virtual const Size& getWinSize() const = 0;
    virtual Size getWinSizeInPixels() const = 0;
    virtual ProjectionMode getProjection() const = 0;
    // Rebuilds the window's projection for that mode.
    virtual void setProjection(ProjectionMode projection) = 0;
    // The projection the window's mode gives (in CUSTOM mode, the renderer's current one): what
    // off-screen drawing fits to its texture.
    virtual Mat4 getWindowProjection() const = 0;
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

protected:
    virtual ~FrameLoop() = default;
};

} // namespace kite
