#pragma once

#include <cstdarg>

namespace kite {

// Receives a copy of every log line (newline included), for example to forward it to debug
// console clients. write() is called with the log lock held: it must not log, and it should only
// queue the text.
class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void write(const char* text) = 0;
};

// Makes the sink receive every later log line, beside the sinks registered before.
void registerLogSink(LogSink* sink);
// Stops forwarding to the sink, if it is registered. Once this returns, no log call on
// any thread is still inside the sink, so it may be freed.
void unregisterLogSink(LogSink* sink);

// Formats like printf (at most 16380 characters, longer text is cut), appends a newline, writes
// the line to standard output, flushes it and hands it to every registered sink. Safe on any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same entry under the name the application shell uses.
void logMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWithArgs(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

} // namespace kite
