/*
 * Exercises the services the game offers its scripts: identifier and keychain, host lookup,
 * network state, URLs, file operations and local notifications. Tests work in temporary folders
 * and swap the resolver, the URL opener and the route table for their own, which TearDown resets.
 * Several run a forked child, a second thread or a foreign lock holder to act as another copy of
 * the game. The last part calls the same services from Lua through the registered class.
 */
#include "kite/platform/linux/HostLookup.h"
#include "app/GameKitHelper.h"
#include "app/Keychain.h"
#include "app/LocalNotifications.h"
#include "app/PlatformDelegate.h"
#include "kite/platform/linux/VendorIdentifier.h"
#include "app/lua_PlatformDelegate.h"
#include "kite/frame/Director.h"
#include "kite/platform/FileWriteLock.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/scripting/LuaChunkRunner.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/LockHolder.h"
#include "tests/support/LockWaiters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <netdb.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kite {
namespace {

// The mask drops the file type and keeps the permission bits, such as 0600. The status starts
// zeroed, so a path that cannot be read gives 0.
mode_t modeOf(const std::string& path)
{
    struct stat status
    {};
    stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

// A missing file reads as an empty string, the same as an empty one.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the function in a child process and returns what it printed to the pipe.
template <class Function>
std::string inChildProcess(Function function)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The child writes only, so it gives up the reading end.
        close(fds[0]);
        const std::string text = function();
        (void)!write(fds[1], text.data(), text.size());
        // Ends the child without exit handlers or static destructors, and without returning into
        // the test, whose TearDown would otherwise run a second time on the shared temporary
        // folder.
        _exit(0);
    }
    // The parent must close its own writing end first: read reports the end of the text only when
    // no writer is left, and the loop would otherwise wait for ever.
    close(fds[1]);
    std::string text;
    char buffer[256];
    // Reads until 0 (end) or a negative result (error). This comes before waitpid, because a child
    // with more text than the pipe holds could not exit until someone read it.
    for (ssize_t count; (count = read(fds[0], buffer, sizeof(buffer))) > 0;)
        text.append(buffer, size_t(count));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return text;
}

class PlatformDelegateTest : public test::FileUtilsTest
{
protected:
    void SetUp() override
    {
        FileUtilsTest::SetUp();
        // "writable" and "caches" are the game's own folders; "outside" stands for everything it
        // must not change.
        mkdir(writable.c_str(), 0755);
        mkdir((tmp.path() + "caches/").c_str(), 0755);
        mkdir((tmp.path() + "outside/").c_str(), 0755);
    }
    void TearDown() override
    {
        // The replaced services are static and may hold lambdas that refer to a test's local
        // variables, so they must not outlive the test.
        PlatformDelegate::resetServices();
        LocalNotifications::destroyInstance();
        FileUtilsTest::TearDown();
    }

    PlatformDelegate delegate;
};

TEST_F(PlatformDelegateTest, TheIdentifierIsMadeOnceAndKeptInAnOwnerOnlyKeychain)
{
    test::LogCapture log;
    const std::string uuid = delegate.get_uuid();
    // 41 is the 5 characters of "uuid_" plus the 36 of a UUID with its dashes.
    ASSERT_EQ(uuid.size(), 41u);
    EXPECT_EQ(uuid.substr(0, 5), "uuid_");
    EXPECT_TRUE(VendorIdentifier::isUUID(uuid.substr(5)));
    EXPECT_TRUE(log.contains("<INFO>get_uuid (null)"));
    EXPECT_EQ(modeOf(Keychain::path()), 0600u);
    // The second request must find the stored value; making a new identifier would give a
    // different one.
    EXPECT_EQ(delegate.get_uuid(), uuid);
    EXPECT_EQ(inChildProcess([] { return PlatformDelegate().get_uuid(); }), uuid);
}

TEST_F(PlatformDelegateTest, AKeychainOthersCouldReadIsTightenedAndStillUsed)
{
    // Written without a mode, the file gets 0644, as the check below confirms before the keychain
    // is used. The short value "uuid_X" also shows that a stored identifier is returned as it is.
    ASSERT_TRUE(files->writeToFile(
        {{"LUMENVALE_Service", Value(ValueMap{{"LUMENVALE__UUID", Value("uuid_X")}})}},
        Keychain::path()));
    ASSERT_EQ(modeOf(Keychain::path()), 0644u);
    EXPECT_EQ(delegate.get_uuid(), "uuid_X");
    EXPECT_EQ(modeOf(Keychain::path()), 0600u);
}

TEST_F(PlatformDelegateTest, AnEmptyOrBrokenKeychainGivesANewStoredIdentifier)
{
    // Two ways of having no usable identifier: an entry that is present but empty, and a file that
    // cannot be parsed. Reading the new one back through Keychain shows that it was stored and not
    // merely returned.
    for (const std::string& content :
         {std::string("<plist><dict><key>LUMENVALE_Service</key><dict><key>LUMENVALE__UUID</key>"
                      "<string></string></dict></dict></plist>"),
          std::string("not a plist at all")})
    {
        test::writeFile(Keychain::path(), content);
        const std::string uuid = delegate.get_uuid();
        EXPECT_EQ(uuid.size(), 41u) << content;
        EXPECT_EQ(Keychain::readPassword("LUMENVALE_Service", "LUMENVALE__UUID"), uuid);
    }
}

// Another copy of the game stores an item while this one waits to store its own: both stay.
TEST_F(PlatformDelegateTest, AKeychainItemAnotherCopyStoresMeanwhileStays)
{
    // Declared outside the block on purpose. The destructor of a future from std::async waits for
    // its thread, and that thread waits for the lock, so the lock must be released first even when
    // an assertion leaves early.
    std::future<bool> mine;
    const test::LockWait patient(test::LockWait::kPatient);
    {
        const FileWriteLock otherCopy(Keychain::path());
        mine = std::async(std::launch::async,
                          [] { return Keychain::storePassword("game", "mine", "1"); });
        // The other copy's item is written once the storing thread is already waiting. The item
        // survives only if the store reads the file after it gets the lock; contents read earlier
        // would overwrite it.
        ASSERT_TRUE(test::waitUntil([] { return test::someoneWaitsForLock(); }));
        ASSERT_TRUE(files->writeToFile({{"game", Value(ValueMap{{"theirs", Value("2")}})}},
                                       Keychain::path(), 0600));
    }
    EXPECT_TRUE(mine.get());
    EXPECT_EQ(Keychain::readPassword("game", "theirs"), "2");
    EXPECT_EQ(Keychain::readPassword("game", "mine"), "1");
}

// Another copy holds the keychain's lock for as long as it likes: an item stored meanwhile reads
// back at once, and reaches the file once the lock is let go, at the exit or with the next item.
TEST_F(PlatformDelegateTest, AKeychainItemStoredWhileTheLockIsHeldElsewhereIsWrittenLater)
{
    // With a wait of 20 milliseconds the stores below give up on the held lock quickly.
    const test::LockWait shortWait(std::chrono::milliseconds(20));
    test::LogCapture log;
    // As above, the future lives outside the block, so that the lock holder goes before the thread
    // is waited for.
    std::future<bool> stored;
    {
        test::LockHolder otherCopy({Keychain::path() + ".lock"});
        ASSERT_TRUE(otherCopy.holds());
        stored = std::async(std::launch::async, [] {
            // The second store runs only if the first returns false, so a false result means that
            // both were made and neither reached the file.
            return Keychain::storePassword("game", "first", "1")
                   || Keychain::storePassword("game", "second", "2");
        });
        ASSERT_EQ(stored.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_FALSE(stored.get());
        // The item is not in the file yet, so this answer comes from memory.
        EXPECT_EQ(Keychain::readPassword("game", "first"), "1");
        // Two stores failed on the lock, but the message is expected once.
        EXPECT_EQ(log.count("another copy of the game holds " + Keychain::path() + ".lock"), 1)
            << log.text();
    }
    // The holder went with the block, so both held items can now be written together; the file
    // then has two entries under "game".
    Keychain::writeHeldItems();
    const ValueMap onDisk = files->getValueMapFromFile(Keychain::path());
    ASSERT_EQ(onDisk.count("game"), 1u);
    EXPECT_EQ(onDisk.at("game").asValueMap().size(), 2u);

    // The same again with the lock still held while the items are written out: "third" cannot be
    // saved and the log says so.
    test::LockHolder atTheExit({Keychain::path() + ".lock"});
    ASSERT_TRUE(atTheExit.holds());
    EXPECT_FALSE(Keychain::storePassword("game", "third", "3"));
    Keychain::writeHeldItems();
    EXPECT_EQ(log.count("still holds " + Keychain::path() + ".lock at the exit"), 1) << log.text();
    // After the release, storing "fourth" also writes the held "third", which makes four items
    // with "first" and "second".
    atTheExit.release();
    // Not lost while the game runs: the next item takes it along.
    EXPECT_TRUE(Keychain::storePassword("game", "fourth", "4"));
    EXPECT_EQ(files->getValueMapFromFile(Keychain::path()).at("game").asValueMap().size(), 4u);
}

// Builds a one-entry list from two separate allocations; ai_next stays null because the struct is
// value-initialised. The result belongs to freeFakeAnswer, not to the system's freeaddrinfo.
addrinfo* fakeAnswer(const char* address)
{
    auto* entry = new addrinfo{};
    auto* socketAddress = new sockaddr_in{};
    socketAddress->sin_family = AF_INET;
    inet_pton(AF_INET, address, &socketAddress->sin_addr);
    entry->ai_family = AF_INET;
    entry->ai_addr = reinterpret_cast<sockaddr*>(socketAddress);
    entry->ai_addrlen = sizeof(sockaddr_in);
    return entry;
}

void freeFakeAnswer(addrinfo* entry)
{
    // The address was allocated as a sockaddr_in and must be deleted as that type, hence the cast
    // back.
    delete reinterpret_cast<sockaddr_in*>(entry->ai_addr);
    delete entry;
}

// A FIFO in the place of a record the app writes is refused with one line, the reader's, and left
// standing: what the game stores there (twice) lives in memory until it ends, and is read back.
TEST_F(PlatformDelegateTest, ARecordRefusedAtItsPathIsHeldForTheRunAndLeftStanding)
{
    // Gives three different stores one shape: the path of the file, a way to store a number, and a
    // way to read back something above 0 if it was kept.
    struct Record
    {
        std::string path;
        std::function<void(int value)> store;
        std::function<int()> read;
    };
    const std::vector<Record> records = {
        {Keychain::path(),
         [](int value) {
             // False tells the caller that the item did not reach the file, although it can still
             // be read back.
             EXPECT_FALSE(Keychain::storePassword("game", "player", std::to_string(value)));
         },
         [] { return std::atoi(Keychain::readPassword("game", "player").c_str()); }},
        {GameKitHelper::scoresPath(),
         [](int value) { GameKitHelper::sharedGameKitHelper()->reportScore(value, "stars"); },
         [] {
             // The scores are read from what showLeaderboard logs. The text "stars: " has 7
             // characters, so from "stars: 400" the conversion starts at the 4; no such text gives
             // 0.
             test::LogCapture board;
             GameKitHelper::sharedGameKitHelper()->showLeaderboard();
             const size_t at = board.text().find("stars: ");
             return at == std::string::npos ? 0 : std::atoi(board.text().c_str() + at + 7);
         }},
        {LocalNotifications::path(),
         [](int value) { LocalNotifications::getInstance()->schedule("hi", value, "key"); },
         [] { return int(LocalNotifications::getInstance()->pending().size()); }},
    };
    for (const Record& record : records)
    {
        SCOPED_TRACE(record.path);
        // The FIFO stands there before the first store. Opening one for reading normally blocks
        // until a writer comes, so a reader that did not refuse it could hang the game.
        ASSERT_EQ(mkfifo(record.path.c_str(), 0600), 0);
        test::LogCapture log;
        record.store(300);
        record.store(400);
        EXPECT_GT(record.read(), 0);
        // Two stores and a read must mention the path once in all, so the refusal is not repeated
        // at each use.
        EXPECT_EQ(log.count(record.path), 1) << log.text();
        EXPECT_TRUE(log.contains(record.path + " refused: a FIFO, not a regular file"))
            << log.text();
        struct stat status;
        // lstat looks at the entry itself; it must still be the FIFO, neither removed nor replaced
        // by a regular file.
        ASSERT_EQ(lstat(record.path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
    }
    // The keychain and the scores give the later value, 400. Notifications add up instead: 300 and
    // 400 are delays there, and both entries are pending.
    EXPECT_EQ(records[0].read(), 400);
    EXPECT_EQ(records[1].read(), 400);
    EXPECT_EQ(records[2].read(), 2);
    // The fixture's TearDown does not destroy this instance, so the test does, to keep the scores
    // out of later tests.
    GameKitHelper::destroyInstance();
}

TEST_F(PlatformDelegateTest, HostLookupResolvesNamesAndKeepsNumericAddresses)
{
    std::vector<std::string> asked;
    bool answers = false;
    // The resolver comes as a pair: a lookup that returns 0 or an error code as getaddrinfo does,
    // and the function that frees its answers. Both must match in how the memory is allocated.
    HostLookup::setResolver({[&](const char* host, addrinfo** result) {
                                 asked.push_back(host);
                                 *result = answers ? fakeAnswer("192.0.2.7") : nullptr;
                                 return answers ? 0 : EAI_NONAME;
                             },
                             freeFakeAnswer});
    // Numeric addresses of both families come back unchanged, and "ab" and null give an empty
    // string. The resolver is asked for none of the four.
    EXPECT_EQ(delegate.address_from_host("10.0.0.1"), "10.0.0.1");
    EXPECT_EQ(delegate.address_from_host("::1"), "::1");
    EXPECT_EQ(delegate.address_from_host("ab"), "");
    EXPECT_EQ(delegate.address_from_host(nullptr), "");
    EXPECT_TRUE(asked.empty());

    test::LogCapture log;
    // A name that starts with a digit is still a name.
    EXPECT_EQ(delegate.address_from_host("1abc"), "");
    // Stage 1 is an error code from the resolver itself; the stages 2 and 3 are tested below.
    EXPECT_TRUE(log.contains("DNS failed at 1: 1abc"));
    answers = true;
    EXPECT_EQ(delegate.address_from_host("1abc"), "192.0.2.7");
    EXPECT_TRUE(log.contains("address:192.0.2.7"));
    // The name was asked for twice, so the first failure was not remembered.
    EXPECT_EQ(asked, (std::vector<std::string>{"1abc", "1abc"}));
}

// Covers a resolver that reports success without a usable result: stage 2 is a missing list, stage
// 3 an entry whose address is null. Both must give an empty string.
TEST_F(PlatformDelegateTest, HostLookupReportsEachWayTheResolverFails)
{
    const struct
    {
        int code;
        bool list;
        bool withAddress;
        const char* logged;
    } cases[] = {
        {0, false, false, "DNS failed at 2: host.test"},
        {0, true, false, "DNS failed at 3: host.test"},
    };
    for (const auto& c : cases)
    {
        HostLookup::setResolver({[&](const char*, addrinfo** result) {
                                     *result = nullptr;
                                     if (c.list)
                                     {
                                         *result = fakeAnswer("192.0.2.1");
                                         if (!c.withAddress)
                                         {
                                             // The address is deleted here, before the pointer is
                                             // cleared, because the freeing function given to this
                                             // resolver deletes just the entry.
                                             delete reinterpret_cast<sockaddr_in*>(
                                                 (*result)->ai_addr);
                                             (*result)->ai_addr = nullptr;
                                         }
                                     }
                                     return c.code;
                                 },
                                 [](addrinfo* entry) { delete entry; }});
        test::LogCapture log;
        EXPECT_EQ(delegate.address_from_host("host.test"), "");
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

// Uses the system's resolver. Which family comes first depends on the machine, so either loopback
// address is accepted.
TEST_F(PlatformDelegateTest, LocalhostResolvesThroughTheSystem)
{
    const std::string address = delegate.address_from_host("localhost");
    EXPECT_TRUE(address == "127.0.0.1" || address == "::1") << address;
}

TEST_F(PlatformDelegateTest, TheNetworkIsReachableOnlyWithADefaultRouteUp)
{
    // The tables follow the layout of /proc/net/route on Linux. The default route has destination
    // 00000000, and the lowest bit of the hexadecimal flags means that the route is up: 0003 has
    // it, 0002 does not.
    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const struct
    {
        const char* name;
        std::string table;
        bool reachable;
    } cases[] = {
        {"default route up",
         header
             + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
               "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         true},
        {"local routes only",
         header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", false},
        {"default route down",
         header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false},
    };
    for (const auto& c : cases)
    {
        const std::string path = tmp.path() + "route";
        test::writeFile(path, c.table);
        // The path is static state of the class, not of this delegate, and stays set until
        // resetServices.
        PlatformDelegate::setRouteTablePath(path);
        EXPECT_EQ(delegate.is_network_ok(), c.reachable) << c.name;
    }
    // A table that cannot be opened counts as no network.
    PlatformDelegate::setRouteTablePath(tmp.path() + "no-such-table");
    EXPECT_FALSE(delegate.is_network_ok());
}

TEST_F(PlatformDelegateTest, OpenURLAnswersWhatTheOpenerAnswers)
{
    std::vector<std::string> opened;
    bool succeeds = true;
    // The opener refers to the two locals above, so flipping "succeeds" changes its next answer.
    // TearDown removes it before another test could call it.
    PlatformDelegate::setURLOpener([&](const char* url) {
        opened.push_back(url);
        return succeeds;
    });
    EXPECT_TRUE(delegate.open_url("https://example.test/"));
    succeeds = false;
    EXPECT_FALSE(delegate.open_url("https://example.test/"));
    // The same URL reached the opener both times, so the first answer was not reused.
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(PlatformDelegateTest, FoldersAreCreatedOnlyWithTheirParentAndExistsSeesFilesToo)
{
    const std::string folder = writable + "saves";
    delegate.create_folder(folder.c_str());
    EXPECT_TRUE(delegate.folder_is_exist(folder.c_str()));
    test::writeFile(folder + "/slot", "1");
    // Creating a folder that already exists must leave its contents alone.
    delegate.create_folder(folder.c_str());
    EXPECT_EQ(readAll(folder + "/slot"), "1");
    EXPECT_TRUE(delegate.folder_is_exist((folder + "/slot").c_str()));

    // Parents are not made along the way: with "missing" absent, neither it nor "child" appears.
    delegate.create_folder((writable + "missing/child").c_str());
    EXPECT_FALSE(delegate.folder_is_exist((writable + "missing").c_str()));
}

TEST_F(PlatformDelegateTest, CopyPathCopiesTreesButNeverOverAnExistingDestination)
{
    const std::string source = writable + "tree";
    // The line break and the control bytes show that the content is copied byte for byte.
    test::writeFile(source + "/a/b.txt", "bytes\n\x01\x02");
    const std::string destination = writable + "copy";
    // A missing source must fail without leaving an empty destination behind, which would block a
    // later copy.
    EXPECT_FALSE(delegate.copy_path((writable + "nothing").c_str(), destination.c_str()));
    EXPECT_FALSE(delegate.folder_is_exist(destination.c_str()));

    EXPECT_TRUE(delegate.copy_path(source.c_str(), destination.c_str()));
    EXPECT_EQ(readAll(destination + "/a/b.txt"), "bytes\n\x01\x02");

    // The destination lies in the caches folder, where the game may write, so the refusal below
    // comes from the existing file and not from its place.
    test::writeFile(tmp.path() + "caches/kept", "old");
    EXPECT_FALSE(
        delegate.copy_path((source + "/a/b.txt").c_str(), (tmp.path() + "caches/kept").c_str()));
    EXPECT_EQ(readAll(tmp.path() + "caches/kept"), "old");
}

TEST_F(PlatformDelegateTest, DeletingATreeRemovesALinkButNotWhatItPointsTo)
{
    const std::string outside = tmp.path() + "outside/";
    test::writeFile(outside + "precious", "keep");
    test::writeFile(writable + "tree/file", "x");
    // The link sits inside the tree and leads out of it. A deletion that followed links would
    // remove "precious" too.
    ASSERT_EQ(symlink(outside.c_str(), (writable + "tree/link").c_str()), 0);
    delegate.delete_file((writable + "tree").c_str());
    EXPECT_FALSE(delegate.folder_is_exist((writable + "tree").c_str()));
    EXPECT_EQ(readAll(outside + "precious"), "keep");

    delegate.delete_folder(outside.c_str());
    EXPECT_EQ(readAll(outside + "precious"), "keep");
    // The length is given because the text contains a zero byte, where a plain C string would end.
    // The 6 bytes, one of them invalid in UTF-8, must come back unchanged.
    const std::string text("\xe4\xbd\xa0\xff\x00z", 6);
    EXPECT_EQ(delegate.utf8_to_gbk(text), text);
}

TEST_F(PlatformDelegateTest, ChangesOutsideTheGameFoldersAreRefused)
{
    const std::string outside = tmp.path() + "outside/";
    test::writeFile(outside + "precious", "keep");
    // The source exists, so a failed copy below is due to the target and not to a missing source.
    test::writeFile(writable + "source", "s");
    // A link inside the writable folder that leads out.
    ASSERT_EQ(symlink(outside.c_str(), (writable + "exit").c_str()), 0);
    // "exit/.." is the folder above the link's target, not the writable folder.
    const std::string targets[] = {
        outside + "precious",
        outside + "new",
        writable + "../outside/new",
        writable + "exit/new",
        writable + "exit/../outside/new",
        writable + "exit/../outside/precious",
        writable + "exit/..",
        writable,
        "/",
    };
    // Each target goes through creating, copying and deleting. The writable folder itself and "/"
    // are in the list as well: changes are allowed below the game's folders, not to the folders
    // themselves.
    for (const std::string& target : targets)
    {
        test::LogCapture log;
        delegate.create_folder(target.c_str());
        EXPECT_FALSE(delegate.copy_path((writable + "source").c_str(), target.c_str())) << target;
        delegate.delete_file(target.c_str());
        EXPECT_TRUE(log.contains("outside the game's writable and caches folders")) << target;
    }
    EXPECT_EQ(readAll(outside + "precious"), "keep");
    EXPECT_FALSE(delegate.folder_is_exist((outside + "new").c_str()));
    // Had delete_file accepted the writable folder as a target, the whole folder would be gone by
    // now.
    EXPECT_TRUE(delegate.folder_is_exist(writable.c_str()));
    // The caches folder is the game's too; the link itself lies inside and may go.
    delegate.create_folder((tmp.path() + "caches/made").c_str());
    EXPECT_TRUE(delegate.folder_is_exist((tmp.path() + "caches/made").c_str()));
    delegate.delete_file((writable + "exit").c_str());
    EXPECT_FALSE(delegate.folder_is_exist((writable + "exit").c_str()));
    EXPECT_EQ(readAll(outside + "precious"), "keep");
}

// Runs notifications on frames that the test steps itself, so nothing fires between two steps.
// FileUtils is created anew with the temporary folder as its writable path, which keeps the record
// of pending notifications out of the real one.
class LocalNotificationTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setWritablePath(folder.path());
    }
    void TearDown() override
    {
        // The notifications go while FileUtils still points at the temporary folder; FileUtils
        // goes next, and the folder itself last, as a member.
        LocalNotifications::destroyInstance();
        FileUtils::destroyInstance();
        DirectorFixture::TearDown();
    }

    test::TempFolder folder;
    PlatformDelegate delegate;
};

TEST_F(LocalNotificationTest, ADueNotificationFiresAtTheNextFrame)
{
    test::LogCapture log;
    LocalNotifications::getInstance()->setBadgeNumber(4);
    delegate.push_notification("hi", 0, "k");
    // A delay of 0 makes the notification due at once, yet push_notification itself must not fire
    // it; that takes a frame.
    EXPECT_FALSE(log.contains("local notification: hi"));
    stepFrames(1);
    EXPECT_TRUE(log.contains("local notification: hi"));
    // Without a shell in the background, the app counts as active: the badge is cleared.
    EXPECT_EQ(LocalNotifications::getInstance()->getBadgeNumber(), 0);
    EXPECT_TRUE(LocalNotifications::getInstance()->pending().empty());
}

TEST_F(LocalNotificationTest, ALaterNotificationWaitsInTheFileUntilRemoved)
{
    delegate.push_notification("later", 3600, "k");
    stepFrames(2);
    // The child looks for exactly one pending entry and joins its text and key, here "later/k";
    // any other count gives "none". Two frames have passed, far less than the delay of 3600
    // seconds.
    const std::string seen = inChildProcess([] {
        const auto pending = LocalNotifications::getInstance()->pending();
        return pending.size() == 1 ? pending[0].text + "/" + pending[0].key : std::string("none");
    });
    EXPECT_EQ(seen, "later/k");

    LocalNotifications::getInstance()->setBadgeNumber(1);
    // Removing the notifications also resets the badge, set to 1 just above.
    delegate.remove_all_notification();
    EXPECT_TRUE(LocalNotifications::getInstance()->pending().empty());
    EXPECT_EQ(LocalNotifications::getInstance()->getBadgeNumber(), 0);
}

TEST_F(LocalNotificationTest, NotificationsDueWhileTheGameWasNotRunningAreDroppedAsMissed)
{
    delegate.push_notification("gone", 0, "a");
    delegate.push_notification("waits", 3600, "b");
    // A new launch.
    LocalNotifications::destroyInstance();
    test::LogCapture log;
    // Must run before the first frame after a launch: "gone" is already due, and a frame would
    // fire it as if it had just come up.
    LocalNotifications::getInstance()->dropMissed();
    stepFrames(1);
    EXPECT_TRUE(log.contains("local notification missed while the game was not running: gone"));
    EXPECT_FALSE(log.contains("local notification: gone"));
    // Dropping concerns what is already due; "waits", an hour ahead, stays pending in the new
    // instance.
    ASSERT_EQ(LocalNotifications::getInstance()->pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::getInstance()->pending()[0].text, "waits");
}

// The script class, in a Lua engine of its own.
class PlatformDelegateScriptTest : public PlatformDelegateTest, protected test::LuaChunkRunner
{
protected:
    void SetUp() override
    {
        PlatformDelegateTest::SetUp();
        // eval and expectErrors come from LuaChunkRunner and work on L, so it is set before
        // anything else uses the state. The class is registered for every test, because TearDown
        // deletes the engine.
        L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
        register_all_PlatformDelegate(L);
    }
    void TearDown() override
    {
        // The engine goes first, then the pool is cleared of objects still waiting for release,
        // and the folders go last.
        delete LuaEngine::getInstance();
        PoolManager::getInstance()->getCurrentPool()->clear();
        PlatformDelegateTest::TearDown();
    }
};

TEST_F(PlatformDelegateScriptTest, ScriptsReachTheServicesThroughTheirClass)
{
    EXPECT_EQ(eval("return tolua.type(PlatformDelegate:create())"), "PlatformDelegate");
    // The two maps tie the C++ type and the class name to the script's type name; registration
    // fills both.
    EXPECT_EQ(luaTypeByTypeidName[typeid(PlatformDelegate).name()], "PlatformDelegate");
    EXPECT_EQ(luaTypeByClassName["PlatformDelegate"], "PlatformDelegate");
    const std::string uuid = eval("return PlatformDelegate:create():get_uuid()");
    // The script's object and the C++ delegate are different objects, but they read the same
    // stored identifier.
    EXPECT_EQ(uuid, delegate.get_uuid());
    // Calls without an answer of their own return the object itself, so scripts can chain them.
    EXPECT_EQ(eval("local d = PlatformDelegate:new() "
                   "return d:create_folder('x') == d and d:remove_all_notification() == d"),
              "true");
    // The two messages about argument counts end differently: a space before the line break for
    // the method, after it for create. A change to either text shows up here.
    expectErrors({
        {"PlatformDelegate:create():get_uuid(1)",
         "PlatformDelegate:get_uuid has wrong number of arguments: 1, was expecting 0 \n"},
        {"PlatformDelegate:create(1)",
         "PlatformDelegate:create has wrong number of arguments: 1, was expecting 0\n "},
        {"PlatformDelegate:create():address_from_host({})",
         "invalid arguments in function 'lua_PlatformDelegate_PlatformDelegate_address_from_host'"},
    });
}

} // namespace
} // namespace kite
