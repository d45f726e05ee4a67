/*
 * Reads and clears the call counters kept in gl::detail, found by enum value or by a search
 * through the names.
 */
#include "kite/platform/GLCallCounter.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace kite {

namespace {

// Entry i must name counter i; the assertion below checks the number of names, not their order.
const char* const kGLNames[] = {
#define KITE_GL_NAME_ENTRY(Ret, Name, Params, Args) "gl" #Name,
    KITE_GL_FUNCTIONS(KITE_GL_NAME_ENTRY)
#undef KITE_GL_NAME_ENTRY
};
static_assert(std::size(kGLNames) == kGLFunctionCount, "one name per entry point");

} // namespace

std::uint64_t GLCallCounter::get(GLFunction function)
{
    return gl::detail::callCounts[static_cast<std::size_t>(function)];
}

std::uint64_t GLCallCounter::get(const char* glName)
{
    // Needs a non-null name, matched whole and case-sensitively: "UseProgram" without its prefix
    // gives 0.
    for (std::size_t i = 0; i < kGLFunctionCount; ++i)
    {
        if (std::strcmp(kGLNames[i], glName) == 0)
        {
            return gl::detail::callCounts[i];
        }
    }
    return 0;
}

void GLCallCounter::reset()
{
    std::fill(std::begin(gl::detail::callCounts), std::end(gl::detail::callCounts), 0);
}

} // namespace kite
