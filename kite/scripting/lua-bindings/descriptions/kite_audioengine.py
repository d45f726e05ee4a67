# Script classes of the id-based audio engine (module "ktexp"): sounds played by audio id, and the
# profiles that limit them.
#
# One row per Lua method in registration order. Neither class is reference counted. A profile
# made by `new` belongs to Lua, which frees it when it collects it; the engine's own profiles
# (`getDefaultProfile`, `getProfile`) are pushed as plain user data that Lua never frees. The
# engine has static members only. `getProfile` tells an audio id from a profile name by the
# argument's Lua type, so "7" names a profile. The profile's fields and `setFinishCallback` are
# hand-written (register_audioengine_module).

module(
    name="kite_audioengine",
    lua_module="ktexp",
    register_all="register_all_kite_audioengine",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_audioengine.h"],
    position_prefix=True,
    order=["AudioProfile", "AudioEngine"],
)

cls("AudioProfile", "kite/audio/AudioProfile.h", base="", cpp="experimental::AudioProfile", methods=[
    new(),
])

cls("AudioEngine", "kite/audio/AudioEngine.h", base="", cpp="experimental::AudioEngine", methods=[
    static("lazyInit", "bool()"),
    static("setCurrentTime", "bool(int audioId, float seconds)"),
    static("getVolume", "float(int audioId)"),
    static("uncache", "void(const std::string& filePath)"),
    static("resumeAll", "void()"),
    static("stopAll", "void()"),
    static("pause", "void(int audioId)"),
    static("end", "void()"),
    static("getMaxAudioInstance", "int()"),
    static("getCurrentTime", "float(int audioId)"),
    static("setMaxAudioInstance", "bool(int maxInstances)"),
    static("isLoop", "bool(int audioId)"),
    static("pauseAll", "void()"),
    static("uncacheAll", "void()"),
    static("setVolume", "void(int audioId, float volume)"),
    static("play2d", "int(const std::string& filePath, bool loop = false, float volume = 1.0f, "
                     "const experimental::AudioProfile* profile = nullptr)"),
    static("getState", "experimental::AudioEngine::AudioState(int audioId)"),
    static("resume", "void(int audioId)"),
    static("stop", "void(int audioId)"),
    static("getDuration", "float(int audioId)"),
    static("setLoop", "void(int audioId, bool loop)"),
    static("getDefaultProfile", "experimental::AudioProfile*()"),
    static("getProfile", ["experimental::AudioProfile*(luanumber int audioId)",
                          "experimental::AudioProfile*(const std::string& profileName)"], count=1),
])
