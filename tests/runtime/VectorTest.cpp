/*
 * Checks that kite::Vector holds one reference for each slot that stores an object, taken when the
 * object goes in and given back when it leaves. The tests share three probes owned by the fixture,
 * so an expected count is 1 for the fixture plus 1 for each slot in a live vector. The vectors are
 * locals of the test bodies and are gone before TearDown runs, which expects the counts back at 1
 * before it releases the probes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kite/runtime/Vector.h"
#include "tests/runtime/ScriptEngineDouble.h"

namespace kite {
namespace {

using testing::Probe;

// Three objects owned by the test (count 1 each) and a helper reading their counts.
class VectorTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (Probe* probe : probes)
        {
            EXPECT_EQ(1u, probe->getReferenceCount()) << "the vector kept or lost a reference";
            probe->release();
        }
    }

    // The order is a, b, c: {3, 3, 1} means that a and b each sit in two slots and c in none.
    std::vector<unsigned> counts() const
    {
        std::vector<unsigned> result;
        for (Probe* probe : probes)
        {
            result.push_back(probe->getReferenceCount());
        }
        return result;
    }

    Probe* a = new Probe();
    Probe* b = new Probe();
    Probe* c = new Probe();
    // Must stay below a, b and c: members are initialised in declaration order, and this list
    // copies their pointers.
    std::vector<Probe*> probes{a, b, c};
};

std::vector<Probe*> contents(const Vector<Probe*>& vector)
{
    return std::vector<Probe*>(vector.begin(), vector.end());
}

TEST_F(VectorTest, InsertionsRetainAndRemovalsRelease)
{
    {
        Vector<Probe*> vector;
        vector.pushBack(a);
        vector.pushBack(b);
        vector.insert(0, c);
        EXPECT_EQ((std::vector<Probe*>{c, a, b}), contents(vector));
        EXPECT_EQ((std::vector<unsigned>{2, 2, 2}), counts());

        // From {c, a, b}, popBack drops b and erase(0) drops c, which leaves {a}.
        vector.popBack();
        EXPECT_EQ(1u, b->getReferenceCount());
        vector.erase(0);
        EXPECT_EQ(1u, c->getReferenceCount());
        EXPECT_EQ((std::vector<Probe*>{a}), contents(vector));

        vector.pushBack(b);
        vector.clear();
        EXPECT_TRUE(vector.empty());
        EXPECT_EQ((std::vector<unsigned>{1, 1, 1}), counts());

        vector.pushBack(a);
    }
    // The destructor releases what is left.
    EXPECT_EQ(1u, a->getReferenceCount());
}

TEST_F(VectorTest, EraseObjectRemovesFirstOrEveryOccurrence)
{
    // With three slots, a starts at 1 + 3 = 4. Erasing its first slot leaves 3, and erasing the
    // other two leaves 1.
    Vector<Probe*> vector{a, b, a, c, a};
    vector.eraseObject(a);
    EXPECT_EQ((std::vector<Probe*>{b, a, c, a}), contents(vector));
    EXPECT_EQ(3u, a->getReferenceCount());

    vector.eraseObject(a, true);
    EXPECT_EQ((std::vector<Probe*>{b, c}), contents(vector));
    EXPECT_EQ(1u, a->getReferenceCount());

    vector.eraseObject(a); // absent: nothing
    EXPECT_EQ(2, vector.size());
}

TEST_F(VectorTest, ReplaceRetainsBeforeReleasingSoSelfReplacementIsSafe)
{
    Vector<Probe*> vector{a};
    vector.replace(0, a);
    EXPECT_EQ(2u, a->getReferenceCount());

    // Only the vector owns b: replacing b by itself must not destroy it.
    bool destroyed = false;
    auto* onlyOwned = new Probe([&] { destroyed = true; });
    // The count goes from 1 to 2 here and back to 1 once the creator's reference is released, so a
    // replace that released first would reach 0 and run the callback.
    vector.pushBack(onlyOwned);
    onlyOwned->release();
    vector.replace(1, onlyOwned);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(1u, onlyOwned->getReferenceCount());

    vector.replace(1, b);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(2u, b->getReferenceCount());
}

TEST_F(VectorTest, LookupAndRearranging)
{
    Vector<Probe*> vector{a, b, c};
    EXPECT_EQ(1, vector.getIndex(b));
    EXPECT_EQ(-1, vector.getIndex(nullptr));
    EXPECT_TRUE(vector.contains(c));
    EXPECT_EQ(vector.begin() + 2, vector.find(c));
    EXPECT_EQ(a, vector.front());
    EXPECT_EQ(c, vector.back());
    EXPECT_EQ(b, vector.at(1));

    vector.swap(0, 2);
    EXPECT_EQ((std::vector<Probe*>{c, b, a}), contents(vector));
    vector.swap(b, c);
    EXPECT_EQ((std::vector<Probe*>{b, c, a}), contents(vector));
    vector.reverse();
    EXPECT_EQ((std::vector<Probe*>{a, c, b}), contents(vector));
    EXPECT_EQ((std::vector<unsigned>{2, 2, 2}), counts());
}

TEST_F(VectorTest, CopiesShareElementsAndMovesTransferThem)
{
    Vector<Probe*> original{a, b};
    Vector<Probe*> copy(original);
    EXPECT_TRUE(copy == original);
    EXPECT_EQ((std::vector<unsigned>{3, 3, 1}), counts());

    Vector<Probe*> assigned{c};
    // The old element goes as the new ones arrive: c falls from 2 to 1 while a and b rise from 3
    // to 4.
    assigned = original;
    EXPECT_EQ((std::vector<unsigned>{4, 4, 1}), counts());
    assigned = assigned; // self-assignment keeps everything
    EXPECT_EQ((std::vector<unsigned>{4, 4, 1}), counts());

    Vector<Probe*> moved(std::move(copy));
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ((std::vector<unsigned>{4, 4, 1}), counts());

    // The target gives up its own a and b, so both fall from 4 to 3; the references held by moved
    // pass over uncounted.
    assigned = std::move(moved);
    EXPECT_EQ((std::vector<unsigned>{3, 3, 1}), counts());
    EXPECT_TRUE(moved.empty());

    // Source and target are one vector, so the append must stop after the two elements present at
    // the call.
    assigned.pushBack(assigned); // appending to itself doubles it
    EXPECT_EQ((std::vector<Probe*>{a, b, a, b}), contents(assigned));
    EXPECT_TRUE(assigned != original);
}

TEST_F(VectorTest, ReserveChangesNoCount)
{
    Vector<Probe*> vector(10);
    EXPECT_GE(vector.capacity(), 10);
    vector.pushBack(a);
    vector.reserve(40);
    EXPECT_GE(vector.capacity(), 40);
    EXPECT_EQ(2u, a->getReferenceCount());
}

} // namespace
} // namespace kite
