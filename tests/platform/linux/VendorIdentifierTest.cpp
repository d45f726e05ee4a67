#include "kite/platform/linux/VendorIdentifier.h"
#include "tests/platform/FileUtilsFixture.h"

namespace {

using VendorIdentifierTest = kite::test::FileUtilsTest;

TEST_F(VendorIdentifierTest, IsAUUIDKeptInTheWritableFolder)
{
    const std::string first = VendorIdentifier::get();
    EXPECT_TRUE(VendorIdentifier::isUUID(first)) << first;
    EXPECT_EQ(first[14], '4'); // a random UUID
    EXPECT_EQ(VendorIdentifier::get(), first);
    EXPECT_EQ(files->getStringFromFile(writable + "vendor-identifier"), first + "\n");

    // A damaged file gives way to a fresh identifier, kept in its place.
    kite::test::writeFile(writable + "vendor-identifier", "not a uuid");
    files->purgeCachedEntries();
    const std::string fresh = VendorIdentifier::get();
    EXPECT_TRUE(VendorIdentifier::isUUID(fresh));
    EXPECT_NE(fresh, first);
    EXPECT_EQ(VendorIdentifier::get(), fresh);
}

TEST_F(VendorIdentifierTest, OnlyTheUUIDFormCounts)
{
    EXPECT_TRUE(VendorIdentifier::isUUID("0f8fad5b-d9cb-469f-a165-70867728950e"));
    for (const char* text :
         {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd9cb-469f-a165-70867728950e0",
          "0F8FAD5B-D9CB-469F-A165-70867728950E", "0f8fad5b-d9cb-469f-a165-70867728950g"})
        EXPECT_FALSE(VendorIdentifier::isUUID(text)) << text;
}

} // namespace
