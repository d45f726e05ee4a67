#include "kite/platform/FileUtils.h"
#include "kite/scripting/lua-bindings/manual/registerExtraLuaModules.h"
#include "kite/scripting/lua-bindings/manual/register_network_module.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/scripting/lua-bindings/manual/CorePreloads.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NotFiles.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

// The built-in modules as the launch hook registers them, with no Lua file on disk to fall back
// on: package.path and package.cpath are emptied first.
class NativeModulesTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        register_network_module(L);
        registerExtraLuaModules();
        run("package.path = '' package.cpath = ''");
        run(R"(
            function hex(s)
                return (s:gsub('.', function(c) return string.format('%02X ', c:byte()) end))
            end
        )");
    }
};

TEST_F(NativeModulesTest, TheModulesArePreloadedAndPbIsOpenAtOnce)
{
    test::setCorePreloads(L, "corePreloads");
    EXPECT_EQ(eval(R"(
        local names = {}
        for name in pairs(package.preload) do
            if not corePreloads[name] then names[#names + 1] = name end
        end
        table.sort(names)
        return table.concat(names, ' ')
    )"),
              "cjson lfs lsqlite3 ltn12 mime mime.core pack socket socket.core socket.ftp "
              "socket.headers socket.http socket.mbox socket.smtp socket.tp socket.url zlib");
    EXPECT_EQ(eval("return type(pb) .. ' ' .. tostring(cjson)"), "table nil");
    EXPECT_EQ(eval("return type(debug.getregistry()['protobuf.IOString'])"), "table");
}

TEST_F(NativeModulesTest, LuaSocketLoadsFromEmbeddedTextAndEchoesOverLoopback)
{
    // The sockets wait at most the outside-event limit for their peers.
    run("limit = " + std::to_string(test::kOutsideEventLimit.count()));
    EXPECT_EQ(eval(R"(
        local socket = require 'socket'
        local server = assert(socket.bind('127.0.0.1', 0))
        server:settimeout(limit)
        local ip, port = server:getsockname()
        local client = assert(socket.connect(ip, port))
        client:settimeout(limit)
        local peer = assert(server:accept())
        peer:settimeout(limit)
        client:send('ping\n')
        peer:send(assert(peer:receive('*l')) .. '\n')
        local back = client:receive('*l')
        client:close() peer:close() server:close()
        return back
    )"),
              "ping");
    EXPECT_EQ(eval(R"(
        for _, name in ipairs({'socket.http', 'socket.url', 'ltn12', 'mime'}) do
            assert(type(require(name)) == 'table', name)
        end
        return require('mime').b64('abc')
    )"),
              "YWJj");
    // Chunks carry their file names, so their errors say where they come from.
    EXPECT_EQ(eval("return debug.getinfo(package.preload['socket.http'], 'S').source"),
              "@socket/http.lua");
}

TEST_F(NativeModulesTest, JsonZlibAndFilesWorkFromTheEngine)
{
    EXPECT_EQ(eval(R"(
        local cjson = require 'cjson'
        local back = cjson.decode(cjson.encode({name = 'kite', stars = {1, 2, {lit = true}}}))
        return back.name .. #back.stars .. tostring(back.stars[3].lit)
    )"),
              "kite3true");
    EXPECT_EQ(eval(R"(
        local ok, message = pcall(require('cjson').decode, '{bad')
        return tostring(ok) .. ' ' .. type(message)
    )"),
              "false string");
    EXPECT_EQ(eval(R"(
        local zlib = require 'zlib'
        local data = string.rep('kite and stars ', 7000)
        local packed = zlib.deflate()(data, 'finish')
        return #data .. ' ' .. tostring(#packed < #data) .. ' ' .. tostring(zlib.inflate()(packed) == data)
    )"),
              "105000 true true");

    test::TempFolder folder;
    run("folder = '" + folder.path() + "'");
    EXPECT_EQ(eval(R"(
        local lfs = require 'lfs'
        assert(lfs.mkdir(folder .. 'made'))
        return lfs.attributes(folder .. 'made', 'mode')
    )"),
              "directory");
    EXPECT_EQ(eval("return pcall(require('lfs').dir, folder .. 'missing')"), "false")
        << "a missing folder is an error, not a crash";
}

TEST_F(NativeModulesTest, Sqlite3RunsStatementsAndRefusesClosedObjects)
{
    EXPECT_EQ(eval(R"(
        local sqlite3 = require 'lsqlite3'
        assert(sqlite3 == _G.sqlite3)
        local db = sqlite3.open_memory()
        assert(db:exec('create table star (name text, size real, n integer)') == sqlite3.OK)
        local insert = db:prepare('insert into star values (?, ?, ?)')
        for i, name in ipairs({'vega', 'rigel'}) do
            insert:bind_values(name, i + 0.5, i)
            assert(insert:step() == sqlite3.DONE)
            insert:reset()
        end
        insert:finalize()
        local seen = {}
        for row in db:nrows('select name, size, n from star order by n') do
            seen[#seen + 1] = row.name .. '=' .. row.size .. '/' .. row.n
        end
        local count = 0
        db:exec('select n from star', function(data, columns, values, names)
            count = count + columns
            return 0
        end)
        return table.concat(seen, ' ') .. ' ' .. count .. ' ' .. db:changes() .. ' '
            .. db:last_insert_rowid()
    )"),
              "vega=1.5/1 rigel=2.5/2 2 1 2");
    expectErrors({
        {"local db = sqlite3.open_memory() db:close() db:exec('select 1')",
         "attempt to use closed sqlite3 object"},
        {"local s = sqlite3.open_memory():prepare('select ?') s:finalize() s:step()",
         "attempt to use closed sqlite3 object"},
        {"sqlite3.open_memory():prepare('select ?'):bind_values(1, 2)", "too many values to bind"},
    });
    // A loop holds its database through its statement: nothing collects the database under it,
    // and the failing second row reads the error of a live connection.
    run("overflowing = 'select abs(column1) from (values (1), (-9223372036854775808))'");
    expectErrors({
        {"local rows = sqlite3.open_memory():nrows(overflowing) rows() collectgarbage() "
         "collectgarbage() rows()",
         "integer overflow"},
    });
    // Closed during the loop, the connection lives on only while the loop's statement does: the
    // error is read before the failing row finalizes it, and says the connection is closed.
    expectErrors({
        {"local db = sqlite3.open_memory() local rows = db:urows(overflowing) rows() db:close() "
         "rows()",
         "bad parameter or other API misuse"},
    });
    expectResults({
        {"for v in sqlite3.open_memory():urows('select 6 * 7') do return v end", "42"},
        {"local s = sqlite3.open_memory():prepare('select 1') s:step() return s:get_value(1)",
         "nil"},
        {"return select(2, sqlite3.open('/nonexistent/folder/x.db')) ~= nil", "true"},
    });
}

// The database reads its file only at the first statement, where a FIFO would hold it for ever:
// what is no regular file is refused at the open, with the reader's line, and left standing.
TEST_F(NativeModulesTest, Sqlite3RefusesWhatIsNoFileWhereTheDatabaseShouldBe)
{
    for (const test::NotAFile& planted : test::notFiles())
    {
        // A big regular file is a file: the database itself says it is none.
        if (std::string(planted.name) == "a 2 GiB file")
            continue;
        SCOPED_TRACE(planted.name);
        test::TempFolder folder;
        const std::string path = folder.path() + "game.db";
        planted.make(path);
        test::LogCapture log;
        run("path = '" + path + "'");
        EXPECT_EQ(eval("local db, message = require('lsqlite3').open(path) "
                       "return tostring(db) .. ' ' .. message"),
                  "nil " + path + " is no database file");
        EXPECT_EQ(log.count(path), 1) << log.text();
        struct stat status;
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
    }
}

TEST_F(NativeModulesTest, PbEncodesAndDecodesTheWireFormat)
{
    run(R"(
        io = pb.new_iostring()
        function write(s) io:write(s) end
    )");
    expectResults({
        {"pb.varint_encoder(write, 300) return hex(tostring(io))", "AC 02 "},
        {"return table.concat({pb.varint_decoder(tostring(io), 0)}, ' ')", "300 2"},
        {"io:clear() pb.signed_varint_encoder(write, -1) return hex(tostring(io))",
         "FF FF FF FF FF FF FF FF FF 01 "},
        {"return pb.signed_varint_decoder(tostring(io), 0)", "-1"},
        {"return pb.zig_zag_encode32(-1) .. pb.zig_zag_encode32(1) .. pb.zig_zag_decode32(3)",
         "12-2"},
        {"io:clear() pb.struct_pack(write, 105, -2) return hex(tostring(io))", "FE FF FF FF "},
        {"return pb.struct_unpack(105, tostring(io), 0)", "-2"},
        {"io:clear() io:write('abc') return io:sub(1, #io) .. io:sub(2, 3)", "abcbc"},
        {"return select(1, pb.read_tag('\\8\\150\\1', 1))", "\x96\x01"},
    });
    expectErrors({
        {"io:clear() io:write(string.rep('x', 65535)) io:write('y')", "Out of range"},
        {"io:clear() io:write('ab') io:sub(2, 1)", "Out of range"},
        {"pb.struct_pack(write, 7, 1)", "Unknown, format"},
    });
    // Positions outside the buffer are refused, never read.
    for (const char* call : {"pb.varint_decoder('\\255\\255', 0)", "pb.varint_decoder('\\1', -1)",
                             "pb.read_tag('\\1', 5)"})
        EXPECT_EQ(errorOf(call).rfind("error data", 0), 0u) << call;
    expectErrors({
        {"pb.struct_unpack(105, 'abc', 0)", "Out of range"},
        {"pb.struct_unpack(105, 'abcdef', 3)", "Out of range"},
        {"pb.struct_unpack(100, '12345678', -1)", "Out of range"},
    });
}

TEST_F(NativeModulesTest, PackBuildsAndReadsBinaryRecords)
{
    run("require 'pack'");
    expectResults({
        {"return hex(string.pack('>H', 258)) .. '/' .. hex(string.pack('<H', 258))",
         "01 02 /02 01 "},
        {"return hex(string.pack('z', 'ab'))", "61 62 00 "},
        {"return table.concat({string.unpack(string.pack('z', 'ab'), 'z')}, ' ')", "4 ab"},
        {"return table.concat({string.unpack('abcdef', 'A2 A2')}, ' ')", "5 ab cd"},
        {"return table.concat({string.unpack('abc', 'i')}, ' ')", "1"},
        {"return table.concat({string.unpack(string.pack('>H', 258), '>H')}, ' ')", "3 258"},
        {"return table.concat({string.unpack(string.pack('bhiA', 1, -2, 3, 'xyz'), 'b h i A3')}, "
         "' ')",
         "11 1 -2 3 xyz"},
        {"local s = string.rep('k', 65535) return select(2, string.unpack(string.pack('P', s), "
         "'P')) == s",
         "true"},
        {"return select(2, string.unpack(string.pack('a', 'kite'), 'a', 1))", "kite"},
        // A length word that claims more bytes than remain stops the reading.
        {"return table.concat({string.unpack('\\9\\0abc', '<P')}, ' ')", "1"},
        {"return table.concat({string.unpack('\\255\\255\\255\\255\\255\\255\\255\\255ab', 'a')}, "
         "' ')",
         "1"},
    });
    const std::string badCode = errorOf("string.pack('Q', 1)");
    EXPECT_NE(badCode.find("bad code `Q'"), std::string::npos) << badCode;
    EXPECT_NE(errorOf("string.unpack('abc', 'b', 0)").find("bad argument #3"), std::string::npos);
    EXPECT_NE(errorOf("string.unpack('abc', 'b99999999999')").find("bad count"), std::string::npos);
    EXPECT_EQ(errorOf("string.unpack(string.rep('\\0', 400000), 'i100000')"), "too many results");
}

// A string longer than its length field can state is written whole after the length modulo the
// field's range, so it reads back as its first (length modulo range) bytes.
TEST_F(NativeModulesTest, PackCutsALengthToItsFieldAndTheStringReadsBackShortened)
{
    run("require 'pack' long = string.rep('k', 69990) .. '0123456789'");
    expectResults({
        // 70000 is 0x11170: the field keeps 0x1170 = 4464, little-endian 70 11.
        {"local s = string.pack('P', long) return #s .. ' ' .. hex(s:sub(1, 2))", "70002 70 11 "},
        {"return hex(string.pack('>P', long):sub(1, 2))", "11 70 "},
        {"local s = string.pack('P', long) return s:sub(3) == long", "true"},
        {"local position, text = string.unpack(string.pack('P', long), 'P') "
         "return position .. ' ' .. #text .. ' ' .. tostring(text == long:sub(1, 4464))",
         "4467 4464 true"},
        // 256 bytes in a 1-byte field: length 0, then all 256 bytes.
        {"local s = string.pack('p', long:sub(1, 256)) "
         "return #s .. ' ' .. hex(s:sub(1, 1)) .. select(2, string.unpack(s, 'p'))",
         "257 00 "},
    });
}

} // namespace
} // namespace kite
