#include "kite/scripting/lua-bindings/manual/lua_kite_fileutils_manual.h"

#include "kite/platform/__String.h"
#include "kite/scripting/lua-bindings/manual/LiveSingletons.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kite::luabinding {

namespace {

bool isReadableFile(const std::string& path)
{
    struct stat status;
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)
           && access(path.c_str(), R_OK) == 0;
}

int lua_kite_FileUtils_getStringFromFile(lua_State* L)
{
    checkManualSelf<FileUtils>(L, "kt.FileUtils", "getStringFromFile");
    const int argc = argumentCount(L);
    const char* signature = "kt.FileUtils:getStringFromFile";
    refuseNilStrings(L, "getStringFromFile", {2});
    // A path that is neither text nor a number counts as a wrong call, as a wrong count does.
    if (argc != 1 || !lua_isstring(L, 2))
        return raiseWrongCount(L, ModuleStyle{}, WrongCount::Handler, signature, argc, 1);
    const char* text = lua_tostring(L, 2);
    const std::string fullPath = liveFileUtils()->fullPathForFilename(text);
    // The text reader gives an empty text for a file it cannot read; the script gets nil.
    if (!isReadableFile(fullPath))
    {
        lua_pushnil(L);
        return 1;
    }
    __String* contents = __String::createWithContentsOfFile(fullPath);
    if (contents == nullptr)
        lua_pushnil(L);
    else
        lua_pushstring(L, contents->getCString());
    return 1;
}

const luaL_Reg kFileUtilsMethods[] = {
    {"getStringFromFile", lua_kite_FileUtils_getStringFromFile},
    {nullptr, nullptr},
};

} // namespace

void addFileUtilsManualMethods(lua_State* L)
{
    addMethods(L, "kt.FileUtils", kFileUtilsMethods);
}

} // namespace kite::luabinding
