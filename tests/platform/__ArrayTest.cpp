/*
 * Runs __Array through reordering, removal, comparison, cloning, bad arguments and loading from a
 * plist, checking reference counts as well as contents. The fixture fills an array with five
 * probes and keeps a reference of its own to each, so TearDown can tell from the counts whether
 * the array retained and released in balance. Arrays from create() belong to the autorelease pool,
 * so TearDown clears it before reading the counts. order() turns contents into probe numbers, so
 * {4, 2} states both membership and position.
 */
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/platform/__Array.h"
#include "kite/platform/__String.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/runtime/ScriptEngineDouble.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace kite {
namespace {

using testing::Probe;

// Five probes owned by the test, an array holding them in order, and readers of both.
class __ArrayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        array = __Array::create();
        // create() leaves its reference to the pool; this second one keeps the array alive for the
        // whole test and is given back in TearDown.
        array->retain();
        for (int i = 0; i < 5; ++i)
        {
            // A new probe starts at a count of 1, the test's own; addObject raises it to 2.
            probes.push_back(new Probe());
            array->addObject(probes.back());
        }
    }
    void TearDown() override
    {
        array->release();
        // The release above was not the last one: clearing the pool destroys the array, and with
        // it any local arrays that still hold probes.
        PoolManager::getInstance()->getCurrentPool()->clear();
        for (Probe* probe : probes)
        {
            EXPECT_EQ(probe->getReferenceCount(), 1u) << "the array kept or lost a reference";
            probe->release();
        }
    }

    // The probes' positions in the array, in array order.
    std::vector<int> order() const
    {
        // An element that is no probe is skipped, and a probe held twice is listed twice.
        std::vector<int> indices;
        for (ssize_t i = 0; i < array->count(); ++i)
            for (size_t p = 0; p < probes.size(); ++p)
                if (array->objectAtIndex(i) == probes[p])
                    indices.push_back(static_cast<int>(p));
        return indices;
    }

    __Array* array = nullptr;
    std::vector<Probe*> probes;
};

TEST_F(__ArrayTest, ReorderingAndRemoval)
{
    array->reverseObjects();
    EXPECT_EQ(order(), (std::vector<int>{4, 3, 2, 1, 0}));
    array->reverseObjects();

    // Swapping positions 0 and 4 gives {4, 1, 2, 3, 0}; swapping probes 1 and 3 by identity then
    // gives {4, 3, 2, 1, 0}.
    array->exchangeObjectAtIndex(0, 4);
    array->exchangeObject(probes[1], probes[3]);
    EXPECT_EQ(order(), (std::vector<int>{4, 3, 2, 1, 0}));
    array->exchangeObject(probes[1], nullptr);
    EXPECT_EQ(order(), (std::vector<int>{4, 3, 2, 1, 0}));

    // The fast removal fills the gap with the last element instead of shifting: probe 0 moves to
    // the front. The ordinary removal of index 1 keeps the order, leaving {0, 2, 1}.
    array->fastRemoveObjectAtIndex(0);
    EXPECT_EQ(order(), (std::vector<int>{0, 3, 2, 1}));
    array->removeObjectAtIndex(1);
    array->removeObject(probes[1]);
    EXPECT_EQ(order(), (std::vector<int>{0, 2}));

    // Without release the displaced element keeps the array's reference: hand it back by hand.
    array->replaceObjectAtIndex(0, probes[4], false);
    EXPECT_EQ(probes[0]->getReferenceCount(), 2u);
    probes[0]->release();
    EXPECT_EQ(order(), (std::vector<int>{4, 2}));

    // Two elements are left, so the third call meets an empty array and must do nothing.
    array->removeLastObject();
    array->removeLastObject();
    array->removeLastObject();
    EXPECT_EQ(array->count(), 0);
    EXPECT_EQ(array->lastObject(), nullptr);
    EXPECT_EQ(array->randomObject(), nullptr);
}

// The comparison is one-sided: it walks the receiver's positions and ignores further elements of
// the argument. An empty array therefore equals any array, while three fails against firstTwo
// because position 2 has no counterpart.
TEST_F(__ArrayTest, EqualityLooksAtThisArraysPositionsOnly)
{
    __Array* empty = __Array::create();
    __Array* firstTwo = __Array::create();
    firstTwo->addObject(probes[0]);
    firstTwo->addObject(probes[1]);
    __Array* three = __Array::create();
    for (int i = 0; i < 3; ++i)
        three->addObject(probes[i]);

    EXPECT_TRUE(empty->isEqualToArray(array));
    EXPECT_TRUE(firstTwo->isEqualToArray(array));
    EXPECT_FALSE(three->isEqualToArray(firstTwo));
    EXPECT_FALSE(array->isEqualToArray(nullptr));
}

TEST_F(__ArrayTest, CloningKeepsTheClonableElements)
{
    __Array* mixed = __Array::create();
    mixed->addObject(__String::create("text"));
    mixed->addObject(probes[0]);
    // A probe cannot be cloned, so it is left out and the copy holds the text alone, as a separate
    // object. createWithArray drops it in the same way.
    __Array* copy = mixed->clone();
    ASSERT_EQ(copy->count(), 1);
    EXPECT_NE(copy->objectAtIndex(0), mixed->objectAtIndex(0));
    EXPECT_STREQ(static_cast<__String*>(copy->objectAtIndex(0))->getCString(), "text");
    EXPECT_EQ(__Array::createWithArray(mixed)->count(), 1);
    EXPECT_EQ(__Array::createWithArray(nullptr), nullptr);

    EXPECT_NE(std::find(probes.begin(), probes.end(), array->randomObject()), probes.end());
}

TEST_F(__ArrayTest, OutOfRangeIndexesAndNullObjectsChangeNothing)
{
    struct Operation
    {
        // Also the operation's name in the expected log line, so it must match the method called.
        const char* name;
        std::function<void(ssize_t index)> run;
    };
    // exchangeObjectAtIndex appears twice so that each of its two arguments is the bad one in
    // turn.
    const Operation operations[] = {
        {"objectAtIndex", [&](ssize_t i) { EXPECT_EQ(array->objectAtIndex(i), nullptr); }},
        {"insertObject", [&](ssize_t i) { array->insertObject(probes[0], i); }},
        {"removeObjectAtIndex", [&](ssize_t i) { array->removeObjectAtIndex(i); }},
        {"fastRemoveObjectAtIndex", [&](ssize_t i) { array->fastRemoveObjectAtIndex(i); }},
        {"exchangeObjectAtIndex", [&](ssize_t i) { array->exchangeObjectAtIndex(0, i); }},
        {"exchangeObjectAtIndex", [&](ssize_t i) { array->exchangeObjectAtIndex(i, 0); }},
        {"replaceObjectAtIndex", [&](ssize_t i) { array->replaceObjectAtIndex(i, probes[1]); }},
    };
    const std::vector<int> before = order();
    // The last two indexes catch narrowing to 32 bits: 4294967295 would turn into -1, and a 64-bit
    // LONG_MIN into 0, which is a valid position.
    for (const Operation& operation : operations)
        for (ssize_t index : {ssize_t(-1), array->count(), array->count() + 1,
                              ssize_t(4294967295LL), ssize_t(LONG_MIN)})
        {
            // insertObject takes the count itself: it appends.
            if (std::string(operation.name) == "insertObject" && index == array->count())
                continue;
            SCOPED_TRACE(std::string(operation.name) + " at " + std::to_string(index));
            // A fresh capture for each call, so a line logged by an earlier operation cannot
            // satisfy this check.
            test::LogCapture log;
            operation.run(index);
            EXPECT_EQ(order(), before);
            EXPECT_TRUE(log.contains(std::string("__Array: ") + operation.name + ": index "))
                << log.text();
        }

    test::LogCapture log;
    array->addObject(nullptr);
    array->insertObject(nullptr, 0);
    array->replaceObjectAtIndex(0, nullptr);
    array->addObjectsFromArray(nullptr);
    array->removeObjectsInArray(nullptr);
    EXPECT_EQ(order(), before);
    for (const char* operation : {"addObject", "insertObject", "replaceObjectAtIndex",
                                  "addObjectsFromArray", "removeObjectsInArray"})
        EXPECT_TRUE(log.contains(std::string("__Array: ") + operation + ": the object is null"))
            << operation;
    // A null object still yields an array, though an empty one; a negative capacity yields no
    // array at all.
    EXPECT_EQ(__Array::createWithObject(nullptr)->count(), 0);
    EXPECT_EQ(__Array::createWithCapacity(-1), nullptr);
    // A capacity whose storage no allocator can give: null and a log line, not an array without
    // storage that the first addObject writes through.
    {
        test::LogCapture refusal;
        // With 8-byte pointers this asks for 2^60 elements, or 2^63 bytes, one more than
        // PTRDIFF_MAX.
        EXPECT_EQ(__Array::createWithCapacity(ssize_t(PTRDIFF_MAX / sizeof(Ref*) + 1)), nullptr);
        EXPECT_TRUE(refusal.contains("__Array: createWithCapacity: no room for")) << refusal.text();
    }

    array->insertObject(probes[0], array->count());
    EXPECT_EQ(array->lastObject(), probes[0]);
    array->removeLastObject();
}

TEST(__ArrayFileTest, AFilesElementsBecomeTexts)
{
    test::TempFolder folder;
    test::writeFile(folder.path() + "list.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>"
                    "<integer>1</integer><string>x</string><dict><key>k</key><string>v</string>"
                    "</dict></array></plist>");
    // Declared outside the block because the probe's callback writes to it when the pool is
    // cleared, after the block has ended.
    bool destroyed = false;
    {
        __Array* array = __Array::createWithContentsOfFile(folder.path() + "list.plist");
        ASSERT_EQ(array->count(), 3);
        std::vector<std::string> texts;
        for (ssize_t i = 0; i < array->count(); ++i)
            texts.push_back(static_cast<__String*>(array->objectAtIndex(i))->getCString());
        // The integer becomes its digits, and the dictionary, which has no text form here, an
        // empty string.
        EXPECT_EQ(texts, (std::vector<std::string>{"1", "x", ""}));
        auto* probe = new Probe([&] { destroyed = true; });
        array->addObject(probe);
        // Leaves the array as the probe's only owner, so its destruction shows that the array was
        // destroyed.
        probe->release();
    }
    EXPECT_FALSE(destroyed);
    // The end of the frame takes the array, and with it what it held.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_TRUE(destroyed);
}

} // namespace
} // namespace kite
