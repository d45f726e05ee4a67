/*
 * Gives scripts the low-level pieces of protocol-buffer messages: a byte buffer to collect output,
 * and functions that encode and decode single wire values. The encoders take a writer function as
 * argument 1 and pass it the finished bytes through callWriter. The varint decoders and read_tag
 * take a string and a 0-based position, find the varint with findVarint, and return the result
 * with the position after it, so that calls can be chained. Numbers travel as Lua numbers, so
 * 64-bit values beyond 2^53 lose precision.
 */
#include "kite/scripting/lua-modules/LuaModulePb.h"

#include "kite/scripting/lua-bindings/manual/LuaHeaders.h"
#include "kite/scripting/lua-modules/LuaModuleErrors.h"

#include <cstdint>
#include <cstring>

namespace {

const char* const kIOStringType = "protobuf.IOString";
constexpr std::size_t kIOStringCapacity = 65536;
// One byte of the buffer always stays free, as scripts written for the module expect.
constexpr std::size_t kIOStringMostBytes = kIOStringCapacity - 1;

// The bytes lie inside the user data itself, so the collector frees them with it and no __gc is
// needed. size counts the bytes in use and must not exceed kIOStringMostBytes, as the room check
// in iostring_write subtracts it.
struct IOString
{
    std::uint64_t size;
    char buffer[kIOStringCapacity];
};

IOString* checkIOString(lua_State* L)
{
    return static_cast<IOString*>(luaL_checkudata(L, 1, kIOStringType));
}

int raiseOutOfRange(lua_State* L)
{
    return kite::luamodules::raiseMessage(L, "Out of range");
}

int iostring_tostring(lua_State* L)
{
    IOString* io = checkIOString(L);
    lua_pushlstring(L, io->buffer, static_cast<std::size_t>(io->size));
    return 1;
}

int iostring_len(lua_State* L)
{
    lua_pushnumber(L, static_cast<lua_Number>(checkIOString(L)->size));
    return 1;
}

// Appends the whole text or nothing. At size 65530 there is room for 5 more bytes; a sixth raises
// the error and leaves the buffer as it was.
int iostring_write(lua_State* L)
{
    IOString* io = checkIOString(L);
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    if (length > kIOStringMostBytes - io->size)
        return raiseOutOfRange(L);
    std::memcpy(io->buffer + io->size, text, length);
    io->size += length;
    return 0;
}

// The bytes from first to last, 1-based and inclusive: 2 and 4 give three bytes from offset 1.
// Unlike string.sub it raises for a range outside the content or an empty one, instead of clipping
// it.
int iostring_sub(lua_State* L)
{
    IOString* io = checkIOString(L);
    const lua_Number first = luaL_checknumber(L, 2);
    const lua_Number last = luaL_checknumber(L, 3);
    // Written as a negation so that NaN, which fails each comparison, is refused too.
    if (!(first >= 1 && first <= last && last <= static_cast<lua_Number>(io->size)))
        return raiseOutOfRange(L);
    const auto from = static_cast<std::size_t>(first);
    const auto to = static_cast<std::size_t>(last);
    lua_pushlstring(L, io->buffer + from - 1, to - from + 1);
    return 1;
}

int iostring_clear(lua_State* L)
{
    // Resetting the size is enough: the other methods read no byte beyond it, and the next write
    // starts at offset 0.
    checkIOString(L)->size = 0;
    return 0;
}

int new_iostring(lua_State* L)
{
    auto* io = static_cast<IOString*>(lua_newuserdata(L, sizeof(IOString)));
    // New user data is not cleared, so the size must be set here; the buffer's bytes may stay as
    // they are until written.
    io->size = 0;
    luaL_getmetatable(L, kIOStringType);
    lua_setmetatable(L, -2);
    return 1;
}

// Calls the writer at position 1 with the bytes and no results.
void callWriter(lua_State* L, const char* bytes, std::size_t length)
{
    // Drops the other arguments so that the function and its one argument are on top. Numbers must
    // therefore be read before this, and the bytes must not point into an argument's string.
    lua_settop(L, 1);
    lua_pushlstring(L, bytes, length);
    lua_call(L, 1, 0);
}

// Writes seven bits per byte, lowest first, with the high bit set on all but the last: 300 becomes
// AC 02, and 0 is one zero byte. out needs room for 10 bytes, the length of a full 64-bit value.
std::size_t encodeVarint(std::uint64_t value, char* out)
{
    std::size_t length = 0;
    while (value >= 0x80)
    {
        out[length++] = static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out[length++] = static_cast<char>(value);
    return length;
}

int varint_encoder(lua_State* L)
{
    const lua_Number number = luaL_checknumber(L, 2);
    char bytes[10];
    callWriter(L, bytes, encodeVarint(static_cast<std::uint64_t>(number), bytes));
    return 0;
}

int signed_varint_encoder(lua_State* L)
{
    const auto value = static_cast<std::int64_t>(luaL_checknumber(L, 2));
    char bytes[10];
    // A negative number becomes its 64-bit two's complement, so -1 takes the full ten bytes.
    callWriter(L, bytes, encodeVarint(static_cast<std::uint64_t>(value), bytes));
    return 0;
}

// The varint starting at the 0-based position (argument 2) of the buffer (argument 1): its start
// and its length. A position outside the buffer, or a varint that runs off its end, is "error data".
const char* findVarint(lua_State* L, std::size_t* length)
{
    std::size_t size = 0;
    const char* buffer = luaL_checklstring(L, 1, &size);
    const lua_Number position = luaL_checknumber(L, 2);
    const char* start = buffer;
    bool inside = position >= 0 && position < static_cast<lua_Number>(size);
    if (inside)
    {
        start = buffer + static_cast<std::size_t>(position);
        for (const char* at = start; at < buffer + size; ++at)
        {
            // A clear high bit marks the last byte of the varint.
            if ((static_cast<unsigned char>(*at) & 0x80) == 0)
            {
                *length = static_cast<std::size_t>(at - start) + 1;
                return start;
            }
        }
    }
    kite::luamodules::raiseMessage(L, "error data %s, len:%d", inside ? start : "", -1);
    // Not reached, since raiseMessage does not return.
    return nullptr;
}

// Undoes encodeVarint: AC 02 gives 44 + (2 << 7) = 300. Bytes after the tenth are ignored, as
// their shift would pass 64 bits, though the caller still skips them by length.
std::uint64_t joinVarint(const char* bytes, std::size_t length)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < length && i < 10; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i]) & 0x7f) << (7 * i);
    return value;
}

// Returns the value and the next position: a two-byte varint at position 5 gives 7. The position
// is read again from argument 2, which must still be in place.
int pushDecoded(lua_State* L, lua_Number value, std::size_t length)
{
    lua_pushnumber(L, value);
    lua_pushnumber(L, luaL_checknumber(L, 2) + static_cast<lua_Number>(length));
    return 2;
}

int varint_decoder(lua_State* L)
{
    std::size_t length = 0;
    const char* start = findVarint(L, &length);
    return pushDecoded(L, static_cast<lua_Number>(joinVarint(start, length)), length);
}

int signed_varint_decoder(lua_State* L)
{
    std::size_t length = 0;
    const char* start = findVarint(L, &length);
    const auto value = static_cast<std::int64_t>(joinVarint(start, length));
    return pushDecoded(L, static_cast<lua_Number>(value), length);
}

// Returns the tag's bytes as they stand, without joining them into a number, and the position
// after them.
int read_tag(lua_State* L)
{
    std::size_t length = 0;
    const char* start = findVarint(L, &length);
    lua_pushlstring(L, start, length);
    lua_pushnumber(L, luaL_checknumber(L, 2) + static_cast<lua_Number>(length));
    return 2;
}

std::size_t formatWidth(lua_State* L, int format)
{
    switch (format)
    {
    case 'I':
    case 'i':
    case 'f':
        return 4;
    case 'Q':
    case 'q':
    case 'd':
        return 8;
    default:
        kite::luamodules::raiseMessage(L, "Unknown, format");
        return 0;
    }
}

// The format arrives as a character code, such as 73 for I, and only its low byte counts.
int formatAt(lua_State* L, int index)
{
    return static_cast<int>(static_cast<std::int64_t>(luaL_checknumber(L, index)) & 0xff);
}

// The bytes are written little-endian, as the wire format wants; this machine is little-endian.
int struct_pack(lua_State* L)
{
    const int format = formatAt(L, 2);
    const lua_Number number = luaL_checknumber(L, 3);
    char bytes[8];
    // Raises for an unknown format, so the default case below is reached for d alone and no writer
    // is called with unset bytes.
    const std::size_t width = formatWidth(L, format);
    switch (format)
    {
    case 'I':
    {
        // The step through a signed 64-bit value lets negative numbers wrap: -1 is stored as FF FF
        // FF FF.
        const auto value = static_cast<std::uint32_t>(static_cast<std::int64_t>(number));
        std::memcpy(bytes, &value, width);
        break;
    }
    case 'i':
    {
        const auto value = static_cast<std::int32_t>(number);
        std::memcpy(bytes, &value, width);
        break;
    }
    case 'Q':
    {
        const auto value = static_cast<std::uint64_t>(number);
        std::memcpy(bytes, &value, width);
        break;
    }
    case 'q':
    {
        const auto value = static_cast<std::int64_t>(number);
        std::memcpy(bytes, &value, width);
        break;
    }
    case 'f':
    {
        const auto value = static_cast<float>(number);
        std::memcpy(bytes, &value, width);
        break;
    }
    default:
    {
        const auto value = static_cast<double>(number);
        std::memcpy(bytes, &value, width);
        break;
    }
    }
    callWriter(L, bytes, width);
    return 0;
}

// Takes the format, the buffer and a 0-based position and returns just the number; the caller
// advances by the width itself.
int struct_unpack(lua_State* L)
{
    const int format = formatAt(L, 1);
    std::size_t size = 0;
    const char* buffer = luaL_checklstring(L, 2, &size);
    const lua_Number position = luaL_checknumber(L, 3);
    const std::size_t width = formatWidth(L, format);
    // Every byte read must lie inside the buffer.
    if (size < width || !(position >= 0 && position <= static_cast<lua_Number>(size - width)))
        return raiseOutOfRange(L);
    const char* at = buffer + static_cast<std::size_t>(position);
    switch (format)
    {
    case 'I':
    {
        std::uint32_t value;
        std::memcpy(&value, at, width);
        lua_pushnumber(L, value);
        break;
    }
    case 'i':
    {
        std::int32_t value;
        std::memcpy(&value, at, width);
        lua_pushinteger(L, value);
        break;
    }
    case 'Q':
    {
        std::uint64_t value;
        std::memcpy(&value, at, width);
        lua_pushnumber(L, static_cast<lua_Number>(value));
        break;
    }
    case 'q':
    {
        std::int64_t value;
        std::memcpy(&value, at, width);
        lua_pushnumber(L, static_cast<lua_Number>(value));
        break;
    }
    case 'f':
    {
        float value;
        std::memcpy(&value, at, width);
        lua_pushnumber(L, value);
        break;
    }
    default:
    {
        double value;
        std::memcpy(&value, at, width);
        lua_pushnumber(L, value);
        break;
    }
    }
    return 1;
}

// Maps small numbers of either sign to small unsigned ones: 0, -1, 1, -2 become 0, 1, 2, 3. The
// right shift spreads the sign bit, so for a negative number the XOR flips all bits of the doubled
// value.
int zig_zag_encode32(lua_State* L)
{
    const auto n = static_cast<std::int32_t>(static_cast<std::int64_t>(luaL_checknumber(L, 1)));
    const std::uint32_t encoded =
        (static_cast<std::uint32_t>(n) << 1) ^ static_cast<std::uint32_t>(n >> 31);
    lua_pushnumber(L, encoded);
    return 1;
}

int zig_zag_decode32(lua_State* L)
{
    const auto n = static_cast<std::uint32_t>(static_cast<std::int64_t>(luaL_checknumber(L, 1)));
    // The low bit holds the sign: for 3 it is set, so 3 >> 1 = 1 is flipped to -2; for 2 nothing
    // is flipped and 1 results.
    const auto decoded = static_cast<std::int32_t>((n >> 1) ^ (0u - (n & 1)));
    lua_pushnumber(L, decoded);
    return 1;
}

// The 32-bit mapping in 64 bits; the result is rounded once it passes 2^53.
int zig_zag_encode64(lua_State* L)
{
    const auto n = static_cast<std::int64_t>(luaL_checknumber(L, 1));
    const std::uint64_t encoded =
        (static_cast<std::uint64_t>(n) << 1) ^ static_cast<std::uint64_t>(n >> 63);
    lua_pushnumber(L, static_cast<lua_Number>(encoded));
    return 1;
}

int zig_zag_decode64(lua_State* L)
{
    const auto n = static_cast<std::uint64_t>(luaL_checknumber(L, 1));
    const auto decoded = static_cast<std::int64_t>((n >> 1) ^ (0u - (n & 1)));
    lua_pushnumber(L, static_cast<lua_Number>(decoded));
    return 1;
}

const luaL_Reg kIOStringMethods[] = {
    {"__tostring", iostring_tostring}, {"__len", iostring_len},
    {"write", iostring_write},         {"sub", iostring_sub},
    {"clear", iostring_clear},         {nullptr, nullptr},
};

const luaL_Reg kPbFunctions[] = {
    {"new_iostring", new_iostring},
    {"varint_encoder", varint_encoder},
    {"signed_varint_encoder", signed_varint_encoder},
    {"varint_decoder", varint_decoder},
    {"signed_varint_decoder", signed_varint_decoder},
    {"read_tag", read_tag},
    {"struct_pack", struct_pack},
    {"struct_unpack", struct_unpack},
    {"zig_zag_encode32", zig_zag_encode32},
    {"zig_zag_decode32", zig_zag_decode32},
    {"zig_zag_encode64", zig_zag_encode64},
    {"zig_zag_decode64", zig_zag_decode64},
    {nullptr, nullptr},
};

} // namespace

int luaopen_pb(lua_State* L)
{
    luaL_newmetatable(L, kIOStringType);
    lua_pushvalue(L, -1);
    // The metatable is its own __index, so io:write and the other methods are found in the table
    // that also holds __tostring and __len.
    lua_setfield(L, -2, "__index");
    luaL_register(L, nullptr, kIOStringMethods);
    lua_pop(L, 1);
    luaL_register(L, "pb", kPbFunctions);
    return 1;
}
