#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace kite::test {

// Counts, while it lives, the times one file is opened and the reads made from it, as the kernel
// sees them: for tests that a file is read once however often its content is wanted. Opens and
// closes are watched together so that two opens in a row stay two events.
class FileAccessWatch
{
public:
    explicit FileAccessWatch(const std::string& path)
        : _fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (_fd >= 0)
            _watching = inotify_add_watch(_fd, path.c_str(),
                                          IN_OPEN | IN_ACCESS | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE)
                        >= 0;
    }
    ~FileAccessWatch()
    {
        if (_fd >= 0)
            close(_fd);
    }
    FileAccessWatch(const FileAccessWatch&) = delete;
    FileAccessWatch& operator=(const FileAccessWatch&) = delete;

    bool isWatching() const { return _watching; }
    int opens() { return drain(), _opens; }
    // Reads in a row without an open between them may count as one.
    int reads() { return drain(), _reads; }

private:
    void drain()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while (_fd >= 0 && (length = read(_fd, buffer, sizeof buffer)) > 0)
        {
            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                _opens += (event->mask & IN_OPEN) != 0;
                _reads += (event->mask & IN_ACCESS) != 0;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    int _fd;
    bool _watching = false;
    int _opens = 0;
    int _reads = 0;
};

} // namespace kite::test
