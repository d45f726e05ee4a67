/*
 * Checks that VendorIdentifier::get() makes a random UUID once, keeps it in a file in the writable
 * folder and returns the same one afterwards. The tests replace that file, change its permissions
 * or hold its lock between calls to see when the kept identifier is used and when a fresh one is
 * made.
 */
#include "kite/platform/linux/VendorIdentifier.h"

#include "kite/platform/FileWriteLock.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/support/LockWaiters.h"
#include "tests/support/Waiting.h"

#include <future>
#include <sys/stat.h>

namespace {

using VendorIdentifierTest = kite::test::FileUtilsTest;

TEST_F(VendorIdentifierTest, IsAUUIDKeptInTheWritableFolder)
{
    const std::string first = VendorIdentifier::get();
    EXPECT_TRUE(VendorIdentifier::isUUID(first)) << first;
    // Index 14 opens the third group, after 8 and 4 digits and two dashes; it holds the UUID's
    // version.
    EXPECT_EQ(first[14], '4'); // a random UUID
    EXPECT_EQ(VendorIdentifier::get(), first);
    EXPECT_EQ(files->getStringFromFile(writable + "vendor-identifier"), first + "\n");

    // A damaged file gives way to a fresh identifier, kept in its place.
    kite::test::writeFile(writable + "vendor-identifier", "not a uuid");
    // The file was rewritten by a test helper, so cached entries are dropped before get() looks
    // again.
    files->purgeCachedEntries();
    const std::string fresh = VendorIdentifier::get();
    EXPECT_TRUE(VendorIdentifier::isUUID(fresh));
    EXPECT_NE(fresh, first);
    EXPECT_EQ(VendorIdentifier::get(), fresh);
}

TEST_F(VendorIdentifierTest, IsKeptForItsOwnerAloneAndAnOlderFileStillCounts)
{
    const std::string path = writable + "vendor-identifier";
    // Called only so that the file exists.
    VendorIdentifier::get();
    struct stat status = {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    const std::string older = "0f8fad5b-d9cb-469f-a165-70867728950e";
    kite::test::writeFile(path, older + "\n");
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(VendorIdentifier::get(), older);
}

// Two copies of the game starting at once: the one that finds no identifier waits while the other
// makes one, and then keeps that one rather than replace it with its own.
TEST_F(VendorIdentifierTest, ACopyStartingWhileAnotherMakesItKeepsTheOthers)
{
    const std::string path = writable + "vendor-identifier";
    files->createDirectory(writable);
    // Declared before the lock so that it is destroyed after it: its destructor waits for the
    // task, which would never end if a failed assertion left the lock held.
    std::future<std::string> second;
    const std::string first = VendorIdentifier::makeRandomUUID();
    const kite::test::LockWait patient(kite::test::LockWait::kPatient);
    {
        const kite::FileWriteLock firstCopy(path);
        second = std::async(std::launch::async, [] { return VendorIdentifier::get(); });
        // The file is written only once the other thread is waiting; written sooner, it might
        // simply be found without any waiting.
        ASSERT_TRUE(kite::test::waitUntil([] { return kite::test::someoneWaitsForLock(); }));
        kite::test::writeFile(path, first + "\n");
    }
    EXPECT_EQ(second.get(), first);
}

TEST_F(VendorIdentifierTest, OnlyTheUUIDFormCounts)
{
    EXPECT_TRUE(VendorIdentifier::isUUID("0f8fad5b-d9cb-469f-a165-70867728950e"));
    // One digit short; the first dash missing though the length is still 36; upper-case digits;
    // and a final g, which is no hexadecimal digit.
    for (const char* text :
         {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd9cb-469f-a165-70867728950e0",
          "0F8FAD5B-D9CB-469F-A165-70867728950E", "0f8fad5b-d9cb-469f-a165-70867728950g"})
        EXPECT_FALSE(VendorIdentifier::isUUID(text)) << text;
}

} // namespace
