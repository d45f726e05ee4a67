/*
 * Lets scripts open SQLite databases, run SQL and walk through rows. Database and statement
 * objects each wrap one raw handle that turns null when closed; checkDatabase and checkStatement
 * guard the methods that need a live one. References keep things alive in one direction: a row
 * loop holds its statement, and a statement holds its database. Failures come back in three ways:
 * opening and preparing return nil with a message, stepping, binding and exec return SQLite's
 * result code, and row loops raise an error.
 */
#include "kite/scripting/lua-modules/LuaModuleSqlite3.h"

#include "kite/runtime/FileReader.h"
#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-modules/LuaModuleErrors.h"

#include <sqlite3.h>

#include <cmath>

namespace {

const char* const kDatabaseType = "sqlite3.Database";
const char* const kStatementType = "sqlite3.Statement";

// Owns the connection: it is closed by close or by the collector, whichever comes first. A null
// handle means closed.
struct Database
{
    sqlite3* handle;
};

// Owns the prepared statement; null once it is finalized, be it by the script, by a finished row
// loop or by the collector.
struct Statement
{
    sqlite3_stmt* handle;
};

int raiseClosed(lua_State* L)
{
    return kite::luamodules::raiseMessage(L, "attempt to use closed sqlite3 object");
}

// Raises for a wrong type or a closed database. raiseClosed does not return, so callers get a
// non-null handle.
Database* checkDatabase(lua_State* L, int index = 1)
{
    auto* database = static_cast<Database*>(luaL_checkudata(L, index, kDatabaseType));
    if (database->handle == nullptr)
        raiseClosed(L);
    return database;
}

// The index is 1 for methods; the row iterator passes the index of its upvalue instead.
Statement* checkStatement(lua_State* L, int index = 1)
{
    auto* statement = static_cast<Statement*>(luaL_checkudata(L, index, kStatementType));
    if (statement->handle == nullptr)
        raiseClosed(L);
    return statement;
}

// ---- values

void pushColumn(lua_State* L, sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column))
    {
    case SQLITE_INTEGER:
        // Lua numbers are doubles, so integers beyond 2^53 are rounded.
        lua_pushnumber(L, static_cast<lua_Number>(sqlite3_column_int64(statement, column)));
        break;
    case SQLITE_FLOAT:
        lua_pushnumber(L, sqlite3_column_double(statement, column));
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        // Text and blobs both become Lua strings with their exact byte count, embedded zeros
        // included. The pointer is fetched before the size, the order SQLite advises, since
        // fetching may convert the value.
        lua_pushlstring(L, static_cast<const char*>(sqlite3_column_blob(statement, column)),
                        static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        break;
    default:
        lua_pushnil(L);
        break;
    }
}

// Whole numbers that fit 64 bits bind as integers, others as doubles.
int bindValue(lua_State* L, sqlite3_stmt* statement, int parameter, int index)
{
    switch (lua_type(L, index))
    {
    case LUA_TNUMBER:
    {
        const lua_Number number = lua_tonumber(L, index);
        // 3 binds as an integer and 2.5 as a double. The upper bound is exclusive because 2^63
        // itself does not fit; infinities fail the range and NaN fails the comparison with its
        // floor, so both go on as doubles.
        if (std::floor(number) == number && number >= -9223372036854775808.0
            && number < 9223372036854775808.0)
            return sqlite3_bind_int64(statement, parameter, static_cast<sqlite3_int64>(number));
        return sqlite3_bind_double(statement, parameter, number);
    }
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        // SQLITE_TRANSIENT makes SQLite copy the text, since Lua may collect the string before the
        // statement is stepped.
        return sqlite3_bind_text(statement, parameter, text, static_cast<int>(length),
                                 SQLITE_TRANSIENT);
    }
    case LUA_TBOOLEAN:
        return sqlite3_bind_int(statement, parameter, lua_toboolean(L, index));
    case LUA_TNIL:
    case LUA_TNONE:
        return sqlite3_bind_null(statement, parameter);
    default:
        return luaL_argerror(L, index, "number, string, boolean or nil expected");
    }
}

// One row as a table: by column name (named) or by column number from 1.
void pushRow(lua_State* L, sqlite3_stmt* statement, bool named)
{
    const int columns = sqlite3_column_count(statement);
    lua_createtable(L, named ? 0 : columns, named ? columns : 0);
    for (int column = 0; column < columns; ++column)
    {
        pushColumn(L, statement, column);
        if (named)
            lua_setfield(L, -2, sqlite3_column_name(statement, column));
        else
            lua_rawseti(L, -2, column + 1);
    }
}

// Pushes the columns as separate results, so NULLs keep their place as nil. The stack must be
// grown first, as a row can have more columns than the free slots Lua guarantees.
int pushRowValues(lua_State* L, sqlite3_stmt* statement)
{
    const int columns = sqlite3_column_count(statement);
    luaL_checkstack(L, columns, "too many columns");
    for (int column = 0; column < columns; ++column)
        pushColumn(L, statement, column);
    return columns;
}

// ---- statements

// The statement keeps the database at `databaseIndex` in its environment table, so the
// database is not collected while a statement of it, or a row loop over one, is still reachable.
void pushNewStatement(lua_State* L, sqlite3_stmt* handle, int databaseIndex)
{
    auto* statement = static_cast<Statement*>(lua_newuserdata(L, sizeof(Statement)));
    statement->handle = handle;
    luaL_getmetatable(L, kStatementType);
    lua_setmetatable(L, -2);
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, databaseIndex);
    lua_rawseti(L, -2, 1);
    lua_setfenv(L, -2);
}

// Does not use checkStatement, so a second finalize is no error and returns OK. The result repeats
// the failure of the last step, if there was one.
int statement_finalize(lua_State* L)
{
    auto* statement = static_cast<Statement*>(luaL_checkudata(L, 1, kStatementType));
    int result = SQLITE_OK;
    if (statement->handle != nullptr)
    {
        result = sqlite3_finalize(statement->handle);
        // Cleared so that the collector does not finalize the handle again.
        statement->handle = nullptr;
    }
    lua_pushinteger(L, result);
    return 1;
}

int statement_gc(lua_State* L)
{
    auto* statement = static_cast<Statement*>(luaL_checkudata(L, 1, kStatementType));
    if (statement->handle != nullptr)
        sqlite3_finalize(statement->handle);
    statement->handle = nullptr;
    return 0;
}

int statement_isopen(lua_State* L)
{
    auto* statement = static_cast<Statement*>(luaL_checkudata(L, 1, kStatementType));
    lua_pushboolean(L, statement->handle != nullptr);
    return 1;
}

// Returns the bare code: sqlite3.ROW when a row is ready to be read, sqlite3.DONE at the end, or
// an error code.
int statement_step(lua_State* L)
{
    lua_pushinteger(L, sqlite3_step(checkStatement(L)->handle));
    return 1;
}

// Takes the statement back to its start so it can be stepped or bound again; the bound values
// stay.
int statement_reset(lua_State* L)
{
    lua_pushinteger(L, sqlite3_reset(checkStatement(L)->handle));
    return 1;
}

int statement_columns(lua_State* L)
{
    lua_pushinteger(L, sqlite3_column_count(checkStatement(L)->handle));
    return 1;
}

// Binds the arguments to parameters 1, 2 and so on. With fewer values than parameters the rest
// keep what they had; with more it raises before binding anything.
int statement_bind_values(lua_State* L)
{
    Statement* statement = checkStatement(L);
    const int values = lua_gettop(L) - 1;
    if (values > sqlite3_bind_parameter_count(statement->handle))
        return kite::luamodules::raiseMessage(L, "too many values to bind");
    for (int i = 1; i <= values; ++i)
    {
        // Argument 1 is the statement, so value i sits at i + 1. The first failure ends the loop,
        // with the earlier values already bound.
        const int result = bindValue(L, statement->handle, i, i + 1);
        if (result != SQLITE_OK)
        {
            lua_pushinteger(L, result);
            return 1;
        }
    }
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

// Goes through the statement's parameters, not through the table: a name missing from the table
// binds NULL, and a table entry that no parameter uses is ignored.
int statement_bind_names(lua_State* L)
{
    Statement* statement = checkStatement(L);
    luaL_checktype(L, 2, LUA_TTABLE);
    const int parameters = sqlite3_bind_parameter_count(statement->handle);
    for (int parameter = 1; parameter <= parameters; ++parameter)
    {
        const char* name = sqlite3_bind_parameter_name(statement->handle, parameter);
        // A plain "?" has no name and keeps its earlier value.
        if (name == nullptr)
            continue;
        // ":name", "@name" and "$name" are all looked up without their sign.
        lua_getfield(L, 2, name + 1);
        const int result = bindValue(L, statement->handle, parameter, lua_gettop(L));
        lua_pop(L, 1);
        if (result != SQLITE_OK)
        {
            lua_pushinteger(L, result);
            return 1;
        }
    }
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

int statement_get_value(lua_State* L)
{
    Statement* statement = checkStatement(L);
    const auto column = static_cast<int>(luaL_checknumber(L, 2));
    // Columns count from 0 here. The data count is 0 when no row is ready, so a call before the
    // first step or after the end gives nil.
    if (column < 0 || column >= sqlite3_data_count(statement->handle))
    {
        lua_pushnil(L);
        return 1;
    }
    pushColumn(L, statement->handle, column);
    return 1;
}

int statement_get_values(lua_State* L)
{
    pushRow(L, checkStatement(L)->handle, false);
    return 1;
}

int statement_get_named_values(lua_State* L)
{
    pushRow(L, checkStatement(L)->handle, true);
    return 1;
}

// How a row loop hands over a row: as a table by name, as a table by number, or as separate
// values. It is a template argument, so each form gets its own C function.
enum class RowForm
{
    Named,
    Array,
    Unpacked,
};

// The iterator of a row loop: the statement is upvalue 1; each call steps it and returns the
// row, nothing at the end. A statement the loop made itself (upvalue 2 true) is finalized there.
// The error text is taken before that: a database closed during the loop lives on only while its
// statements do, so finalizing the last one frees the connection.
template <RowForm form>
int nextRow(lua_State* L)
{
    Statement* statement = checkStatement(L, lua_upvalueindex(1));
    const int result = sqlite3_step(statement->handle);
    if (result == SQLITE_ROW)
    {
        // Returns as many results as there are columns, so the loop can name them directly.
        if (form == RowForm::Unpacked)
            return pushRowValues(L, statement->handle);
        pushRow(L, statement->handle, form == RowForm::Named);
        return 1;
    }
    if (result != SQLITE_DONE)
        lua_pushstring(L, sqlite3_errmsg(sqlite3_db_handle(statement->handle)));
    if (lua_toboolean(L, lua_upvalueindex(2)))
    {
        sqlite3_finalize(statement->handle);
        // A further call of the iterator then raises the closed-object error instead of stepping a
        // freed statement.
        statement->handle = nullptr;
    }
    else
        sqlite3_reset(statement->handle);
    if (result != SQLITE_DONE)
        return kite::luamodules::raiseMessage(L, "%s", lua_tostring(L, -1));
    return 0;
}

template <RowForm form>
int statement_rows(lua_State* L)
{
    checkStatement(L);
    // Leaves just the statement, so that it and the false pushed next become upvalues 1 and 2. The
    // statement is not reset: a loop goes on from wherever it stands.
    lua_settop(L, 1);
    lua_pushboolean(L, false);
    lua_pushcclosure(L, nextRow<form>, 2);
    return 1;
}

// ---- databases

int pushDatabase(lua_State* L, sqlite3* handle)
{
    auto* database = static_cast<Database*>(lua_newuserdata(L, sizeof(Database)));
    database->handle = handle;
    luaL_getmetatable(L, kDatabaseType);
    lua_setmetatable(L, -2);
    return 1;
}

int openDatabase(lua_State* L, const char* path)
{
    // The database reads its file itself, at the first statement: what is no regular file there
    // (a FIFO would hold it for ever) is refused first, with the reader's line. A missing file is
    // made, and the special names (":memory:", "") name no file.
    if (kite::FileReader::probe(path, kite::FileReader::kNoLimit, "sqlite3")
        == kite::FileReader::Kind::Refused)
    {
        lua_pushnil(L);
        lua_pushfstring(L, "%s is no database file", path);
        lua_pushinteger(L, SQLITE_CANTOPEN);
        return 3;
    }
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(path, &handle);
    if (result != SQLITE_OK)
    {
        lua_pushnil(L);
        // SQLite usually gives a handle even when opening fails. Its message belongs to that
        // handle, so it is copied to Lua before the close below; without a handle the text comes
        // from the code alone.
        lua_pushstring(L, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
        lua_pushinteger(L, result);
        sqlite3_close(handle);
        return 3;
    }
    return pushDatabase(L, handle);
}

int module_open(lua_State* L)
{
    return openDatabase(L, luaL_checkstring(L, 1));
}

int module_open_memory(lua_State* L)
{
    return openDatabase(L, ":memory:");
}

int module_version(lua_State* L)
{
    lua_pushstring(L, sqlite3_libversion());
    return 1;
}

// Closing twice is no error and returns OK the second time. Statements made earlier can still be
// used after the close, but the database object itself cannot.
int database_close(lua_State* L)
{
    auto* database = static_cast<Database*>(luaL_checkudata(L, 1, kDatabaseType));
    int result = SQLITE_OK;
    if (database->handle != nullptr)
    {
        // Statements still open keep the connection until they are finalized.
        result = sqlite3_close_v2(database->handle);
        database->handle = nullptr;
    }
    lua_pushinteger(L, result);
    return 1;
}

// Works whether the database or its statements are collected first, because sqlite3_close_v2 waits
// for statements that are still open.
int database_gc(lua_State* L)
{
    database_close(L);
    return 0;
}

int database_isopen(lua_State* L)
{
    auto* database = static_cast<Database*>(luaL_checkudata(L, 1, kDatabaseType));
    lua_pushboolean(L, database->handle != nullptr);
    return 1;
}

int database_errcode(lua_State* L)
{
    lua_pushinteger(L, sqlite3_errcode(checkDatabase(L)->handle));
    return 1;
}

int database_errmsg(lua_State* L)
{
    lua_pushstring(L, sqlite3_errmsg(checkDatabase(L)->handle));
    return 1;
}

int database_last_insert_rowid(lua_State* L)
{
    // Row ids have 64 bits; as a Lua number they are exact up to 2^53.
    lua_pushnumber(L, static_cast<lua_Number>(sqlite3_last_insert_rowid(checkDatabase(L)->handle)));
    return 1;
}

int database_changes(lua_State* L)
{
    lua_pushinteger(L, sqlite3_changes(checkDatabase(L)->handle));
    return 1;
}

// The result code, then a statement when the text held one (nil for an empty text).
sqlite3_stmt* prepareAt(lua_State* L, Database* database, int sqlIndex, const char** tail,
                        int* result)
{
    size_t length = 0;
    const char* sql = luaL_checklstring(L, sqlIndex, &length);
    sqlite3_stmt* statement = nullptr;
    *result = sqlite3_prepare_v2(database->handle, sql, static_cast<int>(length), &statement, tail);
    return statement;
}

// Compiles the first statement of the text and ignores what follows it.
int database_prepare(lua_State* L)
{
    Database* database = checkDatabase(L);
    int result = SQLITE_OK;
    sqlite3_stmt* statement = prepareAt(L, database, 2, nullptr, &result);
    // A text with nothing but blanks or comments compiles without error but gives no statement, so
    // nil is returned then too.
    if (result != SQLITE_OK || statement == nullptr)
    {
        lua_pushnil(L);
        lua_pushstring(L, sqlite3_errmsg(database->handle));
        return 2;
    }
    pushNewStatement(L, statement, 1);
    return 1;
}

// exec(sql[, function[, data]]): runs every statement of the text; for each row the function is
// called with data, the column count, the values and the names, and a non-zero answer aborts.
int database_exec(lua_State* L)
{
    Database* database = checkDatabase(L);
    const bool withFunction = !lua_isnoneornil(L, 3);
    if (withFunction)
        luaL_checktype(L, 3, LUA_TFUNCTION);
    size_t length = 0;
    const char* sql = luaL_checklstring(L, 2, &length);
    const char* end = sql + length;
    // Each pass compiles one statement and moves sql to the text after it. The string stays at
    // argument 2, which keeps both pointers valid.
    while (sql < end)
    {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        int result = sqlite3_prepare_v2(database->handle, sql, static_cast<int>(end - sql),
                                        &statement, &tail);
        // Stops at the first text that does not compile; the statements before it have already
        // run.
        if (result != SQLITE_OK)
        {
            lua_pushinteger(L, result);
            return 1;
        }
        sql = tail;
        // A piece of blanks or comments, such as the end of the text after the last semicolon.
        if (statement == nullptr)
            continue;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        {
            // Without a function the rows are still stepped through, so that the statement runs to
            // its end.
            if (!withFunction)
                continue;
            lua_pushvalue(L, 3);
            lua_pushvalue(L, 4);
            lua_pushinteger(L, sqlite3_column_count(statement));
            pushRow(L, statement, false);
            lua_createtable(L, sqlite3_column_count(statement), 0);
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
            {
                lua_pushstring(L, sqlite3_column_name(statement, column));
                lua_rawseti(L, -2, column + 1);
            }
            // The statement is a bare handle here with no object to finalize it, so an error in
            // the function is caught, the statement is finalized, and the same error is raised
            // again.
            if (lua_pcall(L, 4, 1, 0) != 0)
            {
                sqlite3_finalize(statement);
                return lua_error(L);
            }
            // Only a number other than 0, or a string that reads as one, stops the run; nil, false
            // and true let it go on.
            const bool abort = lua_isnumber(L, -1) && lua_tonumber(L, -1) != 0;
            lua_pop(L, 1);
            if (abort)
            {
                sqlite3_finalize(statement);
                lua_pushinteger(L, SQLITE_ABORT);
                return 1;
            }
        }
        sqlite3_finalize(statement);
        // The code comes from the last step, kept before the finalize, so a failing statement ends
        // the run with its own error.
        if (result != SQLITE_DONE)
        {
            lua_pushinteger(L, result);
            return 1;
        }
    }
    lua_pushinteger(L, SQLITE_OK);
    return 1;
}

template <RowForm form>
int database_rows(lua_State* L)
{
    Database* database = checkDatabase(L);
    int result = SQLITE_OK;
    sqlite3_stmt* statement = prepareAt(L, database, 2, nullptr, &result);
    // Raises instead of returning nil, since the result is meant to stand directly in a for loop.
    if (result != SQLITE_OK || statement == nullptr)
        return kite::luamodules::raiseMessage(L, "%s", sqlite3_errmsg(database->handle));
    pushNewStatement(L, statement, 1);
    // True marks the statement as the loop's own, so nextRow finalizes it at the end. After a
    // break the collector does that, once the iterator is unreachable.
    lua_pushboolean(L, true);
    lua_pushcclosure(L, nextRow<form>, 2);
    return 1;
}

const luaL_Reg kDatabaseMethods[] = {
    {"exec", database_exec},
    {"prepare", database_prepare},
    {"close", database_close},
    {"isopen", database_isopen},
    {"errcode", database_errcode},
    {"errmsg", database_errmsg},
    {"last_insert_rowid", database_last_insert_rowid},
    {"changes", database_changes},
    {"nrows", database_rows<RowForm::Named>},
    {"rows", database_rows<RowForm::Array>},
    {"urows", database_rows<RowForm::Unpacked>},
    {"__gc", database_gc},
    {nullptr, nullptr},
};

const luaL_Reg kStatementMethods[] = {
    {"step", statement_step},
    {"reset", statement_reset},
    {"finalize", statement_finalize},
    {"bind_values", statement_bind_values},
    {"bind_names", statement_bind_names},
    {"get_value", statement_get_value},
    {"get_values", statement_get_values},
    {"get_named_values", statement_get_named_values},
    {"columns", statement_columns},
    {"nrows", statement_rows<RowForm::Named>},
    {"rows", statement_rows<RowForm::Array>},
    {"urows", statement_rows<RowForm::Unpacked>},
    {"isopen", statement_isopen},
    {"__gc", statement_gc},
    {nullptr, nullptr},
};

const luaL_Reg kModuleFunctions[] = {
    {"open", module_open},
    {"open_memory", module_open_memory},
    {"version", module_version},
    {nullptr, nullptr},
};

// Creates the metatable under the name that luaL_checkudata compares against. As its own __index
// it serves both the methods and __gc.
void registerType(lua_State* L, const char* type, const luaL_Reg* methods)
{
    luaL_newmetatable(L, type);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    luaL_register(L, nullptr, methods);
    lua_pop(L, 1);
}

} // namespace

int luaopen_lsqlite3(lua_State* L)
{
    registerType(L, kDatabaseType, kDatabaseMethods);
    registerType(L, kStatementType, kStatementMethods);
    // Leaves the module table on the stack, where the loop below adds the result codes and from
    // where it is returned.
    luaL_register(L, "sqlite3", kModuleFunctions);
    const struct
    {
        const char* name;
        int value;
    } codes[] = {{"OK", SQLITE_OK},         {"ERROR", SQLITE_ERROR}, {"BUSY", SQLITE_BUSY},
                 {"MISUSE", SQLITE_MISUSE}, {"ROW", SQLITE_ROW},     {"DONE", SQLITE_DONE}};
    for (const auto& code : codes)
    {
        lua_pushinteger(L, code.value);
        lua_setfield(L, -2, code.name);
    }
    return 1;
}
