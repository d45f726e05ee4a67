#include "kite/particle3d/pu/PUScriptDiagnostic.h"

#include <cstdarg>
#include <cstdio>

namespace kite {

void printScriptDiagnostic(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

} // namespace kite
