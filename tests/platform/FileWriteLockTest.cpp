#include "kite/platform/FileWriteLock.h"

#include "tests/platform/FileUtilsFixture.h"
#include "tests/support/LockHolder.h"
#include "tests/support/LockWaiters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kite {
namespace {

using std::chrono::milliseconds;
using Patience = FileWriteLock::Patience;

std::string readWhole(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Whether another open file of the lock could take it now, as another process would.
bool othersCouldLock(const std::string& lockPath)
{
    const int descriptor = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    const int error = errno;
    close(descriptor);
    EXPECT_TRUE(locked || error == EWOULDBLOCK) << error;
    return locked;
}

TEST(FileWriteLockTest, WritersTakeTurnsOnAnOwnerOnlyLockFile)
{
    test::TempFolder folder;
    const std::string path = folder.path() + "settings.xml";
    {
        const FileWriteLock lock(path);
        ASSERT_TRUE(lock.isHeld());
        EXPECT_FALSE(othersCouldLock(path + ".lock"));
        struct stat status = {};
        ASSERT_EQ(stat((path + ".lock").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    EXPECT_TRUE(othersCouldLock(path + ".lock"));
    // No folder to hold the lock file: the writer goes on alone.
    EXPECT_FALSE(FileWriteLock(folder.path() + "missing/settings.xml").isHeld());
}

// Something planted where the lock file goes is looked at, never opened through: not a link's
// target (which must be neither made nor locked), nor a FIFO, which would hold the open.
TEST(FileWriteLockTest, ALockFileThatIsNoRegularFileIsRefusedAndNothingIsMade)
{
    test::TempFolder folder;
    const std::string path = folder.path() + "settings.xml";
    const std::string lockPath = path + ".lock";
    const std::string elsewhere = folder.path() + "elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    const std::string existing = elsewhere + "/existing";
    test::writeFile(existing, "kept");
    const struct
    {
        const char* name;
        std::function<int()> plant;
    } planted[] = {
        {"a dangling link",
         [&] { return symlink((elsewhere + "/made").c_str(), lockPath.c_str()); }},
        {"a link to a file", [&] { return symlink(existing.c_str(), lockPath.c_str()); }},
        {"a FIFO", [&] { return mkfifo(lockPath.c_str(), 0600); }},
        {"a folder", [&] { return mkdir(lockPath.c_str(), 0700); }},
    };
    for (const auto& [name, plant] : planted)
    {
        ASSERT_EQ(plant(), 0) << name;
        test::LogCapture log;
        // A game that saves every frame meets the same refusal every frame: it is told once.
        for (int write = 0; write < 3; ++write)
        {
            const FileWriteLock lock(path);
            EXPECT_FALSE(lock.isHeld()) << name;
            EXPECT_FALSE(lock.isBusy()) << name;
            EXPECT_TRUE(othersCouldLock(existing)) << name;
        }
        EXPECT_EQ(log.count("FileWriteLock: " + lockPath + " refused: "), 1) << name << log.text();
        EXPECT_NE(access((elsewhere + "/made").c_str(), F_OK), 0) << name;
        EXPECT_EQ(readWhole(existing), "kept") << name;
        ASSERT_EQ(std::remove(lockPath.c_str()), 0) << name;
        // Held again once what stood there is gone, so the next thing planted is told too.
        EXPECT_TRUE(FileWriteLock(path).isHeld()) << name;
        ASSERT_EQ(std::remove(lockPath.c_str()), 0) << name;
    }
}

// Another process (a copy of the game stopped in a debugger, say) holds the lock for as long as
// it likes: a writer waits the wait and goes on without it, and while nobody here has had the lock
// since, later writers try once instead of waiting again.
TEST(FileWriteLockTest, AWriterWaitsABoundedTimeForAnotherProcess)
{
    test::TempFolder folder;
    const std::string path = folder.path() + "settings.xml";
    // Made before the holders, so that a holder lets go before anything waits for a writer.
    std::future<bool> first, later, waiting;
    test::LockHolder otherCopy({path + ".lock"});
    ASSERT_TRUE(otherCopy.holds());
    {
        const test::LockWait shortWait(milliseconds(20));
        first = std::async(std::launch::async, [&path] {
            const FileWriteLock lock(path);
            return lock.isBusy() && !lock.isHeld();
        });
        ASSERT_EQ(first.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_TRUE(first.get());
    }
    {
        // Were they to wait, these would wait for the rest of the test.
        const test::LockWait patient(test::LockWait::kPatient);
        later = std::async(std::launch::async, [&path] {
            return FileWriteLock(path).isBusy() && FileWriteLock(path, Patience::Once).isBusy();
        });
        ASSERT_EQ(later.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_TRUE(later.get());
    }
    otherCopy.release();
    EXPECT_TRUE(FileWriteLock(path).isHeld());

    // Once had, the lock is waited for again, and taken as soon as the other lets go.
    test::LockHolder again({path + ".lock"});
    ASSERT_TRUE(again.holds());
    const test::LockWait patient(test::LockWait::kPatient);
    waiting = std::async(std::launch::async, [&path] { return FileWriteLock(path).isHeld(); });
    ASSERT_TRUE(test::waitUntil([] { return test::someoneWaitsForLock(); }));
    again.release();
    EXPECT_TRUE(waiting.get());
}

TEST(FileWriteLockTest, AHolderRemovesTheTemporariesOfItsFileAlone)
{
    test::TempFolder folder;
    const std::string path = folder.path() + "receipts.json";
    const struct
    {
        const char* name;
        bool removed;
    } files[] = {
        {"receipts.json.Ab12Cd", true},   {"receipts.json.zzzzzz", true},
        {"receipts.json", false},         {"receipts.json.broken", false},
        {"receipts.json.damaged", false}, {"receipts.json.Ab1-Cd", false},
        {"receipts.json.Ab12C", false},   {"other.json.Ab12Cd", false},
        {"receipts.jsonAb12Cd", false},
    };
    for (const auto& file : files)
        test::writeFile(folder.path() + file.name, "x");
    // Until it holds the lock, a writer cannot tell a dead writer's temporary from a live one's.
    ASSERT_EQ(mkdir((path + ".lock").c_str(), 0700), 0);
    FileWriteLock(path).removeLeftoverTemporaries();
    for (const auto& file : files)
        EXPECT_EQ(access((folder.path() + file.name).c_str(), F_OK), 0) << file.name;
    ASSERT_EQ(rmdir((path + ".lock").c_str()), 0);
    FileWriteLock(path).removeLeftoverTemporaries();
    for (const auto& file : files)
        EXPECT_EQ(access((folder.path() + file.name).c_str(), F_OK) != 0, file.removed)
            << file.name;
}

} // namespace
} // namespace kite
