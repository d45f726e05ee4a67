# Script classes of the module "kt": the engine's core classes.
#
# One row per Lua method, in each class's registration order: the Lua name, the engine
# signature(s) tried in order, and only where it departs from the usual shape, the engine
# operation (`op`), a custom `call`, a dropped result or the wrong-count number of an
# overloaded method. Types are written as the engine declares them, without "kite::".

module(
    name="kite",
    lua_module="kt",
    register_all="register_all_kite",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite.h"],
    # Errors reach scripts as the bare texts, without the calling line's position.
    position_prefix=False,
    lua_types={"ui::Widget": "ktui.Widget"},
    # Every class of the module in its registration order; a class is registered once it is
    # described below, so classes slot in here as the engine gains them.
    order="""
    Ref Console Node Scene TransitionScene TransitionEaseScene TransitionMoveInL TransitionMoveInB
    AtlasNode TileMapAtlas TransitionMoveInT TMXTilesetInfo TransitionMoveInR Action FiniteTimeAction
    ActionInstant Hide ParticleSystem ParticleSystemQuad ParticleSpiral GridBase AnimationCache
    ActionInterval ActionCamera ProgressFromTo MoveBy MoveTo JumpBy EventListener EventListenerKeyboard
    EventListenerMouse TransitionRotoZoom Director Scheduler ActionEase EaseElastic EaseElasticOut
    EaseQuadraticActionInOut EaseBackOut Texture2D TransitionSceneOriented TransitionFlipX GridAction
    TiledGrid3DAction FadeOutTRTiles FadeOutUpTiles FadeOutDownTiles StopGrid ParticleBatchNode SkewTo
    SkewBy EaseQuadraticActionOut TransitionProgress TransitionProgressVertical Layer TMXTiledMap
    Grid3DAction BaseLight SpotLight FadeTo FadeIn DirectionLight GLProgramState EventListenerCustom
    FlipX3D FlipY3D EaseSineInOut TransitionFlipAngular EaseElasticInOut EaseBounce Show FadeOut
    CallFunc Event EventMouse GLView EaseBezierAction ParticleFireworks MenuItem MenuItemSprite
    MenuItemImage ParticleFire TransitionZoomFlipAngular EaseRateAction EaseIn EaseExponentialInOut
    EaseBackInOut Waves3D EaseExponentialOut SpriteBatchNode Label Application DelayTime LabelAtlas
    AsyncTaskPool ParticleSnow EaseElasticIn EaseCircleActionInOut EaseQuarticActionOut
    EventAcceleration EaseCubicActionIn TextureCache ActionTween TransitionFadeTR TransitionFadeDown
    ParticleSun TransitionProgressHorizontal TMXObjectGroup TMXLayer FlipX FlipY EventKeyboard
    TransitionSplitCols Timer RepeatForever Place EventListenerAcceleration TiledGrid3D EaseBounceOut
    RenderTexture TintBy TransitionShrinkGrow ClippingNode ParticleFlower EaseCircleActionIn
    ParticleSmoke Image LayerMultiplex Blink JumpTo ParticleExplosion TransitionJumpZoom Touch
    AnimationFrame NodeGrid TMXLayerInfo EaseSineIn EaseBounceIn Camera GLProgram ParticleGalaxy Twirl
    MenuItemLabel EaseQuinticActionIn LayerColor FadeOutBLTiles LayerGradient
    EventListenerTouchAllAtOnce GLViewImpl ToggleVisibility Repeat CardinalSplineTo CardinalSplineBy
    TransitionFlipY TurnOffTiles TintTo CatmullRomTo TransitionFadeBL TargetedAction DrawNode
    TransitionTurnOffTiles RotateTo TransitionSplitRows Device TransitionProgressRadialCCW
    EventListenerFocus TransitionPageTurn BezierBy BezierTo Menu SpriteFrame ActionManager UserDefault
    TransitionZoomFlipX EventFocus EaseQuinticActionInOut SpriteFrameCache PointLight
    TransitionCrossFade Ripple3D Lens3D ScaleTo Spawn EaseQuarticActionInOut ShakyTiles3D PageTurn3D
    TransitionSlideInL TransitionSlideInT Grid3D EaseCircleActionOut TransitionProgressInOut
    EaseCubicActionInOut EaseBackIn SplitRows Follow Animate ShuffleTiles ProgressTimer ParticleMeteor
    EaseQuarticActionIn EaseInOut TransitionZoomFlipY ScaleBy EventTouch Animation TMXMapInfo
    EaseExponentialIn ReuseGrid EaseQuinticActionOut EventDispatcher MenuItemAtlasFont Liquid
    OrbitCamera ParallaxNode ClippingRectangleNode EventCustom TransitionFade Component
    EaseCubicActionOut EventListenerTouchOneByOne ParticleRain Waves EaseOut MenuItemFont
    TransitionFadeUp EaseSineOut JumpTiles3D MenuItemToggle RemoveSelf SplitCols ProtectedNode
    MotionStreak RotateBy FileUtils Sprite ProgressTo TransitionProgressOutIn CatmullRomBy Sequence
    Shaky3D TransitionProgressRadialCW EaseBounceInOut TransitionSlideInR AmbientLight GLProgramCache
    EaseQuadraticActionIn WavesTiles3D TransitionSlideInB Speed ShatteredTiles3D
    """.split(),
)

# The object base ----------------------------------------------------------------------------

cls("Ref", "kite/runtime/Ref.h", base="", methods=[
    method("release", "void()"),
    method("retain", "void()"),
    method("getReferenceCount", "unsigned int()"),
])

# Texture, touch, event, scene, view and console ---------------------------------------------

cls("Console", "kite/runtime/Console.h", methods=[
    method("listenOnTCP", "bool(int port)"),
    method("log", "void(const char* text)"),
    method("setBindAddress", "void(const std::string& address)"),
    method("stop", "void()"),
    method("listenOnFileDescriptor", "bool(int fd)"),
])

cls("Touch", "kite/runtime/Touch.h", methods=[
    new(),
    method("getPreviousLocationInView", "Vec2()"),
    method("getLocation", "Vec2()"),
    method("getDelta", "Vec2()"),
    method("getStartLocationInView", "Vec2()"),
    method("getStartLocation", "Vec2()"),
    method("getId", "int()", op="getID"),
    method("setTouchInfo", "void(int id, float x, float y)"),
    method("getLocationInView", "Vec2()"),
    method("getPreviousLocation", "Vec2()"),
])

cls("Event", "kite/runtime/Event.h", includes=["kite/scene/Node.h"], methods=[
    method("isStopped", "bool()"),
    method("getType", "Event::Type()"),
    method("getCurrentTarget", "Node*()"),
    method("stopPropagation", "void()"),
])

cls("EventTouch", "kite/runtime/EventTouch.h", base="Event", methods=[
    new(),
    method("getEventCode", "EventTouch::EventCode()"),
    method("setEventCode", "void(EventTouch::EventCode code)"),
])

cls("EventKeyboard", "kite/runtime/EventKeyboard.h", base="Event", methods=[
    new("(EventKeyboard::KeyCode keyCode, bool isPressed)"),
])

cls("GLView", "kite/platform/GLView.h", methods=[
    method("setFrameSize", "void(float width, float height)"),
    method("getViewPortRect", "Rect()"),
    method("setContentScaleFactor", "bool(float scale)"),
    method("getContentScaleFactor", "float()"),
    method("setIMEKeyboardState", "void(bool open)"),
    method("setScissorInPoints", "void(float x, float y, float width, float height)"),
    method("getViewName", "std::string()"),
    method("isOpenGLReady", "bool()"),
    method("setCursorVisible", "void(bool visible)"),
    method("end", "void()"),
    method("getScaleY", "float()"),
    method("getScaleX", "float()"),
    method("getVisibleOrigin", "Vec2()"),
    method("getFrameSize", "Size()"),
    method("setFrameZoomFactor", "void(float zoomFactor)"),
    method("getFrameZoomFactor", "float()"),
    method("getDesignResolutionSize", "Size()"),
    method("windowShouldClose", "bool()"),
    method("swapBuffers", "void()"),
    method("setDesignResolutionSize", "void(float width, float height, ResolutionPolicy policy)"),
    method("getResolutionPolicy", "ResolutionPolicy()"),
    method("isRetinaDisplay", "bool()"),
    method("setViewPortInPoints", "void(float x, float y, float width, float height)"),
    method("getScissorRect", "Rect()"),
    method("getRetinaFactor", "int()"),
    method("setViewName", "void(const std::string& name)"),
    method("getVisibleRect", "Rect()"),
    method("getVisibleSize", "Size()"),
    method("isScissorEnabled", "bool()"),
    method("pollEvents", "void()"),
    # The view's context attributes have no script form: nothing converts to them, and the
    # getter's record is not pushed.
    static("setGLContextAttrs", "void(unconvertible attrs)"),
    static("getGLContextAttrs", "GLContextAttrs()", discard_result=True),
])

# The Director --------------------------------------------------------------------------------

cls("Director", "kite/runtime/Director.h", base="", includes=[
    "kite/actions/ActionManager.h", "kite/platform/GLView.h", "kite/render/TextureCache.h",
    "kite/runtime/Console.h", "kite/runtime/EventDispatcher.h", "kite/runtime/Scheduler.h",
    "kite/scene/Scene.h",
], methods=[
    method("pause", "void()"),
    method("setEventDispatcher", "void(EventDispatcher* dispatcher)"),
    method("setContentScaleFactor", "void(float scaleFactor)"),
    method("getContentScaleFactor", "float()"),
    method("getWinSizeInPixels", "Size()"),
    method("getDeltaTime", "float()"),
    method("setGLDefaultValues", "void()"),
    method("setActionManager", "void(ActionManager* actionManager)"),
    method("setAlphaBlending", "void(bool on)"),
    method("popToRootScene", "void()"),
    method("loadMatrix", "void(MatrixStackType type, const Mat4& matrix)"),
    method("getNotificationNode", "Node*()"),
    method("getWinSize", "Size()"),
    method("getTextureCache", "TextureCache*()"),
    method("isSendCleanupToScene", "bool()"),
    method("getVisibleOrigin", "Vec2()"),
    method("mainLoop", "void()"),
    method("setDepthTest", "void(bool on)"),
    method("getFrameRate", "float()"),
    method("getSecondsPerFrame", "float()"),
    method("resetMatrixStack", "void()"),
    method("convertToUI", "Vec2(const Vec2& point)"),
    method("pushMatrix", "void(MatrixStackType type)"),
    method("setDefaultValues", "void()"),
    method("init", "bool()"),
    method("setScheduler", "void(Scheduler* scheduler)"),
    method("getMatrix", "Mat4(MatrixStackType type)"),
    method("startAnimation", "void()"),
    method("getOpenGLView", "GLView*()"),
    method("getRunningScene", "Scene*()"),
    method("setViewport", "void()"),
    method("stopAnimation", "void()"),
    method("popToSceneStackLevel", "void(int level)"),
    method("resume", "void()"),
    method("isNextDeltaTimeZero", "bool()"),
    method("setClearColor", "void(const Color4F& color)"),
    method("endToLua", "void()", op="end"),
    method("setOpenGLView", "void(GLView* view)"),
    method("convertToGL", "Vec2(const Vec2& point)"),
    method("purgeCachedData", "void()"),
    method("getTotalFrames", "unsigned int()"),
    method("runWithScene", "void(Scene* scene)"),
    method("setNotificationNode", "void(Node* node)"),
    method("drawScene", "void()"),
    method("restart", "void()"),
    method("popScene", "void()"),
    method("loadIdentityMatrix", "void(MatrixStackType type)"),
    method("isDisplayStats", "bool()"),
    method("setProjection", "void(Director::ProjectionMode projection)"),
    method("getConsole", "Console*()"),
    method("multiplyMatrix", "void(MatrixStackType type, const Mat4& matrix)"),
    method("getZEye", "float()"),
    method("setNextDeltaTimeZero", "void(bool nextDeltaTimeZero)"),
    method("popMatrix", "void(MatrixStackType type)"),
    method("getVisibleSize", "Size()"),
    method("getScheduler", "Scheduler*()"),
    method("pushScene", "void(Scene* scene)"),
    method("getAnimationInterval", "double()"),
    method("isPaused", "bool()"),
    method("setDisplayStats", "void(bool displayStats)"),
    method("getEventDispatcher", "EventDispatcher*()"),
    method("replaceScene", "void(Scene* scene)"),
    method("setAnimationInterval", "void(double interval)"),
    method("getActionManager", "ActionManager*()"),
    static("getInstance", "Director*()"),
])

# Scheduler and timer -------------------------------------------------------------------------

cls("Timer", "kite/runtime/Timer.h", methods=[
    method("getInterval", "float()"),
    method("setupTimerWithInterval", "void(float seconds, unsigned int repeat, float delay)"),
    method("setInterval", "void(float interval)"),
    method("update", "void(float dt)"),
    method("trigger", "void()"),
    method("cancel", "void()"),
])

cls("Scheduler", "kite/runtime/Scheduler.h", methods=[
    new(),
    method("setTimeScale", "void(float timeScale)"),
    method("getTimeScale", "float()"),
])

# Events, listeners and the dispatcher -------------------------------------------------------

cls("EventListener", "kite/runtime/EventListener.h", methods=[
    method("setEnabled", "void(bool enabled)"),
    method("clone", "EventListener*()"),
    method("isEnabled", "bool()"),
    method("checkAvailable", "bool()"),
])

cls("EventDispatcher", "kite/runtime/EventDispatcher.h", includes=[
    "kite/runtime/EventListenerCustom.h", "kite/scene/Node.h",
], methods=[
    new(),
    method("pauseEventListenersForTarget", "void(Node* target, bool recursive = false)"),
    method("addEventListenerWithSceneGraphPriority", "void(EventListener* listener, Node* node)"),
    method("setEnabled", "void(bool isEnabled)"),
    method("addEventListenerWithFixedPriority", "void(EventListener* listener, int fixedPriority)"),
    method("removeEventListener", "void(EventListener* listener)"),
    method("resumeEventListenersForTarget", "void(Node* target, bool recursive = false)"),
    method("removeEventListenersForTarget", "void(Node* target, bool recursive = false)"),
    method("setPriority", "void(EventListener* listener, int fixedPriority)"),
    # A script function cannot become the callback: the listener gets none.
    method("addCustomEventListener", "EventListenerCustom*(const std::string& eventName, any callback)",
           call="{self}->addCustomEventListener({0}, nullptr)"),
    method("dispatchEvent", "void(Event* event)"),
    method("removeAllEventListeners", "void()"),
    method("removeCustomEventListeners", "void(const std::string& customEventName)"),
    method("isEnabled", "bool()"),
    method("removeEventListenersForType", "void(EventListener::Type listenerType)"),
])

cls("EventListenerTouchOneByOne", "kite/runtime/EventListenerTouchOneByOne.h", base="EventListener", methods=[
    method("isSwallowTouches", "bool()"),
    method("setSwallowTouches", "void(bool needSwallow)"),
])

cls("EventListenerTouchAllAtOnce", "kite/runtime/EventListenerTouchAllAtOnce.h", base="EventListener",
    methods=[])
cls("EventListenerKeyboard", "kite/runtime/EventListenerKeyboard.h", base="EventListener", methods=[])

cls("EventMouse", "kite/runtime/EventMouse.h", base="Event", methods=[
    new("(EventMouse::MouseEventType mouseEventCode)"),
    method("getPreviousLocationInView", "Vec2()"),
    method("getLocation", "Vec2()"),
    method("getMouseButton", "int()"),
    method("getPreviousLocation", "Vec2()"),
    method("getDelta", "Vec2()"),
    method("setScrollData", "void(float scrollX, float scrollY)"),
    method("getStartLocationInView", "Vec2()"),
    method("getStartLocation", "Vec2()"),
    method("setMouseButton", "void(int button)"),
    method("getLocationInView", "Vec2()"),
    method("getScrollY", "float()"),
    method("getScrollX", "float()"),
    method("getCursorX", "float()"),
    method("getCursorY", "float()"),
    method("setCursorPosition", "void(float x, float y)"),
])

cls("EventListenerMouse", "kite/runtime/EventListenerMouse.h", base="EventListener", methods=[])
cls("EventAcceleration", "kite/runtime/EventAcceleration.h", base="Event", methods=[])
cls("EventListenerAcceleration", "kite/runtime/EventListenerAcceleration.h", base="EventListener",
    methods=[])

cls("EventCustom", "kite/runtime/EventCustom.h", base="Event", methods=[
    new("(const std::string& eventName)"),
    method("getEventName", "std::string()"),
])

cls("EventListenerCustom", "kite/runtime/EventListenerCustom.h", base="EventListener", methods=[])

cls("EventFocus", "kite/runtime/EventFocus.h", base="Event", methods=[
    new("(ui::Widget* widgetLoseFocus, ui::Widget* widgetGetFocus)"),
])

cls("EventListenerFocus", "kite/runtime/EventListenerFocus.h", base="EventListener", methods=[])
