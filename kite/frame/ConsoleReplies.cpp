#include "kite/frame/ConsoleReplies.h"

#include <cerrno>
#include <sys/socket.h>

namespace kite {

bool ConsoleReplies::add(const char* bytes, size_t length, size_t limit)
{
    if (length > limit || queued() > limit - length)
        return false;
    _bytes.append(bytes, length);
    return true;
}

bool ConsoleReplies::writeTo(int fd)
{
    bool connected = true;
    while (!empty())
    {
        const ssize_t sent =
            ::send(fd, _bytes.data() + _written, queued(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent >= 0)
            _written += static_cast<size_t>(sent);
        else if (errno != EINTR)
        {
            connected = errno == EAGAIN || errno == EWOULDBLOCK;
            break;
        }
    }
    // Written bytes go once they are half of what is kept, so a client that reads steadily while
    // replies keep coming never makes the copy grow.
    if (_written > _bytes.size() / 2)
    {
        _bytes.erase(0, _written);
        _written = 0;
    }
    return connected;
}

void ConsoleReplies::clear()
{
    _bytes.clear();
    _written = 0;
}

} // namespace kite
