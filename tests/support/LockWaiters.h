#pragma once

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace kite::test {

// Whether a thread or process waits for a lock on the file at `path`: the system lists each
// waiter in /proc/locks on a "->" line naming the file's inode. A test that holds a lock waits for
// this to know that the code it started has reached the lock, before it lets go.
inline bool someoneWaitsForLock(const std::string& path)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0)
        return false;
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
    {
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace kite::test
