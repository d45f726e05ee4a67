/*
 * Calls the filter classes and the filtered sprites from Lua and checks which form the arguments
 * select, how filter lists pass between Lua tables and the native list, and that calls fitting no
 * form return no value. Scripts keep objects in Lua globals, and native<T>() reaches the same
 * objects from C++ to read their values. Objects kept that way are retained by the script and
 * released at the end of the test.
 */
#include "kite/scene/filters/FilteredSpriteWithMulti.h"
#include "kite/scene/filters/GrayFilter.h"
#include "kite/scene/filters/SharpenFilter.h"
#include "tests/scripting/lua-bindings/generated/ExtensionBindingFixture.h"

namespace kite {
namespace {

using namespace kite::extension;

class FilterBindingTest : public test::ExtensionBindingTest
{};

TEST_F(FilterBindingTest, CreatorsPickTheirFormByTheArguments)
{
    // A call that returns nothing and one that returns nil look alike in the first row, so the
    // second counts the results with select('#') and gets 0.
    expectResults({
        {"return kt.GrayFilter:create(1, 2)", "nil"},
        {"return select('#', kt.GrayFilter:create(1, 2))", "0"},
        {"return tolua.type(kt.GrayFilter:create())", "kt.GrayFilter"},
        {"return tolua.type(kt.GrayFilter:create({r = 1, g = 0, b = 0, a = 0}))", "kt.GrayFilter"},
        {"return tolua.type(kt.MaskFilter:create('mask.png'))", "kt.MaskFilter"},
        {"return tolua.type(kt.CustomFilter:create('{}'))", "kt.CustomFilter"},
        {"return tolua.type(kt.HueFilter:new())", "kt.HueFilter"},
        {"return kt.FilteredSpriteWithOne:createWithSpriteFrame(nil)", "nil"},
        {"return tolua.type(kt.FilteredSpriteWithMulti:createWithSpriteFrame(nil))",
         "kt.FilteredSpriteWithMulti"},
        {"return kt.FilteredSpriteWithOne:create('red.png', {x = 0, y = 0, width = 4, height = "
         "2}):getTextureRect().width",
         "4"},
        {"return kt.FilteredSpriteWithOne:create('red.png'):getTextureRect().width", "8"},
    });

    run("gray = kt.GrayFilter:create(0.5, 0.25, 0.125) gray:retain()");
    // Three numbers fill the first three components and leave the fourth at 0. The values are
    // exact in binary, so comparing with equality holds.
    EXPECT_EQ(native<GrayFilter>("gray")->getParameter(), Color4F(0.5f, 0.25f, 0.125f, 0));

    // Two numbers are a sharpness and a distance in pixels; three, a sharpness and two factors.
    run(R"(
        sprite = kt.FilteredSpriteWithOne:create('red.png') sprite:retain()
        byDistance = kt.SharpenFilter:create(1, 2) byDistance:retain()
        byFactors = kt.SharpenFilter:create(1, 0.5, 0.25) byFactors:retain()
        sprite:setFilter(byDistance)
        sprite:setFilter(byFactors)
    )");
    // The distance of 2 pixels is divided by the picture's width of 8, which gives 0.25. The
    // filter learns that width from the sprite, so setFilter() must run before the factor is read.
    EXPECT_FLOAT_EQ(native<SharpenFilter>("byDistance")->getWidthFactor(), 2.0f / 8);
    EXPECT_FLOAT_EQ(native<SharpenFilter>("byFactors")->getWidthFactor(), 0.5f);
    run("gray:release() sprite:release() byDistance:release() byFactors:release()");
}

TEST_F(FilterBindingTest, FilterListsAreReadAndWrittenAsTables)
{
    // The string and the node in the list are no filters and are dropped; first and second keep
    // their order.
    run(R"(
        multi = kt.FilteredSpriteWithMulti:create('red.png') multi:retain()
        first = kt.GrayFilter:create() first:retain()
        second = kt.ContrastFilter:create(2) second:retain()
        multi:setFilters({first, 'x', kt.Node:create(), second})
        one = kt.FilteredSpriteWithOne:create('red.png') one:retain()
        one:setFilter(second)
    )");
    // getFilter() counts from 0, so 1 is second and 2 is past the end, while the table from
    // getFilters() counts from 1. A number in place of the list changes nothing. The sprite with
    // one filter ignores the index and the list form, so it still answers second until
    // clearFilter().
    expectResults({
        {"return #multi:getFilters()", "2"},
        {"local f = multi:getFilters() return f[1] == first and f[2] == second", "true"},
        {"return multi:getFilter() == first", "true"},
        {"return multi:getFilter(1) == second", "true"},
        {"return multi:getFilter(2)", "nil"},
        {"multi:setFilters(5) return #multi:getFilters()", "2"},
        {"return select('#', multi:setFilters(5))", "0"},
        {"multi:setFilter(second) return #multi:getFilters()", "2"},
        {"return one:getFilter(7) == second", "true"},
        {"one:setFilters({first}) return one:getFilter() == second", "true"},
        {"return select('#', one:clearFilter())", "0"},
        {"return one:getFilter()", "nil"},
    });
    // The native list is counted too, since a Lua table of 2 would not show entries that were left
    // out on the way to the script.
    EXPECT_EQ(native<FilteredSpriteWithMulti>("multi")->getFilters().size(), 2);
    run("multi:release() first:release() second:release() one:release()");
}

TEST_F(FilterBindingTest, CallsThatFitNoFormReturnNothingAndRaiseNothing)
{
    // The calls cover wrong counts, wrong types, a nil self and a self of another class. Each must
    // be a single expression, because it is also pasted into select() below.
    for (const char* call : {
             "kt.GrayFilter:create(1, 2)",
             "kt.ContrastFilter:create('x', 'y')",
             "kt.ContrastFilter.setParameter(nil, 1)",
             "kt.ContrastFilter.setParameter(kt.Node:create(), 1)",
             "kt.ContrastFilter:create():setParameter(true)",
             "kt.FilteredSpriteWithOne:create():setFilter(nil)",
             "kt.Filter:new():initSprite(nil)",
             "kt.MaskFilter:create():initSprite(kt.FilteredSpriteWithOne:create())",
             "kt.SepiaFilter:create():setParameter(1)",
         })
    {
        // Each call runs twice: here to show that it raises nothing, then inside select('#') to
        // show that it returns no value, not even nil.
        EXPECT_EQ(errorOf(call), "(no error)") << call;
        EXPECT_EQ(eval(std::string("return select('#', ") + call + ")"), "0") << call;
    }
}

} // namespace
} // namespace kite
