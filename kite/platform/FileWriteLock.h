#pragma once

#include <string>

namespace kite {

// Makes the writers of one file take turns, across threads and processes: while it lives it holds
// an exclusive lock on "<path>.lock" beside the file (owner-only, made on first use and kept). The
// system drops a killed process's locks at once, so a writer killed while holding it holds up no
// one. Under it a writer can read the file afresh, merge and replace it without another copy of the
// game replacing it in between, and remove what killed writers left.
class FileWriteLock
{
public:
    // Waits for the lock. When the lock file cannot be made (no folder yet, a read-only one), or
    // something that is no regular file stands in its place (refused, one log line, and left as
    // it is: a link is never followed), the writer goes on unlocked, as a lone writer would.
    explicit FileWriteLock(const std::string& path);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

    bool isHeld() const { return _descriptor >= 0; }

    // Removes the "<path>.XXXXXX" temporaries that writers killed mid-write left beside the file
    // (FileUtils::writeFileAtomically). Only while the lock is held: until then a temporary may be
    // a live writer's, about to become the file.
    void removeLeftoverTemporaries() const;

private:
    std::string _path;
    int _descriptor = -1;
};

} // namespace kite
