// Settings written by other processes: a writer killed at any instant leaves settings that parse
// and hold one whole generation, and two copies of a game writing at once keep each other's keys.
// The writers are this test program again, running a disabled test in a child process, so the
// kills and the overlaps land in real writes with nothing but the store running.
#include "kite/platform/FileUtils.h"
#include "kite/platform/UserDefault.h"
#include "kite/platform/UserDefaultStore.h"
#include "tests/platform/UserDefaultFixture.h"
#include "tests/support/TestInChild.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kite {
namespace {

const char* const kFolderVariable = "KITE_SETTINGS_WRITER_FOLDER";
const int kKeys = 100;
// For the copies running at once: the prefix of a copy's own keys, and the pipe whose closing
// starts them all together.
const char* const kPrefixVariable = "KITE_SETTINGS_WRITER_PREFIX";
const char* const kStartVariable = "KITE_SETTINGS_WRITER_START";
const int kKeysPerCopy = 25;

std::string key(const char* prefix, int index)
{
    return prefix + std::to_string(index);
}

// Points the folders at the parent's folder, or skips when run outside a kill test.
bool useParentFolder()
{
    const char* folder = getenv(kFolderVariable);
    if (!folder)
        return false;
    FileUtils::getInstance()->setWritablePath(folder);
    FileUtils::getInstance()->setCachesPath(folder);
    UserDefault::resetXMLFilePathForTesting();
    return true;
}

// Child: every key set to the generation, then flushed, forever.
TEST(UserDefaultWriter, DISABLED_WritesGenerations)
{
    if (!useParentFolder())
        GTEST_SKIP();
    UserDefault* store = UserDefault::getInstance();
    for (int generation = store->getIntegerForKey("k0") + 1;; ++generation)
    {
        for (int i = 0; i < kKeys; ++i)
            store->setIntegerForKey(key("k", i).c_str(), generation);
        store->flush();
    }
}

// Child: moves the old file's keys into the store, one after another, then idles.
TEST(UserDefaultWriter, DISABLED_MigratesTheOldFile)
{
    if (!useParentFolder())
        GTEST_SKIP();
    UserDefault* store = UserDefault::getInstance();
    for (int i = 0; i < kKeys; ++i)
        store->getIntegerForKey(key("m", i).c_str());
    pause();
}

// Child: one copy of a game, setting its own keys and flushing after each, once every copy has
// read the settings.
TEST(UserDefaultWriter, DISABLED_SetsItsOwnKeys)
{
    if (!useParentFolder())
        GTEST_SKIP();
    const std::string prefix = getenv(kPrefixVariable);
    UserDefault* store = UserDefault::getInstance();
    store->getIntegerForKey("shared");
    char ignored;
    ASSERT_EQ(read(atoi(getenv(kStartVariable)), &ignored, 1), 0);
    for (int i = 0; i < kKeysPerCopy; ++i)
    {
        store->setIntegerForKey(key(prefix.c_str(), i).c_str(), i);
        store->flush();
    }
    store->setStringForKey("shared", prefix);
    UserDefault::destroyInstance();
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UserDefaultCrashTest : public test::UserDefaultFixture
{
protected:
    // Starts a child running `writer`, and says its process.
    pid_t start(const char* writer)
    {
        return test::startTestInChild(std::string("UserDefaultWriter.") + writer,
                                      {{kFolderVariable, folder.path()}});
    }

    // Starts the child running `writer`, waits for its first write of the settings, kills it after
    // a random short delay and reaps it.
    void runAndKill(const char* writer, std::mt19937& random)
    {
        runAndKill(writer, [&random] {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        });
    }

    // The same, killing it once `waitBeforeKill` returns.
    void runAndKill(const char* writer, const std::function<void()>& waitBeforeKill)
    {
        const pid_t child = start(writer);
        ASSERT_GE(child, 0);
        EXPECT_TRUE(test::waitUntil([this] { return access(storePath().c_str(), F_OK) == 0; }));
        waitBeforeKill();
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
    }

    std::map<std::string, UserDefaultStore::Value> storedValues()
    {
        std::map<std::string, UserDefaultStore::Value> values;
        const std::string text = readFile(storePath());
        if (!text.empty())
            EXPECT_TRUE(UserDefaultStore::parse(text.data(), text.size(), values)) << text;
        return values;
    }

    // Twenty kills of `writer` at random instants, within a time bound, each followed by `check`
    // of what it left on disk.
    void killRepeatedly(
        const char* writer, unsigned seed,
        const std::function<void(const std::map<std::string, UserDefaultStore::Value>&)>& check)
    {
        std::mt19937 random(seed);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int round = 0; round < 20 && std::chrono::steady_clock::now() < deadline; ++round)
        {
            SCOPED_TRACE(round);
            runAndKill(writer, random);
            check(storedValues());
            if (HasFatalFailure())
                return;
        }
    }
};

TEST_F(UserDefaultCrashTest, EveryKillLeavesOneWholeGeneration)
{
    killRepeatedly("DISABLED_WritesGenerations", 12345, [](const auto& values) {
        ASSERT_EQ(values.size(), size_t(kKeys));
        const int generation = UserDefaultStore::toInt(values.at("k0"));
        for (const auto& [name, value] : values)
            ASSERT_EQ(UserDefaultStore::toInt(value), generation) << name;
    });
}

TEST_F(UserDefaultCrashTest, EveryKillDuringMigrationKeepsEveryValue)
{
    std::string children;
    for (int i = 0; i < kKeys; ++i)
        children += "<" + key("m", i) + ">" + std::to_string(i * 3) + "</" + key("m", i) + ">";
    test::writeFile(legacyPath(), "<root>" + children + "</root>");
    killRepeatedly("DISABLED_MigratesTheOldFile", 678, [this](const auto& values) {
        const std::string legacy = readFile(legacyPath());
        for (int i = 0; i < kKeys; ++i)
        {
            const std::string name = key("m", i);
            const auto stored = values.find(name);
            const bool inLegacy =
                legacy.find("<" + name + ">" + std::to_string(i * 3) + "<") != std::string::npos;
            ASSERT_TRUE(
                inLegacy
                || (stored != values.end() && UserDefaultStore::toInt(stored->second) == i * 3))
                << name << " was lost";
        }
    });
    // However slow the machine, a writer given the time moves the keys on from where the killed
    // ones stopped.
    runAndKill("DISABLED_MigratesTheOldFile", [this] {
        test::waitUntil(
            [this] { return readFile(legacyPath()).find("<m0>") == std::string::npos; });
    });
    EXPECT_EQ(readFile(legacyPath()).find("<m0>"), std::string::npos) << "nothing migrated";
    const auto values = storedValues();
    const auto first = values.find(key("m", 0));
    ASSERT_NE(first, values.end());
    EXPECT_EQ(UserDefaultStore::toInt(first->second), 0);
}

TEST_F(UserDefaultCrashTest, TwoCopiesWritingAtOnceKeepEveryKey)
{
    // This process is a third copy, which read the settings before the others wrote.
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("before", 7);
    store->flush();
    test::runCopiesTogether("UserDefaultWriter.DISABLED_SetsItsOwnKeys", {"a", "b"},
                            kPrefixVariable, kStartVariable, {{kFolderVariable, folder.path()}});

    const auto values = storedValues();
    EXPECT_EQ(values.size(), size_t(2 * kKeysPerCopy + 2));
    for (const char* prefix : {"a", "b"})
    {
        for (int i = 0; i < kKeysPerCopy; ++i)
        {
            const auto stored = values.find(key(prefix, i));
            ASSERT_NE(stored, values.end()) << key(prefix, i) << " was lost";
            EXPECT_EQ(UserDefaultStore::toInt(stored->second), i);
        }
    }
    EXPECT_EQ(UserDefaultStore::toInt(values.at("before")), 7);
    // Either copy set it last; the other's value gave way whole.
    const std::string shared = UserDefaultStore::toString(values.at("shared"));
    EXPECT_TRUE(shared == "a" || shared == "b") << shared;
    // It reads the others' keys once it has flushed, and its own write keeps them.
    EXPECT_EQ(store->getIntegerForKey("b24", -1), -1);
    store->setIntegerForKey("c0", 0);
    store->flush();
    EXPECT_EQ(store->getIntegerForKey("b24", -1), kKeysPerCopy - 1);
    EXPECT_EQ(storedValues().size(), size_t(2 * kKeysPerCopy + 3));
}

} // namespace
} // namespace kite
