#pragma once

#include "kite/audio/OpenALAdapter.h"

namespace kite {
namespace experimental {

// Makes a context the calling thread's own for one scope and gives the thread back the context
// it had. The id-based engine shares the process with the simple engine, which makes its own
// context current process-wide: binding per thread keeps each engine's calls on its own sources.
class AlContextBinding
{
public:
    explicit AlContextBinding(OpenALAdapter::Context* context)
        : _previous(OpenALAdapter::threadContext())
    {
        if (context != _previous)
            OpenALAdapter::setThreadContext(context);
    }
    ~AlContextBinding()
    {
        if (OpenALAdapter::threadContext() != _previous)
            OpenALAdapter::setThreadContext(_previous);
    }
    AlContextBinding(const AlContextBinding&) = delete;
    AlContextBinding& operator=(const AlContextBinding&) = delete;

private:
    OpenALAdapter::Context* _previous;
};

} // namespace experimental
} // namespace kite
