# Script classes of the studio module "kts": the UI animations of studio files (key frames, named
# animations and their manager). The timelines, armatures, components and readers of the studio
# join this module as their engine classes come; `order` already places all of them.
#
# One row per Lua method in registration order. Actions, completion actions and the object base
# are the core module's classes.

module(
    name="kite_studio",
    lua_module="kts",
    register_all="register_all_kite_studio",
    headers=[
        "kite/scripting/lua-bindings/generated/register_all_kite_studio.h",
        "kite/actions/ActionInterval.h",
        "kite/actions/CallFunc.h",
    ],
    position_prefix=True,
    cpp_namespace="studio",
    lua_types={
        "ActionInterval": "kt.ActionInterval",
        "CallFunc": "kt.CallFunc",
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
    method("setRotation", "void(float rotation)"),
    get_action(source_frame=True),
    method("getRotation", "float()"),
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
