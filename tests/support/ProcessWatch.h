#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace kite::test {

// What the system shows of this process's threads and children, for tests that wait for a thread
// or a child process the engine started to end: the end itself is the event.

// The id of the thread that calls.
inline std::string callingThreadId()
{
    return std::to_string(gettid());
}

// The state a "stat" file of /proc shows for its thread or process: 'R' running or ready to, 'S'
// asleep waiting for something (a lock, a join, a read), 'D' waiting on the disk, 'Z' ended and
// not yet reaped...; 0 once it has gone.
inline char stateInStat(const std::string& path)
{
    std::ifstream stat(path);
    std::string line;
    const size_t close = std::getline(stat, line) ? line.rfind(')') : std::string::npos;
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

// The state the system shows for one of this process's threads, as above.
inline char threadState(const std::string& id)
{
    return stateInStat("/proc/self/task/" + id + "/stat");
}

// The ids of this process's threads now.
inline std::set<std::string> threadIds()
{
    std::set<std::string> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
        ids.insert(entry.path().filename());
    return ids;
}

// Whether none of the threads is there any more.
inline bool threadsEnded(const std::set<std::string>& threads)
{
    const std::set<std::string> now = threadIds();
    for (const std::string& id : threads)
        if (now.count(id) != 0)
            return false;
    return true;
}

// The threads there now that were not there `before`.
inline std::set<std::string> threadsSince(const std::set<std::string>& before)
{
    std::set<std::string> started;
    for (const std::string& id : threadIds())
        if (before.count(id) == 0)
            started.insert(id);
    return started;
}

// How many of the processes this one started under `name` are still there, ended ones not yet
// reaped included.
inline int childrenNamed(const std::string& name)
{
    const std::string parent = std::to_string(getpid());
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error))
    {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // "pid (name) state parent ...", where the name may hold blanks and brackets.
        const size_t open = std::getline(stat, line) ? line.find('(') : std::string::npos;
        const size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state, parentId;
        rest >> state >> parentId;
        count += parentId == parent && line.compare(open + 1, close - open - 1, name) == 0;
    }
    return count;
}

// Whether the process has ended: gone, or ended and not yet reaped (a process whose parent went
// before it is reaped by whichever process adopts it, which in a container may be never).
inline bool processEnded(pid_t pid)
{
    const char state = stateInStat("/proc/" + std::to_string(pid) + "/stat");
    return state == 0 || state == 'Z';
}

} // namespace kite::test
