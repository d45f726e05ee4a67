/*
 * Checks that weak links read null once their object is destroyed, and that a link which ends or
 * is pointed elsewhere leaves the others alone. Links add no reference, so the single release of
 * each object destroys it.
 */
#include "kite/runtime/WeakRef.h"

#include <gtest/gtest.h>

using namespace kite;

namespace {

class Plain : public Ref
{
public:
    Plain() = default;
};

TEST(WeakRefTest, EveryLinkReadsNullOnceItsObjectIsDestroyed)
{
    Plain* object = new Plain();
    Plain* other = new Plain();
    WeakRef<Plain> first(object);
    WeakRef<Plain> second(object);
    WeakRefSlot copied(object);
    WeakRefSlot copy(copied);
    // Linked to object first, then pointed at other: object must forget this link, or its
    // destruction would clear it too.
    WeakRef<Plain> moved(object);
    moved.reset(other);
    EXPECT_EQ(first.get(), object);
    EXPECT_EQ(copy.get(), object);

    object->release();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(copied.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(moved.get(), other) << "a link pointed elsewhere is not touched";

    // A new object at the same address is not reached through the old links.
    first.reset(other);
    other->release();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(moved.get(), nullptr);
}

TEST(WeakRefTest, ALinkThatGoesFirstLeavesTheObjectsOtherLinks)
{
    Plain* object = new Plain();
    WeakRef<Plain> kept(object);
    {
        WeakRef<Plain> shortLived(object);
        WeakRefSlot alsoShort(object);
    }
    EXPECT_EQ(kept.get(), object);
    object->release();
    EXPECT_EQ(kept.get(), nullptr);
}

} // namespace
