# Script class of the simple audio engine: background music and sound effects through one
# process-wide engine (module "kt").
#
# One row per Lua method in registration order. Eleven Lua names differ from the engine members
# they call; `op` names the member, which also names the binding and stands in its error texts.
# The engine is not reference counted: `getInstance` hands it to scripts as plain user data, which
# the engine empties when `end` deletes it.

module(
    name="kite_simpleaudio",
    lua_module="kt",
    register_all="register_all_kite_simpleaudio",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_simpleaudio.h"],
    position_prefix=True,
    cpp_namespace="KiteAudio",
)

cls("SimpleAudioEngine", "kite/audio/SimpleAudioEngine.h", base="", methods=[
    method("preloadMusic", "void(const char* filePath)", op="preloadBackgroundMusic"),
    method("stopMusic", "void(bool releaseData = false)", op="stopBackgroundMusic"),
    method("stopAllEffects", "void()"),
    method("getMusicVolume", "float()", op="getBackgroundMusicVolume"),
    method("resumeMusic", "void()", op="resumeBackgroundMusic"),
    method("setMusicVolume", "void(float volume)", op="setBackgroundMusicVolume"),
    method("preloadEffect", "void(const char* filePath)"),
    method("isMusicPlaying", "bool()", op="isBackgroundMusicPlaying"),
    method("getEffectsVolume", "float()"),
    method("willPlayMusic", "bool()", op="willPlayBackgroundMusic"),
    method("pauseEffect", "void(unsigned int soundId)"),
    method("playEffect", "unsigned int(const char* filePath, bool loop = false, float pitch = 1.0f, "
                         "float pan = 0.0f, float gain = 1.0f)"),
    method("rewindMusic", "void()", op="rewindBackgroundMusic"),
    method("playMusic", "void(const char* filePath, bool loop = false)", op="playBackgroundMusic"),
    method("resumeAllEffects", "void()"),
    method("setEffectsVolume", "void(float volume)"),
    method("stopEffect", "void(unsigned int soundId)"),
    method("pauseMusic", "void()", op="pauseBackgroundMusic"),
    method("pauseAllEffects", "void()"),
    method("unloadEffect", "void(const char* filePath)"),
    method("resumeEffect", "void(unsigned int soundId)"),
    static("destroyInstance", "void()", op="end"),
    static("getInstance", "SimpleAudioEngine*()"),
])
