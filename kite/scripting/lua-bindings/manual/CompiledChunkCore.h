#pragma once

#include <cstddef>

namespace kite {

// Which Lua core a compiled chunk was made for. The reference interpreter and LuaJIT each read
// only their own compiled chunks, and each reports the other's as a damaged header; naming both
// cores tells the developer to compile the game's scripts for the player they run.
class CompiledChunkCore
{
public:
    // The compiler whose chunks this build's core cannot read, when the bytes are one of its
    // chunks; null for source text and for this core's own chunks, which the core itself judges.
    static const char* foreignCompilerOf(const char* chunk, size_t size);

    // The compiler of the chunks this build's core reads.
    static const char* ownCompiler();
};

} // namespace kite
