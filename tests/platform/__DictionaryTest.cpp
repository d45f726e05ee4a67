/*
 * Checks how __Dictionary keeps keys, objects and insertion order, with string keys and with
 * integer keys. Probes made with new expose the reference counts, while dictionaries from create()
 * and the values put in them are left to the autorelease pool, cleared at the end of the test. The
 * first key stored decides the kind of key a dictionary takes from then on, and keysInOrder()
 * relies on that kind to read the keys back.
 */
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/platform/__Dictionary.h"
#include "kite/runtime/__Integer.h"
#include "kite/platform/__String.h"
#include "tests/runtime/ScriptEngineDouble.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

using testing::Probe;

// The callback receives both forms of key, and the dictionary's kind tells which one counts.
// Integer keys are returned as decimal text, so 3 becomes "3" and both kinds compare alike.
std::vector<std::string> keysInOrder(const __Dictionary* dictionary)
{
    std::vector<std::string> keys;
    dictionary->forEachElement([&](const std::string& key, intptr_t intKey, Ref*) {
        keys.push_back(dictionary->getKeyKind() == __Dictionary::KeyKind::STRING
                           ? key
                           : std::to_string(intKey));
    });
    return keys;
}

TEST(__DictionaryTest, SettingAKeyAgainKeepsOrReplacesItsObject)
{
    auto* a = new Probe();
    auto* b = new Probe();
    auto* dictionary = new __Dictionary();
    // Made with new and init, this dictionary is not in the pool: its one reference is the test's,
    // so the release below destroys it at once.
    ASSERT_TRUE(dictionary->init());
    EXPECT_EQ(dictionary->getReferenceCount(), 1u);
    EXPECT_EQ(dictionary->objectForKey("k"), nullptr);

    dictionary->setObject(a, "k");
    // Setting the same object again must not retain it twice: a stays at 2, one for the test and
    // one for the dictionary.
    dictionary->setObject(a, "k");
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(a->getReferenceCount(), 2u);

    dictionary->setObject(b, "other");
    // A different object releases the old one and moves the key to the end, so "k", set first, now
    // follows "other". b is held under both keys, at a count of 3.
    dictionary->setObject(b, "k");
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(dictionary->objectForKey("k"), b);
    EXPECT_EQ(keysInOrder(dictionary), (std::vector<std::string>{"other", "k"}));

    dictionary->removeObjectForKey("other");
    dictionary->removeObjectForKey("missing");
    EXPECT_EQ(b->getReferenceCount(), 2u);
    dictionary->release();
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
}

TEST(__DictionaryTest, ALongKeyIsFoundAgainByTheSameText)
{
    const std::string key(300, 'k');
    // Also 300 characters long and equal to the key in its last 256, so a comparison of lengths
    // and endings alone would mistake one for the other.
    const std::string sameEnding = std::string(44, 'x') + std::string(256, 'k');
    __Dictionary* dictionary = __Dictionary::create();
    dictionary->setObject(__String::create("first"), key);
    EXPECT_EQ(dictionary->objectForKey(sameEnding), nullptr);
    ASSERT_NE(dictionary->objectForKey(key), nullptr);

    dictionary->setObject(__String::create("second"), key);
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_STREQ(static_cast<__String*>(dictionary->objectForKey(key))->getCString(), "second");
    dictionary->removeObjectForKey(key);
    EXPECT_EQ(dictionary->count(), 0u);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(__DictionaryTest, TheFirstKeyFixesTheKindForGood)
{
    __Dictionary* dictionary = __Dictionary::create();
    dictionary->setObject(__Integer::create(5), intptr_t(-7));
    // Negative keys and keys beyond 32 bits are accepted.
    dictionary->setObject(__Integer::create(6), intptr_t(1) << 40);

    test::LogCapture log;
    // A key of the wrong kind is logged and ignored by the setter, the getter and the removal, so
    // the count stays at 2.
    dictionary->setObject(__Integer::create(1), "text");
    EXPECT_EQ(dictionary->objectForKey("text"), nullptr);
    dictionary->removeObjectForKey("text");
    EXPECT_EQ(dictionary->count(), 2u);
    EXPECT_TRUE(log.contains("__Dictionary: setObject: string key given to a dictionary of "
                             "integer keys"));
    EXPECT_TRUE(log.contains("__Dictionary: objectForKey: string key"));
    EXPECT_TRUE(log.contains("__Dictionary: removeObjectForKey: string key"));

    dictionary->setObject(nullptr, intptr_t(1));
    EXPECT_TRUE(log.contains("__Dictionary: setObject: the object is null"));

    // Emptying the dictionary does not reset its kind: the string key is still refused and the
    // count stays at 0.
    dictionary->removeAllObjects();
    dictionary->setObject(__Integer::create(1), "text");
    EXPECT_EQ(dictionary->count(), 0u);
    EXPECT_EQ(dictionary->getKeyKind(), __Dictionary::KeyKind::INTEGER);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(__DictionaryTest, CloningKeepsKeysOrderAndTheClonableObjects)
{
    auto* probe = new Probe();
    __Dictionary* dictionary = __Dictionary::create();
    dictionary->setObject(__Integer::create(1), intptr_t(3));
    dictionary->setObject(probe, intptr_t(2));
    dictionary->setObject(__String::create("x"), intptr_t(1));

    __Dictionary* copy = dictionary->clone();
    // The probe cannot be cloned, so its key 2 goes with it. The other keys keep insertion order,
    // 3 before 1, not numeric order.
    EXPECT_EQ(keysInOrder(copy), (std::vector<std::string>{"3", "1"}));
    EXPECT_NE(copy->objectForKey(intptr_t(3)), dictionary->objectForKey(intptr_t(3)));
    EXPECT_EQ(static_cast<__Integer*>(copy->objectForKey(intptr_t(3)))->getValue(), 1);
    EXPECT_EQ(__Dictionary::create()->clone()->count(), 0u);

    PoolManager::getInstance()->getCurrentPool()->clear();
    probe->release();
}

} // namespace
} // namespace kite
