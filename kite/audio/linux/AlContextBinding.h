#pragma once

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

namespace kite {
namespace experimental {

// Makes a context the calling thread's own for one scope and gives the thread back the context
// it had. The id-based engine shares the process with the simple engine, which makes its own
// context current process-wide: binding per thread keeps each engine's calls on its own sources.
class AlContextBinding
{
public:
    explicit AlContextBinding(ALCcontext* context)
        : _previous(alcGetThreadContext())
    {
        if (context != _previous)
            alcSetThreadContext(context);
    }
    ~AlContextBinding()
    {
        if (alcGetThreadContext() != _previous)
            alcSetThreadContext(_previous);
    }
    AlContextBinding(const AlContextBinding&) = delete;
    AlContextBinding& operator=(const AlContextBinding&) = delete;

private:
    ALCcontext* _previous;
};

} // namespace experimental
} // namespace kite
