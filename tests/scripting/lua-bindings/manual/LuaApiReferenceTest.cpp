#include "kite/scripting/lua-bindings/manual/registerExtraLuaModules.h"
#include "kite/scripting/lua-bindings/manual/register_audioengine_module.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "kite/scripting/lua-bindings/manual/register_kite3d_module.h"
#include "kite/scripting/lua-bindings/manual/register_kiteaudio_module.h"
#include "kite/scripting/lua-bindings/manual/register_scenebuilder_module.h"
#include "kite/scripting/lua-bindings/manual/register_spine_module.h"
#include "kite/scripting/lua-bindings/manual/register_network_module.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "tests/scripting/lua-bindings/manual/LuaStackFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The Lua API reference in docs/api/ is written from the binding descriptions and the list of
// hand-written methods; only a running engine knows what the script modules really hold. The
// reference must list every class and method the engine registers there, and nothing else.
namespace kite::test {

namespace {

const char* const kModules[] = {"kt", "ktui", "kts", "ktexp", "sp"};

using ClassMethods = std::map<std::string, std::set<std::string>>;

// The classes of a reference page ("## kt.Node") and the methods of their tables ("| `name`").
ClassMethods documentedClasses(const std::string& module)
{
    std::ifstream page(std::string(KITE_API_DOCS) + module + ".md");
    EXPECT_TRUE(page) << "no reference page for the module " << module;
    const std::regex heading("^## (\\S+)$");
    const std::regex row("^\\| `([^`]+)`");
    ClassMethods classes;
    std::set<std::string>* current = nullptr;
    std::smatch match;
    for (std::string line; std::getline(page, line);)
    {
        if (std::regex_search(line, match, heading))
            current = &classes[match[1]];
        else if (current && std::regex_search(line, match, row))
            current->insert(match[1]);
    }
    return classes;
}

// Lines of "what: name" for everything only one side has.
void compare(const ClassMethods& registered, const ClassMethods& documented,
             const char* missingText, std::vector<std::string>* differences)
{
    for (const auto& [luaType, methods] : registered)
    {
        const auto found = documented.find(luaType);
        if (found == documented.end())
        {
            differences->push_back(std::string(missingText) + " class " + luaType);
            continue;
        }
        for (const std::string& method : methods)
        {
            if (!found->second.count(method))
                differences->push_back(std::string(missingText) + " method " + luaType + ":"
                                       + method);
        }
    }
}

} // namespace

class LuaApiReference : public LuaStackTest
{
protected:
    void SetUp() override
    {
        LuaStackTest::SetUp();
        // The modules the player registers beyond the engine's own, in its order.
        register_kiteaudio_module(L);
        register_network_module(L);
        register_scenebuilder_module(L);
        register_studio_module(L);
        register_ui_module(L);
        register_extension_module(L);
        register_spine_module(L);
        register_kite3d_module(L);
        registerExtraLuaModules();
        register_audioengine_module(L);
    }

    // Every class table of the module, with the functions it holds itself; tolua's own entries
    // (metamethods, the collector) are no methods.
    ClassMethods registeredClasses(const std::string& module)
    {
        run(R"(
            registered = nil
            local lines = {}
            for name, value in pairs()"
            + module + R"() do
                local luaType = ")"
            + module + R"(." .. name
                -- The extra services' classes carry their bare names as type names.
                local registry = debug.getregistry()
                if type(value) == "table" and (registry[luaType] == value or registry[name] == value) then
                    for method, f in pairs(value) do
                        if type(f) == "function" and type(method) == "string"
                           and not method:find("^__") and not method:find("^%.") then
                            lines[#lines + 1] = luaType .. " " .. method
                        end
                    end
                    lines[#lines + 1] = luaType
                end
            end
            registered = table.concat(lines, "\n")
        )");
        ClassMethods classes;
        std::istringstream lines(globalString("registered"));
        for (std::string line; std::getline(lines, line);)
        {
            const size_t space = line.find(' ');
            auto& methods = classes[line.substr(0, space)];
            if (space != std::string::npos)
                methods.insert(line.substr(space + 1));
        }
        return classes;
    }
};

TEST_F(LuaApiReference, ListsExactlyTheClassesAndMethodsTheEngineRegisters)
{
    for (const char* module : kModules)
    {
        SCOPED_TRACE(module);
        const ClassMethods registered = registeredClasses(module);
        const ClassMethods documented = documentedClasses(module);
        EXPECT_FALSE(registered.empty());
        std::vector<std::string> differences;
        compare(registered, documented, "not in docs/api:", &differences);
        compare(documented, registered, "not registered but in docs/api:", &differences);
        EXPECT_EQ(differences, std::vector<std::string>{})
            << "a hand-written method belongs in tools/bindgen/handwritten.py; then run `make "
               "bindings`";
    }
}

} // namespace kite::test
