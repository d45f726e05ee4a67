/*
 * Exercises two growable pointer arrays: RefPtrArray, which retains the objects it holds, and
 * RawPtrArray, which stores bare addresses. The RefPtrArray tests share a fixture that makes eight
 * probes with one reference each. After a test, the fixture destroys the array and requires those
 * counts to be back at one, so an unbalanced retain or release fails the test that caused it. The
 * tests read items, count and capacity directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kite/runtime/RawPtrArray.h"
#include "kite/runtime/RefPtrArray.h"
#include "tests/runtime/ScriptEngineDouble.h"

namespace kite {
namespace {

using testing::Probe;

class RefPtrArrayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 8; ++i)
        {
            probes.push_back(new Probe());
        }
    }
    void TearDown() override
    {
        // The array goes first because it still holds references that would upset the counts
        // below. A test that creates no array passes null here.
        RefPtrArray::destroy(array);
        EXPECT_EQ(nullptr, array);
        for (Probe* probe : probes)
        {
            EXPECT_EQ(1u, probe->getReferenceCount());
            probe->release();
        }
    }

    std::vector<Ref*> contents() const
    {
        return std::vector<Ref*>(array->items, array->items + array->count);
    }

    std::vector<Probe*> probes;
    RefPtrArray* array = nullptr;
};

TEST_F(RefPtrArrayTest, GrowsByDoublingFromTheDefaultCapacity)
{
    // Asking for 0 gives the default of 7, so the eighth append is the one that doubles it to 14.
    array = RefPtrArray::create(0);
    EXPECT_EQ(7, array->capacity);
    for (Probe* probe : probes)
    {
        array->append(probe);
    }
    EXPECT_EQ(8, array->count);
    EXPECT_EQ(14, array->capacity);
    // One reference from new and one taken by append.
    EXPECT_EQ(2u, probes[0]->getReferenceCount());
}

// A negative capacity, or one whose storage would pass the largest object size, gives no array.
TEST_F(RefPtrArrayTest, CapacitiesWithoutStorageGiveNoArray)
{
    // The middle value is the smallest count whose bytes exceed PTRDIFF_MAX: with 8-byte pointers
    // it is 2^60, and 2^60 * 8 = 2^63.
    for (ssize_t capacity :
         {ssize_t(-1), ssize_t(PTRDIFF_MAX / sizeof(Ref*) + 1), ssize_t(PTRDIFF_MAX)})
        EXPECT_EQ(RefPtrArray::create(capacity), nullptr) << capacity;
}

TEST_F(RefPtrArrayTest, OrderKeepingAndFastRemoval)
{
    Probe *a = probes[0], *b = probes[1], *c = probes[2];
    array = RefPtrArray::create(4);
    array->append(a);
    array->append(b);
    array->append(c);

    // The last element fills the hole, so a, b, c becomes c, b and the order is lost.
    array->fastRemoveAt(0);
    EXPECT_EQ((std::vector<Ref*>{c, b}), contents());
    EXPECT_EQ(1u, a->getReferenceCount());

    array->insertAt(a, 1);
    EXPECT_EQ((std::vector<Ref*>{c, a, b}), contents());
    array->removeAt(2); // the last: nothing moves
    EXPECT_EQ((std::vector<Ref*>{c, a}), contents());
    EXPECT_EQ(1u, b->getReferenceCount());

    array->remove(b); // absent: nothing changes
    EXPECT_EQ(2, array->count);

    array->removeAt(0, false); // not released: the caller takes the reference
    EXPECT_EQ(2u, c->getReferenceCount());
    // Without this release c would keep two references and fail the check in TearDown.
    c->release();
    EXPECT_EQ((std::vector<Ref*>{a}), contents());
    EXPECT_EQ(0, array->indexOf(a));
    EXPECT_FALSE(array->contains(c));
}

TEST_F(RefPtrArrayTest, AppendingAndRemovingWholeArrays)
{
    RefPtrArray* other = RefPtrArray::create(2);
    other->append(probes[0]);
    other->append(probes[1]);
    array = RefPtrArray::create(1);
    array->appendArray(other);
    array->appendArray(array); // itself: its original elements once more
    EXPECT_EQ((std::vector<Ref*>{probes[0], probes[1], probes[0], probes[1]}), contents());

    // Takes out one occurrence per element of other, not every equal one, so the second pair
    // stays.
    array->removeArray(other);
    EXPECT_EQ((std::vector<Ref*>{probes[0], probes[1]}), contents());
    // This array holds references of its own, which must go before TearDown counts them.
    RefPtrArray::destroy(other);
}

TEST_F(RefPtrArrayTest, RemoveAllKeepsCapacityAndShrinkReleasesIt)
{
    array = RefPtrArray::create(20);
    for (int i = 0; i < 5; ++i)
    {
        array->append(probes[i]);
    }
    array->shrink();
    EXPECT_EQ(5, array->capacity);
    array->shrink(); // count equals capacity: nothing
    EXPECT_EQ(5, array->capacity);

    array->removeAll();
    EXPECT_EQ(0, array->count);
    EXPECT_EQ(5, array->capacity);
    // Shrinking an empty array stops at one slot, not zero.
    array->shrink();
    EXPECT_EQ(1, array->capacity);
    array->shrink();
    EXPECT_EQ(1, array->capacity);
}

TEST(RawPtrArrayTest, KeepsOneFreeSlotAndShiftsOnRemoval)
{
    // Only the addresses are used; the integers are never read.
    int values[8];
    RawPtrArray* array = RawPtrArray::create(8);
    for (int i = 0; i < 7; ++i)
    {
        array->insertAt(&values[i], array->count); // at count: appends
    }
    EXPECT_EQ(8, array->capacity);
    // An eighth element would fill all 8 slots, so the array doubles to 16 first.
    array->insertAt(&values[7], array->count);
    EXPECT_EQ(16, array->capacity);
    EXPECT_EQ(&values[7], array->items[7]);

    array->insertAt(&values[7], 0);
    EXPECT_EQ(&values[7], array->items[0]);
    EXPECT_EQ(&values[0], array->items[1]);

    // Nine elements are held here. The first removal takes the extra &values[7], the second
    // &values[0], which leaves seven starting at &values[1].
    array->removeAt(0);
    array->removeAt(0);
    EXPECT_EQ(7, array->count);
    EXPECT_EQ(&values[1], array->items[0]);
    EXPECT_EQ(&values[2], array->items[1]);
    RawPtrArray::destroy(array);
    RawPtrArray::destroy(nullptr);
}

} // namespace
} // namespace kite
