#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kite::test {

// Another copy of the game holding write locks, as `flock -x` would: a child process takes an
// exclusive lock on each file and holds them all until release(), which the destructor calls. It
// lets go on the event, never after a time, however long the test takes meanwhile; and it ends
// with the test process, whose end closes the pipe it waits on.
class LockHolder
{
public:
    explicit LockHolder(const std::vector<std::string>& lockPaths)
    {
        int ready[2];
        int hold[2];
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(hold, O_CLOEXEC) != 0)
            return;
        // Only system calls run in the child: it is forked from a process that may have threads.
        std::vector<const char*> paths;
        for (const std::string& path : lockPaths)
            paths.push_back(path.c_str());
        _child = fork();
        if (_child == 0)
        {
            close(ready[0]);
            close(hold[1]);
            for (const char* path : paths)
            {
                const int descriptor = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                if (descriptor < 0 || flock(descriptor, LOCK_EX) != 0)
                    _exit(1);
            }
            const char held = 'x';
            if (write(ready[1], &held, 1) != 1)
                _exit(1);
            char ignored;
            while (read(hold[0], &ignored, 1) > 0)
            {
            }
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        _release = hold[1];
        char held = 0;
        _held = _child > 0 && read(ready[0], &held, 1) == 1;
        close(ready[0]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool holds() const { return _held; }

    // Lets go of every lock, and waits until the child has.
    void release()
    {
        if (_release >= 0)
            close(_release);
        _release = -1;
        if (_child > 0)
        {
            int status = 0;
            EXPECT_EQ(waitpid(_child, &status, 0), _child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        _child = -1;
        _held = false;
    }

private:
    pid_t _child = -1;
    int _release = -1;
    bool _held = false;
};

} // namespace kite::test
