/*
 * Follows the reference counts of Probe objects through a Map, which holds one reference for each
 * entry; a copied map holds references of its own. A new Probe starts with one reference that
 * belongs to the test, so the test must release it after the map has let go.
 */
#include "kite/runtime/Map.h"
#include "tests/runtime/ScriptEngineDouble.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

using testing::Probe;

TEST(MapTest, InsertRetainsTheNewObjectAndReleasesTheOneItReplaces)
{
    auto* a = new Probe();
    auto* b = new Probe();
    {
        Map<std::string, Probe*> map(4);
        map.insert("k", a);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        // The object already held under the key: retained before the old entry is released.
        map.insert("k", a);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        map.insert("k", b);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(b->getReferenceCount(), 2u);
        EXPECT_EQ(map.at("k"), b);
        EXPECT_EQ(map.at("missing"), nullptr);
        EXPECT_EQ(map.size(), 1u);

        map.insert("other", a);
        EXPECT_EQ(map.erase("other"), 1u);
        EXPECT_EQ(map.erase("other"), 0u);
        EXPECT_EQ(a->getReferenceCount(), 1u);

        Map<std::string, Probe*> copy = map;
        EXPECT_EQ(b->getReferenceCount(), 3u);
        // Erasing by iterator gives back only the copy's reference; the original map still holds
        // b.
        copy.erase(copy.find("k"));
        EXPECT_EQ(b->getReferenceCount(), 2u);
        EXPECT_TRUE(copy.empty());
    }
    // Destroying the map released what it held.
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
}

TEST(MapTest, ClearReleasesEveryObject)
{
    auto* a = new Probe();
    Map<int, Probe*> map;
    for (int key : {1, 2, 3})
        map.insert(key, a);
    // The same object under three keys is retained three times: 1 + 3 = 4.
    EXPECT_EQ(a->getReferenceCount(), 4u);
    int visited = 0;
    for (const auto& entry : map)
        visited += entry.first;
    EXPECT_EQ(visited, 6);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
}

} // namespace
} // namespace kite
