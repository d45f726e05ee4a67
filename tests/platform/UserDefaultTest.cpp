/*
 * Exercises the settings store through its public calls and then looks at what reached the disk:
 * the settings file, its lock file and the older XML file whose keys move over. Values set are
 * held in memory until a flush or destroyInstance writes them, so tests destroy the instance and
 * fetch a new one to prove that a value came from disk. The fixture gives each test a fresh folder
 * and a fresh instance. Failures are staged from outside, with held locks, exhausted descriptors,
 * a planted link or damaged files, and the log is read for what the store said about them.
 */
#include "kite/platform/UserDefault.h"

#include "kite/platform/FileUtils.h"
#include "tests/platform/UserDefaultFixture.h"
#include "kite/runtime/FileReader.h"
#include "tests/support/FileAccessWatch.h"
#include "tests/support/LockHolder.h"
#include "tests/support/LockWaiters.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <dirent.h>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kite {
namespace {

using test::LogCapture;
using test::UserDefaultFixture;

// A missing file reads as an empty string, the same as an empty one, so tests that care about the
// difference ask fileExists.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool fileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// Mixes characters that XML must escape, multi-byte UTF-8, doubled spaces and a final newline, so
// that escaping, encoding or whitespace going wrong changes the text. It serves as key and value
// alike.
const char* const kOddText = "<&\"'> caf\xc3\xa9 \xe2\x98\x85  two  spaces\n";

// The values are ones that a careless text form would damage: the largest 32-bit int, and 0.1,
// which has no exact binary form and so needs enough digits written to come back as the same float
// or double.
void setEveryType(UserDefault* store)
{
    store->setBoolForKey("bool", true);
    store->setIntegerForKey("int", 2147483647);
    store->setFloatForKey("float", 0.1f);
    store->setDoubleForKey("double", 0.1);
    store->setStringForKey(kOddText, kOddText);
}

// Floating values are compared for exact equality on purpose; a near match would mean that digits
// were lost in the file.
void expectEveryType(UserDefault* store)
{
    EXPECT_TRUE(store->getBoolForKey("bool"));
    EXPECT_EQ(store->getIntegerForKey("int"), 2147483647);
    EXPECT_EQ(store->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("double"), 0.1);
    EXPECT_EQ(store->getStringForKey(kOddText), kOddText);
}

using UserDefaultTest = UserDefaultFixture;

TEST_F(UserDefaultTest, GivesTheDefaultUntilAKeyIsSet)
{
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store, UserDefault::getInstance());
    // The XML path names the older file, not the file the store writes now.
    EXPECT_EQ(UserDefault::getXMLFilePath(), legacyPath());
    EXPECT_EQ(store->getIntegerForKey("score", 7), 7);
    EXPECT_EQ(store->getStringForKey("name", "none"), "none");
    store->setIntegerForKey("score", 12);
    // A stored value wins over the default passed with the read.
    EXPECT_EQ(store->getIntegerForKey("score", 7), 12);
    // Values stay in memory until written.
    EXPECT_FALSE(fileExists(storePath()));
}

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveANewInstanceAndReadBackEqual)
{
    setEveryType(UserDefault::getInstance());
    // No flush comes before this: destroying the instance writes the pending values itself, and
    // the next getInstance starts from the file.
    UserDefault::destroyInstance();
    ASSERT_TRUE(fileExists(storePath()));
    expectEveryType(UserDefault::getInstance());
}

TEST_F(UserDefaultTest, ReadsAcrossTypes)
{
    UserDefault* store = UserDefault::getInstance();
    store->setDoubleForKey("d", 2.75);
    store->setStringForKey("s", "12abc");
    store->setStringForKey("t", "true");
    store->setBoolForKey("b", true);
    // Reading 2.75 as an int drops the fraction, and as a bool any such non-zero number is true.
    EXPECT_EQ(store->getIntegerForKey("d"), 2);
    EXPECT_TRUE(store->getBoolForKey("d"));
    // The leading digits of 12abc are enough for an int, yet the same text is not true as a bool,
    // while the text true is.
    EXPECT_EQ(store->getIntegerForKey("s"), 12);
    EXPECT_FALSE(store->getBoolForKey("s"));
    EXPECT_TRUE(store->getBoolForKey("t"));
    EXPECT_EQ(store->getStringForKey("d"), "2.75");
    EXPECT_EQ(store->getStringForKey("b"), "true");
    EXPECT_EQ(store->getFloatForKey("b"), 1.0f);
}

TEST_F(UserDefaultTest, FlushWritesOnlyAfterAChange)
{
    UserDefault* store = UserDefault::getInstance();
    // Nothing has been set yet, so this flush has nothing to write and must not create a file.
    store->flush();
    EXPECT_FALSE(fileExists(storePath()));
    store->setIntegerForKey("a", 1);
    store->flush();
    ASSERT_TRUE(fileExists(storePath()));
    // With the file removed, a flush that wrote without a change would bring it back, which the
    // last check would see.
    unlink(storePath().c_str());
    store->flush();
    EXPECT_FALSE(fileExists(storePath()));
}

TEST_F(UserDefaultTest, FileFormatHoldsOneTypedEntryPerKey)
{
    UserDefault::getInstance()->setIntegerForKey("best", 42);
    UserDefault::getInstance()->flush();
    const std::string text = readFile(storePath());
    // The version and the typed entries are what files on players' disks contain, so a change to
    // this layout also has to keep such files readable.
    EXPECT_NE(text.find("<kite-user-defaults version=\"1\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<entry key=\"best\" type=\"int\">42</entry>"), std::string::npos) << text;
}

TEST_F(UserDefaultTest, ABrokenFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // The text breaks off inside a tag, so it can not be parsed at all.
    test::writeFile(storePath(), "<kite-user-defaults version=\"1\"><entry key=");
    // Capturing starts before the instance is fetched, so the message is caught whichever call
    // loads the file.
    LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("a", 5), 5);
    EXPECT_TRUE(log.contains("user-defaults.xml.broken")) << log.text();
    // The damaged text is kept byte for byte under the new name, and the original name is free for
    // the next write.
    EXPECT_EQ(readFile(storePath() + ".broken"), "<kite-user-defaults version=\"1\"><entry key=");
    EXPECT_FALSE(fileExists(storePath()));
}

TEST_F(UserDefaultTest, LeftoverTemporaryFilesAreIgnoredAndRemovedByTheNextFlush)
{
    UserDefault::getInstance()->setIntegerForKey("a", 1);
    UserDefault::destroyInstance();
    // The name is the settings path with a suffix of six characters, and the content is cut short
    // like a write that never finished.
    const std::string leftover = storePath() + ".Ab12Cd";
    test::writeFile(leftover, "<kite-user-defaults version=\"1\"><entry");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("a"), 1);
    // A changed value is needed here, since a flush without a change writes nothing and would not
    // clean up either.
    UserDefault::getInstance()->setIntegerForKey("a", 2);
    UserDefault::getInstance()->flush();
    EXPECT_FALSE(fileExists(leftover));
}

// Gives only the permission bits; the mask drops the file type that st_mode also carries. A file
// that can not be examined fails the test and reads as 0.
unsigned modeOf(const std::string& path)
{
    struct stat status = {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

TEST_F(UserDefaultTest, SettingsAreWrittenForTheirOwnerAloneAndOlderFilesStillRead)
{
    // Files an earlier release wrote for everyone to read.
    test::writeFile(storePath(), "<kite-user-defaults version=\"1\"><entry key=\"a\" "
                                 "type=\"int\">1</entry></kite-user-defaults>");
    test::writeFile(legacyPath(), "<root><old>5</old><older>6</older></root>");
    // The mode is set explicitly because the one given at creation depends on the process's umask.
    for (const std::string& path : {storePath(), legacyPath()})
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("a"), 1);
    // A key already in the store is answered without a write, so the wider mode is still there.
    EXPECT_EQ(modeOf(storePath()), 0644u) << "reading changed the file";
    // Moving a key over writes both files.
    EXPECT_EQ(store->getIntegerForKey("old"), 5);
    // Reading the old key wrote the store with its value and then the old file without it, and
    // took the lock on the way, so all three files now have the owner's mode.
    for (const std::string& path : {storePath(), legacyPath(), storePath() + ".lock"})
        EXPECT_EQ(modeOf(path), 0600u) << path;
    EXPECT_EQ(store->getIntegerForKey("a"), 1);
    // The second old key survived the rewrite of the old file and can still be read.
    EXPECT_EQ(store->getIntegerForKey("older"), 6);
}

// The names in the folder that start with the prefix.
std::vector<std::string> namesStartingWith(const std::string& folder, const std::string& prefix)
{
    // A folder that can not be opened gives an empty list. The names are sorted because readdir
    // promises no order, and the callers compare whole lists.
    std::vector<std::string> names;
    DIR* directory = opendir(folder.c_str());
    while (const dirent* entry = directory ? readdir(directory) : nullptr)
        if (std::string(entry->d_name).rfind(prefix, 0) == 0)
            names.push_back(entry->d_name);
    if (directory)
        closedir(directory);
    std::sort(names.begin(), names.end());
    return names;
}

// A settings file at the reader's bound reads fine, but grows past it with the next change: the
// change is not written, the run goes on with it in memory, and the next start reads the last
// file that was whole.
TEST_F(UserDefaultTest, SettingsThatWouldPassTheReadersBoundKeepTheLastGoodFile)
{
    // Padded to the bound, to the byte, by the store's own writing.
    UserDefault* store = UserDefault::getInstance();
    // The first write measures the overhead around the padding. If 1024 characters made a file of
    // 1124 bytes, the overhead would be 100, and the padding needed is 1024 + limit - 1124 = limit
    // - 100. This works because a p takes one byte in the file and the second value replaces the
    // first.
    const size_t probe = 1024;
    store->setStringForKey("pad", std::string(probe, 'p'));
    store->flush();
    const size_t padded = probe + FileReader::kRecordLimit - readFile(storePath()).size();
    store->setStringForKey("pad", std::string(padded, 'p'));
    store->flush();
    const std::string lastGood = readFile(storePath());
    ASSERT_EQ(lastGood.size(), FileReader::kRecordLimit);
    // The value has to be read back from the full-size file, so that the bound itself is shown to
    // be accepted.
    UserDefault::destroyInstance();

    LogCapture log;
    store = UserDefault::getInstance();
    ASSERT_EQ(store->getStringForKey("pad").size(), padded);
    store->setIntegerForKey("level", 3);
    store->flush();
    // The refused write is reported with the path, once for this flush.
    EXPECT_EQ(log.count("UserDefault: " + storePath() + " is not written: "), 1) << log.text();
    EXPECT_EQ(readFile(storePath()), lastGood);
    // The refused write leaves no temporary file behind; only the settings and the lock file are
    // in the folder.
    EXPECT_EQ(namesStartingWith(folder.path(), "user-defaults.xml"),
              (std::vector<std::string>{"user-defaults.xml", "user-defaults.xml.lock"}));
    EXPECT_EQ(store->getIntegerForKey("level"), 3);
    // Nor at the exit.
    UserDefault::destroyInstance();
    // The change was still pending, so destroying the instance tried again and was refused again:
    // one line from the flush and one from here.
    EXPECT_EQ(log.count(" is not written: "), 2) << log.text();
    EXPECT_EQ(readFile(storePath()), lastGood);

    store = UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("pad").size(), padded);
    // The level lived only in the memory of the destroyed instance, so the default comes back.
    EXPECT_EQ(store->getIntegerForKey("level", -1), -1);
}

// Every descriptor below the soft limit taken, while it lives, as by a game holding many sockets.
class DescriptorsRunOut
{
public:
    // open returns the lowest free descriptor, so opening and closing one finds where the free
    // ones begin. If that is 7, the soft limit becomes 8, and the loop takes 7 and any other gap
    // below the limit until open fails. Lowering the limit first keeps the loop short however high
    // it was.
    DescriptorsRunOut()
    {
        getrlimit(RLIMIT_NOFILE, &_saved);
        const int next = open("/dev/null", O_RDONLY | O_CLOEXEC);
        close(next);
        rlimit low = _saved;
        low.rlim_cur = rlim_t(next) + 1;
        setrlimit(RLIMIT_NOFILE, &low);
        for (int taken; (taken = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            _taken.push_back(taken);
    }
    // Gives back the descriptors and then the saved limit, so code after the scope can open files
    // again.
    ~DescriptorsRunOut()
    {
        for (const int taken : _taken)
            close(taken);
        setrlimit(RLIMIT_NOFILE, &_saved);
    }
    // A copy would close the same descriptor numbers a second time, when they may already belong
    // to other files.
    DescriptorsRunOut(const DescriptorsRunOut&) = delete;
    DescriptorsRunOut& operator=(const DescriptorsRunOut&) = delete;

private:
    rlimit _saved = {};
    std::vector<int> _taken;
};

// Running out of descriptors is the system's passing state, not the file's: the settings set
// meanwhile are written once descriptors are back, beside those the file held.
TEST_F(UserDefaultTest, SettingsSetWhileDescriptorsRanOutAreWrittenOnceTheyAreBack)
{
    // Both rounds share one folder, so the file is removed at the end of each; otherwise the
    // second would find the settings of the first.
    for (const bool fileThere : {true, false})
    {
        UserDefault* store = UserDefault::getInstance();
        if (fileThere)
        {
            store->setIntegerForKey("kept", 1);
            store->flush();
        }
        UserDefault::destroyInstance();

        // A new instance that has not been asked for any key yet meets the shortage, so settings
        // already in the file must not be taken for missing.
        store = UserDefault::getInstance();
        {
            const DescriptorsRunOut exhausted;
            store->setIntegerForKey("level", 3);
            store->flush();
            // The flush could not write, but the value set is still answered from memory.
            EXPECT_EQ(store->getIntegerForKey("level"), 3);
        }
        // Descriptors are back by now, so the key held by the file must be found; without a file
        // the default of 0 is right.
        EXPECT_EQ(store->getIntegerForKey("kept"), fileThere ? 1 : 0);
        store->flush();
        UserDefault::destroyInstance();
        // Only this fresh instance proves that the disk holds both keys, as the earlier one could
        // answer from memory.
        store = UserDefault::getInstance();
        EXPECT_EQ(store->getIntegerForKey("kept"), fileThere ? 1 : 0) << fileThere;
        EXPECT_EQ(store->getIntegerForKey("level"), 3) << fileThere;
        UserDefault::destroyInstance();
        std::remove(storePath().c_str());
    }
}

// Another copy of the game holds the settings' lock (stopped in a debugger, say) for as long as it
// likes: a flush waits the wait and keeps the change, said once, and the next flush after the lock
// is let go writes it. At the exit, one line says what a lock still held loses.
TEST_F(UserDefaultTest, ALockHeldElsewhereHoldsAFlushUpForTheWaitAlone)
{
    // The wait is cut to 20 ms so that the blocked flushes below end quickly beside the 60 seconds
    // allowed to them.
    const test::LockWait shortWait(std::chrono::milliseconds(20));
    LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    // Made before the holder, so that the holder lets go before anything waits for a flush.
    std::future<void> flushes;
    {
        test::LockHolder otherCopy({storePath() + ".lock"});
        ASSERT_TRUE(otherCopy.holds());
        // The flushes run on another thread so that one that never returned would show as a
        // timeout here instead of hanging the test at once.
        flushes = std::async(std::launch::async, [store] {
            store->setIntegerForKey("level", 3);
            store->flush();
            store->setIntegerForKey("coins", 9);
            store->flush();
        });
        ASSERT_EQ(flushes.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_FALSE(fileExists(storePath()));
        EXPECT_EQ(store->getIntegerForKey("level"), 3);
        // Two flushes were held up, but the line about the holder appears once.
        EXPECT_EQ(log.count("another copy of the game holds " + storePath() + ".lock"), 1)
            << log.text();
    }
    // The holder is gone, and this flush writes both changes kept from the failed ones, although
    // nothing was set in between.
    store->flush();
    const std::string written = readFile(storePath());
    EXPECT_NE(written.find("<entry key=\"level\" type=\"int\">3</entry>"), std::string::npos);
    EXPECT_NE(written.find("<entry key=\"coins\" type=\"int\">9</entry>"), std::string::npos);

    // This holder lives to the end of the test, so the lock is still taken when the instance is
    // destroyed.
    test::LockHolder atTheExit({storePath() + ".lock"});
    ASSERT_TRUE(atTheExit.holds());
    store->setIntegerForKey("level", 4);
    UserDefault::destroyInstance();
    EXPECT_EQ(log.count("still holds " + storePath() + ".lock at the exit"), 1) << log.text();
    // The file still has level 3: the 4 set under the lock was lost, which is what the log line
    // reports.
    EXPECT_EQ(readFile(storePath()), written);
}

// A link planted as the lock file is neither followed nor replaced: what it names is not made,
// and the settings are written all the same.
TEST_F(UserDefaultTest, ALinkAsTheLockFileMakesNothingAndTheSettingsAreStillWritten)
{
    const std::string target = folder.path() + "elsewhere";
    // The link's target does not exist. Opening the lock through the link with creation allowed
    // would make it, so its absence afterwards shows that the link was not followed.
    ASSERT_EQ(symlink(target.c_str(), (storePath() + ".lock").c_str()), 0);
    LogCapture log;
    UserDefault::getInstance()->setIntegerForKey("level", 3);
    UserDefault::destroyInstance();
    EXPECT_FALSE(fileExists(target));
    EXPECT_EQ(log.count(storePath() + ".lock refused: a symbolic link"), 1) << log.text();
    // The earlier instance is gone, so the 3 comes from the file written despite the refused lock.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("level"), 3);
}

TEST_F(UserDefaultTest, NullKeysReadTheDefaultAndStoreNothing)
{
    UserDefault* store = UserDefault::getInstance();
    LogCapture log;
    store->setIntegerForKey(nullptr, 3);
    EXPECT_EQ(store->getIntegerForKey(nullptr, 9), 9);
    EXPECT_TRUE(log.contains("null key"));
}

// ---- the old file -------------------------------------------------------------------------

class UserDefaultLegacyTest : public UserDefaultFixture
{
protected:
    // Each child element is one key, with the element's name as the key and its text as the value.
    void writeLegacy(const std::string& children)
    {
        test::writeFile(legacyPath(), "<?xml version=\"1.0\"?>\n<userDefaultRoot>" + children
                                          + "</userDefaultRoot>\n");
    }
    std::string legacyText() const { return readFile(legacyPath()); }
};

TEST_F(UserDefaultLegacyTest, AValueMovesIntoTheStoreOnItsFirstRead)
{
    writeLegacy("<score>42</score><name>kite</name>");
    UserDefault* store = UserDefault::getInstance();
    EXPECT_TRUE(UserDefault::isXMLFileExist());
    // The default differs from the old value, so 42 can only come from the old file.
    EXPECT_EQ(store->getIntegerForKey("score", 7), 42);
    // Stored and written before the old copy went.
    EXPECT_NE(readFile(storePath()).find("key=\"score\" type=\"int\">42<"), std::string::npos);
    // The key that was read is gone from the old file, while the one not asked for stays until its
    // own first read.
    EXPECT_EQ(legacyText().find("score"), std::string::npos) << legacyText();
    EXPECT_NE(legacyText().find("<name>kite</name>"), std::string::npos);
    // The old copy no longer exists, so this second read is answered by the store.
    EXPECT_EQ(store->getIntegerForKey("score", 7), 42);
}

TEST_F(UserDefaultLegacyTest, BooleansMigrateAsTrueOnlyForTrue)
{
    writeLegacy("<yes>yes</yes><on>true</on><keep>1</keep>");
    UserDefault* store = UserDefault::getInstance();
    // The default is true, so false shows that the old text was found and judged; a key that was
    // merely missing would give true.
    EXPECT_FALSE(store->getBoolForKey("yes", true));
    EXPECT_TRUE(store->getBoolForKey("on", false));
}

TEST_F(UserDefaultLegacyTest, SettingAKeyDropsItsOldCopy)
{
    writeLegacy("<name>old</name><keep>1</keep>");
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("name", "new");
    // No flush has been called: the old copy goes with the set itself, so it can not later take
    // the place of the new value.
    EXPECT_EQ(legacyText().find("old"), std::string::npos);
    EXPECT_EQ(store->getStringForKey("name"), "new");
}

// The old copy goes only once the store holds the value on disk: while another copy of the game
// holds the store's lock, a value read keeps its old copy, and moves over at a later read.
TEST_F(UserDefaultLegacyTest, AValueStaysInTheOldFileUntilTheStoreIsWritten)
{
    writeLegacy("<old>5</old>");
    const test::LockWait shortWait(std::chrono::milliseconds(20));
    std::future<int> read;
    {
        test::LockHolder otherCopy({storePath() + ".lock"});
        ASSERT_TRUE(otherCopy.holds());
        // The instance is made and destroyed on this thread while the lock is held, so both the
        // read and the exit fail to write the store. The value is still returned, because it is
        // known from the old file.
        read = std::async(std::launch::async, [] {
            const int value = UserDefault::getInstance()->getIntegerForKey("old");
            UserDefault::destroyInstance();
            return value;
        });
        ASSERT_EQ(read.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_EQ(read.get(), 5);
        // Dropping the old copy at this point would have lost the value, since no file of the
        // store holds it.
        EXPECT_NE(legacyText().find("<old>5</old>"), std::string::npos) << legacyText();
    }
    // With the lock free, the same read by a new instance writes the store first and then removes
    // the old copy.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("old"), 5);
    EXPECT_EQ(legacyText().find("<old>"), std::string::npos) << legacyText();
    UserDefault::destroyInstance();
    // The old file has no such key any more, so a further instance giving 5 instead of -1 proves
    // that the store's file holds it.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("old", -1), 5);
}

TEST_F(UserDefaultLegacyTest, AnEmptyElementIsDroppedAndTheStoreAnswers)
{
    writeLegacy("<name/><keep>1</keep>");
    UserDefault* store = UserDefault::getInstance();
    // An element without text counts as no value, so the caller's default is given, and the
    // element is removed by the read.
    EXPECT_EQ(store->getStringForKey("name", "default"), "default");
    EXPECT_EQ(legacyText().find("name"), std::string::npos);
}

TEST_F(UserDefaultLegacyTest, ARootWithoutChildrenDeletesTheFile)
{
    writeLegacy("");
    // One lookup, even of a key that was never there, is enough to remove an old file with nothing
    // left in it.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("any", 3), 3);
    EXPECT_FALSE(UserDefault::isXMLFileExist());
}

TEST_F(UserDefaultLegacyTest, UnreadableFilesLogOnEveryLookupAndFallBackToTheStore)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    for (const Case& c :
         {Case{"", "can not read xml file"}, Case{"<!-- no root -->", "read root node error"}})
    {
        SCOPED_TRACE(c.message);
        // The first case is a file of no bytes, the second one with a comment but no root element;
        // each has its own message.
        test::writeFile(legacyPath(), c.text);
        UserDefault* store = UserDefault::getInstance();
        // Set before the capture begins, so that lines logged by the set are not counted among
        // those of the two reads.
        store->setIntegerForKey("n", 4);
        LogCapture log;
        EXPECT_EQ(store->getIntegerForKey("n"), 4);
        EXPECT_EQ(store->getIntegerForKey("n"), 4);
        const std::string text = log.text();
        const size_t first = text.find(c.message);
        ASSERT_NE(first, std::string::npos) << text;
        // Searching again from just past the first match finds the second lookup's own line.
        EXPECT_NE(text.find(c.message, first + 1), std::string::npos) << text;
    }
}

// Keys the old file does not hold are looked up without reading it again, however large it is;
// a file changed on disk since is read afresh.
TEST_F(UserDefaultLegacyTest, TheOldFileIsReadOnceWhileItStaysAsItIs)
{
    writeLegacy("<score>42</score><name>kite</name>");
    UserDefault* store = UserDefault::getInstance();
    // Watching starts before the first lookup, so the one read that fills the memory of the old
    // file is counted.
    test::FileAccessWatch watch(legacyPath());
    ASSERT_TRUE(watch.isWatching());
    for (const char* key : {"a", "b", "c", "d", "e"})
        EXPECT_EQ(store->getIntegerForKey(key, 7), 7) << key;
    // Five lookups of absent keys cost a single read between them.
    EXPECT_EQ(watch.reads(), 1);

    writeLegacy("<level>12</level>");
    EXPECT_EQ(store->getIntegerForKey("level"), 12);
    // The new text has no score, so a 42 here would come from the outdated content.
    EXPECT_EQ(store->getIntegerForKey("score", 7), 7);
    EXPECT_EQ(legacyText().find("level"), std::string::npos) << legacyText();
}

TEST_F(UserDefaultLegacyTest, ThePathIsComputedOncePerProcess)
{
    UserDefault::getInstance();
    const std::string first = UserDefault::getXMLFilePath();
    // The new folder has no effect even on a later instance. The fixture resets the remembered
    // path for each test and puts the caches folder back afterwards, so this change does not reach
    // other tests.
    FileUtils::getInstance()->setCachesPath("/elsewhere/");
    UserDefault::destroyInstance();
    UserDefault::getInstance();
    EXPECT_EQ(UserDefault::getXMLFilePath(), first);
}

} // namespace
} // namespace kite
