# Script classes of the studio module "kts": the timelines of node files (key frames of every
# kind, timelines, the timeline action and the node holding it), the UI animations of studio
# files (key frames, named animations and their manager), the data objects of armatures and the
# armature runtime. The components and readers of the studio join this module as their engine
# classes come; `order` already places all of them.
#
# One row per Lua method in registration order. Actions, nodes, completion actions and the object
# base are the core module's classes. Timeline classes live in `studio::timeline` and are written
# with that part of their namespace.

module(
    name="kite_studio",
    lua_module="kts",
    register_all="register_all_kite_studio",
    headers=[
        "kite/scripting/lua-bindings/generated/register_all_kite_studio.h",
        "kite/actions/ActionInterval.h",
        "kite/actions/CallFunc.h",
        "kite/scene/Node.h",
    ],
    position_prefix=True,
    cpp_namespace="studio",
    lua_types={
        "ActionInterval": "kt.ActionInterval",
        "CallFunc": "kt.CallFunc",
        "Node": "kt.Node",
        "Sprite": "kt.Sprite",
        "ui::Widget": "ktui.Widget",
    },
    order="""ActionTimelineNode ActionFrame ActionRotationFrame Frame ScaleFrame Tween ContourData
        ComAudio ActionTimeline InnerActionFrame ActionTimelineData DisplayData ArmatureDisplayData
        MovementData ArmatureDataManager ColorFrame BatchNode BaseData FrameData Timeline
        ComController BoneData ComRender SkewFrame RotationSkewFrame ParticleDisplayData
        ActionFadeFrame VisibleFrame PositionFrame RotationFrame ArmatureData ActionObject Skin
        MovementBoneData EventFrame DisplayManager GUIReader ArmatureAnimation Armature
        SpriteDisplayData ActionManagerEx Bone ZOrderFrame ActionTintFrame TextureData
        ActionMoveFrame SceneReader ActionTimelineCache AlphaFrame AnimationData AnchorPointFrame
        ActionScaleFrame TextureFrame ComAttribute""".split(),
)


def get_action(source_frame=False):
    """The action of a key frame; the base frame and rotations also take a source frame."""
    if not source_frame:
        return method("getAction", "ActionInterval*(float duration)")
    return method("getAction", ["ActionInterval*(float duration)",
                                "ActionInterval*(float duration, ActionFrame* sourceFrame)"], count=1)


cls("ActionFrame", "kite/editor-support/studio/ActionFrame.h", base="kt.Ref", methods=[
    new(),
    get_action(source_frame=True),
    method("getFrameType", "int()"),
    method("setFrameTime", "void(float time)"),
    method("setEasingType", "void(int easingType)"),
    method("getFrameTime", "float()"),
    method("getFrameIndex", "int()"),
    method("setFrameType", "void(int frameType)"),
    method("setFrameIndex", "void(int index)"),
    method("setEasingParameter", "void(const std::vector<float>& parameters)"),
    method("getEasingType", "int()"),
])

cls("ActionRotationFrame", "kite/editor-support/studio/ActionRotationFrame.h", base="ActionFrame", methods=[
    new(),
    method("setRotation", "void(float rotation)", units={"rotation": CLOCKWISE_DEGREES}),
    get_action(source_frame=True),
    method("getRotation", "float()", units={"return": CLOCKWISE_DEGREES}),
])

cls("ActionFadeFrame", "kite/editor-support/studio/ActionFadeFrame.h", base="ActionFrame", methods=[
    new(),
    method("getOpacity", "int()"),
    get_action(),
    method("setOpacity", "void(int opacity)"),
])

# Nodes of an animation are read from its file: "kts.ActionNode" has no script class, so only nil
# passes their argument, which the engine ignores.
cls("ActionObject", "kite/editor-support/studio/ActionObject.h", base="kt.Ref", methods=[
    new(),
    method("setCurrentTime", "void(float time)"),
    method("pause", "void()"),
    method("setName", "void(const char* name)"),
    method("setUnitTime", "void(float unitTime)"),
    method("getTotalTime", "float()"),
    method("getName", "const char*()"),
    method("stop", "void()"),
    method("play", ["void()", "void(CallFunc* callback)"], count=0),
    method("getCurrentTime", "float()"),
    method("removeActionNode", "void(::studio::ActionNode* node)"),
    method("getLoop", "bool()"),
    method("addActionNode", "void(::studio::ActionNode* node)"),
    method("getUnitTime", "float()"),
    method("isPlaying", "bool()"),
    method("updateToFrameByTime", "void(float time)"),
    method("setLoop", "void(bool loop)"),
    method("simulationActionUpdate", "void(float delta)"),
])

cls("ActionManagerEx", "kite/editor-support/studio/ActionManagerEx.h", base="kt.Ref", methods=[
    method("stopActionByName", "ActionObject*(const char* fileName, const char* actionName)"),
    method("getActionByName", "ActionObject*(const char* fileName, const char* actionName)"),
    method("playActionByName",
           ["ActionObject*(const char* fileName, const char* actionName, CallFunc* callback)",
            "ActionObject*(const char* fileName, const char* actionName)"], count=2),
    method("releaseActions", "void()"),
    static("destroyInstance", "void()"),
    static("getInstance", "ActionManagerEx*()"),
])

cls("ActionTintFrame", "kite/editor-support/studio/ActionTintFrame.h", base="ActionFrame", methods=[
    new(),
    method("getColor", "Color3B()"),
    get_action(),
    method("setColor", "void(const Color3B& color)"),
])

cls("ActionMoveFrame", "kite/editor-support/studio/ActionMoveFrame.h", base="ActionFrame", methods=[
    new(),
    method("setPosition", "void(const Vec2& position)"),
    get_action(),
    method("getPosition", "Vec2()"),
])

cls("ActionScaleFrame", "kite/editor-support/studio/ActionScaleFrame.h", base="ActionFrame", methods=[
    new(),
    method("setScaleY", "void(float scaleY)"),
    method("setScaleX", "void(float scaleX)"),
    method("getScaleY", "float()"),
    method("getScaleX", "float()"),
    get_action(),
])


# Timelines -------------------------------------------------------------------------------------

TIMELINE = "kite/editor-support/studio/timeline/"
ANIMATION_INFO = "::studio::timeline::AnimationInfo"


def frame_kind(name, header, methods, base="Frame"):
    """A key-frame kind: `new`, its own methods, then its static `create`."""
    cpp = "timeline::" + name
    cls(name, TIMELINE + header, base=base, cpp=cpp,
        methods=[new()] + methods + [static("create", cpp + "*()")])


cls("ActionTimelineNode", TIMELINE + "ActionTimelineNode.h", base="kt.Node",
    cpp="timeline::ActionTimelineNode", includes=[TIMELINE + "ActionTimeline.h"], methods=[
    new(),
    method("getRoot", "Node*()"),
    method("getActionTimeline", "timeline::ActionTimeline*()"),
    method("setActionTimeline", "void(timeline::ActionTimeline* action)"),
    method("init", ["bool()", "bool(Node* root, timeline::ActionTimeline* action)"], count=0),
    method("setRoot", "void(Node* root)"),
    static("create", "timeline::ActionTimelineNode*(Node* root, timeline::ActionTimeline* action)"),
])

# Every frame is pushed under its own kind; scripts never hold a plain `kts.Frame`.
cls("Frame", TIMELINE + "Frame.h", base="kt.Ref", cpp="timeline::Frame",
    includes=[TIMELINE + "Timeline.h"], methods=[
    method("clone", "timeline::Frame*()"),
    method("setNode", "void(Node* node)"),
    method("setTimeline", "void(timeline::Timeline* timeline)"),
    method("isEnterWhenPassed", "bool()"),
    method("getFrameIndex", "int()"),
    method("apply", "void(float percent)"),
    method("isTween", "bool()"),
    method("setFrameIndex", "void(int frameIndex)"),
    method("setTween", "void(bool tween)"),
    method("getTimeline", "timeline::Timeline*()"),
    method("getNode", "Node*()"),
])

frame_kind("ScaleFrame", "ScaleFrame.h", [
    method("setScaleY", "void(float scaleY)"),
    method("setScaleX", "void(float scaleX)"),
    method("getScaleY", "float()"),
    method("getScaleX", "float()"),
    method("setScale", "void(float scale)"),
])

# The timeline action keeps its timelines; a script cannot hand it a last-frame callback: the
# argument of `setLastFrameCallFunc` counts and the action gets an empty one.
cls("ActionTimeline", TIMELINE + "ActionTimeline.h", base="kt.Action", cpp="timeline::ActionTimeline",
    includes=[TIMELINE + "Timeline.h"], methods=[
    new(),
    method("addTimeline", "void(nonnull timeline::Timeline* timeline)"),
    method("getCurrentFrame", "int()"),
    method("getStartFrame", "int()"),
    method("pause", "void()"),
    method("init", "bool()"),
    method("removeTimeline", "void(nonnull timeline::Timeline* timeline)"),
    method("clearFrameEventCallFunc", "void()"),
    method("setLastFrameCallFunc", "void(const std::function<void()>& callback)"),
    method("getTimelines", "const Vector<timeline::Timeline*>&()"),
    method("play", "void(const std::string& name, bool loop)"),
    method("getAnimationInfo", ANIMATION_INFO + "(const std::string& name)"),
    method("resume", "void()"),
    method("removeAnimationInfo", "void(const std::string& name)"),
    method("getTimeSpeed", "float()"),
    method("addAnimationInfo", "void(const %s& info)" % ANIMATION_INFO),
    method("getDuration", "int()"),
    method("gotoFrameAndPause", "void(int startIndex)"),
    method("isPlaying", "bool()"),
    method("gotoFrameAndPlay", ["void(int startIndex)",
                                "void(int startIndex, bool loop)",
                                "void(int startIndex, int endIndex, bool loop)",
                                "void(int startIndex, int endIndex, int currentFrameIndex, bool loop)"],
           count=4),
    method("IsAnimationInfoExists", "bool(const std::string& name)"),
    method("getEndFrame", "int()"),
    method("setTimeSpeed", "void(float speed)"),
    method("clearLastFrameCallFunc", "void()"),
    method("setDuration", "void(int duration)"),
    method("setCurrentFrame", "void(int frameIndex)"),
    static("create", "timeline::ActionTimeline*()"),
])

frame_kind("InnerActionFrame", "InnerActionFrame.h", [
    method("getEndFrameIndex", "int()"),
    method("getStartFrameIndex", "int()"),
    method("getInnerActionType", "int()"),
    method("setEndFrameIndex", "void(int frameIndex)"),
    method("setEnterWithName", "void(bool enterWithName)"),
    method("setSingleFrameIndex", "void(int frameIndex)"),
    method("setStartFrameIndex", "void(int frameIndex)"),
    method("getSingleFrameIndex", "int()"),
    method("setInnerActionType", "void(int innerActionType)"),
    method("setAnimationName", "void(const std::string& animationName)"),
])

cls("ActionTimelineData", TIMELINE + "ActionTimelineData.h", base="kt.Ref",
    cpp="timeline::ActionTimelineData", methods=[
    method("setActionTag", "void(int actionTag)"),
    method("getActionTag", "int()"),
    static("create", "timeline::ActionTimelineData*(int actionTag)"),
])

frame_kind("ColorFrame", "ColorFrame.h", [
    method("getColor", "Color3B()"),
    method("setColor", "void(const Color3B& color)"),
])

# A timeline holds and retains its frames; they must be real frames.
cls("Timeline", TIMELINE + "Timeline.h", base="kt.Ref", cpp="timeline::Timeline",
    includes=[TIMELINE + "ActionTimeline.h"], methods=[
    new(),
    method("clone", "timeline::Timeline*()"),
    method("gotoFrame", "void(int frameIndex)"),
    method("setNode", "void(Node* node)"),
    method("getActionTimeline", "timeline::ActionTimeline*()"),
    method("insertFrame", "void(nonnull timeline::Frame* frame, int index)"),
    method("setActionTag", "void(int tag)"),
    method("addFrame", "void(nonnull timeline::Frame* frame)"),
    method("getFrames", "const Vector<timeline::Frame*>&()"),
    method("getActionTag", "int()"),
    method("getNode", "Node*()"),
    method("removeFrame", "void(nonnull timeline::Frame* frame)"),
    method("setActionTimeline", "void(timeline::ActionTimeline* action)"),
    method("stepToFrame", "void(int frameIndex)"),
    static("create", "timeline::Timeline*()"),
])

# A skew frame skews its node; a rotation-skew frame turns its node's axes (clockwise degrees).
SKEW = "degrees: the node's skew, or on a kts.RotationSkewFrame its clockwise rotation skew"
frame_kind("SkewFrame", "SkewFrame.h", [
    method("getSkewY", "float()", units={"return": SKEW}),
    method("setSkewX", "void(float skewX)", units={"skewX": SKEW}),
    method("setSkewY", "void(float skewY)", units={"skewY": SKEW}),
    method("getSkewX", "float()", units={"return": SKEW}),
])

frame_kind("RotationSkewFrame", "RotationSkewFrame.h", [], base="SkewFrame")

frame_kind("VisibleFrame", "VisibleFrame.h", [
    method("isVisible", "bool()"),
    method("setVisible", "void(bool visible)"),
])

frame_kind("PositionFrame", "PositionFrame.h", [
    method("getX", "float()"),
    method("getY", "float()"),
    method("setPosition", "void(const Vec2& position)"),
    method("setX", "void(float x)"),
    method("setY", "void(float y)"),
    method("getPosition", "Vec2()"),
])

frame_kind("RotationFrame", "RotationFrame.h", [
    method("setRotation", "void(float rotation)", units={"rotation": CLOCKWISE_DEGREES}),
    method("getRotation", "float()", units={"return": CLOCKWISE_DEGREES}),
])

frame_kind("EventFrame", "EventFrame.h", [
    method("setEvent", "void(const std::string& event)"),
    method("init", "bool()"),
    method("getEvent", "std::string()"),
])

frame_kind("ZOrderFrame", "ZOrderFrame.h", [
    method("getZOrder", "int()"),
    method("setZOrder", "void(int zorder)"),
])

# Alpha travels through the 16-bit conversion and keeps its low 8 bits: 300 is 44, -1 is 255.
# The cache is not reference counted: scripts reach the shared one through the hand-written
# `getInstance`, as plain user data that `destroyInstance` empties. `createAction` is a class
# function of the shared cache.
ACTION = "timeline::ActionTimeline*(const std::string& fileName)"
cls("ActionTimelineCache", TIMELINE + "ActionTimelineCache.h", base="",
    cpp="timeline::ActionTimelineCache", includes=[TIMELINE + "ActionTimeline.h"], methods=[
    method("createActionFromJson", ACTION),
    method("createActionWithFlatBuffersFile", ACTION),
    method("loadAnimationActionWithFlatBuffersFile", ACTION),
    method("purge", "void()"),
    method("init", "void()"),
    method("loadAnimationActionWithFile", ACTION),
    method("loadAnimationActionWithContent",
           "timeline::ActionTimeline*(const std::string& fileName, const std::string& content)"),
    method("removeAction", "void(const std::string& fileName)"),
    method("createActionWithFlatBuffersForSimulator", ACTION),
    static("destroyInstance", "void()"),
    static("createAction", ACTION, call="{cls}::getInstance()->createAction({0})"),
])

frame_kind("AlphaFrame", "AlphaFrame.h", [
    method("getAlpha", "uint8_t()"),
    method("setAlpha", "void(uint8_t alpha)"),
])

frame_kind("AnchorPointFrame", "AnchorPointFrame.h", [
    method("setAnchorPoint", "void(const Vec2& anchorPoint)"),
    method("getAnchorPoint", "Vec2()"),
])

frame_kind("TextureFrame", "TextureFrame.h", [
    method("getTextureName", "std::string()"),
    method("setTextureName", "void(const std::string& textureName)"),
])


# Armature data ---------------------------------------------------------------------------------
# Scripts build and link the data objects an armature file holds; their fields stay with the
# engine's readers, so colours and the add/get methods are all a script reaches. Each class has
# `new` (the bare object, never initialised) and the static `create`. Index getters give nil
# outside their list.

ARMATURE = "kite/editor-support/studio/armature/"


def armature_data(name, header, methods, base="kt.Ref"):
    """A data class: `new`, its own methods, then its static `create`."""
    cls(name, ARMATURE + header, base=base,
        methods=[new()] + methods + [static("create", name + "*()")])


armature_data("ContourData", "ContourData.h", [
    method("init", "bool()"),
    method("addVertex", "void(const Vec2& vertex)"),
])

armature_data("DisplayData", "DisplayData.h", [
    method("copy", "void(nonnull DisplayData* other)"),
    static("changeDisplayToTexture", "std::string(const std::string& displayName)"),
])

armature_data("ArmatureDisplayData", "ArmatureDisplayData.h", [], base="DisplayData")

armature_data("MovementData", "MovementData.h", [
    method("getMovementBoneData", "MovementBoneData*(const std::string& boneName)"),
    method("addMovementBoneData", "void(nonnull MovementBoneData* movementBoneData)"),
])

armature_data("BaseData", "BaseData.h", [
    method("getColor", "Color4B()"),
    method("setColor", "void(const Color4B& color)"),
])

armature_data("FrameData", "FrameData.h", [
    method("copy", "void(nonnull const BaseData* other)"),
], base="BaseData")

armature_data("BoneData", "BoneData.h", [
    method("getDisplayData", "DisplayData*(int index)"),
    method("init", "bool()"),
    method("addDisplayData", "void(nonnull DisplayData* displayData)"),
], base="BaseData")

armature_data("ParticleDisplayData", "ParticleDisplayData.h", [], base="DisplayData")

armature_data("ArmatureData", "ArmatureData.h", [
    method("addBoneData", "void(nonnull BoneData* boneData)"),
    method("init", "bool()"),
    method("getBoneData", "BoneData*(const std::string& boneName)"),
])

armature_data("MovementBoneData", "MovementBoneData.h", [
    method("init", "bool()"),
    method("getFrameData", "FrameData*(int index)"),
    method("addFrameData", "void(nonnull FrameData* frameData)"),
])

armature_data("SpriteDisplayData", "SpriteDisplayData.h", [
    method("copy", "void(nonnull DisplayData* other)"),
], base="DisplayData")

armature_data("TextureData", "TextureData.h", [
    method("getContourData", "ContourData*(int index)"),
    method("init", "bool()"),
    method("addContourData", "void(nonnull ContourData* contourData)"),
])

armature_data("AnimationData", "AnimationData.h", [
    method("getMovement", "MovementData*(const std::string& movementName)"),
    method("getMovementCount", "ssize_t()"),
    method("addMovement", "void(nonnull MovementData* movementData)"),
])


# Armature runtime ------------------------------------------------------------------------------
# Armatures, their bones, tweens and animation, the bones' display managers and skins, the batch
# node and the data manager. Objects made by `new` are bare (no init ran): their operations do
# nothing until an init; the bad-call table calls every form on both kinds. The tween and the
# animation name a base no module registers, so they inherit nothing, not even the object base's
# methods. Event handlers, asynchronous loading and the bone's ignore flag setter are hand-written.

cls("Tween", ARMATURE + "Tween.h", call_every_form=True, base="kts.ProcessBase",
    includes=[ARMATURE + "Bone.h"], methods=[
    new(),
    method("getAnimation", "ArmatureAnimation*()"),
    method("gotoAndPause", "void(int frameIndex)"),
    method("play", "void(nonnull MovementBoneData* movementBoneData, int durationTo, "
                   "int durationTween, int loop, int tweenEasing)"),
    method("gotoAndPlay", "void(int frameIndex)"),
    method("init", "bool(nonnull Bone* bone)"),
    method("setAnimation", "void(ArmatureAnimation* animation)"),
    static("create", "Tween*(nonnull Bone* bone)"),
])

DATA_ID = "const std::string& id"
CONFIG = 'const std::string& configFilePath = ""'
cls("ArmatureDataManager", ARMATURE + "ArmatureDataManager.h", base="kt.Ref", methods=[
    method("getAnimationDatas", "const Map<std::string,AnimationData*>&()"),
    method("removeAnimationData", "void(%s)" % DATA_ID),
    method("addArmatureData", "void(%s, nonnull ArmatureData* armatureData, %s)" % (DATA_ID, CONFIG)),
    method("addArmatureFileInfo", [
        "void(const std::string& imagePath, const std::string& plistPath, "
        "const std::string& configFilePath)",
        "void(const std::string& configFilePath)"], count=1),
    method("removeArmatureFileInfo", "void(const std::string& configFilePath)"),
    method("getTextureDatas", "const Map<std::string,TextureData*>&()"),
    method("getTextureData", "TextureData*(%s)" % DATA_ID),
    method("getArmatureData", "ArmatureData*(%s)" % DATA_ID),
    method("getAnimationData", "AnimationData*(%s)" % DATA_ID),
    method("addAnimationData",
           "void(%s, nonnull AnimationData* animationData, %s)" % (DATA_ID, CONFIG)),
    method("init", "bool()"),
    method("removeArmatureData", "void(%s)" % DATA_ID),
    method("getArmatureDatas", "const Map<std::string,ArmatureData*>&()"),
    method("removeTextureData", "void(%s)" % DATA_ID),
    method("addTextureData", "void(%s, nonnull TextureData* textureData, %s)" % (DATA_ID, CONFIG)),
    method("isAutoLoadSpriteFile", "bool()"),
    method("addSpriteFrameFromFile",
           "void(const std::string& plistPath, const std::string& imagePath, %s)" % CONFIG),
    static("destroyInstance", "void()"),
    static("getInstance", "ArmatureDataManager*()"),
])

cls("BatchNode", ARMATURE + "BatchNode.h", base="kt.Node", methods=[
    method("init", "bool()"),
    static("create", "BatchNode*()"),
])

cls("Skin", ARMATURE + "Skin.h", call_every_form=True, base="kt.Sprite",
    includes=[ARMATURE + "Bone.h"], methods=[
    new(),
    method("getBone", "Bone*()"),
    method("getNodeToWorldTransformAR", "Mat4()"),
    method("initWithFile", "bool(const std::string& fileName)"),
    method("getDisplayName", "std::string()"),
    method("updateArmatureTransform", "void()"),
    method("initWithSpriteFrameName", "bool(const std::string& spriteFrameName)"),
    method("setBone", "void(nonnull Bone* bone)"),
    static("create", ["Skin*()", "Skin*(const std::string& fileName)"], count=0),
    static("createWithSpriteFrameName", "Skin*(const std::string& spriteFrameName)"),
])


def display_switching():
    """The display operations a bone shares with its display manager."""
    return {
        "addDisplay": method("addDisplay", ["void(Node* display, int index)",
                                            "void(DisplayData* displayData, int index)"], count=2),
        "changeDisplayWithIndex": method("changeDisplayWithIndex", "void(int index, bool force)"),
        "changeDisplayWithName":
            method("changeDisplayWithName", "void(const std::string& name, bool force)"),
        "getDisplayRenderNode": method("getDisplayRenderNode", "Node*()"),
        "getDisplayRenderNodeType": method("getDisplayRenderNodeType", "int()"),
        "removeDisplay": method("removeDisplay", "void(int index)"),
    }


SHARED = display_switching()
cls("DisplayManager", ARMATURE + "DisplayManager.h", call_every_form=True, base="kt.Ref",
    includes=[ARMATURE + "Bone.h"], methods=[
    new(),
    SHARED["getDisplayRenderNode"],
    method("getAnchorPointInPoints", "Vec2()"),
    SHARED["getDisplayRenderNodeType"],
    SHARED["removeDisplay"],
    method("setForceChangeDisplay", "void(bool force)"),
    method("init", "bool(nonnull Bone* bone)"),
    method("getContentSize", "Size()"),
    method("getBoundingBox", "Rect()"),
    SHARED["addDisplay"],
    method("containPoint", ["bool(Vec2& point)", "bool(float x, float y)"], count=1),
    SHARED["changeDisplayWithIndex"],
    SHARED["changeDisplayWithName"],
    method("isForceChangeDisplay", "bool()"),
    method("getCurrentDisplayIndex", "int()"),
    method("getAnchorPoint", "Vec2()"),
    method("getDecorativeDisplayList", "const Vector<DecorativeDisplay*>&()"),
    method("isVisible", "bool()"),
    method("setVisible", "void(bool visible)"),
    static("create", "DisplayManager*(nonnull Bone* bone)"),
])

cls("ArmatureAnimation", ARMATURE + "ArmatureAnimation.h", call_every_form=True,
    base="kts.ProcessBase", includes=[ARMATURE + "Armature.h"], methods=[
    new(),
    method("getSpeedScale", "float()"),
    method("play", "void(const std::string& movementName, int durationTo = -1, int loop = -1)"),
    method("gotoAndPause", "void(int frameIndex)"),
    method("playWithIndexes", "void(const std::vector<int>& movementIndexes, int durationTo = -1, "
                              "bool loop = true)"),
    method("setAnimationData", "void(AnimationData* animationData)"),
    method("setSpeedScale", "void(float speedScale)"),
    method("getAnimationData", "AnimationData*()"),
    method("gotoAndPlay", "void(int frameIndex)"),
    method("init", "bool(Armature* armature)"),
    method("playWithNames", "void(const std::vector<std::string>& movementNames, "
                            "int durationTo = -1, bool loop = true)"),
    method("getMovementCount", "ssize_t()"),
    method("playWithIndex", "void(int index, int durationTo = -1, int loop = -1)"),
    method("getCurrentMovementID", "std::string()"),
    static("create", "ArmatureAnimation*(Armature* armature)"),
])

ARMATURE_FORMS = ["()", "(const std::string& name, Bone* parentBone)", "(const std::string& name)"]
cls("Armature", ARMATURE + "Armature.h", call_every_form=True, base="kt.Node", methods=[
    new(),
    method("getBone", "Bone*(const std::string& name)"),
    method("changeBoneParent", "void(nonnull Bone* bone, const std::string& parentName)"),
    method("setAnimation", "void(ArmatureAnimation* animation)"),
    method("getBoneAtPoint", "Bone*(float x, float y)"),
    method("getArmatureTransformDirty", "bool()"),
    method("setVersion", "void(float version)"),
    method("updateOffsetPoint", "void()"),
    method("getParentBone", "Bone*()"),
    method("removeBone", "void(nonnull Bone* bone, bool recursion)"),
    method("getBatchNode", "BatchNode*()"),
    method("init", ["bool" + forms for forms in ARMATURE_FORMS], count=2),
    method("setParentBone", "void(Bone* parentBone)"),
    method("setBatchNode", "void(BatchNode* batchNode)"),
    method("getBlendFunc", "BlendFunc()"),
    method("setArmatureData", "void(ArmatureData* armatureData)"),
    method("addBone", "void(nonnull Bone* bone, const std::string& parentName)"),
    method("getArmatureData", "ArmatureData*()"),
    method("getVersion", "float()"),
    method("getAnimation", "ArmatureAnimation*()"),
    method("getOffsetPoints", "Vec2()"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("getBoneDic", "const Map<std::string,Bone*>&()"),
    static("create", ["Armature*" + forms for forms in ARMATURE_FORMS], count=2),
])

cls("Bone", ARMATURE + "Bone.h", call_every_form=True, base="kt.Node",
    includes=[ARMATURE + "Armature.h", ARMATURE + "DisplayManager.h", ARMATURE + "Tween.h"],
    methods=[
    new(),
    method("isTransformDirty", "bool()"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("isIgnoreMovementBoneData", "bool()"),
    method("updateZOrder", "void()"),
    SHARED["getDisplayRenderNode"],
    method("isBlendDirty", "bool()"),
    method("addChildBone", "void(nonnull Bone* child)"),
    method("getWorldInfo", "BaseData*()"),
    method("getTween", "Tween*()"),
    method("getParentBone", "Bone*()"),
    method("updateColor", "void()"),
    method("setTransformDirty", "void(bool dirty)"),
    SHARED["getDisplayRenderNodeType"],
    SHARED["removeDisplay"],
    method("setBoneData", "void(nonnull BoneData* boneData)"),
    method("init", ["bool()", "bool(const std::string& name)"], count=0),
    method("setParentBone", "void(Bone* parent)"),
    SHARED["addDisplay"],
    method("getBlendFunc", "BlendFunc()"),
    method("removeFromParent", "void(bool recursion)"),
    method("getColliderDetector", "ColliderDetector*()"),
    method("getChildArmature", "Armature*()"),
    method("getTweenData", "FrameData*()"),
    SHARED["changeDisplayWithIndex"],
    SHARED["changeDisplayWithName"],
    method("setArmature", "void(Armature* armature)"),
    method("setBlendDirty", "void(bool dirty)"),
    method("removeChildBone", "void(Bone* bone, bool recursion)"),
    method("setChildArmature", "void(Armature* childArmature)"),
    method("getNodeToArmatureTransform", "Mat4()"),
    method("getDisplayManager", "DisplayManager*()"),
    method("getArmature", "Armature*()"),
    method("getBoneData", "BoneData*()"),
    static("create", ["Bone*()", "Bone*(const std::string& name)"], count=0),
])

# Scene components. Their `create` runs the component's init and autoreleases; `createInstance` is
# what the scene reader calls by class name, declared as an object and pushed as its own class.
cls("ComAudio", "kite/editor-support/studio/ComAudio.h", base="kt.Component", methods=[
    method("stopAllEffects", "void()"),
    method("getEffectsVolume", "float()"),
    method("stopEffect", "void(unsigned int soundId)"),
    method("getBackgroundMusicVolume", "float()"),
    method("willPlayBackgroundMusic", "bool()"),
    method("setBackgroundMusicVolume", "void(float volume)"),
    # "end" is a Lua keyword: scripts call it as c["end"](c).
    method("end", "void()"),
    method("stopBackgroundMusic", ["void(bool releaseData)", "void()"], count=1),
    method("pauseBackgroundMusic", "void()"),
    method("isBackgroundMusicPlaying", "bool()"),
    method("isLoop", "bool()"),
    method("resumeAllEffects", "void()"),
    method("pauseAllEffects", "void()"),
    method("preloadBackgroundMusic", "void(const char* path)"),
    method("playBackgroundMusic", ["void()", "void(const char* path)",
                                   "void(const char* path, bool loop)"], count=0),
    method("playEffect", ["unsigned int()", "unsigned int(const char* path)",
                          "unsigned int(const char* path, bool loop)"], count=0),
    method("preloadEffect", "void(const char* path)"),
    method("setLoop", "void(bool loop)"),
    method("unloadEffect", "void(const char* path)"),
    method("rewindBackgroundMusic", "void()"),
    method("pauseEffect", "void(unsigned int soundId)"),
    method("resumeBackgroundMusic", "void()"),
    method("setFile", "void(const std::string& path)"),
    method("setEffectsVolume", "void(float volume)"),
    method("getFile", "const std::string&()"),
    method("resumeEffect", "void(unsigned int soundId)"),
    static("create", "ComAudio*()"),
    static("createInstance", "Ref*()"),
])

cls("ComController", "kite/editor-support/studio/ComController.h", base="kt.Component", methods=[
    new(),
    static("create", "ComController*()"),
    static("createInstance", "Ref*()"),
])

cls("ComRender", "kite/editor-support/studio/ComRender.h", base="kt.Component", methods=[
    method("setNode", "void(Node* node)"),
    method("getNode", "Node*()"),
    static("create", ["ComRender*()", "ComRender*(Node* node, const char* name)"], count=0),
    static("createInstance", "Ref*()"),
])

# The UI reader is an object of the engine's: scripts reach the one reader through getInstance.
cls("GUIReader", "kite/editor-support/studio/GUIReader.h", base="kt.Ref",
    includes=["kite/ui/Widget.h"], methods=[
    method("setFilePath", "void(const std::string& filePath)"),
    method("widgetFromJsonFile", "ui::Widget*(const char* fileName)"),
    method("getFilePath", "const std::string&()"),
    method("widgetFromBinaryFile", "ui::Widget*(const char* fileName)"),
    method("getVersionInteger", "int(const char* versionText)"),
    static("destroyInstance", "void()"),
    static("getInstance", "GUIReader*()"),
])

# The scene reader is no reference-counted object: scripts hold plain user data of the one reader,
# which destroyInstance empties. No script function becomes a native callback, so setTarget takes
# any one argument and leaves the reader without a target callback.
ATTACH = "::studio::SceneReader::AttachComponentType"
cls("SceneReader", "kite/editor-support/studio/SceneReader.h", base="", methods=[
    method("setTarget", "void(const std::function<void(Ref*, void*)>& callback)"),
    method("createNodeWithSceneFile",
           "Node*(const std::string& fileName, %s attachComponent = %s::OWN_NODE)" % (ATTACH, ATTACH)),
    method("getAttachComponentType", ATTACH + "()"),
    method("getNodeByTag", "Node*(int tag)"),
    static("destroyInstance", "void()"),
    static("sceneReaderVersion", "std::string()"),
    static("getInstance", "SceneReader*()"),
])

cls("ComAttribute", "kite/editor-support/studio/ComAttribute.h", base="kt.Component", methods=[
    method("getFloat", "float(const std::string& key, float defaultValue = 0.0f)"),
    method("getString",
           'std::string(const std::string& key, const std::string& defaultValue = "")'),
    method("setFloat", "void(const std::string& key, float value)"),
    method("setString", "void(const std::string& key, const std::string& value)"),
    method("getBool", "bool(const std::string& key, bool defaultValue = false)"),
    method("setInt", "void(const std::string& key, int value)"),
    method("parse", "bool(const std::string& jsonFile)"),
    method("getInt", "int(const std::string& key, int defaultValue = 0)"),
    method("setBool", "void(const std::string& key, bool value)"),
    static("create", "ComAttribute*()"),
    static("createInstance", "Ref*()"),
])
