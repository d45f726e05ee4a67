#pragma once

namespace kite {

class Node;
class ScriptEngineProtocol;

// Holds the one installed script engine and owns it.
class ScriptEngineManager
{
public:
    // Created empty on first use.
    static ScriptEngineManager* getInstance();
    // Deletes the installed engine and the holder.
    static void destroyInstance();

    // The installed engine, or null when none is installed or the holder is gone. Never creates the
    // holder: objects still being destroyed after shutdown ask this.
    static ScriptEngineProtocol* getInstalledEngine();

    ScriptEngineProtocol* getScriptEngine() const { return _scriptEngine; }
    // Deletes the engine it replaces; installing the current engine again does nothing.
    void setScriptEngine(ScriptEngineProtocol* engine);

    // Tells the installed engine, if any, that a plain (not reference-counted) object handed to
    // scripts as the class `typeName` (its mangled run-time type name) is being deleted.
    static void plainObjectDeleted(void* object, const char* typeName);

    // Node life-cycle events (kind NODE). With no engine installed nothing is sent and the answer is
    // false (or 0).
    // Skips sending, and clears the engine's called-from-script flag, when the engine is already
    // inside a script call; true when the engine handled the event.
    static bool sendNodeEventToLua(Node* node, int action);
    // Like sendNodeEventToLua but leaves the flag alone.
    static bool sendNodeEventToLuaIfFree(Node* node, int action);
    // Sends unconditionally and returns the engine's answer.
    static int sendEventToLua(Node* node, int action);

private:
    ScriptEngineManager() = default;
    ~ScriptEngineManager();

    ScriptEngineProtocol* _scriptEngine = nullptr;
};

} // namespace kite
