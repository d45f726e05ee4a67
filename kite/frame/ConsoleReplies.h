#pragma once

#include <cstddef>
#include <string>

namespace kite {

// The replies waiting for one console client. Nothing here waits on the client: a write takes
// what the socket accepts at once and keeps the rest, and the queue never grows past its limit.
class ConsoleReplies
{
public:
    // False, queuing nothing, when the bytes would take the queue past `limit`.
    bool add(const char* bytes, size_t length, size_t limit);
    // Writes what the socket takes without waiting; false when the connection has broken.
    bool writeTo(int fd);
    bool empty() const { return queued() == 0; }
    size_t queued() const { return _bytes.size() - _written; }
    void clear();

private:
    std::string _bytes;
    size_t _written = 0;
};

} // namespace kite
