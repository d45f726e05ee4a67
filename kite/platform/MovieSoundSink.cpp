/*
 * Holds the one process-wide sink in an atomic pointer; it is never deleted here, only replaced.
 */
#include "kite/platform/MovieSoundSink.h"

#include <atomic>

namespace kite {

namespace {
std::atomic<MovieSoundSink*> s_sink{nullptr};
}

void MovieSoundSink::install(MovieSoundSink* sink)
{
    s_sink = sink;
}

MovieSoundSink* MovieSoundSink::installed()
{
    return s_sink;
}

} // namespace kite
