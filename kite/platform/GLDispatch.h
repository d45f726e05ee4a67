#pragma once

#include "kite/platform/GL.h"

#include <mutex>

namespace kite {

// Chooses what the kite::gl wrappers call. At start-up the core functions are the real driver's and the
// extension entry points are no-ops until a context resolves them; the GL surfaces call useRealGL once
// their context is current.
class GLDispatch
{
public:
    // Looks up an entry point by its full name ("glBindVertexArrayOES"); eglGetProcAddress or
    // SDL_GL_GetProcAddress.
    using ProcResolver = void* (*)(const char* name);

    // Core functions from libGLESv2; extension functions through `resolve`. An extension the driver
    // lacks stays a no-op and hasEntryPoint reports false for it.
    static void useRealGL(ProcResolver resolve);

    // Every entry point becomes a no-op, so engine code runs on the CPU alone (benchmarks). Generators
    // hand out fresh non-zero names and status queries report success, so set-up paths go on.
    static void useNoopGL();

    static bool isRealGL();

    // Called when a different context became current: what was remembered of the old context's
    // bound state no longer holds. The render layer's state cache installs itself here.
    static void installContextChangeListener(void (*listener)());
    static void contextChanged();

    // Runs `action(data)` once, just before the next call through the door (or at runPendingNow),
    // for GL work that must come before any further GL but need not come sooner: a window shows
    // its frame there and the next frame's clear follows it, so the main thread goes on with the
    // next frame's update while the rasterizer finishes the last. Actions run in the order asked
    // for, so GL sees the same calls in the same order as if each had run at once.
    static void runBeforeNextCall(void (*action)(void*), void* data);
    // Runs the pending actions now, if there are any: their context is about to stop being
    // current, or the main thread is about to wait anyway.
    static void runPendingNow();

    // While `guard` is set (null: none), every call through the door holds it for the call's length.
    // A window that swaps on a thread of its own holds the same guard around each swap: any GL call
    // may find the window resized and replace the buffers that swap reads.
    static void holdDuringEveryCall(std::mutex* guard);

    // True when the entry point leads to the driver (core functions under useRealGL, and the
    // extension functions the driver provided).
    static bool hasEntryPoint(GLFunction function);
};

} // namespace kite
