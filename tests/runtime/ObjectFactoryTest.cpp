/*
 * Tests the process-wide factory that creates objects by registered name. A TypeInfo constructed
 * with a name and a function registers itself, while one filled in by hand has to go through
 * registerType. The creators return addresses of static objects, so comparing pointers tells which
 * creator ran.
 */
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/Ref.h"

#include <gtest/gtest.h>

#include <string>

using namespace kite;

namespace {

// Each test registers names of its own: the factory lives for the whole process.
struct Product : Ref
{};
Product made[3];

Ref* makeFirst()
{
    return &made[0];
}

Ref* makeSecond()
{
    return &made[1];
}

ObjectFactory::TypeInfo withCallback(const std::string& name, int* calls)
{
    ObjectFactory::TypeInfo type;
    type.className = name;
    // The counter is captured by pointer, so the callback may run only while the caller's counter
    // exists.
    type.createCallback = [calls]() -> Ref* {
        ++*calls;
        return &made[2];
    };
    return type;
}

} // namespace

TEST(ObjectFactoryTest, TheFirstRegistrationOfANameWins)
{
    ObjectFactory::TypeInfo first("FactoryFirstWins", makeFirst);
    ObjectFactory::TypeInfo second("FactoryFirstWins", makeSecond);
    EXPECT_EQ(ObjectFactory::getInstance()->createObject("FactoryFirstWins"), &made[0]);
}

TEST(ObjectFactoryTest, CreatesThroughTheFunctionBeforeTheCallback)
{
    ObjectFactory* factory = ObjectFactory::getInstance();
    int calls = 0;
    factory->registerType(withCallback("FactoryCallbackOnly", &calls));
    EXPECT_EQ(factory->createObject("FactoryCallbackOnly"), &made[2]);
    EXPECT_EQ(calls, 1);

    ObjectFactory::TypeInfo both = withCallback("FactoryBoth", &calls);
    both.createFunction = makeFirst;
    factory->registerType(both);
    EXPECT_EQ(factory->createObject("FactoryBoth"), &made[0]);
    // The count stays at 1 because the callback is skipped when a function is set.
    EXPECT_EQ(calls, 1);
}

TEST(ObjectFactoryTest, EmptyUnknownAndBareNamesGiveNull)
{
    ObjectFactory* factory = ObjectFactory::getInstance();
    ObjectFactory::TypeInfo bare;
    bare.className = "FactoryBare";
    factory->registerType(bare);
    // FactoryBare is registered but has neither function nor callback to create anything with.
    for (const char* name : {"", "FactoryNeverRegistered", "FactoryBare"})
        EXPECT_EQ(factory->createObject(name), nullptr) << '"' << name << '"';
}

TEST(ObjectFactoryTest, ALookupBeforeRegistrationDoesNotBlockIt)
{
    ObjectFactory* factory = ObjectFactory::getInstance();
    EXPECT_EQ(factory->createObject("Later"), nullptr);
    // As the first registration of a name wins, a failed lookup that stored an empty entry would
    // shut this one out.
    ObjectFactory::TypeInfo later("Later", makeSecond);
    EXPECT_EQ(factory->createObject("Later"), &made[1]);
}
