/*
 * Registers Lua type names for small C++ classes and looks them up by an object's dynamic type.
 * The two name maps are global, so the fixture clears them before and after each test.
 */
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"

#include <gtest/gtest.h>

namespace {

struct Shape
{
    // A virtual member makes the hierarchy polymorphic; without one, typeid on a Shape pointer
    // would see only Shape.
    virtual ~Shape() = default;
};
struct Circle : Shape
{};
// Left unregistered, so that a lookup has a registered base it could wrongly fall back to.
struct UnboundCircle : Circle
{};

class LuaTypeNameMapsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kite::luaTypeByTypeidName.clear();
        kite::luaTypeByClassName.clear();
    }
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(LuaTypeNameMapsTest, TheExactDynamicTypeDecides)
{
    kite::registerLuaTypeName<Shape>("Shape", "kt.Shape");
    kite::registerLuaTypeName<Circle>("Circle", "kt.Circle");

    Circle circle;
    UnboundCircle unbound;
    Shape* asShape = &circle;
    EXPECT_STREQ(kite::getLuaTypeName(asShape, "kt.Shape"), "kt.Circle");
    // No walk to the nearest registered base: the caller's default wins.
    asShape = &unbound;
    EXPECT_STREQ(kite::getLuaTypeName(asShape, "kt.Shape"), "kt.Shape");
    EXPECT_EQ(kite::getLuaTypeName(static_cast<Shape*>(nullptr), "kt.Shape"), nullptr);
}

TEST_F(LuaTypeNameMapsTest, RegistrationFillsBothMapsAndTheLaterOneWins)
{
    kite::registerLuaTypeName<Circle>("Circle", "kt.Circle");
    kite::registerLuaTypeName<Circle>("Circle", "ktexp.Circle");

    EXPECT_EQ(kite::luaTypeByTypeidName.at(typeid(Circle).name()), "ktexp.Circle");
    EXPECT_EQ(kite::luaTypeByClassName.at("Circle"), "ktexp.Circle");
    // The second call replaced the entry instead of adding another.
    EXPECT_EQ(kite::luaTypeByTypeidName.size(), 1u);
}
