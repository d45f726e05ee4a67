#include "kite/platform/GLDispatch.h"

#include <algorithm>
#include <iterator>

namespace kite {

namespace {

// A do-nothing implementation for any entry point type: returns a value-initialised result.
template <typename F>
struct Noop;

template <typename R, typename... A>
struct Noop<R(GL_APIENTRY*)(A...)>
{
    static R GL_APIENTRY call(A...) { return R(); }
};

// No-op answers that keep engine set-up paths going when there is no driver.
GLuint noopNextName = 0;

void GL_APIENTRY noopGenNames(GLsizei n, GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i)
    {
        names[i] = ++noopNextName;
    }
}

GLuint GL_APIENTRY noopCreateObject()
{
    return ++noopNextName;
}

GLuint GL_APIENTRY noopCreateShader(GLenum)
{
    return ++noopNextName;
}

GLenum GL_APIENTRY noopCheckFramebufferStatus(GLenum)
{
    return GL_FRAMEBUFFER_COMPLETE;
}

void GL_APIENTRY noopGetObjectiv(GLuint, GLenum pname, GLint* params)
{
    const bool isStatus =
        pname == GL_COMPILE_STATUS || pname == GL_LINK_STATUS || pname == GL_VALIDATE_STATUS;
    *params = isStatus ? GL_TRUE : 0;
}

const GLubyte* GL_APIENTRY noopGetString(GLenum)
{
    return reinterpret_cast<const GLubyte*>("");
}

bool realGL = false;
bool resolved[kGLFunctionCount] = {};

// While actions wait for the next call, the door's table holds entries that run them first; the
// entries they stand for are kept here and put back before the actions run. A frame leaves two (its
// swap, then the next frame's clear); more run at once to make room.
gl::detail::FunctionTable heldEntries;
struct PendingAction
{
    void (*action)(void*);
    void* data;
};
constexpr int kMostPendingActions = 4;
PendingAction pendingActions[kMostPendingActions];
int pendingCount = 0;

// While a guard is set, the door's table (or, while actions wait, the held table) holds entries
// that take the guard; the entries they lead to are kept here.
std::mutex* everyCallGuard = nullptr;
gl::detail::FunctionTable unguardedEntries;

// The entries that lead to the driver or the no-op back end, when no action waits.
gl::detail::FunctionTable& driverEntries()
{
    return everyCallGuard ? unguardedEntries : gl::detail::functions;
}

} // namespace

namespace gl {
namespace detail {

// Before any context exists the core entries already lead to libGLESv2 (without a current context
// the driver ignores them); the extension entries wait for a context to resolve them.
FunctionTable functions = {
#define KITE_GL_REAL_ENTRY(Ret, Name, Params, Args) &::gl##Name,
    KITE_GL_CORE_FUNCTIONS(KITE_GL_REAL_ENTRY)
#undef KITE_GL_REAL_ENTRY
#define KITE_GL_NOOP_ENTRY(Ret, Name, Params, Args) &Noop<decltype(FunctionTable::Name)>::call,
        KITE_GL_EXTENSION_FUNCTIONS(KITE_GL_NOOP_ENTRY)
#undef KITE_GL_NOOP_ENTRY
};

std::uint64_t callCounts[kGLFunctionCount] = {};

} // namespace detail
} // namespace gl

void GLDispatch::useRealGL(ProcResolver resolve)
{
    runPendingNow();
    using gl::detail::FunctionTable;
    FunctionTable& table = driverEntries();
#define KITE_GL_LOAD_CORE(Ret, Name, Params, Args)                                                 \
    table.Name = &::gl##Name;                                                                      \
    resolved[static_cast<std::size_t>(GLFunction::Name)] = true;
    KITE_GL_CORE_FUNCTIONS(KITE_GL_LOAD_CORE)
#undef KITE_GL_LOAD_CORE
#define KITE_GL_LOAD_EXTENSION(Ret, Name, Params, Args)                                            \
    {                                                                                              \
        void* address = resolve("gl" #Name);                                                       \
        resolved[static_cast<std::size_t>(GLFunction::Name)] = address != nullptr;                 \
        table.Name = address ? reinterpret_cast<decltype(FunctionTable::Name)>(address)            \
                             : &Noop<decltype(FunctionTable::Name)>::call;                         \
    }
    KITE_GL_EXTENSION_FUNCTIONS(KITE_GL_LOAD_EXTENSION)
#undef KITE_GL_LOAD_EXTENSION
    realGL = true;
}

void GLDispatch::useNoopGL()
{
    runPendingNow();
    using gl::detail::FunctionTable;
    FunctionTable& table = driverEntries();
#define KITE_GL_LOAD_NOOP(Ret, Name, Params, Args)                                                 \
    table.Name = &Noop<decltype(FunctionTable::Name)>::call;
    KITE_GL_FUNCTIONS(KITE_GL_LOAD_NOOP)
#undef KITE_GL_LOAD_NOOP
    table.GenBuffers = noopGenNames;
    table.GenTextures = noopGenNames;
    table.GenFramebuffers = noopGenNames;
    table.GenRenderbuffers = noopGenNames;
    table.GenVertexArraysOES = noopGenNames;
    table.CreateProgram = noopCreateObject;
    table.CreateShader = noopCreateShader;
    table.CheckFramebufferStatus = noopCheckFramebufferStatus;
    table.GetShaderiv = noopGetObjectiv;
    table.GetProgramiv = noopGetObjectiv;
    table.GetString = noopGetString;
    std::fill(std::begin(resolved), std::end(resolved), false);
    realGL = false;
}

bool GLDispatch::isRealGL()
{
    return realGL;
}

namespace {

void (*contextChangeListener)() = nullptr;

} // namespace

void GLDispatch::installContextChangeListener(void (*listener)())
{
    contextChangeListener = listener;
}

void GLDispatch::contextChanged()
{
    if (contextChangeListener)
        contextChangeListener();
}

void GLDispatch::runBeforeNextCall(void (*action)(void*), void* data)
{
    // Each entry runs what is pending, which puts the real entries back, then calls its own.
    static const gl::detail::FunctionTable pendingEntries = {
#define KITE_GL_PENDING_ENTRY(Ret, Name, Params, Args)                                             \
    [] Params -> Ret {                                                                             \
        runPendingNow();                                                                           \
        return gl::detail::functions.Name Args;                                                    \
    },
        KITE_GL_FUNCTIONS(KITE_GL_PENDING_ENTRY)
#undef KITE_GL_PENDING_ENTRY
    };
    if (pendingCount == kMostPendingActions)
        runPendingNow();
    if (pendingCount == 0)
    {
        heldEntries = gl::detail::functions;
        gl::detail::functions = pendingEntries;
    }
    pendingActions[pendingCount++] = {action, data};
}

void GLDispatch::runPendingNow()
{
    if (pendingCount == 0)
        return;
    gl::detail::functions = heldEntries;
    // Taken off the list first: an action's own GL calls go straight to the driver.
    PendingAction actions[kMostPendingActions];
    const int count = pendingCount;
    std::copy(pendingActions, pendingActions + count, actions);
    pendingCount = 0;
    for (int i = 0; i < count; ++i)
        actions[i].action(actions[i].data);
}

void GLDispatch::holdDuringEveryCall(std::mutex* guard)
{
    static const gl::detail::FunctionTable guardedEntries = {
#define KITE_GL_GUARDED_ENTRY(Ret, Name, Params, Args)                                             \
    [] Params -> Ret {                                                                             \
        std::lock_guard<std::mutex> hold(*everyCallGuard);                                         \
        return unguardedEntries.Name Args;                                                         \
    },
        KITE_GL_FUNCTIONS(KITE_GL_GUARDED_ENTRY)
#undef KITE_GL_GUARDED_ENTRY
    };
    runPendingNow();
    if (guard != nullptr && everyCallGuard == nullptr)
    {
        unguardedEntries = gl::detail::functions;
        gl::detail::functions = guardedEntries;
    }
    else if (guard == nullptr && everyCallGuard != nullptr)
    {
        gl::detail::functions = unguardedEntries;
    }
    everyCallGuard = guard;
}

bool GLDispatch::hasEntryPoint(GLFunction function)
{
    return resolved[static_cast<std::size_t>(function)];
}

} // namespace kite
