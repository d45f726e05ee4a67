#pragma once

#include <new>

namespace studio {

// The one instance of a widget reader class, made on first use with a non-throwing allocation:
// null when that fails, and the next call tries again. Reader classes befriend it to keep their
// constructors private.
template <class Reader>
class ReaderSingleton
{
public:
    static Reader* get()
    {
        if (!s_instance)
            s_instance = new (std::nothrow) Reader();
        return s_instance;
    }

private:
    static inline Reader* s_instance = nullptr;
};

} // namespace studio
