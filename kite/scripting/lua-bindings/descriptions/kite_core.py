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
    headers=[
        "kite/scripting/lua-bindings/generated/register_all_kite.h",
        "kite/scripting/lua-bindings/manual/ScriptGuards.h",
    ],
    # Errors reach scripts as the bare texts, without the calling line's position, except those
    # of the classes below, which name the calling line first ("main.lua:12: ") as the other
    # modules' do: the tile maps, transitions, menus, clipping and streaks, sprites and progress
    # timers, images and render textures, particles, grids, cameras and lights, programs and
    # caches, and the device, application and view services.
    position_prefix=False,
    positioned_classes="""
    ParallaxNode TMXObjectGroup TMXLayerInfo TMXTilesetInfo TMXMapInfo TMXLayer TMXTiledMap
    TileMapAtlas Component AsyncTaskPool TransitionEaseScene TransitionScene
    TransitionSceneOriented TransitionRotoZoom TransitionJumpZoom TransitionMoveInL
    TransitionMoveInR TransitionMoveInT TransitionMoveInB TransitionSlideInL TransitionSlideInR
    TransitionSlideInB TransitionSlideInT TransitionShrinkGrow TransitionFlipX TransitionFlipY
    TransitionFlipAngular TransitionZoomFlipX TransitionZoomFlipY TransitionZoomFlipAngular
    TransitionFade TransitionCrossFade TransitionTurnOffTiles TransitionSplitCols
    TransitionSplitRows TransitionFadeTR TransitionFadeBL TransitionFadeUp TransitionFadeDown
    TransitionPageTurn TransitionProgress TransitionProgressRadialCCW TransitionProgressRadialCW
    TransitionProgressHorizontal TransitionProgressVertical TransitionProgressInOut
    TransitionProgressOutIn MenuItem MenuItemLabel MenuItemAtlasFont MenuItemFont MenuItemSprite
    MenuItemImage MenuItemToggle Menu ClippingNode ClippingRectangleNode MotionStreak
    ProgressTimer Sprite Image RenderTexture NodeGrid ParticleBatchNode ParticleSystem
    ParticleSystemQuad ParticleFire ParticleFireworks ParticleSun ParticleGalaxy ParticleFlower
    ParticleMeteor ParticleSpiral ParticleExplosion ParticleSmoke ParticleSnow ParticleRain
    GridBase Grid3D TiledGrid3D Camera BaseLight DirectionLight PointLight SpotLight AmbientLight
    GLProgram GLProgramCache TextureCache Device Application GLViewImpl AnimationCache
    SpriteFrameCache
    """.split(),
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
    EaseQuadraticActionIn WavesTiles3D TransitionSlideInB Speed ShatteredTiles3D TextFieldTTF
    """.split(),
)

# Angles the node classes share, as the API reference gives them.
SKEW_X = "degrees; a positive skew leans the top to the right"
SKEW_Y = "degrees; a positive skew lifts the right side"
ROTATION_3D = ("degrees about each axis: x and y counter-clockwise seen from the axis' positive end, "
               "z clockwise as setRotation")
SPOT_ANGLE = "radians from the light's direction to the cone's edge"
# Particles: a particle's own turn, the way it leaves the emitter, and its circling in radius mode.
SPIN = CLOCKWISE_DEGREES
EMISSION = "counter-clockwise degrees from the x axis: the direction particles leave in"
CIRCLING = "counter-clockwise degrees a second around the emitter (radius mode)"

# The object base ----------------------------------------------------------------------------

cls("Ref", "kite/runtime/Ref.h", base="", methods=[
    # Scripts release only what they retained (the guards count it).
    method("release", "void()", call="kite::luabinding::releaseFromScript(L, {self})"),
    method("retain", "void()", call="kite::luabinding::retainFromScript(L, {self})"),
    method("getReferenceCount", "unsigned int()"),
])

# Texture, touch, event, scene, view and console ---------------------------------------------

cls("Console", "kite/frame/Console.h", methods=[
    method("listenOnTCP", "bool(int port)"),
    method("log", "void(const char* text)"),
    method("setBindAddress", "void(const std::string& address)"),
    method("stop", "void()"),
    method("listenOnFileDescriptor", "bool(int fd)"),
])

cls("Texture2D", "kite/render/Texture2D.h", includes=[
    "kite/platform/Image.h", "kite/render/GLProgram.h", "kite/platform/FontDefinition.h",
],
    methods=[
    new(),
    method("getMaxT", "float()"),
    method("getStringForFormat", "const char*()"),
    method("initWithImage", ["bool(Image* image)", "bool(Image* image, PixelFormat format)"], count=1),
    method("getMaxS", "float()"),
    method("releaseGLTexture", "void()"),
    method("hasPremultipliedAlpha", "bool()"),
    method("getPixelsHigh", "int()"),
    method("getBitsPerPixelForFormat", [
        "unsigned int()",
        form("unsigned int(PixelFormat format)", call="{cls}::getBitsPerPixelForFormat({0})"),
    ], count=0),
    method("getName", "GLuint()"),
    method("initWithString", [
        "bool(const char* text, const FontDefinition& definition)",
        "bool(const char* text, const std::string& fontName, float fontSize, "
        "const Size& dimensions = kite::Size(0, 0), TextHAlignment hAlignment = kite::TextHAlignment::CENTER, "
        "TextVAlignment vAlignment = kite::TextVAlignment::TOP)",
    ], count=3),
    method("setMaxT", "void(float maxT)"),
    method("drawInRect", "void(const Rect& rect)"),
    method("getContentSize", "Size()"),
    method("setAliasTexParameters", "void()"),
    method("setAntiAliasTexParameters", "void()"),
    method("generateMipmap", "void()"),
    method("getDescription", "std::string()"),
    method("getPixelFormat", "PixelFormat()"),
    method("setGLProgram", "void(GLProgram* program)"),
    method("getContentSizeInPixels", "Size()"),
    method("getPixelsWide", "int()"),
    method("drawAtPoint", "void(const Vec2& point)"),
    method("getGLProgram", "GLProgram*()"),
    method("hasMipmaps", "bool()"),
    method("setMaxS", "void(float maxS)"),
    static("setDefaultAlphaPixelFormat", "void(PixelFormat format)"),
    static("getDefaultAlphaPixelFormat", "PixelFormat()"),
])

cls("Touch", "kite/events/Touch.h", methods=[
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

cls("Event", "kite/events/Event.h", includes=["kite/scene/Node.h"], methods=[
    method("isStopped", "bool()"),
    method("getType", "Event::Type()"),
    method("getCurrentTarget", "Node*()"),
    method("stopPropagation", "void()"),
])

cls("EventTouch", "kite/events/EventTouch.h", base="Event", methods=[
    new(),
    method("getEventCode", "EventTouch::EventCode()"),
    method("setEventCode", "void(EventTouch::EventCode code)"),
])

cls("EventKeyboard", "kite/events/EventKeyboard.h", base="Event", methods=[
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
    # The Director's view ends with the Director, at the end of its frame.
    method("end", "void()", call="kite::luabinding::endViewFromScript({self})"),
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

# The scene graph --------------------------------------------------------------------------------

# A script function cannot become a node's life-cycle callback: the argument is not read and the
# callback is emptied.
def emptied_callback(lua_name):
    return method(lua_name, "void(any callback)", call="{self}->%s(nullptr)" % lua_name)


cls("Node", "kite/scene/Node.h", includes=[
    "kite/scene/Action.h", "kite/scene/ActionManager.h", "kite/render/GLProgram.h",
    "kite/render/GLProgramState.h", "kite/render/Renderer.h", "kite/events/Component.h",
    "kite/events/EventDispatcher.h", "kite/events/Scheduler.h", "kite/events/Touch.h", "kite/scene/Scene.h",
], methods=[
    method("addChild", [
        "void(Node* child)",
        "void(Node* child, int localZOrder)",
        "void(Node* child, int localZOrder, int tag)",
        "void(Node* child, int localZOrder, const std::string& name)",
    ], count=3),
    method("removeComponent", ["bool(Component* component)", "bool(const std::string& name)"], count=1),
    method("getDescription", "std::string()"),
    method("setRotationSkewY", "void(float rotationY)", units={"rotationY": CLOCKWISE_DEGREES}),
    method("setOpacityModifyRGB", "void(bool value)"),
    method("setCascadeOpacityEnabled", "void(bool enabled)"),
    method("getChildren", "Vector<Node*>()"),
    emptied_callback("setOnExitCallback"),
    method("pause", "void()"),
    method("convertToWorldSpaceAR", "Vec2(const Vec2& nodePoint)"),
    method("isIgnoreAnchorPointForPosition", "bool()"),
    method("getChildByName", "Node*(const std::string& name)"),
    method("updateDisplayedOpacity", "void(uint8_t parentOpacity)"),
    method("getCameraMask", "unsigned short()"),
    method("setRotation", "void(float rotation)", units={"rotation": CLOCKWISE_DEGREES}),
    method("setScaleZ", "void(float scaleZ)"),
    method("setScaleY", "void(float scaleY)"),
    method("setScaleX", "void(float scaleX)"),
    method("setRotationSkewX", "void(float rotationX)", units={"rotationX": CLOCKWISE_DEGREES}),
    emptied_callback("setonEnterTransitionDidFinishCallback"),
    method("removeAllComponents", "void()"),
    method("getOpacity", "uint8_t()"),
    method("setCameraMask", "void(unsigned short mask, bool applyChildren = true)"),
    method("getTag", "int()"),
    method("getGLProgram", "GLProgram*()"),
    method("getNodeToWorldTransform", "Mat4()"),
    method("getPosition3D", "Vec3()"),
    method("removeChild", "void(Node* child, bool cleanup = true)"),
    method("convertToWorldSpace", "Vec2(const Vec2& nodePoint)"),
    method("getScene", "Scene*()"),
    method("getEventDispatcher", "EventDispatcher*()"),
    method("setSkewX", "void(float skewX)", units={"skewX": SKEW_X}),
    method("setGLProgramState", "void(GLProgramState* glProgramState)"),
    emptied_callback("setOnEnterCallback"),
    method("setNormalizedPosition", "void(const Vec2& position)"),
    emptied_callback("setonExitTransitionDidStartCallback"),
    method("convertTouchToNodeSpace", "Vec2(Touch* touch)"),
    method("removeAllChildren", [
        form("void()"),
        form("void(bool cleanup)", op="removeAllChildrenWithCleanup"),
    ], count=0),
    method("getNodeToParentAffineTransform", "AffineTransform()"),
    method("isCascadeOpacityEnabled", "bool()"),
    # A parent is set by adding the node to it: only nil or the parent that holds the node pass.
    method("setParent", "void(Node* parent)", call="kite::luabinding::setParentFromScript({self}, {0})"),
    method("getName", "std::string()"),
    method("resume", "void()"),
    method("getRotation3D", "Vec3()", units={"return": ROTATION_3D}),
    method("getNodeToParentTransform", "Mat4()"),
    method("convertTouchToNodeSpaceAR", "Vec2(Touch* touch)"),
    method("convertToNodeSpace", "Vec2(const Vec2& worldPoint)"),
    method("setPosition", ["void(float x, float y)", "void(const Vec2& position)"], count=1),
    method("stopActionByTag", "void(int tag)"),
    method("reorderChild", "void(Node* child, int localZOrder)"),
    method("ignoreAnchorPointForPosition", "void(bool ignore)"),
    method("setSkewY", "void(float skewY)", units={"skewY": SKEW_Y}),
    method("setPositionZ", "void(float positionZ)"),
    method("setRotation3D", "void(const Vec3& rotation)", units={"rotation": ROTATION_3D}),
    method("setPositionX", "void(float x)"),
    method("setNodeToParentTransform", "void(const Mat4& transform)"),
    method("getAnchorPoint", "Vec2()"),
    method("getNumberOfRunningActions", "ssize_t()"),
    method("updateTransform", "void()"),
    method("isVisible", "bool()"),
    method("getChildrenCount", "ssize_t()"),
    method("convertToNodeSpaceAR", "Vec2(const Vec2& worldPoint)"),
    method("addComponent", "bool(Component* component)"),
    method("runAction", "Action*(Action* action)"),
    method("visit", [
        "void()",
        "void(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)",
    ], count=3),
    method("isOpacityModifyRGB", "bool()"),
    method("getRotation", "float()", units={"return": CLOCKWISE_DEGREES}),
    method("getAnchorPointInPoints", "Vec2()"),
    method("removeChildByName", "void(const std::string& name, bool cleanup = true)"),
    method("getGLProgramState", "GLProgramState*()"),
    method("setScheduler", "void(Scheduler* scheduler)"),
    method("stopAllActions", "void()"),
    method("getSkewX", "float()", units={"return": SKEW_X}),
    method("getSkewY", "float()", units={"return": SKEW_Y}),
    method("getDisplayedColor", "Color3B()"),
    method("getActionByTag", "Action*(int tag)"),
    method("setName", "void(const std::string& name)"),
    method("getDisplayedOpacity", "uint8_t()"),
    method("getLocalZOrder", "int()"),
    method("getScheduler", "Scheduler*()"),
    method("getParentToNodeAffineTransform", "AffineTransform()"),
    method("getOrderOfArrival", "int()"),
    method("setActionManager", "void(ActionManager* actionManager)"),
    method("setColor", "void(const Color3B& color)"),
    method("isRunning", "bool()"),
    method("getParent", "Node*()"),
    method("getPositionZ", "float()"),
    method("getPositionY", "float()"),
    method("getPositionX", "float()"),
    method("removeChildByTag", "void(int tag, bool cleanup = true)"),
    method("setPositionY", "void(float y)"),
    method("getNodeToWorldAffineTransform", "AffineTransform()"),
    method("updateDisplayedColor", "void(const Color3B& parentColor)"),
    method("setVisible", "void(bool visible)"),
    method("getParentToNodeTransform", "Mat4()"),
    # Scripts name a scheduled callback by its key.
    method("isScheduled", "bool(const std::string& key)",
           call="{self}->getScheduler() != nullptr && {self}->getScheduler()->isScheduled({0}, {self})"),
    method("setGlobalZOrder", "void(float globalZOrder)"),
    method("setScale", ["void(float scaleX, float scaleY)", "void(float scale)"], count=1),
    method("getChildByTag", "Node*(int tag)"),
    method("setOrderOfArrival", "void(int orderOfArrival)"),
    method("getScaleZ", "float()"),
    method("getScaleY", "float()"),
    method("getScaleX", "float()"),
    method("setLocalZOrder", "void(int localZOrder)"),
    method("getWorldToNodeAffineTransform", "AffineTransform()"),
    method("setCascadeColorEnabled", "void(bool enabled)"),
    method("setOpacity", "void(uint8_t opacity)"),
    method("cleanup", "void()"),
    method("getComponent", "Component*(const std::string& name)"),
    method("getContentSize", "Size()"),
    method("stopAllActionsByTag", "void(int tag)"),
    method("getColor", "Color3B()"),
    method("getBoundingBox", "Rect()"),
    method("setEventDispatcher", "void(EventDispatcher* dispatcher)"),
    method("getGlobalZOrder", "float()"),
    method("draw", [
        "void()",
        "void(Renderer* renderer, const Mat4& transform, uint32_t flags)",
    ], count=3),
    method("setUserObject", "void(Ref* userObject)"),
    method("removeFromParent", [
        form("void()"),
        form("void(bool cleanup)", op="removeFromParentAndCleanup"),
    ], count=0),
    method("setPosition3D", "void(const Vec3& position)"),
    method("update", "void(float delta)"),
    method("sortAllChildren", "void()"),
    method("getWorldToNodeTransform", "Mat4()"),
    method("setGLProgram", "void(GLProgram* glProgram)"),
    method("getScale", "float()"),
    method("getNormalizedPosition", "Vec2()"),
    method("getRotationSkewX", "float()", units={"return": CLOCKWISE_DEGREES}),
    method("getRotationSkewY", "float()", units={"return": CLOCKWISE_DEGREES}),
    method("setTag", "void(int tag)"),
    method("isCascadeColorEnabled", "bool()"),
    method("stopAction", "void(Action* action)"),
    method("getActionManager", "ActionManager*()"),
    static("create", "Node*()"),
])

cls("Scene", "kite/scene/Scene.h", base="Node", includes=["kite/render/Renderer.h", "kite/scene/Camera.h"],
    methods=[
    method("render", "void(Renderer* renderer)"),
    method("getDefaultCamera", "Camera*()"),
    static("createWithSize", "Scene*(const Size& size)"),
    static("create", "Scene*()"),
])

# Layers and menus ------------------------------------------------------------------------------

# Touch, keypad and accelerometer input of a layer is hand-written: it takes Lua functions.
cls("Layer", "kite/scene/Layer.h", base="Node", methods=[
    static("create", "Layer*()"),
])

# setBlendFunc also takes the two factors as numbers (hand-written, it hands a table on here).
cls("LayerColor", "kite/scene/LayerColor.h", base="Layer", methods=[
    method("changeWidthAndHeight", "void(float width, float height)"),
    method("getBlendFunc", "BlendFunc()"),
    method("changeHeight", "void(float height)"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("changeWidth", "void(float width)"),
    static("create", [
        "LayerColor*()",
        "LayerColor*(const Color4B& color)",
        "LayerColor*(const Color4B& color, float width, float height)",
    ], count=1),
])

cls("LayerGradient", "kite/scene/LayerGradient.h", base="LayerColor", methods=[
    method("getStartColor", "Color3B()"),
    method("isCompressedInterpolation", "bool()"),
    method("getStartOpacity", "uint8_t()"),
    method("setVector", "void(const Vec2& vector)"),
    method("setStartOpacity", "void(uint8_t opacity)"),
    method("setCompressedInterpolation", "void(bool compressed)"),
    method("setEndOpacity", "void(uint8_t opacity)"),
    method("getVector", "Vec2()"),
    method("setEndColor", "void(const Color3B& color)"),
    method("getEndColor", "Color3B()"),
    method("getEndOpacity", "uint8_t()"),
    method("setStartColor", "void(const Color3B& color)"),
    static("create", [
        "LayerGradient*()",
        "LayerGradient*(const Color4B& start, const Color4B& end)",
        "LayerGradient*(const Color4B& start, const Color4B& end, const Vec2& vector)",
    ], count=3),
])

# The creator, which takes any number of layers, is hand-written. A null layer is refused by the
# engine with a log line, as is an index that names no layer.
cls("LayerMultiplex", "kite/scene/LayerMultiplex.h", base="Layer", methods=[
    method("switchToAndReleaseMe", "void(int n)"),
    method("addLayer", "void(Layer* layer)"),
    method("switchTo", "void(int n)"),
])

# Items are made by the hand-written creators, and taps reach Lua through the hand-written tap
# handler; these are the items' state, look and layout.
cls("MenuItem", "kite/menu/MenuItem.h", base="Node", methods=[
    method("setEnabled", "void(bool enabled)"),
    method("activate", "void()"),
    method("isEnabled", "bool()"),
    method("selected", "void()"),
    method("isSelected", "bool()"),
    method("unselected", "void()"),
    method("rect", "Rect()"),
])

cls("MenuItemLabel", "kite/menu/MenuItemLabel.h", base="MenuItem", methods=[
    method("getDisabledColor", "Color3B()"),
    method("setString", "void(const std::string& text)"),
    method("setLabel", "void(Node* label)"),
    method("setDisabledColor", "void(const Color3B& color)"),
    method("getLabel", "Node*()"),
])

# Known by name only: such items reach scripts when the engine hands one over.
cls("MenuItemAtlasFont", "kite/menu/MenuItemAtlasFont.h", base="MenuItemLabel", methods=[])

# The class-wide font settings are called on the class table and return it.
cls("MenuItemFont", "kite/menu/MenuItemFont.h", base="MenuItemLabel", methods=[
    method("getFontSizeObj", "int()"),
    method("getFontNameObj", "std::string()"),
    method("setFontSizeObj", "void(int size)"),
    method("setFontNameObj", "void(const std::string& name)"),
    static("setFontName", "void(const std::string& name)"),
    static("getFontSize", "int()"),
    static("getFontName", "std::string()"),
    static("setFontSize", "void(int size)"),
])

cls("MenuItemSprite", "kite/menu/MenuItemSprite.h", base="MenuItem", methods=[
    method("setEnabled", "void(bool enabled)"),
    method("selected", "void()"),
    method("setNormalImage", "void(Node* image)"),
    method("setDisabledImage", "void(Node* image)"),
    method("setSelectedImage", "void(Node* image)"),
    method("getDisabledImage", "Node*()"),
    method("getSelectedImage", "Node*()"),
    method("getNormalImage", "Node*()"),
    method("unselected", "void()"),
])

cls("MenuItemImage", "kite/menu/MenuItemImage.h", base="MenuItemSprite",
    includes=["kite/scene/SpriteFrame.h"], methods=[
    method("setDisabledSpriteFrame", "void(SpriteFrame* frame)"),
    method("setSelectedSpriteFrame", "void(SpriteFrame* frame)"),
    method("setNormalSpriteFrame", "void(SpriteFrame* frame)"),
])

# The item list keeps only menu items: other elements are skipped.
cls("MenuItemToggle", "kite/menu/MenuItemToggle.h", base="MenuItem", methods=[
    method("setSubItems", "void(const Vector<MenuItem*>& items)"),
    method("getSelectedIndex", "unsigned int()"),
    method("addSubItem", "void(MenuItem* item)"),
    method("getSelectedItem", "MenuItem*()"),
    method("setSelectedIndex", "void(unsigned int index)"),
])

# create and the grid alignments, which take any number of arguments, are hand-written.
cls("Menu", "kite/menu/Menu.h", base="Layer", methods=[
    method("setEnabled", "void(bool enabled)"),
    method("alignItemsVertically", "void()"),
    method("isEnabled", "bool()"),
    method("alignItemsHorizontallyWithPadding", "void(float padding)"),
    method("alignItemsVerticallyWithPadding", "void(float padding)"),
    method("alignItemsHorizontally", "void()"),
])

# The node with a second, protected list of children: the base of the UI widgets. Null children
# are refused by the engine with a log line.
cls("ProtectedNode", "kite/scene/ProtectedNode.h", base="Node", methods=[
    method("addProtectedChild", [
        "void(Node* child)",
        "void(Node* child, int localZOrder)",
        "void(Node* child, int localZOrder, int tag)",
    ], count=3),
    method("disableCascadeColor", "void()"),
    method("removeProtectedChildByTag", "void(int tag, bool cleanup = true)"),
    method("reorderProtectedChild", "void(Node* child, int localZOrder)"),
    method("removeAllProtectedChildrenWithCleanup", "void(bool cleanup)"),
    method("disableCascadeOpacity", "void()"),
    method("sortAllProtectedChildren", "void()"),
    method("getProtectedChildByTag", "Node*(int tag)"),
    method("removeProtectedChild", "void(Node* child, bool cleanup = true)"),
    method("removeAllProtectedChildren", "void()"),
    static("create", "ProtectedNode*()"),
])

# Cameras and lights ----------------------------------------------------------------------------

# unproject is hand-written: it fills a table, or takes a viewport and two points.
cls("Camera", "kite/scene/Camera.h", base="Node", includes=["kite/runtime/AABB.h"], methods=[
    method("getProjectionMatrix", "const Mat4&()"),
    method("getViewProjectionMatrix", "const Mat4&()"),
    method("getViewMatrix", "const Mat4&()"),
    method("getCameraFlag", "unsigned short()"),
    method("getType", "Camera::Type()"),
    method("project", "Vec2(const Vec3& worldPoint)"),
    method("getDepthInView", "float(const Mat4& transform)"),
    method("lookAt", "void(const Vec3& target, const Vec3& up = kite::Vec3(0, 1, 0))"),
    method("isVisibleInFrustum", "bool(const AABB* aabb)"),
    method("setCameraFlag", "void(unsigned short flag)"),
    method("getDepth", "int32_t()"),
    method("setDepth", "void(int32_t depth)"),
    static("create", "Camera*()"),
    static("createPerspective", "Camera*(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)"),
    static("createOrthographic", "Camera*(float zoomX, float zoomY, float nearPlane, float farPlane)"),
    static("getDefaultCamera", "Camera*()"),
    static("getVisitingCamera", "Camera*()"),
])

# No creator: scripts make lights of the four kinds below.
cls("BaseLight", "kite/scene/BaseLight.h", base="Node", methods=[
    method("setEnabled", "void(bool enabled)"),
    method("getIntensity", "float()"),
    method("isEnabled", "bool()"),
    method("getLightType", "BaseLight::LightType()"),
    method("setLightFlag", "void(int32_t flag)"),
    method("setIntensity", "void(float intensity)"),
    method("getLightFlag", "int32_t()"),
])

cls("DirectionLight", "kite/scene/DirectionLight.h", base="BaseLight", methods=[
    method("getDirection", "Vec3()"),
    method("getDirectionInWorld", "Vec3()"),
    method("setDirection", "void(const Vec3& direction)"),
    static("create", "DirectionLight*(const Vec3& direction, const Color3B& color)"),
])

cls("PointLight", "kite/scene/PointLight.h", base="BaseLight", methods=[
    method("getRange", "float()"),
    method("setRange", "void(float range)"),
    static("create", "PointLight*(const Vec3& position, const Color3B& color, float range)"),
])

cls("SpotLight", "kite/scene/SpotLight.h", base="BaseLight", methods=[
    method("getRange", "float()"),
    method("setDirection", "void(const Vec3& direction)"),
    method("getCosInnerAngle", "float()", units={"return": "the cosine of the inner angle"}),
    method("getOuterAngle", "float()", units={"return": SPOT_ANGLE}),
    method("getInnerAngle", "float()", units={"return": SPOT_ANGLE}),
    method("getDirection", "Vec3()"),
    method("getCosOuterAngle", "float()", units={"return": "the cosine of the outer angle"}),
    method("setOuterAngle", "void(float angle)", units={"angle": SPOT_ANGLE}),
    method("setInnerAngle", "void(float angle)", units={"angle": SPOT_ANGLE}),
    method("getDirectionInWorld", "Vec3()"),
    method("setRange", "void(float range)"),
    static("create", "SpotLight*(const Vec3& direction, const Vec3& position, const Color3B& color, "
                     "float innerAngle, float outerAngle, float range)",
           units={"innerAngle": SPOT_ANGLE, "outerAngle": SPOT_ANGLE}),
])

cls("AmbientLight", "kite/scene/AmbientLight.h", base="BaseLight", methods=[
    static("create", "AmbientLight*(const Color3B& color)"),
])

# Actions ---------------------------------------------------------------------------------------

cls("Action", "kite/scene/Action.h", includes=["kite/scene/Node.h"], methods=[
    method("startWithTarget", "void(Node* target)"),
    method("setOriginalTarget", "void(Node* originalTarget)"),
    method("clone", "Action*()"),
    method("getOriginalTarget", "Node*()"),
    method("stop", "void()"),
    method("update", "void(float time)"),
    method("getTarget", "Node*()"),
    method("step", "void(float dt)"),
    method("setTag", "void(int tag)"),
    method("getTag", "int()"),
    method("setTarget", "void(Node* target)"),
    method("isDone", "bool()"),
    method("reverse", "Action*()"),
])

cls("FiniteTimeAction", "kite/actions/FiniteTimeAction.h", base="Action", methods=[
    method("setDuration", "void(float duration)"),
    method("getDuration", "float()"),
])

cls("Speed", "kite/actions/Speed.h", base="Action", includes=["kite/actions/ActionInterval.h"], methods=[
    method("setInnerAction", "void(ActionInterval* action)"),
    method("setSpeed", "void(float speed)"),
    method("getInnerAction", "ActionInterval*()"),
    method("getSpeed", "float()"),
    static("create", "Speed*(ActionInterval* action, float speed)"),
])

cls("Follow", "kite/actions/Follow.h", base="Action", includes=["kite/scene/Node.h"], methods=[
    method("setBoundarySet", "void(bool value)"),
    method("isBoundarySet", "bool()"),
    static("create", "Follow*(Node* followedNode, const Rect& rect = kite::Rect())"),
])

cls("ActionManager", "kite/scene/ActionManager.h", includes=["kite/scene/Action.h", "kite/scene/Node.h"],
    methods=[
    new(),
    method("getActionByTag", "Action*(int tag, const Node* target)"),
    method("removeActionByTag", "void(int tag, Node* target)"),
    method("removeAllActions", "void()"),
    method("addAction", "void(Action* action, Node* target, bool paused)"),
    method("resumeTarget", "void(Node* target)"),
    method("update", "void(float delta)"),
    method("pauseTarget", "void(Node* target)"),
    method("getNumberOfRunningActionsInTarget", "ssize_t(const Node* target)"),
    method("removeAllActionsFromTarget", "void(Node* target)"),
    method("resumeTargets", "void(const Vector<Node*>& targets)"),
    method("removeAction", "void(Action* action)"),
    method("removeAllActionsByTag", "void(int tag, Node* target)"),
    method("pauseAllRunningActions", "Vector<Node*>()"),
])

# Instant actions ---------------------------------------------------------------------------------

cls("ActionInstant", "kite/actions/ActionInstant.h", base="FiniteTimeAction", methods=[])
cls("Show", "kite/actions/Show.h", base="ActionInstant", methods=[static("create", "Show*()")])
cls("Hide", "kite/actions/Hide.h", base="ActionInstant", methods=[static("create", "Hide*()")])
cls("ToggleVisibility", "kite/actions/ToggleVisibility.h", base="ActionInstant", methods=[
    static("create", "ToggleVisibility*()"),
])
cls("RemoveSelf", "kite/actions/RemoveSelf.h", base="ActionInstant", methods=[
    static("create", "RemoveSelf*(bool cleanup = true)"),
])
cls("FlipX", "kite/actions/FlipX.h", base="ActionInstant", methods=[static("create", "FlipX*(bool flipped)")])
cls("FlipY", "kite/actions/FlipY.h", base="ActionInstant", methods=[static("create", "FlipY*(bool flipped)")])
cls("Place", "kite/actions/Place.h", base="ActionInstant", methods=[
    static("create", "Place*(const Vec2& position)"),
])

# Scripts make callback actions with the hand-written create, which takes a Lua function.
cls("CallFunc", "kite/actions/CallFunc.h", base="ActionInstant", methods=[
    method("execute", "void()"),
    method("getTargetCallback", "Ref*()"),
    method("setTargetCallback", "void(Ref* target)"),
])

# Interval actions --------------------------------------------------------------------------------

# The amplitude rate of the base class: a move or a fade has none, so it reads 0 and ignores a set.
cls("ActionInterval", "kite/actions/ActionInterval.h", base="FiniteTimeAction", methods=[
    method("getAmplitudeRate", "float()"),
    method("setAmplitudeRate", "void(float amplitudeRate)"),
    method("getElapsed", "float()"),
])

# Sequence, Spawn and the Bezier moves take lists: their creators are hand-written.
cls("Sequence", "kite/actions/Sequence.h", base="ActionInterval", methods=[])

cls("Repeat", "kite/actions/Repeat.h", base="ActionInterval", methods=[
    method("setInnerAction", "void(FiniteTimeAction* action)"),
    method("getInnerAction", "FiniteTimeAction*()"),
    static("create", "Repeat*(FiniteTimeAction* action, unsigned int times)"),
])

cls("RepeatForever", "kite/actions/RepeatForever.h", base="ActionInterval", methods=[
    method("setInnerAction", "void(ActionInterval* action)"),
    method("getInnerAction", "ActionInterval*()"),
    static("create", "RepeatForever*(ActionInterval* action)"),
])

cls("Spawn", "kite/actions/Spawn.h", base="ActionInterval", methods=[])

# A number second argument is one angle; a table, the three axes.
cls("RotateTo", "kite/actions/RotateTo.h", base="ActionInterval", methods=[
    static("create", [
        "RotateTo*(float duration, float angleX, float angleY)",
        "RotateTo*(float duration, float angle)",
        "RotateTo*(float duration, const Vec3& angle3D)",
    ], count=2, units={"angleX": CLOCKWISE_DEGREES, "angleY": CLOCKWISE_DEGREES, "angle": CLOCKWISE_DEGREES,
                       "angle3D": ROTATION_3D}),
])

cls("RotateBy", "kite/actions/RotateBy.h", base="ActionInterval", methods=[
    static("create", [
        "RotateBy*(float duration, float deltaAngle)",
        "RotateBy*(float duration, const Vec3& deltaAngle3D)",
        "RotateBy*(float duration, float deltaAngleX, float deltaAngleY)",
    ], count=2, units={"deltaAngle": CLOCKWISE_DEGREES, "deltaAngle3D": ROTATION_3D,
                       "deltaAngleX": CLOCKWISE_DEGREES, "deltaAngleY": CLOCKWISE_DEGREES}),
])

# Every table reads as a 3D vector (a missing z is 0), so the 2D form is never the one taken.
cls("MoveBy", "kite/actions/MoveBy.h", base="ActionInterval", methods=[
    static("create", ["MoveBy*(float duration, const Vec3& delta)", "MoveBy*(float duration, const Vec2& delta)"],
           count=2),
])

cls("MoveTo", "kite/actions/MoveTo.h", base="MoveBy", methods=[
    static("create", ["MoveTo*(float duration, const Vec3& position)",
                      "MoveTo*(float duration, const Vec2& position)"], count=2),
])

cls("SkewTo", "kite/actions/SkewTo.h", base="ActionInterval", methods=[
    static("create", "SkewTo*(float duration, float skewX, float skewY)", units={"skewX": SKEW_X, "skewY": SKEW_Y}),
])

cls("SkewBy", "kite/actions/SkewBy.h", base="SkewTo", methods=[
    static("create", "SkewBy*(float duration, float deltaSkewX, float deltaSkewY)",
           units={"deltaSkewX": SKEW_X, "deltaSkewY": SKEW_Y}),
])

cls("JumpBy", "kite/actions/JumpBy.h", base="ActionInterval", methods=[
    static("create", "JumpBy*(float duration, const Vec2& position, float height, int jumps)"),
])

cls("JumpTo", "kite/actions/JumpTo.h", base="JumpBy", methods=[
    static("create", "JumpTo*(float duration, const Vec2& position, float height, int jumps)"),
])

cls("BezierBy", "kite/actions/BezierBy.h", base="ActionInterval", methods=[])
cls("BezierTo", "kite/actions/BezierTo.h", base="BezierBy", methods=[])

cls("ScaleTo", "kite/actions/ScaleTo.h", base="ActionInterval", methods=[
    static("create", [
        "ScaleTo*(float duration, float scale)",
        "ScaleTo*(float duration, float scaleX, float scaleY)",
        "ScaleTo*(float duration, float scaleX, float scaleY, float scaleZ)",
    ], count=4),
])

cls("ScaleBy", "kite/actions/ScaleBy.h", base="ScaleTo", methods=[
    static("create", [
        "ScaleBy*(float duration, float scale)",
        "ScaleBy*(float duration, float scaleX, float scaleY)",
        "ScaleBy*(float duration, float scaleX, float scaleY, float scaleZ)",
    ], count=4),
])

cls("Blink", "kite/actions/Blink.h", base="ActionInterval", methods=[
    static("create", "Blink*(float duration, int blinks)"),
])

# Opacities and colour channels keep the low 8 bits of the number.
cls("FadeTo", "kite/actions/FadeTo.h", base="ActionInterval", methods=[
    static("create", "FadeTo*(float duration, uint8_t opacity)"),
])

# The fade keeps its reverse partner alive, so a partner the script dropped is never used freed.
cls("FadeIn", "kite/actions/FadeIn.h", base="FadeTo", methods=[
    method("setReverseAction", "void(FadeTo* action)"),
    static("create", "FadeIn*(float duration)"),
])

cls("FadeOut", "kite/actions/FadeOut.h", base="FadeTo", methods=[
    method("setReverseAction", "void(FadeTo* action)"),
    static("create", "FadeOut*(float duration)"),
])

cls("TintTo", "kite/actions/TintTo.h", base="ActionInterval", methods=[
    static("create", [
        "TintTo*(float duration, uint8_t red, uint8_t green, uint8_t blue)",
        "TintTo*(float duration, const Color3B& color)",
    ], count=4),
])

# The deltas are integers passed on as signed 16-bit values.
cls("TintBy", "kite/actions/TintBy.h", base="ActionInterval", methods=[
    static("create", "TintBy*(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)"),
])

cls("DelayTime", "kite/actions/DelayTime.h", base="ActionInterval", methods=[
    static("create", "DelayTime*(float duration)"),
])

cls("TargetedAction", "kite/actions/TargetedAction.h", base="ActionInterval", includes=["kite/scene/Node.h"],
    methods=[
    method("getForcedTarget", "Node*()"),
    method("setForcedTarget", "void(Node* forcedTarget)"),
    static("create", "TargetedAction*(Node* target, FiniteTimeAction* action)"),
])

# reverse is hand-written: it pushes the reverse as a camera action whatever its class.
cls("ActionCamera", "kite/actions/ActionCamera.h", base="ActionInterval", methods=[
    new(),
    method("setEye", ["void(const Vec3& eye)", "void(float x, float y, float z)"], count=1),
    method("getEye", "Vec3()"),
    method("setUp", "void(const Vec3& up)"),
    method("getCenter", "Vec3()"),
    method("setCenter", "void(const Vec3& center)"),
    method("getUp", "Vec3()"),
])

# sphericalRadius, with its three results, is hand-written. The zenith is the eye's angle from the
# z axis, the azimuth its angle in the x-y plane; NaN keeps the camera's own.
ZENITH = "degrees from the z axis"
AZIMUTH = "counter-clockwise degrees from the x axis"
cls("OrbitCamera", "kite/actions/OrbitCamera.h", base="ActionCamera", methods=[
    static("create", "OrbitCamera*(float duration, float radius, float deltaRadius, float angleZ, "
                     "float deltaAngleZ, float angleX, float deltaAngleX)",
           units={"angleZ": ZENITH, "deltaAngleZ": ZENITH, "angleX": AZIMUTH, "deltaAngleX": AZIMUTH}),
])

# Grids and grid actions ------------------------------------------------------------------------

# The three creators of a grid, with or without a texture of the caller's.
def grid_creators(name):
    return static("create", ["%s*(const Size& gridSize, Texture2D* texture, bool flipped)" % name,
                             "%s*(const Size& gridSize)" % name], count=3)


cls("GridBase", "kite/scene/GridBase.h", includes=["kite/render/Texture2D.h", "kite/scene/Node.h"],
    methods=[
    method("setGridSize", "void(const Size& gridSize)"),
    method("afterBlit", "void()"),
    method("afterDraw", "void(Node* target)"),
    method("beforeDraw", "void()"),
    method("calculateVertexPoints", "void()"),
    method("isTextureFlipped", "bool()"),
    method("getGridSize", "Size()"),
    method("getStep", "Vec2()"),
    method("set2DProjection", "void()"),
    method("setStep", "void(const Vec2& step)"),
    method("setTextureFlipped", "void(bool flipped)"),
    method("blit", "void()"),
    method("setActive", "void(bool active)"),
    method("getReuseGrid", "int()"),
    method("initWithSize", ["bool(const Size& gridSize, Texture2D* texture, bool flipped)",
                            "bool(const Size& gridSize)"], count=3),
    method("beforeBlit", "void()"),
    method("setReuseGrid", "void(int reuseGrid)"),
    method("isActive", "bool()"),
    method("reuse", "void()"),
    grid_creators("GridBase"),
])

cls("Grid3D", "kite/scene/Grid3D.h", base="GridBase", methods=[
    new(),
    method("getNeedDepthTestForBlit", "bool()"),
    method("setNeedDepthTestForBlit", "void(bool need)"),
    grid_creators("Grid3D"),
])

cls("TiledGrid3D", "kite/scene/TiledGrid3D.h", base="GridBase", methods=[
    new(),
    grid_creators("TiledGrid3D"),
])

cls("NodeGrid", "kite/scene/NodeGrid.h", base="Node", includes=["kite/scene/GridBase.h"], methods=[
    method("setTarget", "void(Node* target)"),
    method("getGrid", "GridBase*()"),
    method("setGrid", "void(GridBase* grid)"),
    static("create", "NodeGrid*()"),
])

# reverse is hand-written: it pushes the reverse as a grid action only when it is one.
cls("GridAction", "kite/actions/GridAction.h", base="ActionInterval", includes=["kite/scene/GridBase.h"],
    methods=[method("getGrid", "GridBase*()")])
cls("Grid3DAction", "kite/actions/Grid3DAction.h", base="GridAction", methods=[])
cls("TiledGrid3DAction", "kite/actions/TiledGrid3DAction.h", base="GridAction", methods=[])

cls("StopGrid", "kite/actions/StopGrid.h", base="ActionInstant", methods=[
    static("create", "StopGrid*()"),
])

cls("ReuseGrid", "kite/actions/ReuseGrid.h", base="ActionInstant", methods=[
    static("create", "ReuseGrid*(int times)"),
])


def amplitude_rows(rate_setter_first=False):
    """The amplitude and its rate, in the order the class registers them."""
    rate_rows = [method("getAmplitudeRate", "float()"), method("setAmplitudeRate", "void(float rate)")]
    if rate_setter_first:
        return rate_rows[::-1] + [method("setAmplitude", "void(float amplitude)"),
                                  method("getAmplitude", "float()")]
    return [rate_rows[0], method("setAmplitude", "void(float amplitude)"), rate_rows[1],
            method("getAmplitude", "float()")]


def position_rows():
    return [method("setPosition", "void(const Vec2& position)"), method("getPosition", "Vec2()")]


def grid_effect(name, base, create, rows=()):
    cls(name, "kite/actions/%s.h" % name, base=base,
        methods=list(rows) + [static("create", create % name if "%s" in create else create)])


WAVE_CREATE = "%s*(float duration, const Size& gridSize, unsigned int waves, float amplitude)"
SHAKE_CREATE = "%s*(float duration, const Size& gridSize, int range, bool shakeZ)"
SIZED_CREATE = "%s*(float duration, const Size& gridSize)"

grid_effect("Waves3D", "Grid3DAction", WAVE_CREATE, amplitude_rows())
grid_effect("FlipX3D", "Grid3DAction", "%s*(float duration)")
grid_effect("FlipY3D", "FlipX3D", "%s*(float duration)")
grid_effect("Lens3D", "Grid3DAction",
            "%s*(float duration, const Size& gridSize, const Vec2& position, float radius)", [
    method("setPosition", "void(const Vec2& position)"),
    method("setConcave", "void(bool concave)"),
    method("setLensEffect", "void(float lensEffect)"),
    method("getPosition", "Vec2()"),
    method("getLensEffect", "float()"),
])
grid_effect("Ripple3D", "Grid3DAction",
            "%s*(float duration, const Size& gridSize, const Vec2& position, float radius, "
            "unsigned int waves, float amplitude)", amplitude_rows(True) + position_rows())
grid_effect("Shaky3D", "Grid3DAction", SHAKE_CREATE)
grid_effect("Liquid", "Grid3DAction", WAVE_CREATE, amplitude_rows())
grid_effect("Waves", "Grid3DAction",
            "%s*(float duration, const Size& gridSize, unsigned int waves, float amplitude, "
            "bool horizontal, bool vertical)", amplitude_rows())
grid_effect("Twirl", "Grid3DAction",
            "%s*(float duration, const Size& gridSize, const Vec2& position, unsigned int twirls, "
            "float amplitude)", amplitude_rows(True) + position_rows())
grid_effect("PageTurn3D", "Grid3DAction", SIZED_CREATE)

grid_effect("ShakyTiles3D", "TiledGrid3DAction", SHAKE_CREATE)
grid_effect("ShatteredTiles3D", "TiledGrid3DAction", SHAKE_CREATE)
grid_effect("ShuffleTiles", "TiledGrid3DAction",
            "%s*(float duration, const Size& gridSize, unsigned int seed)",
            [method("getDelta", "Size(const Size& position)")])

TILE_SWITCH_ROWS = [method("turnOnTile", "void(const Vec2& position)"),
                    method("turnOffTile", "void(const Vec2& position)")]
grid_effect("FadeOutTRTiles", "TiledGrid3DAction", SIZED_CREATE, TILE_SWITCH_ROWS + [
    method("transformTile", "void(const Vec2& position, float distance)"),
    method("testFunc", "float(const Size& position, float time)"),
])
grid_effect("FadeOutBLTiles", "FadeOutTRTiles", SIZED_CREATE)
grid_effect("FadeOutUpTiles", "FadeOutTRTiles", SIZED_CREATE)
grid_effect("FadeOutDownTiles", "FadeOutUpTiles", SIZED_CREATE)
cls("TurnOffTiles", "kite/actions/TurnOffTiles.h", base="TiledGrid3DAction", methods=TILE_SWITCH_ROWS + [
    static("create", ["TurnOffTiles*(float duration, const Size& gridSize)",
                      "TurnOffTiles*(float duration, const Size& gridSize, unsigned int seed)"], count=2),
])
grid_effect("WavesTiles3D", "TiledGrid3DAction", WAVE_CREATE, amplitude_rows())
grid_effect("JumpTiles3D", "TiledGrid3DAction",
            "%s*(float duration, const Size& gridSize, unsigned int jumps, float amplitude)",
            amplitude_rows())
grid_effect("SplitRows", "TiledGrid3DAction", "%s*(float duration, unsigned int rows)")
grid_effect("SplitCols", "TiledGrid3DAction", "%s*(float duration, unsigned int columns)")

# Eases -------------------------------------------------------------------------------------------

cls("ActionEase", "kite/actions/ActionEase.h", base="ActionInterval", methods=[
    method("getInnerAction", "ActionInterval*()"),
])

cls("EaseRateAction", "kite/actions/EaseRateAction.h", base="ActionEase", methods=[
    method("setRate", "void(float rate)"),
    method("getRate", "float()"),
])


def ease(name, base="ActionEase", create=None, count=None):
    """An ease class whose one method is its create around an inner interval action."""
    signatures = create or "%s*(ActionInterval* action)" % name
    cls(name, "kite/actions/%s.h" % name, base=base, methods=[static("create", signatures, count=count)])


def rate_ease(name):
    ease(name, base="EaseRateAction", create="%s*(ActionInterval* action, float rate)" % name)


# The period may be left out: the engine's default then holds.
def elastic_ease(name):
    ease(name, base="EaseElastic", create=["%s*(ActionInterval* action, float period)" % name,
                                           "%s*(ActionInterval* action)" % name], count=2)


rate_ease("EaseIn")
rate_ease("EaseOut")
rate_ease("EaseInOut")
ease("EaseExponentialIn")
ease("EaseExponentialOut")
ease("EaseExponentialInOut")
ease("EaseSineIn")
ease("EaseSineOut")
ease("EaseSineInOut")

cls("EaseElastic", "kite/actions/EaseElastic.h", base="ActionEase", methods=[
    method("setPeriod", "void(float period)"),
    method("getPeriod", "float()"),
])

elastic_ease("EaseElasticIn")
elastic_ease("EaseElasticOut")
elastic_ease("EaseElasticInOut")

cls("EaseBounce", "kite/actions/EaseBounce.h", base="ActionEase", methods=[])
ease("EaseBounceIn", base="EaseBounce")
ease("EaseBounceOut", base="EaseBounce")
ease("EaseBounceInOut", base="EaseBounce")
ease("EaseBackIn")
ease("EaseBackOut")
ease("EaseBackInOut")

# The engine's own spelling of the setter.
cls("EaseBezierAction", "kite/actions/EaseBezierAction.h", base="ActionEase", methods=[
    method("setBezierParamer", "void(float p0, float p1, float p2, float p3)"),
    static("create", "EaseBezierAction*(ActionInterval* action)"),
])

for family in ("Quadratic", "Quartic", "Quintic", "Circle", "Cubic"):
    for variant in ("In", "Out", "InOut"):
        ease("Ease%sAction%s" % (family, variant))

# Progress, tween and spline actions -------------------------------------------------------------

cls("ProgressTo", "kite/actions/ProgressTo.h", base="ActionInterval", methods=[
    static("create", "ProgressTo*(float duration, float percent)"),
])

cls("ProgressFromTo", "kite/actions/ProgressFromTo.h", base="ActionInterval", methods=[
    static("create", "ProgressFromTo*(float duration, float fromPercentage, float toPercentage)"),
])

cls("ActionTween", "kite/actions/ActionTween.h", base="ActionInterval", methods=[
    static("create", "ActionTween*(float duration, const std::string& key, float from, float to)"),
])

# The point array has no script class: getPoints pushes nil, and only nil passes as points. Scripts
# make splines with the hand-written creators, which take Lua tables of points.
cls("CardinalSplineTo", "kite/actions/CardinalSplineTo.h", base="ActionInterval",
    includes=["kite/scene/PointArray.h"], methods=[
    new(),
    method("getPoints", "PointArray*()"),
    method("updatePosition", "void(Vec2& newPosition)"),
    method("initWithDuration", "bool(float duration, PointArray* points, float tension)"),
])

cls("CardinalSplineBy", "kite/actions/CardinalSplineBy.h", base="CardinalSplineTo", methods=[new()])

cls("CatmullRomTo", "kite/actions/CatmullRomTo.h", base="CardinalSplineTo", methods=[
    method("initWithDuration", "bool(float duration, PointArray* points)"),
])

cls("CatmullRomBy", "kite/actions/CatmullRomBy.h", base="CardinalSplineBy", methods=[
    method("initWithDuration", "bool(float duration, PointArray* points)"),
])

# The Director --------------------------------------------------------------------------------

cls("Director", "kite/frame/Director.h", base="", includes=[
    "kite/scene/ActionManager.h", "kite/platform/GLView.h", "kite/render/TextureCache.h",
    "kite/frame/Console.h", "kite/events/EventDispatcher.h", "kite/events/Scheduler.h",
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
    # The Director initialises once, when it is made.
    method("init", "bool()", call="kite::luabinding::initDirectorFromScript()"),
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

cls("Timer", "kite/events/Timer.h", methods=[
    method("getInterval", "float()"),
    method("setupTimerWithInterval", "void(float seconds, unsigned int repeat, float delay)"),
    method("setInterval", "void(float interval)"),
    method("update", "void(float dt)"),
    method("trigger", "void()"),
    method("cancel", "void()"),
])

cls("Scheduler", "kite/events/Scheduler.h", methods=[
    new(),
    method("setTimeScale", "void(float timeScale)"),
    method("getTimeScale", "float()"),
])

# Events, listeners and the dispatcher -------------------------------------------------------

cls("EventListener", "kite/events/EventListener.h", methods=[
    method("setEnabled", "void(bool enabled)"),
    method("clone", "EventListener*()"),
    method("isEnabled", "bool()"),
    method("checkAvailable", "bool()"),
])

cls("EventDispatcher", "kite/events/EventDispatcher.h", includes=[
    "kite/events/EventListenerCustom.h", "kite/scene/Node.h",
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

cls("EventListenerTouchOneByOne", "kite/events/EventListenerTouchOneByOne.h", base="EventListener", methods=[
    method("isSwallowTouches", "bool()"),
    method("setSwallowTouches", "void(bool needSwallow)"),
])

cls("EventListenerTouchAllAtOnce", "kite/events/EventListenerTouchAllAtOnce.h", base="EventListener",
    methods=[])
cls("EventListenerKeyboard", "kite/events/EventListenerKeyboard.h", base="EventListener", methods=[])

cls("EventMouse", "kite/events/EventMouse.h", base="Event", methods=[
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

cls("EventListenerMouse", "kite/events/EventListenerMouse.h", base="EventListener", methods=[])
cls("EventAcceleration", "kite/events/EventAcceleration.h", base="Event", methods=[])
cls("EventListenerAcceleration", "kite/events/EventListenerAcceleration.h", base="EventListener",
    methods=[])

cls("EventCustom", "kite/events/EventCustom.h", base="Event", methods=[
    new("(const std::string& eventName)"),
    method("getEventName", "std::string()"),
])

cls("EventListenerCustom", "kite/events/EventListenerCustom.h", base="EventListener", methods=[])

cls("EventFocus", "kite/events/EventFocus.h", base="Event", methods=[
    new("(ui::Widget* widgetLoseFocus, ui::Widget* widgetGetFocus)"),
])

cls("EventListenerFocus", "kite/events/EventListenerFocus.h", base="EventListener", methods=[])

# Components a node owns. The owner is not retained: it is the node the component is added to, so
# a script may set only that node (or none).
cls("Component", "kite/events/Component.h", includes=["kite/scene/Node.h"], methods=[
    method("setEnabled", "void(bool enabled)"),
    method("setName", "void(const std::string& name)"),
    method("isEnabled", "bool()"),
    method("update", "void(float delta)"),
    method("getOwner", "Node*()"),
    method("init", "bool()"),
    method("setOwner", "void(Node* owner)", call="kite::luabinding::setOwnerFromScript({self}, {0})"),
    method("getName", "std::string()"),
    static("create", "Component*()"),
])

# Sprites, sprite batches and progress timers -----------------------------------------------------

# The texture atlas has no script class: its getters push nil, and only nil would pass the type check
# of its setters. A sprite never owns its atlas, so nil there is harmless; a batch node draws from
# its atlas, so it refuses nil.
cls("Sprite", "kite/scene/Sprite.h", base="Node", includes=[
    "kite/render/Texture2D.h", "kite/render/TextureAtlas.h", "kite/scene/SpriteBatchNode.h",
    "kite/scene/SpriteFrame.h",
], methods=[
    method("setSpriteFrame", ["void(SpriteFrame* frame)", "void(const std::string& spriteFrameName)"], count=1),
    method("setTexture", ["void(Texture2D* texture)", "void(const std::string& filename)"], count=1),
    method("getTexture", "Texture2D*()"),
    method("setFlippedY", "void(bool flippedY)"),
    method("setFlippedX", "void(bool flippedX)"),
    method("getBatchNode", "SpriteBatchNode*()"),
    method("getOffsetPosition", "Vec2()"),
    method("removeAllChildrenWithCleanup", "void(bool cleanup)"),
    method("setTextureRect", [
        "void(const Rect& rect, bool rotated, const Size& untrimmedSize)",
        "void(const Rect& rect)",
    ], count=1),
    method("isFrameDisplayed", "bool(nonnull SpriteFrame* frame)"),
    method("getAtlasIndex", "ssize_t()"),
    method("setBatchNode", "void(SpriteBatchNode* batchNode)"),
    method("getBlendFunc", "BlendFunc()"),
    method("setDisplayFrameWithAnimationName", "void(const std::string& animationName, ssize_t frameIndex)"),
    method("setTextureAtlas", "void(TextureAtlas* textureAtlas)"),
    method("getSpriteFrame", "SpriteFrame*()"),
    method("isDirty", "bool()"),
    method("setAtlasIndex", "void(ssize_t atlasIndex)"),
    method("setDirty", "void(bool dirty)"),
    method("isTextureRectRotated", "bool()"),
    method("getTextureRect", "Rect()"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("getTextureAtlas", "TextureAtlas*()"),
    method("isFlippedX", "bool()"),
    method("isFlippedY", "bool()"),
    method("setVertexRect", "void(const Rect& rect)"),
    static("create", [
        "Sprite*()",
        "Sprite*(const std::string& filename, const Rect& rect)",
        "Sprite*(const std::string& filename)",
    ], count=2),
    # The whole-texture form measures the texture, so it needs one.
    static("createWithTexture", [
        "Sprite*(Texture2D* texture, const Rect& rect)",
        "Sprite*(Texture2D* texture, const Rect& rect, bool rotated)",
        "Sprite*(nonnull Texture2D* texture)",
    ], count=1),
    static("createWithSpriteFrameName", "Sprite*(const std::string& spriteFrameName)"),
    static("createWithSpriteFrame", "Sprite*(SpriteFrame* spriteFrame)"),
])

# The batch's bookkeeping works on real sprites: nil is refused where one is taken.
cls("SpriteBatchNode", "kite/scene/SpriteBatchNode.h", base="Node", includes=[
    "kite/render/Texture2D.h", "kite/render/TextureAtlas.h", "kite/scene/Sprite.h",
], methods=[
    method("appendChild", "void(nonnull Sprite* sprite)"),
    method("addSpriteWithoutQuad", "SpriteBatchNode*(nonnull Sprite* child, int z, int tag)"),
    method("reorderBatch", "void(bool reorder)"),
    method("removeAllChildrenWithCleanup", "void(bool cleanup)"),
    method("getBlendFunc", "BlendFunc()"),
    method("lowestAtlasIndexInChild", "ssize_t(nonnull Sprite* sprite)"),
    method("atlasIndexForChild", "ssize_t(nonnull Sprite* sprite, int z)"),
    method("setTextureAtlas", "void(nonnull TextureAtlas* textureAtlas)"),
    method("getTexture", "Texture2D*()"),
    method("increaseAtlasCapacity", "void()"),
    method("getTextureAtlas", "TextureAtlas*()"),
    method("insertQuadFromSprite", "void(nonnull Sprite* sprite, ssize_t index)"),
    method("setTexture", "void(Texture2D* texture)"),
    method("rebuildIndexInOrder", "ssize_t(nonnull Sprite* parent, ssize_t index)"),
    method("highestAtlasIndexInChild", "ssize_t(nonnull Sprite* sprite)"),
    method("removeChildAtIndex", "void(ssize_t index, bool cleanup)"),
    method("removeSpriteFromAtlas", "void(nonnull Sprite* sprite)"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    static("create", "SpriteBatchNode*(const std::string& fileImage, ssize_t capacity = 29)"),
    static("createWithTexture", "SpriteBatchNode*(nonnull Texture2D* texture, ssize_t capacity = 29)"),
])

# The atlas has no script class: getTextureAtlas pushes nil.
cls("AtlasNode", "kite/scene/AtlasNode.h", base="Node", includes=[
    "kite/render/Texture2D.h", "kite/render/TextureAtlas.h",
], methods=[
    method("updateAtlasValues", "void()"),
    method("getTexture", "Texture2D*()"),
    method("setTextureAtlas", "void(TextureAtlas* textureAtlas)"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("getTextureAtlas", "TextureAtlas*()"),
    method("getBlendFunc", "BlendFunc()"),
    method("getQuadsToDraw", "ssize_t()"),
    method("setTexture", "void(Texture2D* texture)"),
    method("setQuadsToDraw", "void(ssize_t quadsToDraw)"),
    static("create", "AtlasNode*(const std::string& tile, int tileWidth, int tileHeight, int itemsToRender)"),
])

# The engine's create is reached as _create; a script-side create wraps it.
cls("LabelAtlas", "kite/text/LabelAtlas.h", base="AtlasNode", includes=["kite/render/Texture2D.h"], methods=[
    method("setString", "void(const std::string& label)"),
    method("initWithString", [
        "bool(const std::string& string, const std::string& fntFile)",
        "bool(const std::string& string, const std::string& charMapFile, int itemWidth, int itemHeight, "
        "int startCharMap)",
        "bool(const std::string& string, nonnull Texture2D* texture, int itemWidth, int itemHeight, "
        "int startCharMap)",
    ], count=5),
    method("getString", "std::string()"),
    static("_create", [
        "LabelAtlas*()",
        "LabelAtlas*(const std::string& string, const std::string& fntFile)",
        "LabelAtlas*(const std::string& string, const std::string& charMapFile, int itemWidth, "
        "int itemHeight, int startCharMap)",
    ], op="create", count=2),
])

# Polygons, splines and point lists take point tables: those methods are hand-written, as is the
# setBlendFunc that also takes two numbers.
cls("DrawNode", "kite/scene/DrawNode.h", base="Node", methods=[
    method("drawLine", "void(const Vec2& origin, const Vec2& destination, const Color4F& color)"),
    method("drawRect", [
        "void(const Vec2& origin, const Vec2& destination, const Color4F& color)",
        "void(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color)",
    ], count=3),
    method("drawSolidCircle", [
        "void(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color)",
        "void(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX, "
        "float scaleY, const Color4F& color)",
    ], count=7, units={"angle": "counter-clockwise radians from the x axis to the first point"}),
    method("onDrawGLPoint", "void(const Mat4& transform, uint32_t flags)"),
    method("drawDot", "void(const Vec2& pos, float radius, const Color4F& color)"),
    method("drawSegment", "void(const Vec2& from, const Vec2& to, float radius, const Color4F& color)"),
    method("getBlendFunc", "BlendFunc()"),
    method("onDraw", "void(const Mat4& transform, uint32_t flags)"),
    method("drawCircle", [
        "void(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter, "
        "const Color4F& color)",
        "void(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter, "
        "float scaleX, float scaleY, const Color4F& color)",
    ], count=8, units={"angle": "counter-clockwise radians from the x axis to the first point"}),
    method("drawQuadBezier", "void(const Vec2& origin, const Vec2& control, const Vec2& destination, "
                             "unsigned int segments, const Color4F& color)"),
    method("onDrawGLLine", "void(const Mat4& transform, uint32_t flags)"),
    method("drawTriangle", "void(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color)"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("clear", "void()"),
    method("drawSolidRect", "void(const Vec2& origin, const Vec2& destination, const Color4F& color)"),
    method("drawPoint", "void(const Vec2& position, float pointSize, const Color4F& color)"),
    method("drawCubicBezier", "void(const Vec2& origin, const Vec2& control1, const Vec2& control2, "
                              "const Vec2& destination, unsigned int segments, const Color4F& color)"),
    static("create", "DrawNode*()"),
])

# A tile map read from a TGA image; its atlas comes with initWithTileFile or create.
cls("TileMapAtlas", "kite/scene/TileMapAtlas.h", base="AtlasNode", methods=[
    new(),
    method("initWithTileFile", "bool(const std::string& tile, const std::string& mapFile, int tileWidth, "
                               "int tileHeight)"),
    method("releaseMap", "void()"),
    method("getTileAt", "Color3B(const Vec2& position)"),
    method("setTile", "void(const Color3B& tile, const Vec2& position)"),
    static("create", "TileMapAtlas*(const std::string& tile, const std::string& mapFile, int tileWidth, "
                     "int tileHeight)"),
])

# A timer is built around its sprite: nil is refused where one is taken.
cls("ProgressTimer", "kite/scene/ProgressTimer.h", base="Node", includes=["kite/scene/Sprite.h"], methods=[
    method("isReverseDirection", "bool()"),
    method("setBarChangeRate", "void(const Vec2& barChangeRate)"),
    method("getPercentage", "float()"),
    method("setSprite", "void(nonnull Sprite* sprite)"),
    method("getType", "ProgressTimer::Type()"),
    method("getSprite", "Sprite*()"),
    method("setMidpoint", "void(const Vec2& point)"),
    method("getBarChangeRate", "Vec2()"),
    # Scripts switch the direction without discarding the built geometry: the flag alone is stored
    # and shows from the next rebuild. The binding is named after the engine's other setter, and
    # anything but a boolean or nil is reported as a wrong count.
    method("setReverseDirection", "void(bool reverse)", op="setReverseProgress",
           call="{self}->setReverseDirection({0})", count_on_failure=True),
    method("getMidpoint", "Vec2()"),
    method("setPercentage", "void(float percentage)"),
    method("setType", "void(ProgressTimer::Type type)"),
    static("create", "ProgressTimer*(nonnull Sprite* sprite)"),
])

# Sprite frames, frame animations and their caches ----------------------------------------------

def sprite_frame_creators(name, source):
    """A frame from a file or a texture: the full form with 5 arguments, else the rect alone."""
    return static(name, [
        "SpriteFrame*(%s, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)" % source,
        "SpriteFrame*(%s, const Rect& rect)" % source,
    ], count=2)


cls("SpriteFrame", "kite/scene/SpriteFrame.h", includes=["kite/render/Texture2D.h"], methods=[
    method("clone", "SpriteFrame*()"),
    method("setRotated", "void(bool rotated)"),
    method("setTexture", "void(Texture2D* texture)"),
    method("getOffset", "Vec2()"),
    method("setRectInPixels", "void(const Rect& rectInPixels)"),
    method("getTexture", "Texture2D*()"),
    method("getRect", "Rect()"),
    method("setOffsetInPixels", "void(const Vec2& offsetInPixels)"),
    method("getRectInPixels", "Rect()"),
    method("setOriginalSize", "void(const Size& originalSize)"),
    method("getOriginalSizeInPixels", "Size()"),
    method("setOriginalSizeInPixels", "void(const Size& originalSizeInPixels)"),
    method("setOffset", "void(const Vec2& offset)"),
    method("isRotated", "bool()"),
    method("setRect", "void(const Rect& rect)"),
    method("getOffsetInPixels", "Vec2()"),
    method("getOriginalSize", "Size()"),
    sprite_frame_creators("create", "const std::string& filename"),
    sprite_frame_creators("createWithTexture", "Texture2D* texture"),
])

# An animation frame may hold no sprite frame: nil is taken where one is.
cls("AnimationFrame", "kite/scene/AnimationFrame.h", includes=["kite/scene/SpriteFrame.h"], methods=[
    method("setSpriteFrame", "void(SpriteFrame* spriteFrame)"),
    method("getUserInfo", "ValueMap()"),
    method("setDelayUnits", "void(float delayUnits)"),
    method("clone", "AnimationFrame*()"),
    method("getSpriteFrame", "SpriteFrame*()"),
    method("getDelayUnits", "float()"),
    method("setUserInfo", "void(const ValueMap& userInfo)"),
    static("create", "AnimationFrame*(SpriteFrame* spriteFrame, float delayUnits, const ValueMap& userInfo)"),
])

cls("Animation", "kite/scene/Animation.h", includes=["kite/scene/AnimationFrame.h", "kite/scene/SpriteFrame.h",
                                                      "kite/render/Texture2D.h"], methods=[
    method("getLoops", "unsigned int()"),
    method("addSpriteFrame", "void(SpriteFrame* spriteFrame)"),
    method("setRestoreOriginalFrame", "void(bool restore)"),
    method("clone", "Animation*()"),
    method("getDuration", "float()"),
    method("setFrames", "void(const Vector<AnimationFrame*>& frames)"),
    method("getFrames", "Vector<AnimationFrame*>()"),
    method("setLoops", "void(unsigned int loops)"),
    method("setDelayPerUnit", "void(float delayPerUnit)"),
    method("addSpriteFrameWithFile", "void(const std::string& filename)"),
    method("getTotalDelayUnits", "float()"),
    method("getDelayPerUnit", "float()"),
    method("getRestoreOriginalFrame", "bool()"),
    method("addSpriteFrameWithTexture", "void(Texture2D* texture, const Rect& rect)"),
    static("create", [
        "Animation*()",
        "Animation*(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1)",
    ], count=0),
    static("createWithSpriteFrames",
           "Animation*(const Vector<SpriteFrame*>& spriteFrames, float delayPerUnit = 0.0f, unsigned int loops = 1)"),
])

cls("Animate", "kite/actions/Animate.h", base="ActionInterval", includes=["kite/scene/Animation.h"], methods=[
    method("getAnimation", "Animation*()"),
    method("setAnimation", "void(Animation* animation)"),
    static("create", "Animate*(Animation* animation)"),
])

# `new` makes a cache of its own; sprites play the animations of the shared one.
cls("AnimationCache", "kite/scene/AnimationCache.h", includes=["kite/scene/Animation.h"], methods=[
    new(),
    method("getAnimation", "Animation*(const std::string& name)"),
    method("addAnimation", "void(Animation* animation, const std::string& name)"),
    method("init", "bool()"),
    method("addAnimationsWithDictionary", "void(const ValueMap& dictionary, const std::string& plist)"),
    method("removeAnimation", "void(const std::string& name)"),
    method("addAnimations", "void(const std::string& plist)", op="addAnimationsWithFile"),
    static("destroyInstance", "void()"),
    static("getInstance", "AnimationCache*()"),
])

# A texture file name of nil reads as the empty name, which the cache takes as the plist alone.
cls("SpriteFrameCache", "kite/scene/SpriteFrameCache.h", includes=[
    "kite/scene/SpriteFrame.h", "kite/render/Texture2D.h",
], methods=[
    method("addSpriteFramesWithFileContent", "void(const std::string& plistContent, Texture2D* texture)"),
    method("addSpriteFrames", [
        "void(const std::string& plist, const std::string& textureFileName)",
        "void(const std::string& plist)",
        "void(const std::string& plist, Texture2D* texture)",
    ], op="addSpriteFramesWithFile", count=2),
    method("addSpriteFrame", "void(SpriteFrame* frame, const std::string& frameName)"),
    method("removeUnusedSpriteFrames", "void()"),
    method("getSpriteFrame", "SpriteFrame*(const std::string& name)", op="getSpriteFrameByName"),
    method("removeSpriteFramesFromFile", "void(const std::string& plist)"),
    method("init", "bool()"),
    method("removeSpriteFrames", "void()"),
    method("removeSpriteFramesFromTexture", "void(Texture2D* texture)"),
    method("removeSpriteFramesFromFileContent", "void(const std::string& plistContent)"),
    method("removeSpriteFrameByName", "void(const std::string& name)"),
    static("destroyInstance", "void()"),
    static("getInstance", "SpriteFrameCache*()"),
])

# Labels ------------------------------------------------------------------------------------------

# The font atlas has no script class: getFontAtlas pushes nil. createWithTTF is hand-written.
cls("Label", "kite/text/Label.h", base="SpriteBatchNode", includes=[
    "kite/render/Texture2D.h", "kite/scene/Sprite.h", "kite/text/FontAtlas.h",
], methods=[
    method("isClipMarginEnabled", "bool()"),
    method("enableShadow", "void(const Color4B& shadowColor = kite::Color4B(0, 0, 0, 255), "
                           "const Size& offset = kite::Size(2, -2), int blurRadius = 0)"),
    method("setDimensions", "void(float width, float height)"),
    method("getString", "std::string()"),
    method("getHeight", "float()"),
    method("disableEffect", "void()"),
    method("setTTFConfig", "bool(const TTFConfig& ttfConfig)"),
    method("getTextColor", "Color4B()"),
    method("setWidth", "void(float width)"),
    method("getMaxLineWidth", "float()"),
    method("getHorizontalAlignment", "TextHAlignment()"),
    method("setClipMarginEnabled", "void(bool clipEnabled)"),
    method("setString", "void(const std::string& text)"),
    method("setSystemFontName", "void(const std::string& systemFont)"),
    method("setBMFontFilePath", "bool(const std::string& bmfontFilePath, const Vec2& imageOffset = kite::Vec2::ZERO)"),
    method("getFontAtlas", "FontAtlas*()"),
    method("setLineHeight", "void(float height)"),
    method("setSystemFontSize", "void(float fontSize)"),
    method("updateContent", "void()"),
    method("getStringLength", "int()"),
    method("setLineBreakWithoutSpace", "void(bool breakWithoutSpace)"),
    method("getStringNumLines", "int()"),
    method("enableOutline", "void(const Color4B& outlineColor, int outlineSize = -1)"),
    method("getAdditionalKerning", "float()"),
    method("setCharMap", [
        "bool(nonnull Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)",
        "bool(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)",
        "bool(const std::string& plistFile)",
    ], count=1),
    method("getDimensions", "Size()"),
    method("setMaxLineWidth", "void(float maxLineWidth)"),
    method("getSystemFontName", "std::string()"),
    method("setVerticalAlignment", "void(TextVAlignment vAlignment)"),
    method("getLineHeight", "float()"),
    method("getTTFConfig", "TTFConfig()"),
    method("getVerticalAlignment", "TextVAlignment()"),
    method("setTextColor", "void(const Color4B& color)"),
    method("setHeight", "void(float height)"),
    method("getWidth", "float()"),
    method("enableGlow", "void(const Color4B& glowColor)"),
    method("getLetter", "Sprite*(int letterIndex)"),
    method("setAdditionalKerning", "void(float space)"),
    method("getSystemFontSize", "float()"),
    method("getTextAlignment", "TextHAlignment()"),
    method("getBMFontFilePath", "std::string()"),
    method("setHorizontalAlignment", "void(TextHAlignment hAlignment)"),
    method("setAlignment", [
        "void(TextHAlignment hAlignment)",
        "void(TextHAlignment hAlignment, TextVAlignment vAlignment)",
    ], count=1),
    method("requestSystemFontRefresh", "void()"),
    static("createWithBMFont", "Label*(const std::string& bmfontFilePath, const std::string& text, "
                               "TextHAlignment hAlignment = kite::TextHAlignment::LEFT, int maxLineWidth = 0, "
                               "const Vec2& imageOffset = kite::Vec2::ZERO)"),
    static("create", "Label*()"),
    static("createWithCharMap", [
        "Label*(nonnull Texture2D* texture, int itemWidth, int itemHeight, int startCharMap)",
        "Label*(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap)",
        "Label*(const std::string& plistFile)",
    ], count=1),
    static("createWithSystemFont", "Label*(const std::string& text, const std::string& font, float fontSize, "
                                   "const Size& dimensions = kite::Size::ZERO, "
                                   "TextHAlignment hAlignment = kite::TextHAlignment::LEFT, "
                                   "TextVAlignment vAlignment = kite::TextVAlignment::TOP)"),
])

# A text field reached from scripts before the widget module has one; no delegate is set from
# Lua. setString, getString and setTextColor are those of "kt.Label", which reach the field's own.
cls("TextFieldTTF", "kite/text/TextFieldTTF.h", base="Label", methods=[
    static("create", "TextFieldTTF*(const std::string& placeholder, const std::string& fontName, "
                     "float fontSize)"),
    method("attachWithIME", "bool()"),
    method("detachWithIME", "bool()"),
    method("getCharCount", "int()"),
    method("setPlaceHolder", "void(const std::string& text)"),
    method("getPlaceHolder", "std::string()"),
    method("setPlaceHolderColor", "void(const Color3B& color)"),
    method("getPlaceHolderColor", "Color4B()"),
    method("setSecureTextEntry", "void(bool value)"),
    method("isSecureTextEntry", "bool()"),
])

# Clipping, trails, off-screen drawing and parallax --------------------------------------------

cls("ClippingNode", "kite/scene/ClippingNode.h", base="Node", methods=[
    method("hasContent", "bool()"),
    method("setInverted", "void(bool inverted)"),
    method("setStencil", "void(Node* stencil)"),
    method("getAlphaThreshold", "float()"),
    method("getStencil", "Node*()"),
    method("setAlphaThreshold", "void(float alphaThreshold)"),
    method("isInverted", "bool()"),
    static("create", ["ClippingNode*()", "ClippingNode*(Node* stencil)"], count=0),
])

cls("ClippingRectangleNode", "kite/scene/ClippingRectangleNode.h", base="Node", methods=[
    method("isClippingEnabled", "bool()"),
    method("setClippingEnabled", "void(bool enabled)"),
    method("getClippingRegion", "Rect()"),
    method("setClippingRegion", "void(const Rect& clippingRegion)"),
    static("create", ["ClippingRectangleNode*(const Rect& clippingRegion)", "ClippingRectangleNode*()"],
           count=1),
])

# setBlendFunc also takes the two factors as numbers: the hand-written layer wraps this row.
cls("MotionStreak", "kite/scene/MotionStreak.h", base="Node", includes=["kite/render/Texture2D.h"], methods=[
    method("reset", "void()"),
    method("setTexture", "void(Texture2D* texture)"),
    method("getTexture", "Texture2D*()"),
    method("tintWithColor", "void(const Color3B& colors)"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("setStartingPositionInitialized", "void(bool initialized)"),
    method("getBlendFunc", "BlendFunc()"),
    method("isStartingPositionInitialized", "bool()"),
    method("isFastMode", "bool()"),
    method("setFastMode", "void(bool fastMode)"),
    static("create", [
        "MotionStreak*(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture)",
        "MotionStreak*(float fade, float minSeg, float stroke, const Color3B& color, const std::string& path)",
    ], count=5),
])

cls("Image", "kite/platform/Image.h", methods=[
    new(),
    method("hasPremultipliedAlpha", "bool()"),
    method("saveToFile", "bool(const std::string& filename, bool isToRGB = true)"),
    method("hasAlpha", "bool()"),
    method("isCompressed", "bool()"),
    method("getHeight", "int()"),
    method("initWithImageFile", "bool(const std::string& path)"),
    method("getWidth", "int()"),
    method("getBitPerPixel", "int()"),
    method("getFileType", "Image::Format()"),
    method("getNumberOfMipmaps", "int()"),
    method("getRenderFormat", "PixelFormat()"),
    static("setPVRImagesHavePremultipliedAlpha", "void(bool haveAlphaPremultiplied)"),
])

# A render texture made by new draws nothing until initWithWidthAndHeight succeeds. newImage hands
# the script its one reference to the image, which the script gives back with release.
cls("RenderTexture", "kite/scene/RenderTexture.h", base="Node", includes=[
    "kite/scene/Sprite.h", "kite/scripting/lua-bindings/manual/ScriptGuards.h",
], methods=[
    new(),
    method("setVirtualViewport", "void(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport)"),
    method("clearStencil", "void(int stencilValue)"),
    method("getClearDepth", "float()"),
    method("getClearStencil", "int()"),
    method("end", "void()"),
    method("setClearStencil", "void(int clearStencil)"),
    method("setSprite", "void(Sprite* sprite)"),
    method("getSprite", "Sprite*()"),
    method("isAutoDraw", "bool()"),
    method("setKeepMatrix", "void(bool keepMatrix)"),
    method("setClearFlags", "void(unsigned int clearFlags)"),
    method("begin", "void()"),
    method("saveToFile", [
        "bool(const std::string& fileName, Image::Format format)",
        "bool(const std::string& fileName, Image::Format format, bool isRGBA)",
        form("bool(const std::string& fileName, Image::Format format, bool isRGBA, any unused)",
             call="{self}->saveToFile({0}, {1}, {2})"),
        "bool(const std::string& fileName)",
        "bool(const std::string& fileName, bool isRGBA)",
        form("bool(const std::string& fileName, bool isRGBA, any unused)", call="{self}->saveToFile({0}, {1})"),
    ], count=1),
    method("setAutoDraw", "void(bool autoDraw)"),
    method("setClearColor", "void(const Color4F& clearColor)"),
    method("endToLua", "void()"),
    method("beginWithClear", [
        "void(float r, float g, float b, float a)",
        "void(float r, float g, float b, float a, float depthValue)",
        "void(float r, float g, float b, float a, float depthValue, int stencilValue)",
    ], count=6),
    method("clearDepth", "void(float depthValue)"),
    method("getClearColor", "Color4F()"),
    method("clear", "void(float r, float g, float b, float a)"),
    method("getClearFlags", "unsigned int()"),
    method("newImage", "Image*(bool flipImage = true)",
           call="kite::luabinding::adoptFromScript(L, {self}->newImage({0}))"),
    method("setClearDepth", "void(float clearDepth)"),
    method("initWithWidthAndHeight", [
        "bool(int width, int height, PixelFormat format, unsigned int depthStencilFormat)",
        "bool(int width, int height, PixelFormat format)",
    ], count=3),
    static("create", [
        "RenderTexture*(int width, int height)",
        "RenderTexture*(int width, int height, PixelFormat format)",
        "RenderTexture*(int width, int height, PixelFormat format, unsigned int depthStencilFormat)",
    ], count=2),
])

cls("ParallaxNode", "kite/scene/ParallaxNode.h", base="Node", methods=[
    method("addChild", "void(Node* child, int z, const Vec2& parallaxRatio, const Vec2& positionOffset)"),
    method("removeAllChildrenWithCleanup", "void(bool cleanup)"),
    static("create", "ParallaxNode*()"),
])

# Tile maps ----------------------------------------------------------------------------------

cls("TMXObjectGroup", "kite/tilemaps/TMXObjectGroup.h", methods=[
    new(),
    method("setPositionOffset", "void(const Vec2& offset)"),
    method("getProperty", "Value(const std::string& name)"),
    method("getPositionOffset", "Vec2()"),
    method("getObject", "ValueMap(const std::string& name)"),
    method("getObjects", "ValueVector()"),
    method("setGroupName", "void(const std::string& groupName)"),
    method("getProperties", "ValueMap()"),
    method("getGroupName", "std::string()"),
    method("setProperties", "void(const ValueMap& properties)"),
    method("setObjects", "void(const ValueVector& objects)"),
])

cls("TMXLayerInfo", "kite/tilemaps/TMXLayerInfo.h", methods=[
    new(),
    method("setProperties", "void(const ValueMap& properties)"),
    method("getProperties", "ValueMap()"),
])

cls("TMXTilesetInfo", "kite/tilemaps/TMXTilesetInfo.h", methods=[
    new(),
    method("getRectForGID", "Rect(unsigned int gid)"),
])

# The reader is no script Ref: scripts neither retain nor release it.
cls("TMXMapInfo", "kite/tilemaps/TMXMapInfo.h", base="", methods=[
    new(),
    method("setObjectGroups", "void(const Vector<TMXObjectGroup*>& groups)"),
    method("setTileSize", "void(const Size& tileSize)"),
    method("initWithTMXFile", "bool(const std::string& tmxFile)"),
    method("getOrientation", "int()"),
    method("isStoringCharacters", "bool()"),
    method("setLayers", "void(const Vector<TMXLayerInfo*>& layers)"),
    method("parseXMLFile", "bool(const std::string& xmlFilename)"),
    method("getParentElement", "int()"),
    method("setTMXFileName", "void(const std::string& fileName)"),
    method("parseXMLString", "bool(const std::string& xmlString)"),
    method("getLayers", "Vector<TMXLayerInfo*>()"),
    method("getTilesets", "Vector<TMXTilesetInfo*>()"),
    method("getParentGID", "int()"),
    method("setParentElement", "void(int element)"),
    method("initWithXML", "bool(const std::string& tmxString, const std::string& resourcePath)"),
    method("setParentGID", "void(int gid)"),
    method("getLayerAttribs", "int()"),
    method("getTileSize", "Size()"),
    method("getTileProperties", "ValueMapIntKey()"),
    method("getObjectGroups", "Vector<TMXObjectGroup*>()"),
    method("getTMXFileName", "std::string()"),
    method("setCurrentString", "void(const std::string& text)"),
    method("setProperties", "void(const ValueMap& properties)"),
    method("setOrientation", "void(int orientation)"),
    method("setTileProperties", "void(const ValueMapIntKey& properties)"),
    method("setMapSize", "void(const Size& mapSize)"),
    method("setStoringCharacters", "void(bool storing)"),
    method("getMapSize", "Size()"),
    method("setTilesets", "void(const Vector<TMXTilesetInfo*>& tilesets)"),
    method("getProperties", "ValueMap()"),
    method("getCurrentString", "std::string()"),
    method("setLayerAttribs", "void(int attribs)"),
    static("create", "TMXMapInfo*(const std::string& tmxFile)"),
    static("createWithXML", "TMXMapInfo*(const std::string& tmxString, const std::string& resourcePath)"),
])

cls("TMXLayer", "kite/tilemaps/TMXLayer.h", base="SpriteBatchNode", includes=[
    "kite/scene/Sprite.h", "kite/tilemaps/TMXLayerInfo.h", "kite/tilemaps/TMXMapInfo.h",
    "kite/tilemaps/TMXTilesetInfo.h",
], methods=[
    new(),
    method("getPositionAt", "Vec2(const Vec2& tileCoordinate)"),
    method("setLayerOrientation", "void(int orientation)"),
    method("releaseMap", "void()"),
    method("getLayerSize", "Size()"),
    method("setMapTileSize", "void(const Size& size)"),
    method("getLayerOrientation", "int()"),
    method("setProperties", "void(const ValueMap& properties)"),
    method("setLayerName", "void(const std::string& layerName)"),
    method("removeTileAt", "void(const Vec2& tileCoordinate)"),
    # The tileset may be nil: a layer with no tiles to draw.
    method("initWithTilesetInfo", "bool(TMXTilesetInfo* tilesetInfo, nonnull TMXLayerInfo* layerInfo, "
                                  "nonnull TMXMapInfo* mapInfo)"),
    method("setupTiles", "void()"),
    method("setTileGID", [
        "void(unsigned int gid, const Vec2& tileCoordinate)",
        "void(unsigned int gid, const Vec2& tileCoordinate, TMXTileFlags flags)",
    ], count=2),
    method("getMapTileSize", "Size()"),
    method("getProperty", "Value(const std::string& propertyName)"),
    method("setLayerSize", "void(const Size& size)"),
    method("getLayerName", "std::string()"),
    method("setTileSet", "void(TMXTilesetInfo* tileset)"),
    method("getTileSet", "TMXTilesetInfo*()"),
    method("getProperties", "ValueMap()"),
    method("getTileAt", "Sprite*(const Vec2& tileCoordinate)"),
    static("create", "TMXLayer*(TMXTilesetInfo* tilesetInfo, nonnull TMXLayerInfo* layerInfo, "
                     "nonnull TMXMapInfo* mapInfo)"),
])

# getPropertiesForGID is hand-written.
cls("TMXTiledMap", "kite/tilemaps/TMXTiledMap.h", base="Node", includes=[
    "kite/tilemaps/TMXLayer.h",
], methods=[
    method("setObjectGroups", "void(const Vector<TMXObjectGroup*>& groups)"),
    method("getProperty", "Value(const std::string& propertyName)"),
    method("setMapSize", "void(const Size& mapSize)"),
    method("getObjectGroup", "TMXObjectGroup*(const std::string& groupName)"),
    method("getObjectGroups", "Vector<TMXObjectGroup*>()"),
    method("getTileSize", "Size()"),
    method("getMapSize", "Size()"),
    method("getProperties", "ValueMap()"),
    method("setTileSize", "void(const Size& tileSize)"),
    method("setProperties", "void(const ValueMap& properties)"),
    method("getLayer", "TMXLayer*(const std::string& layerName)"),
    method("getMapOrientation", "int()"),
    method("setMapOrientation", "void(int orientation)"),
    static("create", "TMXTiledMap*(const std::string& tmxFile)"),
    static("createWithXML", "TMXTiledMap*(const std::string& tmxString, const std::string& resourcePath)"),
])

# Runtime services ---------------------------------------------------------------------------

# Scripts can only obtain the pool, drop the queued tasks of one type and destroy it. A handle
# kept across destoryInstance acts on the live pool, never on the freed one.
cls("AsyncTaskPool", "kite/events/AsyncTaskPool.h", base="",
    includes=["kite/scripting/lua-bindings/manual/LiveSingletons.h"], methods=[
    method("stopTasks", "void(int type)", call="kite::luabinding::stopTasksOfLivePool({0})"),
    static("destoryInstance", "void()"),
    static("getInstance", "AsyncTaskPool*()"),
])


def user_default_getter(name, value_type):
    live = "kite::luabinding::liveUserDefault()->" + name
    return method(name, [
        form("%s(const char* key)" % value_type, call=live + "({0})"),
        form("%s(const char* key, %s defaultValue)" % (value_type, value_type), call=live + "({0}, {1})"),
    ], count=1)


def user_default_setter(name, value_type):
    return method(name, "void(const char* key, %s value)" % value_type,
                  call="kite::luabinding::liveUserDefault()->" + name + "({0}, {1})")


# `getInstance` is hand-written. Methods act on the live store, made anew when needed, so a
# handle kept across destroyInstance still works.
cls("UserDefault", "kite/platform/UserDefault.h", base="",
    includes=["kite/scripting/lua-bindings/manual/LiveSingletons.h"], methods=[
    user_default_setter("setIntegerForKey", "int"),
    user_default_getter("getFloatForKey", "float"),
    user_default_getter("getBoolForKey", "bool"),
    user_default_setter("setDoubleForKey", "double"),
    user_default_setter("setFloatForKey", "float"),
    user_default_getter("getStringForKey", "std::string"),
    user_default_setter("setStringForKey", "std::string"),
    method("flush", "void()", call="kite::luabinding::liveUserDefault()->flush()"),
    user_default_getter("getIntegerForKey", "int"),
    user_default_getter("getDoubleForKey", "double"),
    user_default_setter("setBoolForKey", "bool"),
    static("destroyInstance", "void()"),
    static("getXMLFilePath", "std::string()"),
    static("isXMLFileExist", "bool()"),
])

cls("Device", "kite/platform/Device.h", base="", methods=[
    static("setAccelerometerEnabled", "void(bool enabled)"),
    static("setKeepScreenOn", "void(bool keepScreenOn)"),
    static("setAccelerometerInterval", "void(float interval)"),
    static("getDPI", "int()"),
])

# Particle systems, their batch node and the ready-made effects ----------------------------------

# The texture atlas has no script class: getTextureAtlas pushes nil, and setTextureAtlas can only
# receive nil, which the batch node refuses with a log line. Every other object the batch node
# works on must be real: nil is refused with the invalid-arguments error.
cls("ParticleBatchNode", "kite/particles/ParticleBatchNode.h", base="Node", includes=[
    "kite/particles/ParticleSystem.h", "kite/render/Texture2D.h", "kite/render/TextureAtlas.h",
], methods=[
    method("setTexture", "void(nonnull Texture2D* texture)"),
    method("disableParticle", "void(int particleIndex)"),
    method("getTexture", "Texture2D*()"),
    method("setTextureAtlas", "void(TextureAtlas* atlas)"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("removeAllChildrenWithCleanup", "void(bool cleanup)"),
    method("getTextureAtlas", "TextureAtlas*()"),
    method("getBlendFunc", "BlendFunc()"),
    method("insertChild", "void(nonnull ParticleSystem* system, int index)"),
    method("removeChildAtIndex", "void(int index, bool cleanup)"),
    static("create", "ParticleBatchNode*(const std::string& imageFile, int capacity = 500)"),
    static("createWithTexture", "ParticleBatchNode*(nonnull Texture2D* texture, int capacity = 500)"),
])

# setBatchNode(nil) takes the system out of its batch node.
cls("ParticleSystem", "kite/particles/ParticleSystem.h", base="Node", includes=[
    "kite/particles/ParticleBatchNode.h", "kite/render/Texture2D.h",
], methods=[
    method("getStartSizeVar", "float()"),
    method("getTexture", "Texture2D*()"),
    method("isFull", "bool()"),
    method("getBatchNode", "ParticleBatchNode*()"),
    method("getStartColor", "Color4F()"),
    method("getPositionType", "ParticleSystem::PositionType()"),
    method("setPosVar", "void(const Vec2& posVar)"),
    method("getEndSpin", "float()", units={"return": SPIN}),
    method("setRotatePerSecondVar", "void(float rotatePerSecondVar)", units={"rotatePerSecondVar": CIRCLING}),
    method("getStartSpinVar", "float()", units={"return": SPIN}),
    method("getRadialAccelVar", "float()"),
    method("getEndSizeVar", "float()"),
    method("setTangentialAccel", "void(float tangentialAccel)"),
    method("getRadialAccel", "float()"),
    method("setStartRadius", "void(float startRadius)"),
    method("setRotatePerSecond", "void(float rotatePerSecond)", units={"rotatePerSecond": CIRCLING}),
    method("setEndSize", "void(float endSize)"),
    method("getGravity", "Vec2()"),
    method("getTangentialAccel", "float()"),
    method("setEndRadius", "void(float endRadius)"),
    method("getSpeed", "float()"),
    method("getAngle", "float()", units={"return": EMISSION}),
    method("setEndColor", "void(const Color4F& color)"),
    method("setStartSpin", "void(float startSpin)", units={"startSpin": SPIN}),
    method("setDuration", "void(float duration)"),
    method("setTexture", "void(nonnull Texture2D* texture)"),
    method("getPosVar", "Vec2()"),
    method("updateWithNoTime", "void()"),
    method("isBlendAdditive", "bool()"),
    method("getSpeedVar", "float()"),
    method("setPositionType", "void(ParticleSystem::PositionType positionType)"),
    method("stopSystem", "void()"),
    method("getSourcePosition", "Vec2()"),
    method("setLifeVar", "void(float lifeVar)"),
    method("setTotalParticles", "void(int totalParticles)"),
    method("setEndColorVar", "void(const Color4F& color)"),
    method("getAtlasIndex", "int()"),
    method("getStartSize", "float()"),
    method("setStartSpinVar", "void(float startSpinVar)", units={"startSpinVar": SPIN}),
    method("resetSystem", "void()"),
    method("setAtlasIndex", "void(int atlasIndex)"),
    method("setTangentialAccelVar", "void(float tangentialAccelVar)"),
    method("setEndRadiusVar", "void(float endRadiusVar)"),
    method("getEndRadius", "float()"),
    method("isActive", "bool()"),
    method("setRadialAccelVar", "void(float radialAccelVar)"),
    method("setStartSize", "void(float startSize)"),
    method("setSpeed", "void(float speed)"),
    method("getStartSpin", "float()", units={"return": SPIN}),
    method("getRotatePerSecond", "float()", units={"return": CIRCLING}),
    method("setEmitterMode", "void(ParticleSystem::EmitterMode emitterMode)"),
    method("getDuration", "float()"),
    method("setSourcePosition", "void(const Vec2& sourcePosition)"),
    method("getEndSpinVar", "float()", units={"return": SPIN}),
    method("setBlendAdditive", "void(bool value)"),
    method("setLife", "void(float life)"),
    method("setAngleVar", "void(float angleVar)", units={"angleVar": EMISSION}),
    method("setRotationIsDir", "void(bool value)"),
    method("setEndSizeVar", "void(float endSizeVar)"),
    method("setAngle", "void(float angle)", units={"angle": EMISSION}),
    method("setBatchNode", "void(ParticleBatchNode* batchNode)"),
    method("getTangentialAccelVar", "float()"),
    method("getEmitterMode", "ParticleSystem::EmitterMode()"),
    method("setEndSpinVar", "void(float endSpinVar)", units={"endSpinVar": SPIN}),
    method("getAngleVar", "float()", units={"return": EMISSION}),
    method("setStartColor", "void(const Color4F& color)"),
    method("getRotatePerSecondVar", "float()", units={"return": CIRCLING}),
    method("getEndSize", "float()"),
    method("getLife", "float()"),
    method("setSpeedVar", "void(float speedVar)"),
    method("setAutoRemoveOnFinish", "void(bool value)"),
    method("setGravity", "void(const Vec2& gravity)"),
    method("postStep", "void()"),
    method("setEmissionRate", "void(float emissionRate)"),
    method("getEndColorVar", "Color4F()"),
    method("getRotationIsDir", "bool()"),
    method("getEmissionRate", "float()"),
    method("getEndColor", "Color4F()"),
    method("getLifeVar", "float()"),
    method("setStartSizeVar", "void(float startSizeVar)"),
    method("addParticle", "bool()"),
    method("getStartRadius", "float()"),
    method("getParticleCount", "int()"),
    method("getStartRadiusVar", "float()"),
    method("getBlendFunc", "BlendFunc()"),
    method("setStartColorVar", "void(const Color4F& color)"),
    method("setEndSpin", "void(float endSpin)", units={"endSpin": SPIN}),
    method("setRadialAccel", "void(float radialAccel)"),
    method("isAutoRemoveOnFinish", "bool()"),
    method("getTotalParticles", "int()"),
    method("setStartRadiusVar", "void(float startRadiusVar)"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("getEndRadiusVar", "float()"),
    method("getStartColorVar", "Color4F()"),
    static("create", "ParticleSystem*(const std::string& plistFile)"),
    static("createWithTotalParticles", "ParticleSystem*(int numberOfParticles)"),
])

# A table given to create is read as a particle plist's dictionary.
cls("ParticleSystemQuad", "kite/particles/ParticleSystemQuad.h", base="ParticleSystem", includes=[
    "kite/render/Texture2D.h", "kite/events/EventCustom.h", "kite/scene/SpriteFrame.h",
], methods=[
    method("setDisplayFrame", "void(nonnull SpriteFrame* spriteFrame)"),
    method("setTextureWithRect", "void(nonnull Texture2D* texture, const Rect& rect)"),
    method("listenRendererRecreated", "void(EventCustom* event)"),
    static("create", [
        "ParticleSystemQuad*()",
        "ParticleSystemQuad*(const std::string& plistFile)",
        "ParticleSystemQuad*(const ValueMap& dictionary)",
    ], count=1),
    static("createWithTotalParticles", "ParticleSystemQuad*(int numberOfParticles)"),
])

cls("ParticleFire", "kite/particles/ParticleFire.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleFire*()"),
    static("createWithTotalParticles", "ParticleFire*(int numberOfParticles)"),
])

cls("ParticleFireworks", "kite/particles/ParticleFireworks.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleFireworks*()"),
    static("createWithTotalParticles", "ParticleFireworks*(int numberOfParticles)"),
])

cls("ParticleSun", "kite/particles/ParticleSun.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleSun*()"),
    static("createWithTotalParticles", "ParticleSun*(int numberOfParticles)"),
])

cls("ParticleGalaxy", "kite/particles/ParticleGalaxy.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleGalaxy*()"),
    static("createWithTotalParticles", "ParticleGalaxy*(int numberOfParticles)"),
])

cls("ParticleFlower", "kite/particles/ParticleFlower.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleFlower*()"),
    static("createWithTotalParticles", "ParticleFlower*(int numberOfParticles)"),
])

cls("ParticleMeteor", "kite/particles/ParticleMeteor.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleMeteor*()"),
    static("createWithTotalParticles", "ParticleMeteor*(int numberOfParticles)"),
])

cls("ParticleSpiral", "kite/particles/ParticleSpiral.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleSpiral*()"),
    static("createWithTotalParticles", "ParticleSpiral*(int numberOfParticles)"),
])

cls("ParticleExplosion", "kite/particles/ParticleExplosion.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleExplosion*()"),
    static("createWithTotalParticles", "ParticleExplosion*(int numberOfParticles)"),
])

cls("ParticleSmoke", "kite/particles/ParticleSmoke.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleSmoke*()"),
    static("createWithTotalParticles", "ParticleSmoke*(int numberOfParticles)"),
])

cls("ParticleSnow", "kite/particles/ParticleSnow.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleSnow*()"),
    static("createWithTotalParticles", "ParticleSnow*(int numberOfParticles)"),
])

cls("ParticleRain", "kite/particles/ParticleRain.h", base="ParticleSystemQuad", methods=[
    static("create", "ParticleRain*()"),
    static("createWithTotalParticles", "ParticleRain*(int numberOfParticles)"),
])

# Scene transitions -------------------------------------------------------------------------------

TRANSITION_HEADER = "kite/actions/%s.h"


def transition(name, base, methods=(), create=None, count=None):
    """A transition class with its creator: (duration, scene) unless other forms are given."""
    forms = create or ["%s*(float duration, Scene* scene)"]
    forms = [f % name for f in forms]
    creator = static("create", forms if len(forms) > 1 else forms[0], count=count)
    cls(name, TRANSITION_HEADER % name, base=base, includes=["kite/actions/ActionInterval.h"],
        methods=list(methods) + [creator])


# The easing of a transition around an action; nil gives nil.
def ease_action():
    return method("easeActionWithAction", "ActionInterval*(ActionInterval* action)")


ORIENTED = "%s*(float duration, Scene* scene, TransitionSceneOriented::Orientation orientation)"

transition("TransitionScene", "Scene", [
    method("finish", "void()"),
    method("hideOutShowIn", "void()"),
])
# An interface: no engine object reaches scripts under it.
cls("TransitionEaseScene", TRANSITION_HEADER % "TransitionEaseScene", base="",
    includes=["kite/actions/ActionInterval.h"], methods=[ease_action()])
transition("TransitionSceneOriented", "TransitionScene", create=[ORIENTED])
for name in ["TransitionRotoZoom", "TransitionJumpZoom"]:
    transition(name, "TransitionScene")
for family in ["MoveIn", "SlideIn"]:
    transition("Transition%sL" % family, "TransitionScene",
               [method("action", "ActionInterval*()"), ease_action()])
    for side in "RTB":
        transition("Transition%s%s" % (family, side), "Transition%sL" % family)
transition("TransitionShrinkGrow", "TransitionScene", [ease_action()])
for name in ["TransitionFlipX", "TransitionFlipY", "TransitionFlipAngular", "TransitionZoomFlipX",
             "TransitionZoomFlipY", "TransitionZoomFlipAngular"]:
    transition(name, "TransitionSceneOriented",
               create=[ORIENTED, "%s*(float duration, Scene* scene)"], count=3)
transition("TransitionFade", "TransitionScene",
           create=["%s*(float duration, Scene* scene, const Color3B& color)",
                   "%s*(float duration, Scene* scene)"], count=3)
transition("TransitionCrossFade", "TransitionScene")
transition("TransitionTurnOffTiles", "TransitionScene", [ease_action()])
transition("TransitionSplitCols", "TransitionScene", [method("action", "ActionInterval*()"),
                                                     ease_action()])
transition("TransitionSplitRows", "TransitionSplitCols")
transition("TransitionFadeTR", "TransitionScene", [
    ease_action(),
    method("actionWithSize", "ActionInterval*(const Size& gridSize)"),
])
for name in ["TransitionFadeBL", "TransitionFadeUp", "TransitionFadeDown"]:
    transition(name, "TransitionFadeTR")
transition("TransitionPageTurn", "TransitionScene", [
    method("actionWithSize", "ActionInterval*(const Size& gridSize)"),
    method("initWithDuration", "bool(float duration, Scene* scene, bool backwards)"),
], create=["%s*(float duration, Scene* scene, bool backwards)"])
transition("TransitionProgress", "TransitionScene")
for name in ["TransitionProgressRadialCCW", "TransitionProgressRadialCW",
             "TransitionProgressHorizontal", "TransitionProgressVertical",
             "TransitionProgressInOut", "TransitionProgressOutIn"]:
    transition(name, "TransitionProgress")

# Files, programs, caches and the application --------------------------------------------------


def file_utils(kind, name, signature, op=None):
    """A method of the file utilities that acts on the live singleton: user data a script kept
    across destroyInstance never reaches the destroyed object."""
    params = signature[signature.index("(") + 1:signature.rindex(")")]
    count = len([p for p in params.split(",") if p.strip()])
    arguments = ", ".join("{%d}" % i for i in range(count))
    call = "kite::luabinding::liveFileUtils()->%s(%s)" % (op or name, arguments)
    return kind(name, signature, op=op, call=call)


# `getStringFromFile` is hand-written: it answers nil, not an empty text, for a file it cannot read.
cls("FileUtils", "kite/platform/FileUtils.h", base="",
    includes=["kite/scripting/lua-bindings/manual/LiveSingletons.h"], methods=[
    file_utils(method, "fullPathForFilename", "std::string(const std::string& filename)"),
    file_utils(method, "setFilenameLookupDictionary", "void(const ValueMap& filenameLookupDict)"),
    file_utils(method, "removeFile", "bool(const std::string& filepath)"),
    file_utils(method, "isAbsolutePath", "bool(const std::string& path)"),
    file_utils(method, "renameFile",
               "bool(const std::string& path, const std::string& oldname, const std::string& name)"),
    file_utils(method, "loadFilenameLookup", "void(const std::string& filename)",
               op="loadFilenameLookupDictionaryFromFile"),
    file_utils(method, "isPopupNotify", "bool()"),
    file_utils(method, "getValueVectorFromFile", "ValueVector(const std::string& filename)"),
    file_utils(method, "getSearchPaths", "std::vector<std::string>()"),
    file_utils(method, "writeToFile", "bool(const ValueMap& dict, const std::string& fullPath)"),
    file_utils(method, "getValueMapFromFile", "ValueMap(const std::string& filename)"),
    # The size must stay within the data string; a size beyond it is refused before parsing.
    method("getValueMapFromData", "ValueMap(const char* filedata, int filesize)",
           call="kite::luabinding::valueMapFromScriptData(L, {0}, {1})"),
    file_utils(method, "removeDirectory", "bool(const std::string& dirPath)"),
    file_utils(method, "setSearchPaths", "void(const std::vector<std::string>& searchPaths)"),
    file_utils(method, "getFileSize", "long(const std::string& filepath)"),
    file_utils(method, "setSearchResolutionsOrder", "void(const std::vector<std::string>& orders)"),
    method("addSearchResolutionsOrder", "void(const std::string& order, bool front = false)",
           call="kite::luabinding::liveFileUtils()->addSearchResolutionsOrder({0}, {1})"),
    method("addSearchPath", "void(const std::string& path, bool front = false)",
           call="kite::luabinding::liveFileUtils()->addSearchPath({0}, {1})"),
    file_utils(method, "isFileExist", "bool(const std::string& filename)"),
    file_utils(method, "purgeCachedEntries", "void()"),
    file_utils(method, "fullPathFromRelativeFile",
               "std::string(const std::string& filename, const std::string& relativeFile)"),
    file_utils(method, "setWritablePath", "void(const std::string& writablePath)"),
    file_utils(method, "setPopupNotify", "void(bool notify)"),
    file_utils(method, "isDirectoryExist", "bool(const std::string& dirPath)"),
    file_utils(method, "setDefaultResourceRootPath", "void(const std::string& path)"),
    file_utils(method, "getSearchResolutionsOrder", "std::vector<std::string>()"),
    file_utils(method, "createDirectory", "bool(const std::string& dirPath)"),
    file_utils(method, "getWritablePath", "std::string()"),
    static("destroyInstance", "void()"),
    static("getInstance", "FileUtils*()"),
])

cls("GLProgram", "kite/render/GLProgram.h", methods=[
    new(),
    method("getFragmentShaderLog", "std::string()"),
    method("initWithByteArrays", "bool(const char* vShaderByteArray, const char* fShaderByteArray)"),
    method("initWithFilenames", "bool(const std::string& vShaderFilename, const std::string& fShaderFilename)"),
    method("use", "void()"),
    method("getVertexShaderLog", "std::string()"),
    method("setUniformsForBuiltins", ["void()", "void(const Mat4& modelView)"], count=0),
    method("updateUniforms", "void()"),
    method("setUniformLocationI32", "void(int location, int i1)", op="setUniformLocationWith1i"),
    method("reset", "void()"),
    method("bindAttribLocation", "void(const std::string& attributeName, unsigned int index)"),
    method("getAttribLocation", "int(const std::string& attributeName)"),
    method("link", "bool()"),
    static("createWithByteArrays", "GLProgram*(const char* vShaderByteArray, const char* fShaderByteArray)"),
    static("createWithFilenames",
           "GLProgram*(const std::string& vShaderFilename, const std::string& fShaderFilename)"),
])

cls("GLProgramCache", "kite/render/GLProgramCache.h", methods=[
    new(),
    method("addGLProgram", "void(GLProgram* program, const std::string& key)"),
    method("getGLProgram", "GLProgram*(const std::string& key)"),
    method("reloadDefaultGLPrograms", "void()"),
    method("loadDefaultGLPrograms", "void()"),
    static("destroyInstance", "void()"),
    static("getInstance", "GLProgramCache*()"),
])


def uniform_setter(name, value_type):
    # A number, or a string of one, is a location; any other string a name.
    return method(name, [
        "void(int uniformLocation, %s value)" % value_type,
        "void(const std::string& uniformName, %s value)" % value_type,
    ], count=2)


cls("GLProgramState", "kite/render/GLProgramState.h", includes=["kite/render/Texture2D.h"], methods=[
    # The uniform is always a name here: a number stands for its decimal text.
    method("setUniformTexture", [
        "void(const std::string& uniformName, unsigned int textureId)",
        "void(const std::string& uniformName, Texture2D* texture)",
    ], count=2),
    uniform_setter("setUniformMat4", "const Mat4&"),
    method("applyUniforms", "void()"),
    method("applyGLProgram", "void(const Mat4& modelView)"),
    method("getUniformCount", "std::size_t()"),
    method("applyAttributes", "void(bool applyAttribFlags = true)"),
    uniform_setter("setUniformFloat", "float"),
    uniform_setter("setUniformVec3", "const Vec3&"),
    uniform_setter("setUniformInt", "int"),
    method("getVertexAttribCount", "std::size_t()"),
    uniform_setter("setUniformVec4", "const Vec4&"),
    method("setGLProgram", "void(GLProgram* glprogram)"),
    uniform_setter("setUniformVec2", "const Vec2&"),
    method("getVertexAttribsFlags", "unsigned int()"),
    method("apply", "void(const Mat4& modelView)"),
    method("getGLProgram", "GLProgram*()"),
    static("create", "GLProgramState*(GLProgram* glprogram)"),
    static("getOrCreateWithGLProgramName", "GLProgramState*(const std::string& glProgramName)"),
    static("getOrCreateWithGLProgram", "GLProgramState*(GLProgram* glprogram)"),
])

cls("TextureCache", "kite/render/TextureCache.h",
    includes=["kite/platform/Image.h", "kite/render/Texture2D.h", "kite/frame/Director.h"],
    methods=[
    # A script's own cache finishes its loads on the running Director's scheduler.
    new(call="new {cls}(kite::Director::getInstance()->getScheduler())"),
    method("reloadTexture", "bool(const std::string& fileName)"),
    method("unbindAllImageAsync", "void()"),
    method("removeTextureForKey", "void(const std::string& key)"),
    method("removeAllTextures", "void()"),
    method("getDescription", "std::string()"),
    method("getCachedTextureInfo", "std::string()"),
    method("addImage", [
        "Texture2D*(const std::string& path)",
        "Texture2D*(Image* image, const std::string& key)",
    ], count=1),
    method("unbindImageAsync", "void(const std::string& filename)"),
    method("getTextureForKey", "Texture2D*(const std::string& key)"),
    method("removeUnusedTextures", "void()"),
    method("removeTexture", "void(Texture2D* texture)"),
    method("waitForQuit", "void()"),
])

cls("Application", "kite/platform/linux/Application.h", base="", methods=[
    method("openURL", "bool(const char* url)"),
    method("getTargetPlatform", "ApplicationProtocol::Platform()"),
    method("getCurrentLanguage", "LanguageType()"),
    method("getCurrentLanguageCode", "const char*()"),
    method("setAnimationInterval", "void(double interval)"),
    static("getInstance", "Application*()"),
])

cls("GLViewImpl", "kite/platform/linux/GLViewImpl.h", base="GLView", methods=[
    static("createWithRect", "GLViewImpl*(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.0f)"),
    static("create", "GLViewImpl*(const std::string& viewName)"),
    static("createWithFullScreen", "GLViewImpl*(const std::string& viewName)"),
])
