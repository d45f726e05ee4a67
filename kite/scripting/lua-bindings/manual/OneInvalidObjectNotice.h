#pragma once

namespace kite {

// The notice luaval_to_object logs when a script hands over nil or a dead object ("lua: ERROR:
// File ..." and "Invalid Native Object") comes at most once per binding call while one of these
// lives: a binding that tries several forms converts the same argument once per form, and the
// script's author should read the notice once. Bindings run on the main thread only.
class OneInvalidObjectNotice
{
public:
    OneInvalidObjectNotice()
        : _outerOpen(s_open)
        , _outerLogged(s_logged)
    {
        s_open = true;
        s_logged = false;
    }
    ~OneInvalidObjectNotice()
    {
        s_open = _outerOpen;
        s_logged = _outerLogged;
    }
    OneInvalidObjectNotice(const OneInvalidObjectNotice&) = delete;
    OneInvalidObjectNotice& operator=(const OneInvalidObjectNotice&) = delete;

    // True when the notice is to be logged now: always outside a call that collapses them, once
    // within one.
    static bool take()
    {
        if (s_open && s_logged)
            return false;
        s_logged = s_open;
        return true;
    }

private:
    bool _outerOpen;
    bool _outerLogged;
    static inline bool s_open = false;
    static inline bool s_logged = false;
};

} // namespace kite
