#pragma once

#include "kite/scripting/lua-bindings/generated/register_all_kite_extension_filter.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_extension_nanovg.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_nanovg_manual.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

namespace kite::test {

// The generated classes with the filter and vector modules registered after them, as the player
// registers them, a headless view and a resource folder with an 8 x 8 red picture.
class ExtensionBindingTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        attachHeadlessView(director);
        pictures.writeSolidPng("red.png", 8, 8, kOpaqueRed);
        lua_getglobal(L, "_G");
        register_all_kite_extension_filter(L);
        register_all_kite_extension_nanovg(L);
        register_all_kite_extension_nanovg_manual(L);
        lua_settop(L, 0);
    }

    PictureFolder pictures;
};

} // namespace kite::test
