#pragma once

#include "kite/runtime/Ref.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-bindings/manual/LuaValue.h"
#include "kite/scripting/lua-bindings/manual/RepeatedScriptErrors.h"

#include <cstddef>
#include <functional>

namespace kite {

class __Array;

// How running a script file went, for callers that must tell a missing or broken script from one
// that merely returned nothing (the launch hook reports its start script).
enum class ScriptFileStatus : int
{
    OK = 0,
    // The file is missing or empty: nothing ran.
    NOT_FOUND = 1,
    // The file could not be loaded: a syntax error, a bad compiled chunk or a cipher text that
    // does not decipher with the key.
    LOAD_FAILED = 2,
    // The script raised an error while running.
    RUN_FAILED = 3,
    // The file reader refused what stands at the name (its line says why): nothing ran.
    REFUSED = 4,
};

// Owns the program's one Lua state and is the only road by which engine code loads and runs
// scripts, pushes values for script handlers and calls them. Script errors never reach native
// code: every call runs protected, with the script's "__G__TRACKBACK__" as message handler when
// it defines one (else the error is logged with its traceback, see ScriptTraceback), and failures
// come back as return values. Script files load under chunk names relative to the game's folder
// (scriptChunkName). Main thread only.
class LuaStack : public Ref
{
public:
    // A stack with its state built; autoreleased.
    static LuaStack* create();

    ~LuaStack() override;

    // Opens the state, registers the built-in script modules in order and installs the engine's
    // module loader. Returns true.
    virtual bool init();
    lua_State* getLuaState() const { return _state; }

    // Appends "<path>/?.lua" to package.path.
    virtual void addSearchPath(const char* path);
    // Installs the loader as the second entry of package.loaders, after the preload searcher and
    // ahead of Lua's own file searchers. A null loader does nothing.
    virtual void addLuaLoader(lua_CFunction loader);
    // Forgets the loaded module and requires it again; 1 for a null or empty name.
    virtual int reload(const char* moduleName);

    // The engine object dies: the user data scripts may hold is emptied.
    virtual void removeScriptObjectByObject(Ref* object);
    // A plain object handed to scripts as the class of the mangled run-time type name dies: its
    // user data is emptied and forgotten. Nothing happens for a class without a script class.
    void removePlainObject(void* object, const char* typeName);
    virtual void removeScriptHandler(int handlerId);
    // A second handler id for the same function, or -1 when the id holds none. The old id stays.
    virtual int reallocateScriptHandler(int handlerId);

    // The execute operations return the script's one result as an integer (a boolean counts 1
    // or 0, anything else 0) and 0 on every failure.
    virtual int executeString(const char* code);
    // Prefers "<name>.lua" over "<name>.luac" (a ".lua" or ".luac" on the name is cut first).
    // A load error leaves its message on the Lua stack until `clean`.
    virtual int executeScriptFile(const char* fileName);
    // The same, telling in *status (when not null) how the run went.
    int executeScriptFile(const char* fileName, ScriptFileStatus* status);
    virtual int executeGlobalFunction(const char* functionName);
    // Empties the Lua stack, but for position 1 while a binding keeps the value it was called on
    // there (see KeptFirstSlot).
    virtual void clean();

    // Each push leaves exactly one value on the Lua stack.
    virtual void pushInt(int value);
    virtual void pushFloat(float value);
    virtual void pushLong(long value);
    virtual void pushBoolean(bool value);
    // A null text pushes nil.
    virtual void pushString(const char* value);
    virtual void pushString(const char* value, int length);
    virtual void pushNil();
    // As typed user data of the Lua class registered for the object's exact type, else of
    // typeName; the same user data on every push. Nil for a null object or an unregistered class.
    virtual void pushObject(Ref* object, const char* typeName);
    virtual void pushLuaValue(const LuaValue& value);
    virtual void pushLuaValueDict(const LuaValueDict& dict);
    virtual void pushLuaValueArray(const LuaValueArray& array);
    // Pushes the handler's function and returns true; pushes nothing and returns false when the
    // id holds no function.
    virtual bool pushFunctionByHandler(int handlerId);

    // Calls the function that sits just below its numArgs arguments; pops them all.
    virtual int executeFunction(int numArgs);
    // Calls the handler with the numArgs arguments on top, then empties the Lua stack.
    virtual int executeFunctionByHandler(int handlerId, int numArgs);
    // Calls the handler with numResults results and appends them, last first, to the array:
    // booleans, numbers and strings boxed, engine objects as they are; other values are left
    // out. False when the id holds no function, the call fails or numResults is below 1.
    // The arguments and everything the call pushed are popped.
    virtual bool executeFunctionReturnArray(int handlerId, int numArgs, int numResults,
                                            __Array& results);
    // Calls the handler with numResults results; the callback gets the state and numResults with
    // the results on top, and may pop them. Returns 1 when the call ran, 0 when the id holds no
    // function or the call failed. The arguments and everything the call pushed are popped.
    virtual int executeFunction(int handlerId, int numArgs, int numResults,
                                const std::function<void(lua_State*, int)>& callback);

    // Told of every script error the stack catches (a run error, or a script that does not load),
    // after it went to the script's handler or the log: a headless run can stop at the first.
    // Empty: nobody is told.
    void setErrorObserver(std::function<void()> observer) { _errorObserver = std::move(observer); }

    // Inside a call, raises "ASSERT FAILED ON LUA EXECUTE: <message>" as a Lua error in the
    // running script (this does not return); outside any call returns 0.
    virtual int handleAssert(const char* message);

    // Scripts that begin with the sign are deciphered with the key before loading. An empty key
    // or sign turns decryption off.
    virtual void setXXTEAKeyAndSign(const char* key, int keyLength, const char* sign,
                                    int signLength);
    // Forgets the key and sign, which turns decryption off.
    virtual void cleanupXXTEAKeyAndSign();

    // Loads one chunk (source or compiled; deciphered first when it carries the sign) onto L's
    // stack. Returns Lua's load status: 0 with the chunk function pushed, otherwise an error
    // message pushed. Every load error is logged; a cipher text that does not decipher is one.
    int luaLoadBuffer(lua_State* L, const char* chunk, int chunkSize, const char* chunkName);
    // The body of the script function kt.LuaLoadChunksFromZIP(path): loads every chunk of the zip
    // archive (plain or enciphered as a whole) into package.preload under its module name; an
    // entry that does not load is left out (and logged).
    // Returns the number of results: none without an argument, else true, or false when the file
    // cannot be read, deciphered or opened as an archive.
    int luaLoadChunksFromZIP(lua_State* L);

protected:
    LuaStack() = default;

private:
    // A new table on the stack with room for `slots` more values; nil, with a log line, and false
    // when the stack cannot grow that far.
    bool pushTableWithRoom(int slots);

    enum class CallOutcome
    {
        DONE,
        NOT_A_FUNCTION,
        FAILED,
    };

    // Runs the function just below its numArgs arguments in a protected call. On DONE the
    // numResults results are on top and the caller sets the top back to *base when it has read
    // them; otherwise the stack is already back at *base (the top below the function).
    CallOutcome protectedCall(int numArgs, int numResults, int* base);
    // executeFunction, also telling how the call went.
    int executeFunctionWithOutcome(int numArgs, CallOutcome* outcome);
    // With the handler's function pushed below the numArgs arguments on top; false (and the
    // arguments popped) when the id holds no function.
    bool placeHandlerBelowArguments(int handlerId, int numArgs);
    // luaL_loadbuffer, logging the message of a chunk that does not load.
    static int loadChunk(lua_State* L, const char* chunk, size_t size, const char* chunkName);
    bool isEncrypted(const char* chunk, size_t size) const;
    // A malloc'd plaintext of an encrypted chunk (the sign included), or null when it does not
    // decipher.
    unsigned char* decipher(const char* chunk, size_t size, size_t* plainSize) const;
    void registerModules();
    void reportError() const;

    lua_State* _state = nullptr;
    std::function<void()> _errorObserver;
    // Run errors no script handler took, for the log.
    RepeatedScriptErrors _runErrors;
    int _callDepth = 0;
    bool _xxteaEnabled = false;
    char* _xxteaKey = nullptr;
    int _xxteaKeyLength = 0;
    char* _xxteaSign = nullptr;
    int _xxteaSignLength = 0;
};

} // namespace kite
