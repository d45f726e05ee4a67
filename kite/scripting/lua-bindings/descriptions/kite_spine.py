# Script classes of the skeleton nodes (module "sp"): a skeleton drawn from its JSON file and
# atlas, and the skeleton that plays animations on tracks.
#
# One row per Lua method in registration order. Creating an animated skeleton, its animation calls
# that return the object, the two-number blend function and the event handlers taking Lua functions
# are hand-written (lua_kite_spine_manual). The runtime's own records (skeleton, track entries,
# events) have no script class: getSkeleton gives nil, and the track-listener setters, which take a
# track entry, never convert.

module(
    name="kite_spine",
    lua_module="sp",
    register_all="register_all_kite_spine",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_spine.h"],
    position_prefix=True,
    cpp_namespace="spine",
)

cls("SkeletonRenderer", "kite/editor-support/spine/SkeletonRenderer.h", base="kt.Node",
    includes=["kite/editor-support/spine/runtime/spSkeleton.h"], methods=[
    method("setTimeScale", "void(float scale)"),
    method("isOpacityModifyRGB", "bool()"),
    method("setDebugSlotsEnabled", "void(bool enabled)"),
    method("getDebugSlotsEnabled", "bool()"),
    method("setBonesToSetupPose", "void()"),
    method("setSlotsToSetupPose", "void()"),
    method("getBlendFunc", "BlendFunc()"),
    method("setSkin", "bool(const std::string& skinName)"),
    method("setToSetupPose", "void()"),
    method("setOpacityModifyRGB", "void(bool value)"),
    method("setDebugBonesEnabled", "void(bool enabled)"),
    method("getSkeleton", "spSkeleton*()"),
    method("getDebugBonesEnabled", "bool()"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("getTimeScale", "float()"),
    static("createWithFile", [
        form("SkeletonRenderer*(const std::string& skeletonDataFile, const std::string& atlasFile)"),
        form("SkeletonRenderer*(const std::string& skeletonDataFile, const std::string& atlasFile, "
             "float scale)"),
    ], count=2),
])

cls("SkeletonAnimation", "kite/editor-support/spine/SkeletonAnimation.h", base="SkeletonRenderer",
    methods=[
    method("setStartListener", "void(const std::function<void(int)>& listener)"),
    method("setTrackEventListener", "void(unconvertible entry, unconvertible listener)"),
    method("setTrackCompleteListener", "void(unconvertible entry, unconvertible listener)"),
    method("setTrackStartListener", "void(unconvertible entry, unconvertible listener)"),
    method("setCompleteListener", "void(const std::function<void(int, int)>& listener)"),
    method("setTrackEndListener", "void(unconvertible entry, unconvertible listener)"),
    method("setEventListener", "void(const std::function<void(int, spEvent*)>& listener)"),
    method("setMix", "void(const std::string& fromAnimation, const std::string& toAnimation, float duration)"),
    method("setEndListener", "void(const std::function<void(int)>& listener)"),
    method("clearTracks", "void()"),
    method("clearTrack", "void(int trackIndex = 0)"),
])
