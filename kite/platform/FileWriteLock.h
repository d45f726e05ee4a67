#pragma once

#include <chrono>
#include <string>

namespace kite {

// Makes the writers of one file take turns, across threads and processes: while it lives it holds
// an exclusive lock on "<path>.lock" beside the file (owner-only, made on first use and kept). The
// system drops a killed process's locks at once, so a writer killed while holding it holds up no
// one. Under it a writer can read the file afresh, merge and replace it without another copy of the
// game replacing it in between, and remove what killed writers left.
//
// A writer waits a bounded time for another holder: a copy of the game stopped while it holds the
// lock (SIGSTOP, a debugger) would otherwise hold every other copy for as long. A writer that finds
// the lock still busy keeps its change in memory and writes it later.
class FileWriteLock
{
public:
    // How long the constructor waits for another holder.
    enum class Patience
    {
        // Up to the wait; but a single try while the last wait for this file ran out and nobody
        // in this process has held it since, so a holder stopped for minutes costs one wait, not
        // one per write.
        Bounded,
        // Up to the wait even then: the last chance to write, at the exit.
        Full,
        // A single try, for work the next holder can do as well.
        Once,
    };

    // Waits for the lock. When the lock file cannot be made (no folder yet, a read-only one), or
    // something that is no regular file stands in its place (refused, one log line, and left as
    // it is: a link is never followed), the writer goes on unlocked, as a lone writer would.
    explicit FileWriteLock(const std::string& path, Patience patience = Patience::Bounded);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

    bool isHeld() const { return _descriptor >= 0; }
    // Another holder kept the lock past the wait: the file must not be written now.
    bool isBusy() const { return _busy; }

    // Removes the "<path>.XXXXXX" temporaries that writers killed mid-write left beside the file
    // (FileUtils::writeFileAtomically). Only while the lock is held: until then a temporary may be
    // a live writer's, about to become the file.
    void removeLeftoverTemporaries() const;

    // The longest a writer waits for another holder: about a second unless set. Any thread.
    static std::chrono::milliseconds getWait();
    static void setWait(std::chrono::milliseconds wait);
    // How many writers of this process are waiting for a lock held elsewhere now.
    static int getWaitingCount();

private:
    std::string _path;
    int _descriptor = -1;
    bool _busy = false;
};

} // namespace kite
