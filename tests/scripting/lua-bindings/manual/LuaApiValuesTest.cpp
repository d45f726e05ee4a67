// The page of numbers of the Lua API reference (docs/api/values.md) is written from the engine's
// headers by a script that reads them as text. The engine compiled from the same headers is the
// judge: every number the page gives must be the engine's own, and the page may give no number
// the engine does not have.

#include "lua_api_values.inc"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>

namespace kite::test {

namespace {

struct EngineValue
{
    const char* enumeration;
    const char* name;
    long long value;
};

const EngineValue kEngineValues[] = {KITE_LUA_API_VALUES};

using ValueKey = std::pair<std::string, std::string>;

// Every number of the page by its enumeration and name: the tables under "### <enumeration>",
// and those of the handler types (number first) and of the key codes.
std::map<ValueKey, long long> documentedValues()
{
    std::ifstream page(std::string(KITE_API_DOCS) + "values.md");
    EXPECT_TRUE(page) << "no page of numbers";
    const std::regex enumerationHeading("^### (\\S+)$");
    const std::regex sectionHeading("^## (.+)$");
    const std::regex nameFirst("^\\| `(\\w+)` \\| (-?\\d+) \\|$");
    const std::regex numberFirst("^\\| (-?\\d+) \\| `(\\w+)` \\|");
    const std::map<std::string, std::string> sections = {
        {"Handler types", "kite::ScriptHandlerType"},
        {"Key codes", "kite::EventKeyboard::KeyCode"},
    };
    std::map<ValueKey, long long> values;
    std::string enumeration;
    std::smatch match;
    for (std::string line; std::getline(page, line);)
    {
        if (std::regex_match(line, match, enumerationHeading))
        {
            enumeration = match[1];
        }
        else if (std::regex_match(line, match, sectionHeading))
        {
            const auto section = sections.find(match[1]);
            enumeration = section != sections.end() ? section->second : "";
        }
        else if (enumeration.empty())
        {
            continue;
        }
        else if (std::regex_match(line, match, nameFirst))
        {
            values[{enumeration, match[1]}] = std::stoll(match[2]);
        }
        else if (std::regex_search(line, match, numberFirst))
        {
            values[{enumeration, match[2]}] = std::stoll(match[1]);
        }
    }
    return values;
}

} // namespace

TEST(LuaApiValues, ThePageOfNumbersGivesTheEngineOwnValues)
{
    std::map<ValueKey, long long> documented = documentedValues();
    ASSERT_FALSE(documented.empty());
    for (const EngineValue& engine : kEngineValues)
    {
        const auto found = documented.find({engine.enumeration, engine.name});
        if (found == documented.end())
        {
            ADD_FAILURE() << "the page gives no number for " << engine.enumeration
                          << "::" << engine.name;
            continue;
        }
        EXPECT_EQ(found->second, engine.value) << engine.enumeration << "::" << engine.name;
        documented.erase(found);
    }
    for (const auto& [key, value] : documented)
        ADD_FAILURE() << "the page gives " << key.first << "::" << key.second << " = " << value
                      << ", which the engine does not have";
}

} // namespace kite::test
