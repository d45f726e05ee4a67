/*
 * Checks a byte buffer that owns a heap block: copying in, adopting a block, and copying or moving
 * between objects. Comparing block addresses tells a deep copy from a handover.
 */
#include "kite/runtime/Data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using kite::Data;

namespace {

Data dataOf(const std::string& text)
{
    Data data;
    data.copy(reinterpret_cast<const unsigned char*>(text.data()),
              static_cast<int64_t>(text.size()));
    return data;
}

std::string textOf(const Data& data)
{
    return std::string(reinterpret_cast<const char*>(data.getBytes()),
                       static_cast<size_t>(data.getSize()));
}

} // namespace

TEST(Data, EmptyCopiesLeaveItNull)
{
    Data data = dataOf("abc");
    // The source is the buffer's own block; with size zero the old contents still have to go.
    data.copy(data.getBytes(), 0);
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(data.getBytes(), nullptr);

    data.copy(nullptr, 0);
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(data.getSize(), 0);
    EXPECT_TRUE(Data::Null.isNull());
}

TEST(Data, FastSetTakesOwnershipAndZeroSizeCountsAsNull)
{
    Data data;
    auto* block = static_cast<unsigned char*>(std::malloc(4));
    // The buffer adopts the malloc'd block, so the test does not free it. With size zero it counts
    // as null although the pointer is kept.
    data.fastSet(block, 0);
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(data.getBytes(), block);
    data.clear();

    block = static_cast<unsigned char*>(std::malloc(2));
    std::memcpy(block, "hi", 2);
    data.fastSet(block, 2);
    EXPECT_EQ(textOf(data), "hi");
}

TEST(Data, CopyFromInsideItsOwnBlock)
{
    Data data = dataOf("0123456789");
    // The source lies inside the block being replaced, so its bytes must be taken before that
    // block is freed.
    data.copy(data.getBytes() + 3, 4);
    EXPECT_EQ(textOf(data), "3456");

    data.copy(data.getBytes(), data.getSize());
    EXPECT_EQ(textOf(data), "3456");
}

TEST(Data, CopiesAreDeepAndMovesHandOver)
{
    Data original = dataOf("bytes");
    Data copy(original);
    EXPECT_NE(copy.getBytes(), original.getBytes());
    copy.getBytes()[0] = 'B';
    EXPECT_EQ(textOf(original), "bytes");

    Data& same = original;
    // Assigning through the alias is a self-assignment, which must not free the bytes it is about
    // to copy.
    original = same;
    EXPECT_EQ(textOf(original), "bytes");

    unsigned char* block = original.getBytes();
    Data moved(std::move(original));
    EXPECT_EQ(moved.getBytes(), block);
    EXPECT_EQ(original.getBytes(), nullptr);
    EXPECT_EQ(original.getSize(), 0);

    Data target = dataOf("old");
    target = std::move(moved);
    EXPECT_EQ(target.getBytes(), block);
    EXPECT_TRUE(moved.isNull());

    // The copy had its first letter changed above, hence the capital.
    target = copy;
    EXPECT_EQ(textOf(target), "Bytes");
}
