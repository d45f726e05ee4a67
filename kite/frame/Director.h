#pragma once

#include "kite/platform/GLViewHolder.h"
#include "kite/platform/ProjectionMode.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/MatrixStack.h"
#include "kite/runtime/FrameLoop.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"
#include "kite/scene/ProjectionRestorer.h"
#include "kite/scene/SceneSwitch.h"

namespace kite {

class ActionManager;
class Console;
class EventCustom;
class EventDispatcher;
class GLView;
class LabelAtlas;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
struct Color4F;

// The process-wide object that runs the game: it owns the scene stack, the Scheduler, the
// ActionManager, the EventDispatcher and the Renderer (with its matrix stacks), and draws one frame
// each time the frame driver calls mainLoop. The layers below reach it only as the narrow
// interfaces it hands them: the frame driver's FrameLoop, the scene switch, the GL view holder and
// the projection restorer.
class Director : public Ref,
                 public FrameLoop,
                 public SceneSwitch,
                 public GLViewHolder,
                 public ProjectionRestorer
{
public:
    using ProjectionMode = kite::ProjectionMode;

    static Director* getInstance();
    // Whether the singleton exists now (false after a purge, before the next getInstance).
    static bool exists();

    virtual ~Director();
    // Builds the Director's services once; false, with a log line, when it already has them.
    virtual bool init();
    virtual void setAnimationInterval(double interval) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    void mainLoop() override = 0;

    // Frame and timing.
    void drawScene();
    float getDeltaTime() const { return _deltaTime; }
    void setNextDeltaTimeZero(bool nextDeltaTimeZero) { _nextDeltaTimeZero = nextDeltaTimeZero; }
    bool isNextDeltaTimeZero() const { return _nextDeltaTimeZero; }
    double getAnimationInterval() const { return _animationInterval; }
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    float getFrameRate() const { return _frameRate; }
    float getSecondsPerFrame() const { return _secondsPerFrame; }

    // Scenes. A null scene is refused with a log line.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene) override;
    void popScene();
    void popToRootScene();
    void popToSceneStackLevel(int level);
    Scene* getRunningScene() const override { return _runningScene; }
    bool isSendCleanupToScene() const override { return _sendCleanupToScene; }
    ssize_t getSceneStackSize() const { return _scenesStack.size(); }

    // Life cycle.
    void end() { _purgeDirectorInNextLoop = true; }
    // Whether the next main-loop call purges this Director (`end`, or a pop that emptied the
    // stack): the frame drawn last is the game's last, still on the view until then.
    bool isEnding() const { return _purgeDirectorInNextLoop; }
    void restart() { _restartDirectorInNextLoop = true; }
    void reset();
    // Upper layers that keep state tied to one Director (a listener on its dispatcher, its nodes)
    // drop it here: every reset calls each hook once, last. Adding a hook twice keeps one.
    using ResetHook = void (*)();
    static void addResetHook(ResetHook hook);

    // Owned objects.
    Scheduler* getScheduler() const { return _scheduler; }
    void setScheduler(Scheduler* scheduler);
    ActionManager* getActionManager() const { return _actionManager; }
    void setActionManager(ActionManager* actionManager);
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    void setEventDispatcher(EventDispatcher* dispatcher);
    Renderer* getRenderer() const { return _renderer; }
    Console* getConsole() const { return _console; }
    // Hands the console what its report commands answer; done after every frame while it listens.
    void publishConsoleReport();
    Node* getNotificationNode() const { return _notificationNode; }
    void setNotificationNode(Node* node);
    TextureCache* getTextureCache() const { return _textureCache; }
    void setDisplayStats(bool displayStats) { _displayStats = displayStats; }
    bool isDisplayStats() const { return _displayStats; }
    // The statistics labels: null until a GL view is attached, and when the font cannot be read.
    LabelAtlas* getFPSLabel() const { return _FPSLabel; }
    LabelAtlas* getDrawnBatchesLabel() const { return _drawnBatchesLabel; }
    LabelAtlas* getDrawnVerticesLabel() const { return _drawnVerticesLabel; }

    // GL view, sizes and projection.
    GLView* getOpenGLView() const override { return _openGLView; }
    // A null view is refused with a log line.
    void setOpenGLView(GLView* view);
    // Lets the view go without ending it, for a host that keeps the view for a later Director;
    // a purge instead ends the view it holds.
    void detachOpenGLView();
    void setGLDefaultValues();
    // Reads the frame rate, statistics switch and projection from the configuration again.
    void setDefaultValues();
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);
    void setClearColor(const Color4F& color);
    // The viewport over the whole window, as each frame starts with.
    void setViewport();
    // A view's design size changed: the window size, statistics labels and GL defaults follow.
    void followDesignResolution(const Size& designSize);
    const Size& getWinSize() const { return _winSizeInPoints; }
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return _contentScaleFactor; }
    // A factor that is not finite and above zero is refused with a log line.
    void setContentScaleFactor(float scaleFactor);
    float getZEye() const;
    ProjectionMode getProjection() const { return _projection; }
    // Rebuilds the window's projection for that mode.
    void setProjection(ProjectionMode projection);
    // Loads the projection of the mode in force again: see ProjectionRestorer.
    void restoreWindowProjection() override { setProjection(_projection); }
    // The projection the window's mode gives (in CUSTOM mode, the renderer's current one): what
    // off-screen drawing fits to its texture.
    Mat4 getWindowProjection() const;

    // The renderer's matrix stacks (see MatrixStack), for scripts and callers handed no renderer.
    // A stack never loses its last matrix.
    void pushMatrix(MatrixStackType type);
    void popMatrix(MatrixStackType type);
    void loadIdentityMatrix(MatrixStackType type);
    void loadMatrix(MatrixStackType type, const Mat4& mat);
    void multiplyMatrix(MatrixStackType type, const Mat4& mat);
    const Mat4& getMatrix(MatrixStackType type) const;
    void resetMatrixStack();
    void getProjectionModelView(Mat4* out) const;

    // Screen (UI, origin top left) and GL (origin bottom left) coordinates. Both need the view:
    // without one they log a line and return the point unchanged.
    Vec2 convertToGL(const Vec2& uiPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    void purgeCachedData();

protected:
    Director();

    void setNextScene();
    void calculateDeltaTime();
    void purgeDirector();
    void restartDirector();
    void initTextureCache();
    void destroyTextureCache();
    void initMatrixStack() { resetMatrixStack(); }
    // Hands the layers below what they take from this Director: the services nodes are made with,
    // the window's size, scale and projection, the game time the built-in shaders see.
    void publishServices();
    // The window's projection in that mode; CUSTOM gives the renderer's current one.
    Mat4 projectionFor(ProjectionMode projection) const;
    WindowMetrics windowMetrics() const;
    // The window's size, scale and projection mode, and the renderer's window projection: published
    // whenever one of them changes.
    void publishWindowMetrics();
    void publishFrameTime();
    // Unhooks the view from this Director: its input and size changes no longer come here.
    void letViewGo();

    bool _purgeDirectorInNextLoop = false;
    bool _restartDirectorInNextLoop = false;
    bool _invalid = false;

private:
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    EventCustom* _eventProjectionChanged = nullptr;
    EventCustom* _eventAfterDraw = nullptr;
    EventCustom* _eventAfterVisit = nullptr;
    EventCustom* _eventAfterUpdate = nullptr;
    float _deltaTime = 0.0f;
    GLView* _openGLView = nullptr;
    TextureCache* _textureCache = nullptr;
    double _animationInterval = 1.0 / 60;
    double _oldAnimationInterval = 1.0 / 60;
    bool _displayStats = false;
    float _accumDt = 0.0f;
    float _frameRate = 0.0f;
    bool _paused = false;
    unsigned int _totalFrames = 0;
    float _secondsPerFrame = 1.0f;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _sendCleanupToScene = false;
    Vector<Scene*> _scenesStack;
    double _lastUpdate = 0.0;
    bool _nextDeltaTimeZero = false;
    ProjectionMode _projection = ProjectionMode::THREE_D;
    Size _winSizeInPoints;
    float _contentScaleFactor = 1.0f;
    Node* _notificationNode = nullptr;
    Renderer* _renderer = nullptr;
    Console* _console = nullptr;
    LabelAtlas* _FPSLabel = nullptr;
    LabelAtlas* _drawnBatchesLabel = nullptr;
    LabelAtlas* _drawnVerticesLabel = nullptr;

    friend class DisplayLinkDirector;
    // The statistics display builds, updates and releases the labels above.
    friend class DirectorServices;
    // The view sets the window size whenever its design resolution changes.
};

} // namespace kite
