#include "kite/runtime/Log.h"

#include <cstdio>
#include <algorithm>
#include <mutex>
#include <vector>

namespace kite {

namespace {

constexpr size_t logBufferSize = 16384;
// Leaves room after the text for the newline and the terminator.
constexpr size_t logFormatLimit = logBufferSize - 3;

// One lock covers both registration and forwarding, so a sink is never used after it has been
// unregistered.
std::mutex& sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<LogSink*>& registeredSinks()
{
    static std::vector<LogSink*> sinks;
    return sinks;
}

// Left out of UndefinedBehaviorSanitizer's check of each sink's type: for a sink type it has not
// checked before, the check reads the object's virtual table through a pipe it makes for the
// purpose, and reports a sound sink as an invalid object once the process has no descriptor left
// for that pipe, just when the log has most to say. The sinks' lock keeps each sink alive while
// it is called, and AddressSanitizer still sees a sink used after it is freed.
__attribute__((no_sanitize("vptr"))) void handToSinks(const char* line)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    for (LogSink* sink : registeredSinks())
        sink->write(line);
}

} // namespace

void registerLogSink(LogSink* sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    auto& sinks = registeredSinks();
    if (sink != nullptr && std::find(sinks.begin(), sinks.end(), sink) == sinks.end())
        sinks.push_back(sink);
}

void unregisterLogSink(LogSink* sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    auto& sinks = registeredSinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void logWithArgs(const char* format, va_list args)
{
    char buffer[logBufferSize];
    int written = std::vsnprintf(buffer, logFormatLimit, format, args);
    size_t length = 0;
    if (written > 0)
    {
        length = static_cast<size_t>(written) < logFormatLimit ? static_cast<size_t>(written)
                                                               : logFormatLimit - 1;
    }
    buffer[length] = '\n';
    buffer[length + 1] = '\0';

    std::fputs(buffer, stdout);
    std::fflush(stdout);

    handToSinks(buffer);
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logWithArgs(format, args);
    va_end(args);
}

void logMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logWithArgs(format, args);
    va_end(args);
}

} // namespace kite
