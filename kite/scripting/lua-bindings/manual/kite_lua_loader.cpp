#include "kite/scripting/lua-bindings/manual/kite_lua_loader.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"

#include <climits>
#include <string>

namespace kite {

namespace {

// a.b.c names the file a/b/c.
std::string modulePath(const std::string& name)
{
    std::string path = withoutScriptExtension(name);
    for (char& c : path)
    {
        if (c == '.')
            c = '/';
    }
    return path;
}

std::string packagePath(lua_State* L)
{
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "path");
    const char* path = lua_tostring(L, -1);
    std::string result = path != nullptr ? path : "";
    lua_pop(L, 2);
    return result;
}

// The text before the entry's "?.lua" (the whole entry when it has none), without a leading "./".
std::string prefixOfEntry(std::string entry)
{
    if (entry.compare(0, 2, "./") == 0)
        entry.erase(0, 2);
    return entry.substr(0, entry.find("?.lua"));
}

// The first candidate that exists, compiled before source within each entry; empty when none.
std::string findModuleFile(const std::string& searchPath, const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    size_t begin = 0;
    while (begin < searchPath.length())
    {
        const size_t end = searchPath.find(';', begin);
        const std::string prefix = prefixOfEntry(searchPath.substr(begin, end - begin));
        for (const char* extension : {".luac", ".lua"})
        {
            const std::string candidate = prefix + path + extension;
            if (files->isFileExist(candidate))
                return candidate;
        }
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return std::string();
}

// What require calls for a module whose file was refused.
int raiseRefusedModule(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    return lua_error(L);
}

} // namespace

std::string withoutScriptExtension(const std::string& name)
{
    const size_t compiled = name.rfind(".luac");
    if (compiled != std::string::npos)
        return name.substr(0, compiled);
    const size_t nameLength = name.length();
    if (nameLength >= 4 && name.compare(nameLength - 4, 4, ".lua") == 0)
        return name.substr(0, nameLength - 4);
    return name;
}

std::string scriptChunkName(const std::string& path)
{
    size_t cut = 0;
    for (const std::string& searchPath : FileUtils::getInstance()->getSearchPaths())
    {
        const bool holds = !searchPath.empty() && searchPath.front() == '/'
                           && searchPath.back() == '/' && path.length() > searchPath.length()
                           && path.compare(0, searchPath.length(), searchPath) == 0;
        if (holds && (cut == 0 || searchPath.length() < cut))
            cut = searchPath.length();
    }
    return "@" + path.substr(cut);
}

int kite_lua_loader(lua_State* L)
{
    const std::string path = modulePath(luaL_checkstring(L, 1));
    const std::string file = findModuleFile(packagePath(L), path);
    if (file.empty())
        return 0;

    FileReader::Kind kind = FileReader::Kind::Missing;
    const Data data = FileUtils::getInstance()->readDataFromFile(file, &kind);
    if (kind == FileReader::Kind::Refused)
    {
        // The search stops here: the next searcher would open the same file itself, and a FIFO
        // would hold it for ever. require raises the message; the reader's line said why.
        lua_pushfstring(L, "the module file %s was refused", file.c_str());
        lua_pushcclosure(L, raiseRefusedModule, 1);
        return 1;
    }
    if (data.isNull() || data.getSize() > INT_MAX)
        return 0;
    // The engine's stack holds the key and sign that encrypted modules need.
    LuaEngine::getInstance()->getLuaStack()->luaLoadBuffer(
        L, reinterpret_cast<const char*>(data.getBytes()), static_cast<int>(data.getSize()),
        scriptChunkName(file).c_str());
    return 1;
}

} // namespace kite
