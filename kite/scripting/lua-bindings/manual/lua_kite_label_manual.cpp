#include "kite/scripting/lua-bindings/manual/lua_kite_label_manual.h"

#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/text/Label.h"

namespace kite::luabinding {

namespace {

const ModuleStyle kStyle{};
constexpr const char* kLabelType = "kt.Label";
constexpr const char* kSignature = "kt.Label:createWithTTF";

bool isAbsent(lua_State* L, int lo)
{
    return lua_isnoneornil(L, lo);
}

bool isNumberOrAbsent(lua_State* L, int lo)
{
    return isAbsent(L, lo) || lua_isnumber(L, lo);
}

// (text, font file, size[, dimensions[, horizontal[, vertical]]]) on the class table.
bool isTextForm(lua_State* L, int argc)
{
    tolua_Error err;
    return tolua_isusertable(L, 1, kLabelType, 0, &err) && argc >= 3 && argc <= 6
           && lua_isstring(L, 2) && lua_isstring(L, 3) && lua_isnumber(L, 4)
           && (isAbsent(L, 5) || lua_istable(L, 5)) && isNumberOrAbsent(L, 6)
           && isNumberOrAbsent(L, 7);
}

// An integer argument, or the fallback when it is absent.
int integerOr(lua_State* L, int lo, int fallback)
{
    int value = fallback;
    if (!isAbsent(L, lo))
        luaval_to_int32(L, lo, &value, kSignature);
    return value;
}

int createFromText(lua_State* L)
{
    std::string text;
    std::string fontFile;
    double size = 0;
    Size dimensions = Size::ZERO;
    luaval_to_std_string(L, 2, &text, kSignature);
    luaval_to_std_string(L, 3, &fontFile, kSignature);
    luaval_to_number(L, 4, &size, kSignature);
    if (!isAbsent(L, 5))
        luaval_to_size(L, 5, &dimensions, kSignature);
    const auto horizontal = static_cast<TextHAlignment>(integerOr(L, 6, 0));
    const auto vertical = static_cast<TextVAlignment>(integerOr(L, 7, 0));
    pushObject(L,
               Label::createWithTTF(text, fontFile, static_cast<float>(size), dimensions,
                                    horizontal, vertical),
               kLabelType);
    return 1;
}

// (font table, text[, alignment[, max line width]]); a table or text that does not convert gives
// no results.
int createFromConfig(lua_State* L)
{
    TTFConfig config;
    std::string text;
    if (!luaval_to_ttfconfig(L, 2, &config, kSignature)
        || !luaval_to_std_string(L, 3, &text, kSignature))
        return 0;
    const auto alignment = static_cast<TextHAlignment>(integerOr(L, 4, 1));
    const int maxLineWidth = integerOr(L, 5, 0);
    pushObject(L, Label::createWithTTF(config, text, alignment, maxLineWidth), kLabelType);
    return 1;
}

int lua_kite_Label_createWithTTF(lua_State* L)
{
    const int argc = argumentCount(L);
    // The text and the font file of the text form, the text of the configuration form.
    refuseNilStrings(L, "createWithTTF", {2, 3});
    if (isTextForm(L, argc))
        return createFromText(L);
    if (argc < 2 || argc > 4)
        return raiseWrongCount(L, kStyle, WrongCount::Static, kSignature, argc, 2);
    return createFromConfig(L);
}

const luaL_Reg kLabelMethods[] = {
    {"createWithTTF", lua_kite_Label_createWithTTF},
    {nullptr, nullptr},
};

} // namespace

void addLabelManualMethods(lua_State* L)
{
    addMethods(L, kLabelType, kLabelMethods);
}

} // namespace kite::luabinding
