// Engine value maps crossing into Lua tables and back, for a table of 10,000 entries (each a small
// map holding an array), with the built-in JSON module encoding and decoding the same data
// beside them: what a game pays to load its data as property lists or as JSON.

#include "kite/runtime/Value.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"

#include <benchmark/benchmark.h>

#include <string>

extern "C" int luaopen_cjson(lua_State* L);

namespace {

constexpr int kEntries = 10000;

kite::ValueMap nestedMap()
{
    kite::ValueMap map;
    for (int i = 0; i < kEntries; ++i)
    {
        kite::ValueMap entry;
        entry["name"] = kite::Value("star" + std::to_string(i));
        entry["size"] = kite::Value(i * 0.5);
        entry["lit"] = kite::Value(i % 2 == 0);
        entry["at"] = kite::Value(kite::ValueVector{kite::Value(i), kite::Value(i + 1)});
        map["k" + std::to_string(i)] = kite::Value(entry);
    }
    return map;
}

// A plain Lua state with the JSON module as the global "cjson" and the map as the global "data".
class ValueState
{
public:
    ValueState()
        : L(luaL_newstate())
    {
        luaL_openlibs(L);
        luaopen_cjson(L);
        lua_setglobal(L, "cjson");
        kite::valuemap_to_luaval(L, nestedMap());
        lua_setglobal(L, "data");
    }
    ~ValueState() { lua_close(L); }

    lua_State* L;
};

void BM_ValueMapToLuaTable(benchmark::State& state)
{
    ValueState lua;
    const kite::ValueMap map = nestedMap();
    for (auto _ : state)
    {
        kite::valuemap_to_luaval(lua.L, map);
        lua_pop(lua.L, 1);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ValueMapToLuaTable)->Unit(benchmark::kMillisecond);

void BM_LuaTableToValueMap(benchmark::State& state)
{
    ValueState lua;
    lua_getglobal(lua.L, "data");
    for (auto _ : state)
    {
        kite::ValueMap map;
        kite::luaval_to_valuemap(lua.L, -1, &map, "bench");
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LuaTableToValueMap)->Unit(benchmark::kMillisecond);

void BM_JsonEncode(benchmark::State& state)
{
    ValueState lua;
    for (auto _ : state)
    {
        luaL_dostring(lua.L, "encoded = cjson.encode(data)");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_JsonEncode)->Unit(benchmark::kMillisecond);

void BM_JsonDecode(benchmark::State& state)
{
    ValueState lua;
    luaL_dostring(lua.L, "encoded = cjson.encode(data)");
    for (auto _ : state)
    {
        luaL_dostring(lua.L, "decoded = cjson.decode(encoded)");
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_JsonDecode)->Unit(benchmark::kMillisecond);

} // namespace
