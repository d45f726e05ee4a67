#pragma once

namespace kite::test {

// Lua helpers for checking a registered class's shape:
// `sortedWords(text)` sorts the words of a list; `methodsOf(class)` lists the class table's own
// functions, sorted; `baseOf(class)` names the registered script base ('' for none, '?' when the
// base is no registered class).
inline const char* classShapeScript()
{
    return R"(
        function sortedWords(text)
            local words = {}
            for word in text:gmatch('%S+') do words[#words + 1] = word end
            table.sort(words)
            return table.concat(words, ' ')
        end
        -- The class table's own functions: tolua++'s metamethods and fields start with '__' or '.'.
        function methodsOf(class)
            local names = {}
            for key, value in pairs(class) do
                if type(value) == 'function' and not key:find('^__') and not key:find('^%.') then
                    names[#names + 1] = key
                end
            end
            table.sort(names)
            return table.concat(names, ' ')
        end
        function baseOf(class)
            local base = getmetatable(class)
            for name, other in pairs(debug.getregistry()) do
                if type(name) == 'string' and rawequal(other, base) and name:find('^kt%l*%.') then
                    return name
                end
            end
            return rawequal(base, debug.getregistry()['tolua_commonclass']) and '' or '?'
        end
    )";
}

} // namespace kite::test
