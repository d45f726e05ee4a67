# Script class of the video player widget (module "ktexp"): a movie file or http(s) stream played
# over the scene.
#
# One row per Lua method in registration order. Scripts receive the player's events through the
# hand-written addEventListener (lua_kite_experimental_video_manual); onPlayEvent reports an event
# to the player as its movie view would.

module(
    name="kite_experimental_video",
    lua_module="ktexp",
    register_all="register_all_kite_experimental_video",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_experimental_video.h"],
    position_prefix=True,
)

cls("VideoPlayer", "kite/ui/VideoPlayer.h", base="ktui.Widget", cpp="experimental::ui::VideoPlayer",
    methods=[
    method("getFileName", "const std::string&()"),
    method("getURL", "const std::string&()"),
    method("play", "void()"),
    method("pause", "void()"),
    method("setKeepAspectRatioEnabled", "void(bool enable)"),
    method("resume", "void()"),
    method("stop", "void()"),
    method("setFullScreenEnabled", "void(bool enabled)"),
    method("setFileName", "void(const std::string& videoPath)"),
    method("setURL", "void(const std::string& videoURL)"),
    method("isKeepAspectRatioEnabled", "bool()"),
    method("onPlayEvent", "void(int event)"),
    method("isFullScreenEnabled", "bool()"),
    method("isPlaying", "bool()"),
    method("seekTo", "void(float seconds)"),
    static("create", "experimental::ui::VideoPlayer*()"),
])
