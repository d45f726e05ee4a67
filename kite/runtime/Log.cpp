#include "kite/runtime/Log.h"

#include <cstdarg>
#include <cstdio>

namespace kite {

void log(const char* format, ...)
{
    char buffer[16384];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer) - 4, format, args);
    va_end(args);
    std::printf("%s\n", buffer);
    std::fflush(stdout);
}

} // namespace kite
