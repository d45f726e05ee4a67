#include "kite/scripting/lua-bindings/manual/CompiledChunkCore.h"

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <cstring>

namespace kite {

namespace {

// A compiled chunk starts with ESC, then "Lua" for the reference interpreter or "LJ" for LuaJIT.
constexpr char kReferenceSignature[] = "\x1bLua";
constexpr char kLuaJitSignature[] = "\x1bLJ";
constexpr const char* kReferenceCompiler = "luac5.1";
constexpr const char* kLuaJitCompiler = "luajit -b";

bool startsWith(const char* chunk, size_t size, const char* signature)
{
    const size_t length = std::strlen(signature);
    return size >= length && std::memcmp(chunk, signature, length) == 0;
}

} // namespace

const char* CompiledChunkCore::ownCompiler()
{
// LuaJIT's lua.hpp brings luajit.h, which names its version; the reference one has no such name.
#ifdef LUAJIT_VERSION
    return kLuaJitCompiler;
#else
    return kReferenceCompiler;
#endif
}

const char* CompiledChunkCore::foreignCompilerOf(const char* chunk, size_t size)
{
    const char* compiler = nullptr;
    if (startsWith(chunk, size, kReferenceSignature))
        compiler = kReferenceCompiler;
    else if (startsWith(chunk, size, kLuaJitSignature))
        compiler = kLuaJitCompiler;
    return compiler == ownCompiler() ? nullptr : compiler;
}

} // namespace kite
